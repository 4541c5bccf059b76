// The six lists as described: names, tables, titles, header bands and columns.
#include "reportdefinition.h"
#include "schema.h"

#include <QtTest>

// Checks each stored list description field by field against the table below, plus the one id that
// has none.
class ReportDefinitionsTest : public QObject {
    Q_OBJECT
private slots:
    void definitions_data();
    void definitions();
    void composedListIsNotStored();
};

namespace {
// Turns centimetres into the units the definitions use, at 567 per centimetre: cm(7) is 3969.
int cm(double c) {
    return qRound(c * 567);
}
// Titles are padded on the left with blanks and compared exactly, so the count of blanks must
// match.
QString blanks(int n) {
    return QString(n, ' ');
}
} // namespace

void ReportDefinitionsTest::definitions_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("titleLeft");
    QTest::addColumn<int>("ruleFrom");
    QTest::addColumn<int>("ruleTo");
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<int>("bodyWidth");
    QTest::addColumn<bool>("printDate");
    // Each entry gives the left edge in whole centimetres, so it must equal how definitions()
    // formats c.left / 567.0.
    QTest::addColumn<QStringList>("columns"); // "left cm|caption|column"

    QTest::newRow("staff") << 1 << "DataReport1"
                           << "T_I_User_Infor" << blanks(20) + "操 作 员 列 表" << cm(7) << 0
                           << cm(18) << 675 << 10905 << false
                           << QStringList{
                                  "0|操作员姓名|strUser_Name", "2|登陆帐号|strUser_Identity",
                                  "4|密码|strUser_Password",   "6|性别|bitUser_Sex",
                                  "8|学历|strEducationDegree", "10|生日|datUser_Birthday",
                                  "12|状态|bitFullTime",       "14|部门|strDepartment_Name",
                                  "16|联系电话|strUser_Phone"};
    QTest::newRow("peer agencies")
        << 2 << "DataReport2"
        << "T_I_Travel_Infor" << blanks(20) + "同 行 旅 行  社" << cm(4) << 0 << cm(14) << 705
        << 7937 << false
        << QStringList{"0|旅行社名称|strTravel_Name", "3|地区|StrCityName", "6|联系人|strLinkMan",
                       "9|联系电话|strLink_Phone"};
    // The only row whose body width is written through cm, 13 cm, i.e. 7371.
    QTest::newRow("individual customers")
        << 3 << "DataReport3"
        << "T_tourist_data" << blanks(21) + "个人客户列表" << cm(4) << cm(1) << cm(13) << 735
        << cm(13) << false
        << QStringList{"2|姓名|strName", "4|性别|strsex", "6|联系电话|strtel1",
                       "9|游客类型|str_type"};
    QTest::newRow("company customers")
        << 4 << "DataReport4"
        << "T_company_data" << blanks(21) + "单位客户列表" << cm(4) << 0 << cm(13) << 795 << 7485
        << true
        << QStringList{"0|单位名称|strCompany_Name", "4|联系人|strCompany_linkman",
                       "8|联系电话|strCompany_tel"};
    QTest::newRow("group income") << 5 << "DataReport5"
                                  << "T_tourist_data" << blanks(2) + "团队收支列表" << cm(6) << 0
                                  << cm(17) << 570 << 9930 << false
                                  << QStringList{"0|团队编号|strgroupid", "2|线路名称|strLineName",
                                                 "6|应收|shouldpay",      "8|实收|infactpay",
                                                 "10|未收|weishou",       "12|利润|profit"};
    QTest::newRow("group ledger") << 6 << "DataReport6"
                                  << "T_tourist_data" << blanks(2) + "团队总帐表" << cm(6) << 0
                                  << cm(17) << 570 << 9930 << false
                                  << QStringList{"0|团队号|strgroupid", "3|应收合计|shouldpay",
                                                 "6|实收合计|infactpay", "9|成本合计|costs",
                                                 "12|利润合计|profit"};
}

// QTEST compares each field with the data column of the same name for the current row.
void ReportDefinitionsTest::definitions() {
    QFETCH(int, id);
    const ReportDefinition &r = reports::definition(ReportId(id));
    QCOMPARE(int(r.id), id);
    QTEST(r.name, "name");
    QTEST(r.table, "table");
    QTEST(r.title, "title");
    QTEST(r.titleLeft, "titleLeft");
    QTEST(r.ruleFrom, "ruleFrom");
    QTEST(r.ruleTo, "ruleTo");
    QTEST(r.reportHeaderHeight, "headerHeight");
    QTEST(r.bodyWidth, "bodyWidth");
    QTEST(r.printDate, "printDate");
    QStringList columns;
    for (const ReportColumn &c : r.columns) {
        // arg(double) prints 1134 / 567.0 as "2", so a left edge that is not a whole number of
        // centimetres shows as a fraction and fails the comparison.
        columns << QStringLiteral("%1|%2|%3").arg(c.left / 567.0).arg(c.caption, c.column);
        // Every printed column exists in the table the list reads, or is worked out as money.
        QVERIFY2(schema::findColumn(*schema::findTable(r.table), c.column) ||
                     (r.rowsOf && c.kind == schema::Kind::Currency),
                 qPrintable(c.column));
    }
    // The whole list is compared after the per-column checks, so order, captions and edges must
    // all agree.
    QTEST(columns, "columns");
}

// A list a window composes from rows it read has no stored description to find.
void ReportDefinitionsTest::composedListIsNotStored() {
    // Composed still yields a definition, one with no name and no columns.
    const ReportDefinition &composed = reports::definition(ReportId::Composed);
    QVERIFY(composed.name.isEmpty());
    QVERIFY(composed.columns.isEmpty());
}

// Runs the test with a core application and no GUI; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(ReportDefinitionsTest)
#include "test_reportdefinitions.moc"
