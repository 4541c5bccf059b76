/*
 * Refuses writes to T_Auditing_Bill that would alter an audited bill or insert a bill already
 * audited. refusal reads the row's stored audit mark on the writer connection, and only when the
 * change could be refused. insertRefusal looks only at the values about to be inserted.
 */
#include "auditlock.h"

#include "database.h"
#include "replylimit.h"
#include "typedtext.h"

#include <algorithm>

namespace auditlock {
namespace {

// True only when the row exists and its trimmed bitConfirm equals kAudited; a failed query counts
// as not audited.
bool isAudited(qint64 rowid) {
    const schema::Dialect dialect = database::dialect();
    // On a server the row stays locked until the write's transaction ends.
    QSqlQuery &q = database::writeStatement(
        QStringLiteral("SELECT trim(%1) FROM %2 WHERE rowid=?%3")
            .arg(schema::identifier(QStringLiteral("bitConfirm"), dialect),
                 schema::identifier(QStringLiteral("T_Auditing_Bill"), dialect),
                 dialect == schema::Dialect::Postgres ? QStringLiteral(" FOR UPDATE") : QString()));
    q.bindValue(0, rowid);
    const replylimit::Guard limit(q);
    const bool audited = q.exec() && q.next() && q.value(0).toString() == kAudited;
    q.finish();
    return audited;
}

} // namespace

const QStringList &auditColumns() {
    static const QStringList columns = {QStringLiteral("bitConfirm"),
                                        QStringLiteral("strConfirmPerson"),
                                        QStringLiteral("dtConfirmTime")};
    return columns;
}

QString refusal(const schema::Table &table, qint64 rowid, const QStringList &changed,
                bool deleting) {
    // New rows (rowid 0) and other tables are never refused here; compare returns non-zero when
    // the names differ.
    if (rowid == 0 || table.name.compare(QStringLiteral("T_Auditing_Bill"), Qt::CaseInsensitive))
        return {};
    // An empty 'changed' also counts as audit-only, so an edit that changes nothing goes ahead.
    const bool auditOnly = std::all_of(changed.cbegin(), changed.cend(), [](const QString &c) {
        return auditColumns().contains(c, Qt::CaseInsensitive);
    });
    // A delete always checks the audit mark. An edit checks it only when it touches a column other
    // than the audit columns, and only then is the database read.
    if ((!deleting && auditOnly) || !isAudited(rowid))
        return {};
    return deleting ? QStringLiteral("已审核的单据不能删除！")
                    : QStringLiteral("已审核的单据不能修改！");
}

QString insertRefusal(const schema::Table &table, const QVector<recordwriter::FieldValue> &fields) {
    if (table.name.compare(QStringLiteral("T_Auditing_Bill"), Qt::CaseInsensitive))
        return {};
    const bool audited =
        std::any_of(fields.cbegin(), fields.cend(), [](const recordwriter::FieldValue &f) {
            // The value is trimmed first, so 已审核 with padding is refused too.
            return f.column->name.compare(QStringLiteral("bitConfirm"), Qt::CaseInsensitive) == 0 &&
                   typedtext::trimmed(f.value.toString()) == kAudited;
        });
    return audited ? QStringLiteral("新单据只能是“未审核”；审核请在单据列表中用“审核单据”。")
                   : QString();
}

} // namespace auditlock
