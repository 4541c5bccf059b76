#include "jetheader.h"

#include <QFile>

namespace jet {
namespace {

constexpr qint64 kSignatureEnd = 0x15; // the engine's name, then the format byte at 0x14
constexpr int kLastKnownFormat = 5;    // ACE as Access 2019 writes it
// Page 0 is the header, page 2 the catalogue libmdb reads first.
constexpr qint64 kFewestPages = 3;

bool isJetSignature(const QByteArray &head) {
    static const QByteArray magic = QByteArrayLiteral("\x00\x01\x00\x00");
    const QByteArray engine = head.mid(4, 16);
    return head.startsWith(magic) && (engine == QByteArrayLiteral("Standard Jet DB\0") ||
                                      engine == QByteArrayLiteral("Standard ACE DB\0"));
}

} // namespace

QString headerProblem(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("文件“%1”无法打开：%2。").arg(path, file.errorString());
    const QByteArray head = file.read(kSignatureEnd);
    if (head.size() < kSignatureEnd || !isJetSignature(head))
        return QStringLiteral("文件“%1”不是 Access 数据库。").arg(path);
    const int format = static_cast<unsigned char>(head.at(0x14));
    if (format > kLastKnownFormat)
        return QStringLiteral("文件“%1”是不认识的 Access 版本（格式 %2）。").arg(path).arg(format);
    const qint64 pageSize = format == 0 ? 2048 : 4096;
    // Jet 3 files end at 1 GB, later ones at 2 GB.
    const qint64 largest = (format == 0 ? 1 : 2) * 1024LL * 1024 * 1024;
    const qint64 size = file.size();
    if (size % pageSize != 0 || size < kFewestPages * pageSize)
        return QStringLiteral("文件“%1”不完整（%2 字节，每页 %3 字节），可能没有复制完或已损坏。")
            .arg(path)
            .arg(size)
            .arg(pageSize);
    if (size > largest)
        return QStringLiteral("文件“%1”有 %2 字节，超过 Access 数据库的上限，可能已损坏。")
            .arg(path)
            .arg(size);
    return {};
}

} // namespace jet
