/*
 * Opens an Access file through libmdb only after headerProblem has refused foreign or cut-off
 * files, sets libmdb's text conversion, and reads the catalogue of user tables into Table
 * descriptions with their kinds and header row counts. readRows later reopens one described table
 * by name, binds one buffer of kValueLimit bytes per column, turns each fetched row into QVariants
 * through valueOf, and checks the number of rows against the header's count. The private Handle
 * owns the libmdb handle and closes it when the File goes or reopens. open must have succeeded
 * before version, findTable or readRows is called.
 */
#include "jetfile.h"

#include "jetheader.h"

#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <iconv.h>
#include <mdbtools.h>

namespace jet {
namespace {

// Room for one value; a memo that fills it is reported rather than cut short.
constexpr int kValueLimit = 256 * 1024;
// Day zero of Jet dates: fromJetDate adds the value's whole days to it.
const QDate kJetEpoch(1899, 12, 30);

// Any libmdb type not listed here becomes Binary, so valueOf turns each non-empty value of it into
// Unreadable; replication IDs are read as text.
Kind kindOf(const MdbColumn &column) {
    switch (column.col_type) {
    case MDB_BOOL:
        return Kind::YesNo;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return Kind::Integer;
    case MDB_MONEY:
        return Kind::Currency;
    case MDB_NUMERIC:
        return Kind::Decimal;
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return Kind::Float;
    case MDB_DATETIME:
        return Kind::DateTime;
    case MDB_TEXT:
    case MDB_REPID:
        return Kind::Text;
    case MDB_MEMO:
        return Kind::Memo;
    default:
        return Kind::Binary;
    }
}

// Only whether iconv accepts the name matters, so the converter is closed as soon as it opens;
// iconv_open signals failure with (iconv_t)-1.
bool isKnownEncoding(const QByteArray &name) {
    const iconv_t converter = iconv_open("UTF-8", name.constData());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(converter);
    return true;
}

// libmdb takes a Jet 3 file's code page from the environment when it starts converting.
void useEncoding(MdbHandle *mdb, const QByteArray &jet3Encoding) {
    // Kept so the variable can be put back after libmdb has read it.
    const QByteArray previous = qgetenv("MDB_JET3_CHARSET");
    const bool hadPrevious = qEnvironmentVariableIsSet("MDB_JET3_CHARSET");
    // Closing libmdb's converters first makes mdb_iconv_init set them up again from the variables
    // just written.
    mdb_iconv_close(mdb);
    qputenv("MDB_JET3_CHARSET", jet3Encoding);
    qputenv("MDB_ICONV", "UTF-8");
    mdb_iconv_init(mdb);
    // Only MDB_JET3_CHARSET is put back; MDB_ICONV stays UTF-8 for the rest of the process.
    if (hadPrevious)
        qputenv("MDB_JET3_CHARSET", previous);
    else
        qunsetenv("MDB_JET3_CHARSET");
}

// The columns libmdb read of a table: as many as the table says it has, or none.
bool columnsRead(MdbTableDef *def) {
    // The length check keeps later loops that index columns up to num_cols inside the array.
    return mdb_read_columns(def) && def->columns && def->columns->len == def->num_cols;
}

// False when the table's definition or its columns cannot be read.
bool describe(MdbCatalogEntry *entry, Table *table) {
    *table = Table{QString::fromUtf8(entry->object_name), {}, 0};
    // The name is set before this read so that open can name a table whose definition fails.
    MdbTableDef *def = mdb_read_table(entry);
    if (!def)
        return false;
    const bool read = columnsRead(def);
    // The header's row count is kept even when the columns fail; the loop below then adds no
    // columns.
    table->rows = def->num_rows;
    for (unsigned i = 0; read && i < def->num_cols; ++i) {
        const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
        table->columns.append({QString::fromUtf8(column->name), kindOf(*column)});
    }
    mdb_free_tabledef(def);
    return read;
}

// YesNo is tested before the length check: open asks for booleans as numbers, and only the text
// "1" is true, so a yes/no never becomes NULL.
QVariant valueOf(MdbHandle *mdb, const MdbColumn &column, Kind kind, const QByteArray &text) {
    if (kind == Kind::YesNo)
        return text == "1";
    // For every other kind a zero stored length is NULL.
    if (column.cur_value_len == 0)
        return {};
    switch (kind) {
    case Kind::Integer:
        // Text that is no number gives 0 here.
        return text.toLongLong();
    // Eight bytes must lie within the page buffer: a value starting at 4090 in a 4096-byte page
    // ends at 4098 and is reported as damaged.
    case Kind::DateTime:
        // Read from the stored number: libmdb's own text gives up outside 1900 to 4637.
        if (column.cur_value_len != 8 || column.cur_value_start < 0 ||
            column.cur_value_start + 8 > int(mdb->fmt->pg_size))
            return QVariant::fromValue(Unreadable{QStringLiteral("日期时间的存储已损坏")});
        return fromJetDate(mdb_get_double(mdb->pg_buf, column.cur_value_start));
    case Kind::Binary:
        return QVariant::fromValue(Unreadable{QStringLiteral("二进制数据（图片或文件）无法导入")});
    case Kind::Memo:
        // libmdb's bind buffer holds kValueLimit bytes, so text of 262143 bytes or more is taken
        // to have filled it and is refused rather than stored cut short.
        if (text.size() >= kValueLimit - 1)
            return QVariant::fromValue(
                Unreadable{QStringLiteral("内容超过 %1 KB，无法完整导入").arg(kValueLimit / 1024)});
        return QString::fromUtf8(text);
    // Text, currency, decimals and floating numbers come across as the text libmdb printed.
    default:
        return QString::fromUtf8(text);
    }
}

} // namespace

// Owns the libmdb handle; replacing it, as each open does, closes the file opened before.
struct File::Handle {
    MdbHandle *mdb = nullptr;
    ~Handle() {
        if (mdb)
            mdb_close(mdb);
    }
};

File::File() = default;
File::~File() = default;

bool File::open(const QString &path, const QByteArray &jet3Encoding, QString *error) {
    m_handle = std::make_unique<Handle>();
    m_tables.clear();
    // A missing or non-regular path and a bad header are refused before libmdb reads any page.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("找不到文件“%1”。").arg(path);
        return false;
    }
    const QString problem = headerProblem(path);
    if (!problem.isEmpty()) {
        *error = problem;
        return false;
    }
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb) {
        *error = QStringLiteral("文件“%1”不是 Access 数据库。").arg(path);
        return false;
    }
    MdbHandle *mdb = m_handle->mdb;
    // Only a Jet 3 file needs the code page; later files are reported as UTF-16.
    if (IS_JET3(mdb) && !isKnownEncoding(jet3Encoding)) {
        *error = QStringLiteral("不认识文字编码“%1”。").arg(QString::fromLatin1(jet3Encoding));
        return false;
    }
    m_encoding = IS_JET3(mdb) ? jet3Encoding : QByteArrayLiteral("UTF-16");
    useEncoding(mdb, jet3Encoding);
    // The bind size matches the buffers readRows allocates and the memo limit valueOf checks.
    mdb_set_bind_size(mdb, kValueLimit);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        *error = QStringLiteral("文件“%1”的表目录无法读出。").arg(path);
        return false;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        // Entries other than tables and libmdb's system tables are left out of m_tables.
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        Table table;
        // One unreadable table fails the whole open, so no file is described with a table silently
        // missing.
        if (!describe(entry, &table)) {
            *error = QStringLiteral("文件“%1”中表“%2”的定义无法读出，文件可能已损坏。")
                         .arg(path, table.name);
            return false;
        }
        m_tables.append(table);
    }
    return true;
}

