#include "outstandingamounts.h"

#include "moneysql.h"

namespace outstandingamounts {
namespace {

const QString kTable = QStringLiteral("T_tourist_data");
const QString kOutstanding = QStringLiteral("weishou");
const QString kJoinState = QStringLiteral("strJoinState");

// Stands for a bound operand until the expression is whole; no SQL spells it.
QString marker(int operand) {
    return QStringLiteral("\x01%1\x01").arg(operand);
}

} // namespace

bool kept(const schema::Table &table) {
    return table.name.compare(kTable, Qt::CaseInsensitive) == 0;
}

bool isKept(const schema::Table &table, const schema::Column &column) {
    return kept(table) && column.name.compare(kOutstanding, Qt::CaseInsensitive) == 0;
}

const QStringList &operandColumns() {
    static const QStringList columns = {QStringLiteral("shouldpay"), QStringLiteral("infactpay"),
                                        kJoinState};
    return columns;
}

QString assignment(const QStringList &bound, schema::Dialect dialect, QStringList *bindOrder) {
    const QStringList &columns = operandColumns();
    QStringList operands;
    for (int i = 0; i < columns.size(); ++i)
        operands << (bound.contains(columns.at(i), Qt::CaseInsensitive) ? marker(i)
                                                                        : columns.at(i));
    // The expression reads an operand more than once: each of its places gets a placeholder
    // of its own, bound in the order they stand.
    QString sql = moneysql::outstanding(operands.at(0), operands.at(1), operands.at(2));
    // A server is told what the bound text is: amounts are decimals; the file binds whole
    // numbers and text as they are.
    const bool server = dialect == schema::Dialect::Postgres;
    bindOrder->clear();
    for (qsizetype at = sql.indexOf(QChar(1)); at >= 0; at = sql.indexOf(QChar(1), at)) {
        const qsizetype end = sql.indexOf(QChar(1), at + 1);
        const int operand = sql.mid(at + 1, end - at - 1).toInt();
        const QString placeholder = !server ? QStringLiteral("?")
                                    : columns.at(operand) == kJoinState
                                        ? QStringLiteral("CAST(? AS text)")
                                        : QStringLiteral("CAST(? AS numeric)");
        sql.replace(at, end - at + 1, placeholder);
        at += placeholder.size();
        *bindOrder << columns.at(operand);
    }
    return sql;
}

QString recomputeStatement(schema::Dialect dialect, Marks marks) {
    const QString differs = dialect == schema::Dialect::Postgres
                                ? QStringLiteral("IS DISTINCT FROM")
                                : QStringLiteral("IS NOT");
    const QString owed =
        moneysql::outstanding(QStringLiteral("shouldpay"), QStringLiteral("infactpay"),
                              marks == Marks::Stored ? kJoinState : QStringLiteral("NULL"));
    return QStringLiteral("UPDATE T_tourist_data SET weishou = %1 WHERE weishou %2 %1")
        .arg(owed, differs);
}

} // namespace outstandingamounts
