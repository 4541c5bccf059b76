/*
 * Starts non-blocking picture fetches through one network manager owned by the fetcher, and
 * reports each decoded picture under the name given to start. Addresses are checked before any
 * request is made. Size and time bounds are applied while the reply arrives, and again when its
 * bytes are decoded.
 */
#include "picturefetcher.h"

#include "picturelimits.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace ruravav {

PictureFetcher::PictureFetcher(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

bool PictureFetcher::start(const QString &requestName, const QString &address) {
    if (address.trimmed().isEmpty())
        return false;
    // A bare path is resolved against the current folder and taken as a local file.
    const QUrl url = QUrl::fromUserInput(address, QDir::currentPath(), QUrl::AssumeLocalFile);
    static const QStringList schemes{"file", "qrc", "http", "https"};
    if (!url.isValid() || !schemes.contains(url.scheme()))
        return false;
    // A named pipe or device would block the reader or never end.
    if (const QFileInfo file(url.toLocalFile());
        url.isLocalFile() && (!file.isFile() || file.size() > MaxPictureBytes))
        return false;
    QNetworkRequest request(url);
    request.setTransferTimeout(MaxFetchMilliseconds);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > MaxPictureBytes)
            reply->abort();
    });
    // The reply is freed later on every path; a failed, timed-out or aborted fetch emits nothing.
    connect(reply, &QNetworkReply::finished, this, [this, reply, requestName] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        // Reading one byte past the bound lets decodePicture refuse a body that is too large.
        const QImage picture = decodePicture(reply->read(MaxPictureBytes + 1));
        if (!picture.isNull())
            emit fetched(requestName, picture);
    });
    return true;
}

} // namespace ruravav
