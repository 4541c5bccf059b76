#include "servercursor.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

ServerCursor::ServerCursor(const QSqlDatabase &db, const QString &sql) : m_query(db) {
    m_query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    m_prepared = m_query.prepare(sql);
    if (!m_prepared)
        m_error = m_query.lastError().text();
}

bool ServerCursor::exec(const QVariantList &bindValues) {
    if (!m_prepared)
        return false;
    m_error.clear();
    for (int i = 0; i < bindValues.size(); ++i)
        m_query.bindValue(i, bindValues.at(i));
    if (!m_query.exec()) {
        m_error = m_query.lastError().text();
        return false;
    }
    if (m_names.isEmpty())
        learnColumns();
    return true;
}

// The driver names the table a column is read from; the column keeps its name unless the
// query gave it another, which then reads as a computed one.
void ServerCursor::learnColumns() {
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        m_names << field.name();
        m_tables << field.tableName();
        m_columns << field.name();
    }
}

bool ServerCursor::next() {
    if (m_query.next())
        return true;
    finish();
    return false;
}

void ServerCursor::finish() {
    m_query.finish();
}

QVariant ServerCursor::value(int column) const {
    const QVariant v = m_query.value(column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool: // a comparison read as a value: 1 or 0, as in the file
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    default:
        return v;
    }
}
