/*
 * Runs a statement straight through libpq on the connection beneath a Qt database and hands its
 * rows back as QVariants, one row at a time. The '?' placeholders are turned into numbered ones
 * once, at construction. exec binds every value as text, keeps the whole result, and records
 * column names and type oids from the first successful run. next then steps a row index through
 * the result, and value converts each field according to its type oid. finish frees the result:
 * exec calls it before each run, next calls it past the last row, and the destructor calls it too.
 * Source tables and columns are looked up only when first asked for.
 */
#include "servercursor.h"

#include "dataerrors.h"
#include "replylimit.h"
#include "server.h"

#include <QHash>
#include <charconv>
#include <libpq-fe.h>
#include <vector>

namespace {

// Type oids of the server's built-in types (pg_type.h).
enum : Oid {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
};

// '?' placeholders as $1, $2, ..., leaving quoted text and names alone.
QByteArray numbered(const QString &sql) {
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        // Inside quotes every character is copied until the same quote character appears again. A
        // doubled quote, as in 'it''s', closes and reopens at once, so the text stays quoted.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

// A bound value in the server's text form, as the file's cursor binds it.
QByteArray parameter(const QVariant &v) {
    // The server's boolean input reads "1" and "0" as true and false. Every other type goes
    // through QVariant::toString.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? "1" : "0";
    return v.toString().toUtf8();
}

QString errorOf(PGconn *connection, const PGresult *result) {
    // Without a result, the connection's own message is used. A SQLSTATE, when present, is passed
    // to dataerrors::technical along with the trimmed message.
    const char *message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    const char *sqlstate = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString text = QString::fromUtf8(message).trimmed();
    return sqlstate ? dataerrors::technical(QLatin1String(sqlstate), text) : text;
}

} // namespace

ServerCursor::ServerCursor(const QSqlDatabase &db, const QString &sql)
    : m_db(db), m_sql(numbered(sql)) {}

ServerCursor::~ServerCursor() {
    finish();
}

bool ServerCursor::exec(const QVariantList &bindValues) {
    finish();
    m_error.clear();
    PGconn *connection = server::connectionOf(m_db);
    if (!connection) {
        m_error = QStringLiteral("no connection to the server");
        return false;
    }
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    // values keeps pointers into the elements of texts, so texts must not reallocate while those
    // pointers are being taken.
    texts.reserve(bindValues.size());
    for (const QVariant &v : bindValues) {
        // A null pointer is how PQexecParams sends SQL NULL.
        texts.push_back(v.isNull() ? QByteArray() : parameter(v));
        values.push_back(v.isNull() ? nullptr : texts.back().constData());
    }
    {
        const replylimit::Guard limit(connection);
        // With no parameter types given, the server infers each one. The final 0 asks for results
        // in text form, which value parses.
        m_result = PQexecParams(connection, m_sql.constData(), int(values.size()), nullptr,
                                values.data(), nullptr, nullptr, 0);
    }
    const ExecStatusType status = PQresultStatus(m_result);
    // A statement that returns no rows (COMMAND_OK) still succeeds, and next then returns false at
    // once.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        m_error = errorOf(connection, m_result);
        finish();
        return false;
    }
    // Column metadata from the first successful run is kept, and later runs of the same statement
    // reuse it.
    if (m_names.isEmpty())
        learnColumns();
    return true;
}

void ServerCursor::learnColumns() {
    for (int i = 0; i < PQnfields(m_result); ++i) {
        m_names << QString::fromUtf8(PQfname(m_result, i));
        m_types << PQftype(m_result, i);
        m_tableOids << PQftable(m_result, i);
        m_tableColumns << PQftablecol(m_result, i);
    }
}

