/*
 * Carries out and guards the cancellation of tourist registrations. read() loads a registration
 * together with its raw stored values. cancel() turns it into one or two row writes and hands them
 * to recordwriter::writeTogether as a single write: the registration marked with the kept amount,
 * plus a refund bill when anything goes back. The SQL helpers build fragments that count cancelled
 * rows or pass them by. writeRefusal and deleteRefusal are asked from inside a write's transaction
 * on the writer connection; they refuse changes to a cancelled registration and the deletion of a
 * paid one.
 */
#include "cancellations.h"

#include "auditlock.h"
#include "database.h"
#include "queryrows.h"
#include "recordwriter.h"
#include "typedtext.h"
#include "values.h"

#include <QSqlQuery>

#include <algorithm>

namespace cancellations {
namespace {

// Used both to look the table up in the schema and to compare table names without regard to case
// in isTourists().
const QString kTourists = QStringLiteral("T_tourist_data");
const QString kBills = QStringLiteral("T_Auditing_Bill");

// What a cancellation settled; lower case, as the columns are compared.
const QStringList kSettled = {"strgroupid", "strlinename", "str_type",
                              "shouldpay",  "infactpay",   "strjoinstate"};

bool isTourists(const schema::Table &table) {
    return table.name.compare(kTourists, Qt::CaseInsensitive) == 0;
}

// A null stored amount yields the default-constructed Money, which the registration treats as 0.
Money amountOf(const QVariant &stored) {
    Money amount;
    if (!stored.isNull())
        Money::fromStored(stored, database::dialect(), &amount);
    return amount;
}

// The optional third member carries the value as it was read. marked() fills it in so the writer
// can see a change made since; refundBill() leaves it empty because its row is new.
recordwriter::FieldValue field(const schema::Table &table, const char *column,
                               const QVariant &value, const QVariant &read = {}) {
    return {schema::findColumn(table, QString::fromLatin1(column)), value, read};
}

// The registration marked, owing 'kept'; its payment is written unchanged, so that a payment
// booked since it was read refuses the whole cancellation rather than miscount the refund.
recordwriter::RowWrite marked(const Registration &r, Money kept) {
    const schema::Table &t = *schema::findTable(kTourists);
    // The registration's rowid makes this a write to that existing row. Every field carries its
    // stored value, so any change since read() refuses the whole write. infactpay is written back
    // as its own stored value, converted, so it takes part only in that comparison.
    return {&t,
            r.rowid,
            {field(t, "strJoinState", kCancelled, r.storedState),
             field(t, "shouldpay", kept.text(), r.storedDue),
             field(t, "infactpay", values::fromStorage(schema::Kind::Currency, r.storedPaid),
                   r.storedPaid)}};
}

// Row id 0 makes this a new bill row. Example: paid 500 and kept 200 give a refund of 300, and the
// note names all three amounts. strBillInfactID is built from the registration's rowid, which ties
// the bill to that registration.
recordwriter::RowWrite refundBill(const Registration &r, Money kept) {
    const schema::Table &t = *schema::findTable(kBills);
    const Money back = refund(r, kept);
    const QString note = QStringLiteral("游客“%1”退团：已付%2元，扣留%3元，退款%4元。")
                             .arg(r.name, r.paid.shown(), kept.shown(), back.shown());
    return {&t,
            0,
            {field(t, "strGroupID", r.group),
             field(t, "strAuditingType", QStringLiteral("退团退款")),
             field(t, "strBillInfactID", QStringLiteral("退团%1").arg(r.rowid)),
             field(t, "strEnterpriseName", r.name), field(t, "curInfactCost", back.text()),
             field(t, "bitDirection", QStringLiteral("付")),
             field(t, "bitConfirm", auditlock::kNotAudited), field(t, "strothermsg", note)}};
}

} // namespace

// With alias "t" this gives t.strJoinState compared to kCancelled. The constant is spliced into
// the SQL text, so the fragment adds no parameter to bind.
QString cancelled(const QString &alias) {
    const QString column =
        alias.isEmpty() ? QStringLiteral("strJoinState") : alias + QStringLiteral(".strJoinState");
    return QStringLiteral("%1 = '%2'").arg(column, kCancelled);
}

// coalesce makes a null strJoinState count as not cancelled, where a plain <> on null would match
// nothing. Here the alias is always prefixed.
QString notCancelled(const QString &alias) {
    return QStringLiteral("coalesce(%1.strJoinState, '') <> '%2'").arg(alias, kCancelled);
}

// The cancelled test comes first, so a cancelled row adds 0 whatever the condition says. Otherwise
// a row adds 1, or, when a condition is given, 1 only if that condition holds.
QString seats(const QString &condition) {
    const QString seat = condition.isEmpty()
                             ? QStringLiteral("ELSE 1")
                             : QStringLiteral("WHEN %1 THEN 1 ELSE 0").arg(condition);
    return QStringLiteral("sum(CASE WHEN %1 THEN 0 %2 END)").arg(cancelled(QString()), seat);
}

// An empty match counts every cancelled row through 1=1. An empty condition from Match::sql is
// passed on as an empty statement, which cancelledAmong() treats as a failure.
QString cancelledAmongSql(const Match &match) {
    QString unknown;
    const QString condition =
        match.isEmpty() ? QStringLiteral("1=1")
                        : match.sql(*schema::findTable(kTourists), database::dialect(), &unknown);
    if (condition.isEmpty())
        return {};
    return QStringLiteral("SELECT count(*) FROM T_tourist_data t WHERE %1 AND %2")
        .arg(cancelled(QStringLiteral("t")), condition);
}

// Returns -1 for an empty statement or a failed read. Otherwise it returns the single cell;
// rows.value(0).value(0) gives 0 when no row came back.
int cancelledAmong(const Match &match) {
    const QString sql = cancelledAmongSql(match);
    QVector<QVariantList> rows;
    if (sql.isEmpty() ||
        !queryrows::read(sql, match.values(), &rows, QStringLiteral("读取报名人数")))
        return -1;
    return rows.value(0).value(0).toInt();
}

// No row for the rowid yields nullopt, as does a failed read. The three stored columns are kept
// raw for the write's comparison. The state is trimmed before it is compared, so padded stored
// text still counts as cancelled.
std::optional<Registration> read(qint64 rowid) {
    QVector<QVariantList> rows;
    if (!queryrows::read(QStringLiteral("SELECT strName, strgroupid, shouldpay, infactpay, "
                                        "strJoinState FROM T_tourist_data WHERE rowid = ?"),
                         {rowid}, &rows, QStringLiteral("读取游客报名")) ||
        rows.isEmpty())
        return std::nullopt;
    const QVariantList &row = rows.first();
    Registration r;
    r.rowid = rowid;
    r.name = typedtext::trimmed(row.value(0).toString());
    r.group = typedtext::trimmed(row.value(1).toString());
    r.storedDue = row.value(2);
    r.storedPaid = row.value(3);
    r.storedState = row.value(4);
    r.due = amountOf(r.storedDue);
    r.paid = amountOf(r.storedPaid);
    r.cancelled = typedtext::trimmed(r.storedState.toString()) == kCancelled;
    return r;
}

// Clamped at 0: paid 100 and kept 150 refund 0, not -50, while paid 500 and kept 200 refund 300.
Money refund(const Registration &registration, Money kept) {
    return Money::fromUnits(std::max<qint64>(registration.paid.units() - kept.units(), 0));
}

bool cancel(const Registration &registration, Money kept) {
    QVector<recordwriter::RowWrite> rows{marked(registration, kept)};
    // With nothing to refund, the write holds only the marked registration.
    if (refund(registration, kept).units() > 0)
        rows << refundBill(registration, kept);
    return recordwriter::writeTogether(rows);
}

// The cheap checks run first. A new row (rowid 0), another table, or a change touching none of the
// settled columns returns empty before any read. Only the stored state is read, so the write that
// marks a row cancelled goes through, and later changes to settled columns are refused. finish()
// frees the shared statement for its next use.
QString writeRefusal(const schema::Table &table, qint64 rowid, const QStringList &changed) {
    const bool settles = std::any_of(changed.cbegin(), changed.cend(), [](const QString &column) {
        return kSettled.contains(column.toLower());
    });
    if (rowid == 0 || !isTourists(table) || !settles)
        return {};
    QSqlQuery &q = database::writeStatement(
        QStringLiteral("SELECT strName, strJoinState FROM T_tourist_data WHERE rowid=?"));
    q.bindValue(0, rowid);
    const bool found = q.exec() && q.next();
    const QString name = found ? typedtext::trimmed(q.value(0).toString()) : QString();
    const bool isCancelled = found && typedtext::trimmed(q.value(1).toString()) == kCancelled;
    q.finish();
    if (!isCancelled)
        return {};
    return QStringLiteral("游客“%1”已退团，不能再修改其团队、线路、类型、金额或参团状态。")
        .arg(name);
}

// A missing row leaves paid at the default 0, so nothing is refused. Only a positive paid amount
// blocks the delete, and the message points to cancellation instead.
QString deleteRefusal(const schema::Table &table, qint64 rowid) {
    if (!isTourists(table))
        return {};
    QSqlQuery &q = database::writeStatement(
        QStringLiteral("SELECT strName, infactpay FROM T_tourist_data WHERE rowid=?"));
    q.bindValue(0, rowid);
    const bool found = q.exec() && q.next();
    const QString name = found ? typedtext::trimmed(q.value(0).toString()) : QString();
    const Money paid = found ? amountOf(q.value(1)) : Money();
    q.finish();
    if (paid.units() <= 0)
        return {};
    return QStringLiteral(
               "游客“%1”已付款%2元，不能删除。要取消这次报名，请在游客管理中为其办理退团。")
        .arg(name, paid.shown());
}

} // namespace cancellations
