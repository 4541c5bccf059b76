#include "picturelimits.h"

#include <QBuffer>
#include <QImageReader>

namespace ruravav {

QString tooManyBytesMessage() {
    return QStringLiteral("图片超过 %1 KB").arg(MaxPictureBytes / 1024);
}

QImage decodePicture(const QByteArray &bytes, QString *refusal) {
    auto refuse = [refusal](const QString &why) {
        if (refusal)
            *refusal = why;
        return QImage();
    };
    if (bytes.size() > MaxPictureBytes)
        return refuse(tooManyBytesMessage());
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The header tells the size; a picture too large is refused before it is decoded.
    const QSize size = reader.size();
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return refuse(QStringLiteral("图片大于 %1 × %1 像素").arg(MaxPictureSide));
    // For formats whose header tells no size.
    reader.setAllocationLimit(1);
    return reader.read();
}

} // namespace ruravav
