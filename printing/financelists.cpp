/*
 * Builds the finance lists as composed definitions with their rows: a group's settlement statement
 * with header lines, bills, subtotals and totals, the receivables with a closing totals row, and
 * the change log as it was read. Amounts go into the rows wrapped as Money, so printing and the
 * Excel export treat the Currency columns as amounts.
 */
#include "financelists.h"

#include "amountinwords.h"

namespace financelists {
namespace {

using reports::cm;
using reports::composed;

// Two ideographic spaces separate the parts of one header or signature line.
const QString kGap = QStringLiteral("　　");

// A total: the amount under the bills' amounts, where a spreadsheet keeps it as a number, and
// a line with it in words.
QVector<QVariantList> totalRows(const QString &caption, Money value) {
    // The first row has one value per statement column, with the amount fifth, under 金额. The
    // second row holds only the amount in words, so its other cells stay empty.
    return {{caption, QString(), QString(), QString(), QVariant::fromValue(value), QString()},
            {QStringLiteral("人民币大写：") + amountinwords::write(value.units())}};
}

QString line(const QStringList &parts) {
    return parts.join(kGap);
}

QString amount(const QString &caption, Money value) {
    return caption + QStringLiteral("：") + value.shown();
}

QStringList statementHeader(const settlement::Statement &s) {
    return {
        QStringLiteral("本单位：") + s.agency,
        line({QStringLiteral("团队编号：") + s.group, QStringLiteral("线路名称：") + s.line}),
        line({QStringLiteral("出团时间：") + s.departure, QStringLiteral("回团时间：") + s.back,
              QStringLiteral("导游：") + s.guide}),
        line({QStringLiteral("人数：%1（成人 %2，儿童 %3）")
                  .arg(s.people)
                  .arg(s.adults)
                  .arg(s.children),
              amount(QStringLiteral("应收合计"), s.due),
              amount(QStringLiteral("实收合计"), s.received),
              amount(QStringLiteral("未收合计"), s.outstanding)}),
    };
}

// The bills in direction order, each run of one direction closed by its subtotal.
QVector<QVariantList> billRows(const QVector<settlement::Bill> &bills) {
    QVector<QVariantList> rows;
    Money subtotal;
    for (int i = 0; i < bills.size(); ++i) {
        const settlement::Bill &b = bills.at(i);
        // Same six-column order as the statement's columns.
        rows << QVariantList{
            b.subject, b.party, b.number, b.direction, QVariant::fromValue(b.amount), b.audit};
        subtotal += b.amount;
        // A run ends at the last bill or where the next bill's direction differs, so the bills
        // must arrive grouped by direction. For example, directions 收, 收, 付 give two bills and a 收
        // subtotal, then one bill and a 付 subtotal. An empty bill list gives no rows.
        if (i + 1 == bills.size() || bills.at(i + 1).direction != b.direction) {
            const QString which =
                b.direction.isEmpty() ? QStringLiteral("（未填收付）") : b.direction;
            rows << QVariantList{QStringLiteral("小计"),        QString(), QString(), which,
                                 QVariant::fromValue(subtotal), QString()};
            // Reset so the next run's subtotal starts afresh.
            subtotal = Money();
        }
    }
    return rows;
}

} // namespace

ComposedList statement(const settlement::Statement &s, const QString &preparer, const QDate &date) {
    ReportDefinition list =
        composed(QStringLiteral("团队结算单"), QStringLiteral("团队结算单"), cm(15.5));
    list.headerLines = statementHeader(s);
    // Each header line adds 270 to the report header's height so the lines fit under the title.
    list.reportHeaderHeight += int(list.headerLines.size()) * 270;
    using K = schema::Kind;
    list.columns = {{cm(0), QStringLiteral("审核科目"), QString(), false, K::Text},
                    {cm(3), QStringLiteral("核算对象"), QString(), false, K::Text},
                    {cm(6.8), QStringLiteral("单据号"), QString(), false, K::Text},
                    {cm(9.6), QStringLiteral("收付"), QString(), false, K::Text},
                    {cm(10.8), QStringLiteral("金额"), QString(), false, K::Currency},
                    {cm(13.5), QStringLiteral("确认"), QString(), false, K::Text}};
    QVector<QVariantList> rows = billRows(s.bills);
    // After the bills come a blank row, then income, costs and margin each as a figure and in
    // words, then another blank row and the signature line.
    rows << QVariantList{QString()} << totalRows(QStringLiteral("收入合计"), s.income())
         << totalRows(QStringLiteral("支出合计"), s.costs)
         << totalRows(QStringLiteral("毛利"), s.margin()) << QVariantList{QString()}
         << QVariantList{
                line({QStringLiteral("制表人：") + preparer, QStringLiteral("审核人：            "),
                      QStringLiteral("日期：") + date.toString(QStringLiteral("yyyy-MM-dd"))})};
    return {list, rows};
}

ComposedList receivables(const QVector<receivables::Group> &groups) {
    ReportDefinition list =
        composed(QStringLiteral("应收款一览"), QStringLiteral("应收款一览"), cm(15.5));
    using K = schema::Kind;
    list.columns = {{cm(0), QStringLiteral("团队编号"), QString(), false, K::Text},
                    {cm(2.3), QStringLiteral("线路名称"), QString(), false, K::Text},
                    {cm(6), QStringLiteral("出团时间"), QString(), false, K::Text},
                    {cm(8.3), QStringLiteral("人数"), QString(), false, K::Integer},
                    {cm(9.5), QStringLiteral("应收"), QString(), false, K::Currency},
                    {cm(11.5), QStringLiteral("实收"), QString(), false, K::Currency},
                    {cm(13.5), QStringLiteral("未收"), QString(), false, K::Currency}};
    QVector<QVariantList> rows;
    // The total from receivables::total is appended as one more group, so the totals row is built
    // from the same seven values as every group row.
    for (const receivables::Group &g :
         groups + QVector<receivables::Group>{receivables::total(groups)})
        rows << QVariantList{g.number,
                             g.line,
                             g.departure,
                             g.people,
                             QVariant::fromValue(g.due),
                             QVariant::fromValue(g.received),
                             QVariant::fromValue(g.outstanding)};
    return {list, rows};
}

ComposedList changeLog(const QVector<QVariantList> &rows) {
    ReportDefinition list =
        composed(QStringLiteral("修改记录"), QStringLiteral("修改记录"), cm(25));
    using K = schema::Kind;
    // The first column is DateTime and 记录号 is Integer, so the Excel export writes real dates and
    // numbers there. The rows are passed on unchanged and must follow this eight-column order.
    list.columns = {{cm(0), QStringLiteral("修改时间"), QString(), false, K::DateTime},
                    {cm(3.6), QStringLiteral("帐号"), QString(), false, K::Text},
                    {cm(5.6), QStringLiteral("表"), QString(), false, K::Text},
                    {cm(7.6), QStringLiteral("记录号"), QString(), false, K::Integer},
                    {cm(9.1), QStringLiteral("团队编号"), QString(), false, K::Text},
                    {cm(11.6), QStringLiteral("字段"), QString(), false, K::Text},
                    {cm(14.6), QStringLiteral("原值"), QString(), false, K::Text},
                    {cm(19.8), QStringLiteral("新值"), QString(), false, K::Text}};
    return {list, rows};
}

} // namespace financelists
