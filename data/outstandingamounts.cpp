#include "outstandingamounts.h"

#include "moneysql.h"

namespace outstandingamounts {
namespace {

const QString kTable = QStringLiteral("T_tourist_data");
const QString kOutstanding = QStringLiteral("weishou");

QString asStored() {
    return moneysql::outstanding(QStringLiteral("shouldpay"), QStringLiteral("infactpay"));
}

} // namespace

bool kept(const schema::Table &table) {
    return table.name.compare(kTable, Qt::CaseInsensitive) == 0;
}

bool isKept(const schema::Table &table, const schema::Column &column) {
    return kept(table) && column.name.compare(kOutstanding, Qt::CaseInsensitive) == 0;
}

const QStringList &amountColumns() {
    static const QStringList columns = {QStringLiteral("shouldpay"), QStringLiteral("infactpay")};
    return columns;
}

QString assignment(const QStringList &boundAmounts, schema::Dialect dialect) {
    // A server is told the bound text is a decimal; the file binds whole numbers.
    const QString bound = dialect == schema::Dialect::Postgres
                              ? QStringLiteral("CAST(? AS numeric)")
                              : QStringLiteral("?");
    QStringList operands;
    for (const QString &amount : amountColumns())
        operands << (boundAmounts.contains(amount, Qt::CaseInsensitive) ? bound : amount);
    return moneysql::outstanding(operands.at(0), operands.at(1));
}

QString recomputeStatement(schema::Dialect dialect) {
    const QString differs = dialect == schema::Dialect::Postgres
                                ? QStringLiteral("IS DISTINCT FROM")
                                : QStringLiteral("IS NOT");
    return QStringLiteral("UPDATE T_tourist_data SET weishou = %1 WHERE weishou %2 %1")
        .arg(asStored(), differs);
}

} // namespace outstandingamounts
