#include "recordsource.h"

#include "schema.h"

namespace {
const QString kFromOffset = QStringLiteral(" LIMIT -1 OFFSET ?");
const QString kRowid = QStringLiteral("__rowid__");
} // namespace

RecordSource RecordSource::table(const QString &name, const QString &condition,
                                 const QVariantList &bindValues, const QString &order) {
    RecordSource s;
    s.m_table = name;
    s.m_bind = bindValues;
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    s.m_read =
        QStringLiteral("SELECT rowid AS %1, * FROM %2%3").arg(kRowid, schema::quoted(name), where);
    if (!order.isEmpty())
        s.m_read += QStringLiteral(" ORDER BY ") + order;
    s.m_read += kFromOffset;
    s.m_count = QStringLiteral("SELECT count(*) FROM %1%2").arg(schema::quoted(name), where);
    return s;
}

RecordSource RecordSource::query(const QString &sql, const QVariantList &bindValues) {
    RecordSource s;
    s.m_bind = bindValues;
    s.m_read = QStringLiteral("SELECT * FROM (%1)").arg(sql) + kFromOffset;
    s.m_count = QStringLiteral("SELECT count(*) FROM (%1)").arg(sql);
    return s;
}