// The table and column each result column is read from, as the server's catalogue names
// them; a column the query computes has none. One round trip, for the lists that ask.
void ServerCursor::learnOrigins() const {
    if (m_originsKnown)
        return;
    // Marked before querying, so a failed lookup is not repeated. Every column then has empty
    // names.
    m_originsKnown = true;
    QStringList oids;
    for (const Oid table : m_tableOids) {
        // Computed columns report InvalidOid and are skipped, and each table is listed only once.
        if (table != InvalidOid && !oids.contains(QString::number(table)))
            oids << QString::number(table);
    }
    QHash<Oid, QString> tableNames;
    QHash<QPair<Oid, int>, QString> columnNames;
    PGconn *connection = server::connectionOf(m_db);
    if (!oids.isEmpty() && connection) {
        // Table oids 16384 and 16390 give "{16384,16390}", which the query casts to oid[].
        const QByteArray list = '{' + oids.join(QLatin1Char(',')).toLatin1() + '}';
        const char *values[] = {list.constData()};
        const replylimit::Guard limit(connection);
        PGresult *names = PQexecParams(
            connection,
            "SELECT c.oid, a.attnum, c.relname, a.attname FROM pg_attribute a JOIN pg_class c "
            "ON c.oid = a.attrelid WHERE a.attrelid = ANY($1::oid[]) AND a.attnum > 0",
            1, nullptr, values, nullptr, nullptr, 0);
        for (int row = 0; PQresultStatus(names) == PGRES_TUPLES_OK && row < PQntuples(names);
             ++row) {
            const Oid table = Oid(QByteArray(PQgetvalue(names, row, 0)).toUInt());
            tableNames.insert(table, QString::fromUtf8(PQgetvalue(names, row, 2)));
            columnNames.insert({table, QByteArray(PQgetvalue(names, row, 1)).toInt()},
                               QString::fromUtf8(PQgetvalue(names, row, 3)));
        }
        PQclear(names);
    }
    // m_tables and m_columns line up with the result columns by index, and a column without a
    // match gets an empty string.
    for (int i = 0; i < m_tableOids.size(); ++i) {
        m_tables << tableNames.value(m_tableOids.at(i));
        m_columns << columnNames.value({m_tableOids.at(i), m_tableColumns.at(i)});
    }
}

QString ServerCursor::originTable(int column) const {
    learnOrigins();
    return m_tables.value(column);
}

QString ServerCursor::originColumn(int column) const {
    learnOrigins();
    return m_columns.value(column);
}

bool ServerCursor::next() {
    // m_row starts at -1, so the first call moves to row 0. Past the last row the result is freed,
    // and every later call returns false.
    if (m_result && ++m_row < PQntuples(m_result))
        return true;
    finish();
    return false;
}

void ServerCursor::finish() {
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
}

QVariant ServerCursor::value(int column) const {
    // Returns an invalid QVariant for a SQL NULL, before the first next, or when no result is
    // held.
    if (!m_result || m_row < 0 || PQgetisnull(m_result, m_row, column))
        return {};
    const char *text = PQgetvalue(m_result, m_row, column);
    const int length = PQgetlength(m_result, m_row, column);
    switch (m_types.value(column)) {
    case kBool: // a comparison read as a value: 1 or 0, as in the file
        return qlonglong(text[0] == 't' ? 1 : 0);
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
        qlonglong n = 0;
        // Text that does not parse leaves 0.
        std::from_chars(text, text + length, n);
        return n;
    }
    case kNumeric: { // an amount or a sum stays exact: the decimal text, as the file shows it
        QString decimal = QString::fromLatin1(text, length);
        // "12.3400" becomes "12.34" and "5.000" becomes "5", while "100" stays as it is because it
        // has no point.
        while (decimal.contains(u'.') && (decimal.endsWith(u'0') || decimal.endsWith(u'.')))
            decimal.chop(1);
        return decimal;
    }
    case kFloat4:
    case kFloat8: { // the server's text never depends on the user's locale, nor does this
        double d = 0;
        std::from_chars(text, text + length, d);
        return d;
    }
    default:
        // Text, dates and every other type come back as the server's UTF-8 text.
        return QString::fromUtf8(text, length);
    }
}
