#include "servercursor.h"

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <libpq-fe.h>

namespace {

struct Origin {
    QString table;
    QString column;
};

// The table and column of (table oid, column number), from the catalogue; empty for none.
Origin originOf(QSqlDatabase &db, Oid table, int column) {
    static QHash<QPair<Oid, int>, Origin> known;
    const QPair<Oid, int> key(table, column);
    if (table == InvalidOid || column <= 0)
        return {};
    auto it = known.find(key);
    if (it == known.end()) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT c.relname, a.attname FROM pg_attribute a "
                                 "JOIN pg_class c ON c.oid = a.attrelid "
                                 "WHERE a.attrelid = ? AND a.attnum = ?"));
        q.addBindValue(qlonglong(table));
        q.addBindValue(column);
        Origin origin;
        if (q.exec() && q.next())
            origin = {q.value(0).toString(), q.value(1).toString()};
        it = known.insert(key, origin);
    }
    return *it;
}

} // namespace

ServerCursor::ServerCursor(const QSqlDatabase &db, const QString &sql) : m_db(db), m_query(db) {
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

void ServerCursor::learnColumns() {
    const QSqlRecord record = m_query.record();
    const QVariant handle = m_query.result()->handle();
    const PGresult *result = handle.isValid() && qstrcmp(handle.typeName(), "PGresult*") == 0
                                 ? *static_cast<PGresult *const *>(handle.constData())
                                 : nullptr;
    for (int i = 0; i < record.count(); ++i) {
        m_names << record.fieldName(i);
        const Origin origin =
            result ? originOf(m_db, PQftable(result, i), PQftablecol(result, i)) : Origin();
        m_tables << origin.table;
        m_columns << origin.column;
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
