#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// Reading an Access (Jet 3, Jet 4 or ACE) file through libmdb: its tables, their columns
// with the kinds Jet gives them, and their rows as values.
namespace jet {

enum class Kind { YesNo, Integer, Currency, Decimal, Float, DateTime, Text, Memo, Binary };

struct Column {
    QString name;
    Kind kind;
};

struct Table {
    QString name;
    QVector<Column> columns;
    qint64 rows = 0; // as the table's header counts them
};

// Jet 3 files store text in the code page of the computer that wrote them; the agencies'
// are Chinese.
inline const QByteArray kDefaultJet3Encoding = QByteArrayLiteral("GBK");

// A value that cannot come across as text or a number (a picture, a memo too long to hold).
struct Unreadable {
    QString reason;
};

// One row's values in column order: NULL as an invalid QVariant, yes/no as bool, whole
// numbers as qlonglong, currency and decimals as exact decimal text, floating numbers as
// libmdb prints them, dates as QDateTime (a time of day on 1899-12-30, as Jet keeps it),
// text as QString, anything else as Unreadable.
using Row = QVector<QVariant>;

class File {
public:
    File();
    ~File();
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    // False, with a reason for the user, when 'path' is no Jet file libmdb can read.
    // 'jet3Encoding' is the iconv name of a Jet 3 file's code page; later files are Unicode.
    bool open(const QString &path, const QByteArray &jet3Encoding, QString *error);

    QString version() const;  // e.g. "Jet 3（Access 97）"
    QString encoding() const; // the text encoding used to read it
    const QVector<Table> &tables() const { return m_tables; }
    const Table *findTable(const QString &name) const; // letter case ignored

    // Hands every row of 'table' to 'row' in the file's order. False when 'row' returned
    // false (which then says why), or with 'error' set when the table cannot be read whole.
    bool readRows(const Table &table, const std::function<bool(const Row &)> &row, QString *error);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QByteArray m_encoding;
    QVector<Table> m_tables;
};

// A Jet date/time value (days since 1899-12-30, the time of day as the fraction) as a date
// and time, for any year Jet holds, 100 to 9999.
QDateTime fromJetDate(double days);

} // namespace jet

Q_DECLARE_METATYPE(jet::Unreadable)