// Every version other than Jet 3 and Jet 4 is named ACE.
QString File::version() const {
    switch (m_handle->mdb->f->jet_version) {
    case MDB_VER_JET3:
        return QStringLiteral("Jet 3（Access 97）");
    case MDB_VER_JET4:
        return QStringLiteral("Jet 4（Access 2000–2003）");
    default:
        return QStringLiteral("ACE（Access 2007 及以后）");
    }
}

QString File::encoding() const {
    return m_encoding == "UTF-16" ? QStringLiteral("Unicode（UTF-16）")
                                  : QString::fromLatin1(m_encoding);
}

// The first table matching by name, letter case ignored; the pointer is into m_tables and stays
// valid until open clears it.
const Table *File::findTable(const QString &name) const {
    for (const Table &table : m_tables) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

bool File::readRows(const Table &table, const std::function<bool(const Row &)> &row,
                    QString *error) {
    MdbHandle *mdb = m_handle->mdb;
    const QByteArray name = table.name.toUtf8();
    // The definition is read again by name because describe freed the one it read.
    MdbTableDef *def = mdb_read_table_by_name(mdb, const_cast<char *>(name.constData()), MDB_TABLE);
    // The columns as they were described, each bound, or the table is not read.
    bool ready = def && columnsRead(def) && int(def->num_cols) == table.columns.size();
    const int count = ready ? int(def->num_cols) : 0;
    // One zeroed buffer per column; libmdb numbers bound columns from 1, hence i + 1 below, and
    // writes each value's length into lengths.
    QVector<QByteArray> buffers(count, QByteArray(kValueLimit, '\0'));
    QVector<int> lengths(count, 0);
    for (int i = 0; ready && i < count; ++i)
        ready = mdb_bind_column(def, i + 1, buffers[i].data(), &lengths[i]) != -1;
    if (!ready || mdb_rewind_table(def) != 0) {
        *error = QStringLiteral("表“%1”无法读出，文件可能已损坏。").arg(table.name);
        if (def)
            mdb_free_tabledef(def);
        return false;
    }
    qint64 read = 0;
    bool wanted = true;
    // Reused for every row, so the callback must copy what it keeps.
    Row values(count);
    // A damaged page chain can yield rows without end: no more than the table counts.
    while (wanted && mdb_fetch_row(def)) {
        // Counting before the check lets one surplus row be seen: with 10 rows in the header the
        // eleventh fetch makes read 11 and stops the loop, and the surplus is reported below.
        if (++read > table.rows)
            break;
        for (int i = 0; i < count; ++i) {
            const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
            values[i] = valueOf(mdb, *column, table.columns.at(i).kind,
                                QByteArray(buffers.at(i).constData(), lengths.at(i)));
        }
        wanted = row(values);
    }
    // Freed before any outcome is returned, whatever stopped the loop.
    mdb_free_tabledef(def);
    // The callback stopped the reading; it has given its own reason, so error is left alone.
    if (!wanted)
        return false;
    // A damaged or cut-off file ends its pages early; its rows must not pass for the whole.
    if (read < table.rows) {
        *error = QStringLiteral("表“%1”只读出 %2 行，少于文件所记的 %3 行，文件可能已损坏。")
                     .arg(table.name)
                     .arg(read)
                     .arg(table.rows);
        return false;
    }
    if (read > table.rows) {
        *error = QStringLiteral("表“%1”读出的行多于文件所记的 %2 行，文件可能已损坏。")
                     .arg(table.name)
                     .arg(table.rows);
        return false;
    }
    return true;
}

// Example: -1.25 truncates to -1 whole day and a 0.25 fraction, giving 1899-12-29 06:00.
QDateTime fromJetDate(double days) {
    // Before 1899-12-30 the day counts back while the time of day still counts forward.
    const double whole = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    QDate date = kJetEpoch.addDays(static_cast<qint64>(whole));
    // Rounding can reach a full day: 0.9999999 gives 86399.99 seconds, rounded to 86400, so the
    // value becomes 00:00 of the next day.
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

} // namespace jet
