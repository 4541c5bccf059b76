/*
 * Reads and writes a property set as UTF-8 text, one "name type value" line per property, with
 * lines starting with '#' as comments. Parsing turns each line into a typed value through valueOf.
 * It skips lines it cannot read and collects refusals, in words for the user, into problems.
 * Pictures come as base64 PNG or as a quoted file name beside the set, and pass the picture bounds
 * before being decoded. Writing emits the same format in the store's order, embedding pictures or
 * saving them as PNG files, and replaces each file whole through QSaveFile.
 */
#include "storedsetfile.h"

#include "picturelimits.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSaveFile>
#include <optional>

namespace ruravav {

namespace storedsetfile {

namespace {

// Escapes quote, backslash, newline, carriage return and tab, so every value stays on one line;
// unquoted reverses exactly this set.
QString quoted(const QString &text) {
    QString out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

// Refuses a value missing either quote, a bare quote inside, or an unknown escape; a quoted a\tb
// gives a, tab, b.
std::optional<QString> unquoted(const QString &value) {
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return std::nullopt;
    QString out;
    for (int i = 1; i < value.size() - 1; ++i) {
        QChar c = value[i];
        if (c == '"')
            return std::nullopt;
        if (c == '\\') {
            // An escape needs a character before the closing quote.
            if (++i >= value.size() - 1)
                return std::nullopt;
            static const QString escapes = "\"\\nrt";
            static const QString meanings = "\"\\\n\r\t";
            const int which = escapes.indexOf(value[i]);
            if (which < 0)
                return std::nullopt;
            c = meanings[which];
        }
        out += c;
    }
    return out;
}

QByteArray pngBytes(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Parsed as 64-bit, so text such as 3000000000 fails the int bounds rather than wrapping.
std::optional<QVariant> number(const QString &value, int lowest, int highest) {
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < lowest || n > highest)
        return std::nullopt;
    return QVariant(int(n));
}

// The keys the bar reads pictures from: the default icon, and the items 1 to 10 of menus
// 1 to 6. Pictures under any other key would only be decoded to be thrown away.
bool isPictureKey(const QString &key) {
    // A menu digit 1 to 6 followed by an item 1 to 10, e.g. MenuItemIcon35 is menu 3 item 5 and
    // MenuItemIcon610 is menu 6 item 10; matched without case, as the store looks names up.
    static const QRegularExpression keys("^MenuItemIcon(0|[1-6]([1-9]|10))$",
                                         QRegularExpression::CaseInsensitiveOption);
    return keys.match(key).hasMatch();
}

// The bytes of a picture file named relative to the set's folder; only a regular file
// inside that folder is read.
std::optional<QByteArray> pictureFile(const QDir &folder, const QString &name, QString *refusal) {
    // refusal must not be null. a/../b cleans to b and is read, while an absolute name or ../x is
    // refused.
    const QString clean = QDir::cleanPath(name);
    if (!QDir::isRelativePath(name) || clean == ".." || clean.startsWith("../")) {
        *refusal = QStringLiteral("图片 %1 不在存储集所在的文件夹里").arg(name);
        return std::nullopt;
    }
    const QFileInfo info(folder.filePath(clean));
    // A missing file drops the line without a reason.
    if (!info.exists())
        return std::nullopt;
    // A named pipe or device would block the reader or never end.
    if (!info.isFile()) {
        *refusal = QStringLiteral("图片 %1 不是普通文件").arg(name);
        return std::nullopt;
    }
    if (info.size() > MaxPictureBytes) {
        *refusal = tooManyBytesMessage();
        return std::nullopt;
    }
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the bound lets decodePicture refuse a file that grew after the size check.
    return file.read(MaxPictureBytes + 1);
}

std::optional<QVariant> pictureOf(const QString &key, const QString &type, const QString &value,
                                  const QDir &pictureFolder, QString *refusal) {
    if (!isPictureKey(key)) {
        *refusal = QStringLiteral("%1 不是列表栏读取的图片").arg(key);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    // 256 KB in base64 is at most (262144 + 2) / 3 * 4 = 349528 characters, checked before
    // decoding.
    if (type == "png") {
        // Base64 takes four characters for three bytes.
        if (value.size() > (MaxPictureBytes + 2) / 3 * 4) {
            *refusal = tooManyBytesMessage();
            return std::nullopt;
        }
        bytes = QByteArray::fromBase64(value.toLatin1());
    } else if (const auto file = unquoted(value)) {
        bytes = pictureFile(pictureFolder, *file, refusal);
    }
    // No bytes with no refusal, e.g. a picture value not in quotes, drops the line silently.
    if (!bytes)
        return std::nullopt;
    const QImage picture = decodePicture(*bytes, refusal);
    if (picture.isNull())
        return std::nullopt;
    return QVariant(picture);
}

std::optional<QVariant> valueOf(const QString &key, const QString &type, const QString &value,
                                const QDir &pictureFolder, QString *refusal) {
    // The type word picks the parser. An unknown type, or a bad text, number or bool value, gives
    // no value and no refusal.
    if (type == "text")
        return unquoted(value);
    if (type == "int32")
        return number(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (type == "int16") {
        const auto n =
            number(value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
        // The value is narrowed to short so the store keeps the 16-bit type that read checks for.
        return n ? std::optional(QVariant::fromValue(short(n->toInt()))) : std::nullopt;
    }
    if (type == "bool" && (value == "true" || value == "false"))
        return QVariant(value == "true");
    if (type == "picture" || type == "png")
        return pictureOf(key, type, value, pictureFolder, refusal);
    return std::nullopt;
}

void report(QStringList *problems, const QString &problem) {
    if (problems)
        problems->append(problem);
}

} // namespace

PropertyStore parse(const QByteArray &text, const QDir &pictureFolder, QStringList *problems) {
    // Name and type are word characters; the value is the rest of the line, trimmed, so text may
    // hold spaces.
    static const QRegularExpression line(R"(^\s*(\w+)\s+(\w+)\s+(.*?)\s*$)");
    PropertyStore store;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &raw = lines[i];
        // The line limit counts raw lines, blank and comment lines included, but reports only at
        // the first line with content past it.
        if (raw.trimmed().isEmpty() || raw.trimmed().startsWith('#'))
            continue;
        if (i >= MaxLines) {
            report(problems, QStringLiteral("第 %1 行起未读取：列表栏存储集最多 %2 行")
                                 .arg(i + 1)
                                 .arg(MaxLines));
            break;
        }
        const auto match = line.match(QString::fromUtf8(raw));
        // Lines not in name-type-value form are skipped without a report.
        if (!match.hasMatch())
            continue;
        QString refusal;
        const QString key = match.captured(1);
        // A repeated name takes the later value in the first one's position.
        if (const auto value =
                valueOf(key, match.captured(2), match.captured(3), pictureFolder, &refusal))
            store.set(key, *value);
        else if (!refusal.isEmpty())
            report(problems, QStringLiteral("第 %1 行：%2，未读取").arg(i + 1).arg(refusal));
    }
    return store;
}

PropertyStore read(const QString &path, QStringList *problems) {
    const QFileInfo info(path);
    // A missing set reads as empty with no problem reported.
    if (!info.exists())
        return {};
    if (!info.isFile()) {
        report(problems, QStringLiteral("列表栏存储集 %1 不是普通文件，未读取").arg(path));
        return {};
    }
    if (info.size() > MaxSetBytes) {
        report(problems, QStringLiteral("列表栏存储集 %1 超过 %2 MB，未读取")
                             .arg(path)
                             .arg(MaxSetBytes / (1024 * 1024)));
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Picture file names resolve against the set's own folder.
    return parse(file.read(MaxSetBytes), info.absoluteDir(), problems);
}

// A failing picture file returns false before the set file is touched; picture files already saved
// stay.
bool write(const PropertyStore &store, const QString &path, Pictures pictures) {
    const QFileInfo info(path);
    QString text = "# KX_ruravav stored property set\n";
    for (const auto &[name, value] : store.entries()) {
        QString line;
        switch (value.typeId()) {
        case QMetaType::Bool:
            line = "bool " + QString(value.toBool() ? "true" : "false");
            break;
        case QMetaType::Short:
            line = "int16 " + QString::number(value.toInt());
            break;
        case QMetaType::Int:
            line = "int32 " + QString::number(value.toInt());
            break;
        case QMetaType::QImage:
            if (pictures == Pictures::Embedded) {
                line = "png " + QString::fromLatin1(pngBytes(value.value<QImage>()).toBase64());
            } else {
                // e.g. bar.set with MenuItemIcon11 gives bar-MenuItemIcon11.png beside the set.
                const QString file = info.completeBaseName() + '-' + name + ".png";
                QSaveFile png(info.absoluteDir().filePath(file));
                if (!png.open(QIODevice::WriteOnly) ||
                    png.write(pngBytes(value.value<QImage>())) < 0 || !png.commit())
                    return false;
                line = "picture " + quoted(file);
            }
            break;
        default:
            // Any other type is written as quoted text, so it reads back as a string.
            line = "text " + quoted(value.toString());
        }
        text += name + ' ' + line + '\n';
    }
    QSaveFile file(path);
    // QSaveFile replaces the file only on commit, so a failed write leaves the previous set in
    // place.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

} // namespace storedsetfile

} // namespace ruravav
