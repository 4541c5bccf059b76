/*
 * Holds the fixed list definitions, built once on first use and looked up by id, together with the
 * helpers that decide how a column's values print. A column takes the schema's kind when its table
 * knows the column and its own kind otherwise; amounts print as Money and masked columns as the
 * mask. composed and addPicture build and extend definitions for lists made at run time, which
 * never appear among the fixed ones.
 */
#include "reportdefinition.h"

#include "database.h"
#include "ledgers.h"
#include "money.h"
#include "schema.h"
#include "values.h"

#include <algorithm>

namespace reports {
namespace {

// Leading blanks move a title right on the printed page; the Excel sheet name drops them.
QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

QVector<ReportDefinition> makeAll() {
    ReportDefinition staff{ReportId::Staff,
                           QStringLiteral("DataReport1"),
                           QStringLiteral("T_I_User_Infor"),
                           blanks(20) + QStringLiteral("操 作 员 列 表"),
                           cm(7),
                           0,
                           cm(18),
                           675,
                           10905};
    // The true flag masks the column: cellText prints kMask, and the Excel export writes the
    // column as text.
    staff.columns = {{cm(0), QStringLiteral("操作员姓名"), QStringLiteral("strUser_Name")},
                     {cm(2), QStringLiteral("登陆帐号"), QStringLiteral("strUser_Identity")},
                     // A printed sheet leaves the office: passwords never go on it.
                     {cm(4), QStringLiteral("密码"), QStringLiteral("strUser_Password"), true},
                     {cm(6), QStringLiteral("性别"), QStringLiteral("bitUser_Sex")},
                     {cm(8), QStringLiteral("学历"), QStringLiteral("strEducationDegree")},
                     {cm(10), QStringLiteral("生日"), QStringLiteral("datUser_Birthday")},
                     {cm(12), QStringLiteral("状态"), QStringLiteral("bitFullTime")},
                     {cm(14), QStringLiteral("部门"), QStringLiteral("strDepartment_Name")},
                     {cm(16), QStringLiteral("联系电话"), QStringLiteral("strUser_Phone")}};

    ReportDefinition peers{ReportId::PeerAgencies,
                           QStringLiteral("DataReport2"),
                           QStringLiteral("T_I_Travel_Infor"),
                           blanks(20) + QStringLiteral("同 行 旅 行  社"),
                           cm(4),
                           0,
                           cm(14),
                           705,
                           7937};
    peers.columns = {{cm(0), QStringLiteral("旅行社名称"), QStringLiteral("strTravel_Name")},
                     {cm(3), QStringLiteral("地区"), QStringLiteral("StrCityName")},
                     {cm(6), QStringLiteral("联系人"), QStringLiteral("strLinkMan")},
                     {cm(9), QStringLiteral("联系电话"), QStringLiteral("strLink_Phone")}};

    // This list stores no body width of its own: its rule's right end serves.
    ReportDefinition individuals{ReportId::IndividualCustomers,
                                 QStringLiteral("DataReport3"),
                                 QStringLiteral("T_tourist_data"),
                                 blanks(21) + QStringLiteral("个人客户列表"),
                                 cm(4),
                                 cm(1),
                                 cm(13),
                                 735,
                                 cm(13)};
    individuals.columns = {{cm(2), QStringLiteral("姓名"), QStringLiteral("strName")},
                           {cm(4), QStringLiteral("性别"), QStringLiteral("strsex")},
                           {cm(6), QStringLiteral("联系电话"), QStringLiteral("strtel1")},
                           {cm(9), QStringLiteral("游客类型"), QStringLiteral("str_type")}};

    ReportDefinition companies{ReportId::CompanyCustomers,
                               QStringLiteral("DataReport4"),
                               QStringLiteral("T_company_data"),
                               blanks(21) + QStringLiteral("单位客户列表"),
                               cm(4),
                               0,
                               cm(13),
                               795,
                               7485};
    companies.printDate = true;
    companies.columns = {{cm(0), QStringLiteral("单位名称"), QStringLiteral("strCompany_Name")},
                         {cm(4), QStringLiteral("联系人"), QStringLiteral("strCompany_linkman")},
                         {cm(8), QStringLiteral("联系电话"), QStringLiteral("strCompany_tel")}};

    ReportDefinition income{ReportId::GroupIncome,
                            QStringLiteral("DataReport5"),
                            QStringLiteral("T_tourist_data"),
                            blanks(2) + QStringLiteral("团队收支列表"),
                            cm(6),
                            0,
                            cm(17),
                            570,
                            9930};
    // One row per group, as the finance workspace lists it, with its totals.
    income.bannerTitle = true;
    income.totalsRow = true;
    // These two lists take their rows from ledgers::read rather than directly from the table.
    income.rowsOf = ledgers::read;
    // Profit is given the Currency kind; kindOf uses this kind only when the table's schema has no
    // column of that name.
    income.columns = {
        {cm(0), QStringLiteral("团队编号"), QStringLiteral("strgroupid")},
        {cm(2), QStringLiteral("线路名称"), QStringLiteral("strLineName")},
        {cm(6), QStringLiteral("应收"), QStringLiteral("shouldpay")},
        {cm(8), QStringLiteral("实收"), QStringLiteral("infactpay")},
        {cm(10), QStringLiteral("未收"), QStringLiteral("weishou")},
        {cm(12), QStringLiteral("利润"), QStringLiteral("profit"), false, schema::Kind::Currency}};

    ReportDefinition ledger{ReportId::GroupLedger,
                            QStringLiteral("DataReport6"),
                            QStringLiteral("T_tourist_data"),
                            blanks(2) + QStringLiteral("团队总帐表"),
                            cm(6),
                            0,
                            cm(17),
                            570,
                            9930};
    ledger.bannerTitle = true;
    ledger.totalsRow = true;
    ledger.rowsOf = ledgers::read;
    ledger.columns = {
        {cm(0), QStringLiteral("团队号"), QStringLiteral("strgroupid")},
        {cm(3), QStringLiteral("应收合计"), QStringLiteral("shouldpay")},
        {cm(6), QStringLiteral("实收合计"), QStringLiteral("infactpay")},
        {cm(9), QStringLiteral("成本合计"), QStringLiteral("costs"), false, schema::Kind::Currency},
        {cm(12), QStringLiteral("利润合计"), QStringLiteral("profit"), false,
         schema::Kind::Currency}};
    return {staff, peers, individuals, companies, income, ledger};
}

} // namespace

const QVector<ReportDefinition> &all() {
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe.
    static const QVector<ReportDefinition> definitions = makeAll();
    return definitions;
}

const ReportDefinition &definition(ReportId id) {
    // An id with no fixed list, ReportId::Composed included, gets this default definition, so
    // callers always receive a reference.
    static const ReportDefinition none{};
    const QVector<ReportDefinition> &lists = all();
    const auto found = std::find_if(lists.cbegin(), lists.cend(),
                                    [id](const ReportDefinition &list) { return list.id == id; });
    return found == lists.cend() ? none : *found;
}

// The schema wins: a column the table's schema knows gets that kind. The column's own kind serves
// only when the table or the column is not found, as for composed lists, which have no table.
schema::Kind kindOf(const ReportDefinition &report, int column) {
    const ReportColumn &c = report.columns.at(column);
    const schema::Table *table = schema::findTable(report.table);
    const schema::Column *known = table ? schema::findColumn(*table, c.column) : nullptr;
    return known ? known->kind : c.kind;
}

// page is zero-based, so page 0 of 3 prints as 第 1 页 共 3 页.
QString pageFooter(int page, int pageCount) {
    return QStringLiteral("第 %1 页 共 %2 页").arg(page + 1).arg(pageCount);
}

// Gives nothing for a column that is not Currency; otherwise the stored value is read as currency
// and passed to money::held.
std::optional<Money> amount(const ReportDefinition &report, int column, const QVariant &stored) {
    if (kindOf(report, column) != schema::Kind::Currency)
        return std::nullopt;
    return money::held(values::fromStorage(schema::Kind::Currency, stored));
}

QString cellText(const ReportDefinition &report, int column, const QVariant &stored) {
    // The mask is checked before the stored value is read, so a masked column never shows that
    // value.
    if (report.columns.at(column).masked)
        return kMask;
    const schema::Kind kind = kindOf(report, column);
    // Money prints as the screens show it: two places, beside totals written the same way.
    if (const std::optional<Money> amount = reports::amount(report, column, stored))
        return amount->shown();
    return values::displayText(kind, stored);
}

ReportDefinition composed(const QString &name, const QString &title, int bodyWidth) {
    ReportDefinition list{ReportId::Composed, name, QString(), title, cm(0), 0,
                          bodyWidth,          600,  bodyWidth};
    // Centres the title at about 0.35 cm per character. For example, a width of 15.5 cm and a
    // five-character title put it about 7.75 − 1.75 = 6 cm from the left; a longer title clamps to
    // 0.
    list.titleLeft = std::max(0, bodyWidth / 2 - cm(0.35) * int(title.size()));
    return list;
}

void addPicture(ReportDefinition *list, const QImage &picture) {
    // A null picture leaves the definition unchanged.
    if (picture.isNull())
        return;
    list->picture = picture;
    // The picture spans the body width and keeps its aspect ratio; max(1, …) avoids dividing by
    // zero. For example, a width of 9000 and an 800 × 400 picture give a height of 4500.
    list->pictureHeight = list->bodyWidth * picture.height() / std::max(1, picture.width());
    // The report header grows by the picture's height so the rows start below it.
    list->reportHeaderHeight += list->pictureHeight;
}

} // namespace reports
