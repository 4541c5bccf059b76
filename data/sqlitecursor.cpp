/*
 * Reads through a statement prepared directly on the SQLite connection under Qt's, bypassing the
 * driver. The constructor prepares; exec resets and binds; next steps; finish resets. A failed
 * prepare leaves the statement null and its reason in m_error, after which exec and next return
 * false and columnCount 0. Reaching the end or failing also resets, so the same statement can run
 * again with new values.
 */
#include "sqlitecursor.h"

#include "dataerrors.h"
#include "sqlitefile.h"

#include <sqlite3.h>

SqliteCursor::SqliteCursor(const QSqlDatabase &db, const QString &sql) {
    sqlite3 *handle = sqlitefile::handleOf(db);
    if (!handle) {
        // The Qt connection is closed or not SQLite, so no statement is prepared.
        m_error = QStringLiteral("no open connection");
        return;
    }
    const QByteArray text = sql.toUtf8();
    // The byte length is passed, so the SQL needs no terminating zero.
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        m_error = dataerrors::technical(handle);
}

SqliteCursor::~SqliteCursor() {
    sqlite3_finalize(m_statement);
}

bool SqliteCursor::exec(const QVariantList &bindValues) {
    if (!m_statement)
        return false;
    m_error.clear();
    // The reset comes first, since binding fails on a statement in mid-read. Clearing the bindings
    // keeps values from an earlier run off parameters not given this time.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    for (int i = 0; i < bindValues.size(); ++i) {
        const QVariant &v = bindValues.at(i);
        // SQLite numbers parameters from 1.
        const int at = i + 1;
        // A null QVariant binds NULL whatever its type. Booleans and all integer types go as
        // 64-bit integers, true as 1. Doubles go as floats, and anything else as UTF-8 text.
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(m_statement, at);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(m_statement, at, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(m_statement, at, v.toDouble());
            break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since 'text' is gone at the end of this
            // block.
            sqlite3_bind_text(m_statement, at, text.constData(), int(text.size()),
                              SQLITE_TRANSIENT);
        }
        }
    }
    return true;
}

bool SqliteCursor::next() {
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // Only a real error sets m_error; SQLITE_DONE is the normal end of the rows.
    if (rc != SQLITE_DONE)
        m_error = dataerrors::technical(sqlite3_db_handle(m_statement));
    // Resetting after the last row or an error ends the read, so the statement no longer holds the
    // file open for reading.
    sqlite3_reset(m_statement);
    return false;
}

void SqliteCursor::finish() {
    if (m_statement)
        sqlite3_reset(m_statement);
}

int SqliteCursor::columnCount() const {
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString SqliteCursor::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QString SqliteCursor::originTable(int column) const {
    // A column computed from an expression has no origin table, and so gives an empty string.
    return QString::fromUtf8(sqlite3_column_table_name(m_statement, column));
}

QString SqliteCursor::originColumn(int column) const {
    return QString::fromUtf8(sqlite3_column_origin_name(m_statement, column));
}

QVariant SqliteCursor::value(int column) const {
    return sqlitefile::value(m_statement, column);
}
