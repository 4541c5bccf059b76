// What a grid shows: each kind of value by one rule, and columns sized so that keys and names
// are read whole and counts stay narrow, without scrolling sideways where the room allows.
#include "bounddatasource.h"
#include "celldisplay.h"
#include "columnsizer.h"
#include "datagrid.h"
#include "money.h"
#include "recordlist.h"
#include "tempdatabase.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using schema::Kind;

// Checks cell text and alignment by kind, the width-sharing rule on its own, and column sizes in
// shown windows.
class GridDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void valuesShownByKind_data();
    void valuesShownByKind();
    void widthsShared_data();
    void widthsShared();
    void frontDeskColumnsFitTheirContent();
    void keysAmountsAndDatesStayWhole_data();
    void keysAmountsAndDatesStayWhole();
};

// Each row gives a kind, the raw value, the expected cell text, and whether the cell is
// right-aligned. Currency and integers are right-aligned; yes/no, date-time and text values are
// not.
void GridDisplayTest::valuesShownByKind_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("right");

    QTest::newRow("whole yuan") << Kind::Currency << "55"
                                << "55.00" << true;
    QTest::newRow("one decimal") << Kind::Currency << "12.5"
                                 << "12.50" << true;
    QTest::newRow("thousands") << Kind::Currency << "1234567.8"
                               << "1,234,567.80" << true;
    QTest::newRow("half a fen rounds up") << Kind::Currency << "0.005"
                                          << "0.01" << true;
    QTest::newRow("ten-thousandths") << Kind::Currency << "24.8999"
                                     << "24.90" << true;
    QTest::newRow("negative") << Kind::Currency << "-1000.5"
                              << "-1,000.50" << true;
    // -0.001 rounds to zero and is shown without a minus sign.
    QTest::newRow("rounds to nothing") << Kind::Currency << "-0.001"
                                       << "0.00" << true;
    // "abc" fails Money::parse, so it reaches the display as plain text and is shown unchanged.
    QTest::newRow("typed, not yet saved") << Kind::Currency << "abc"
                                          << "abc" << true;
    QTest::newRow("empty amount") << Kind::Currency << ""
                                  << "" << true;
    QTest::newRow("count") << Kind::Integer << "40"
                           << "40" << true;
    // Both -1 and 1 read as yes; only 0 reads as no.
    QTest::newRow("yes as -1") << Kind::YesNo << "-1"
                               << "是" << false;
    QTest::newRow("yes as 1") << Kind::YesNo << "1"
                              << "是" << false;
    QTest::newRow("no") << Kind::YesNo << "0"
                        << "否" << false;
    QTest::newRow("yes/no left empty") << Kind::YesNo << ""
                                       << "" << false;
    // Seconds are dropped from times, and a date without a time stays a plain date.
    QTest::newRow("time") << Kind::DateTime << "08:30:00"
                          << "08:30" << false;
    QTest::newRow("date") << Kind::DateTime << "2024-04-07"
                          << "2024-04-07" << false;
    QTest::newRow("date and time") << Kind::DateTime << "2024-04-07 18:05:59"
                                   << "2024-04-07 18:05" << false;
    // A text column keeps "-1" as it stands, even though a yes/no column would show it as yes.
    QTest::newRow("text kept") << Kind::Text << "-1"
                               << "-1" << false;
}

void GridDisplayTest::valuesShownByKind() {
    QFETCH(Kind, kind);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QFETCH(bool, right);
    // An amount reaches the grid as the model carries it, a Money; typing not yet saved as text.
    Money amount;
    // Only currency values that parse are wrapped as Money. Failed parses and every other kind
    // pass the raw string.
    const bool carried = kind == Kind::Currency && Money::parse(shown, &amount);
    QCOMPARE(celldisplay::text(kind, carried ? QVariant::fromValue(amount) : QVariant(shown)),
             expected);
    // Only the right-alignment flag is compared, so vertical alignment bits do not matter.
    QCOMPARE(bool(celldisplay::alignment(kind) & Qt::AlignRight), right);
}

void GridDisplayTest::widthsShared_data() {
    QTest::addColumn<QVector<int>>("wanted");
    QTest::addColumn<QVector<int>>("floors");
    QTest::addColumn<int>("available");
    QTest::addColumn<QVector<int>>("expected");

    // All fit: 360 px wanted fits in 400, so nothing changes. Widest first: 60 px over 300, so
    // only the 200 column shrinks, to 140. Next widest: 200 minus 40 leaves 160 for the two
    // widest, 80 each. Heading floor: the 100 floor holds the middle column at 100, leaving 60 for
    // the last, and 40+100+60 is 200.
    QTest::newRow("all fit") << QVector<int>{40, 120, 200} << QVector<int>{30, 30, 30} << 400
                             << QVector<int>{40, 120, 200};
    QTest::newRow("widest gives way first")
        << QVector<int>{40, 120, 200} << QVector<int>{30, 30, 30} << 300
        << QVector<int>{40, 120, 140};
    QTest::newRow("then the next widest") << QVector<int>{40, 120, 200} << QVector<int>{30, 30, 30}
                                          << 200 << QVector<int>{40, 80, 80};
    QTest::newRow("never below the heading")
        << QVector<int>{40, 120, 200} << QVector<int>{30, 100, 30} << 200
        << QVector<int>{40, 100, 60};
}

void GridDisplayTest::widthsShared() {
    QFETCH(QVector<int>, wanted);
    QFETCH(QVector<int>, floors);
    QFETCH(int, available);
    QFETCH(QVector<int>, expected);
    // wanted are the content widths, floors are the minimum widths such as a heading's, and
    // available is the width to share among the columns.
    QCOMPARE(ColumnSizer::shared(wanted, floors, available), expected);
}

// The front desk's groups in a grid of about its width: whole group numbers and route names,
// nothing to scroll to, the empty and count columns narrow.
void GridDisplayTest::frontDeskColumnsFitTheirContent() {
    TempDatabase db;
    const QString key = QStringLiteral("T20240407-0012");
    const QString route = QStringLiteral("厦门-香港6日游（双飞）");
    // One group with a long key and route name, written straight to the table so the grid has
    // realistic content to size for.
    db.query("INSERT INTO T_Group_BaseInfor (strGroupID, strLineName, intGroupState, "
             "dtBeginTime, intMaxNum) VALUES (?, ?, 1, '2024-04-07 00:00:00', 40)",
             {key, route});
    QWidget window;
    auto *source = new BoundDataSource(&window);
    auto *grid = new DataGrid(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    // Column indexes used below: 0 state, 1 group number, 3 route name, 5 group degree (left empty
    // by the insert).
    RecordList list(source, grid,
                    {{"团队状态", "intGroupState"},
                     {"团队编号", "strGroupID"},
                     {"出团时间", "dtBeginTime"},
                     {"线路名称", "strLineName"},
                     {"是否发布", "bitUpLoad", Kind::YesNo},
                     {"团队等级", "strGroupDegree"},
                     {"人数", "intMaxNum"}},
                    RecordList::Grid::AtOnce, &window);
    list.open(RecordSource::table("T_Group_BaseInfor", {}, "strGroupID"));
    // A width of 620 px is about the front desk's grid, too narrow for generous columns.
    window.resize(620, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QHeaderView *header = grid->horizontalHeader();
    // A scroll bar maximum of 0 means there is nothing to scroll to sideways.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QVERIFY(header->length() <= grid->viewport()->width());
    const QFontMetrics metrics(grid->font());
    // The checks are strict, so a column exactly as wide as its text's advance still counts as
    // cut.
    QVERIFY2(header->sectionSize(1) > metrics.horizontalAdvance(key), "group number cut");
    QVERIFY2(header->sectionSize(3) > metrics.horizontalAdvance(route), "route name cut");
    // The state column must be narrower than the key, and the empty degree column narrower than
    // the route name.
    QVERIFY(header->sectionSize(0) < header->sectionSize(1));
    QVERIFY(header->sectionSize(5) < header->sectionSize(3));
}

namespace {

// A list too wide for its grid: a row of realistic values, and the columns to be read whole.
struct NarrowList {
    // The table the row is inserted into.
    const char *table;
    QVector<GridColumn> columns;
    // One value per column, in the same order as columns, inserted as given.
    QStringList values;
    // Indexes into columns whose drawn text must fit entirely in its section.
    QList<int> whole;
    // The window's width in pixels, chosen too small for every column at its full width.
    int width;
};

// For the groups list, 0, 4 and 5 are the group number and the two dates; the bills list keeps its
// status, direction, amount, bill number and confirm columns whole; the supplier list keeps the
// name, phone, fax and postcode whole.
const NarrowList kNarrowLists[] = {
    {"T_Group_BaseInfor",
     {{"团队编号", "strGroupID"},
      {"线路名称", "strLineName"},
      {"线路区域", "strLineAreaName"},
      {"等级", "strGroupDegree"},
      {"出团时间", "dtBeginTime"},
      {"回团时间", "dtEndTime"}},
     {"T20270212-00001", "上海-九寨沟5日游（双飞）", "西南线", "标准团", "2027-02-12 00:00:00",
      "2027-02-16 00:00:00"},
     {0, 4, 5},
     520},
    {"T_Auditing_Bill",
     {{"审核科目", "strAuditingType"},
      {"收付", "bitDirection"},
      {"实际金额", "curInfactCost"},
      {"所付单据号", "strBillInfactID"},
      {"核算对象", "strEnterpriseName"},
      {"确认", "bitConfirm"},
      {"确认时间", "dtConfirmTime"},
      {"审核人姓名", "strConfirmPerson"}},
     {"门票费", "付", "1234567.5", "FP20221212-0001", "秦始皇兵马俑博物馆", "未审核",
      "2022-12-12 10:30:00", "陈静"},
     {0, 1, 2, 3, 5, 6},
     480},
    {"T_I_dingpiao",
     {{"单位名称", "strOtherCompany_name"},
      {"联系人", "strLink_Name"},
      {"电话", "StrLink_Phone"},
      {"传真", "StrLink_Fax"},
      {"联系地址", "StrLink_Address"},
      {"电子邮件", "StrLink_Mail"},
      {"邮政编码", "StrLink_postCode"},
      {"主页地址", "StrLink_web"},
      {"备注", "StrOherCompany_Explain"}},
     {"西湖票务中心", "吴小姐", "0571-87801234", "(0571) 8780 1235", "杭州市上城区延安路100号",
      "ticket@xh-piaowu.example", "310006", "", "火车票、机票代订"},
     {0, 2, 3, 6},
     700},
};

} // namespace

void GridDisplayTest::keysAmountsAndDatesStayWhole_data() {
    // Each row is an index into kNarrowLists.
    QTest::addColumn<int>("list");
    QTest::newRow("团队计调's groups, 520 px") << 0;
    QTest::newRow("a group's bills, 480 px") << 1;
    QTest::newRow("a supplier book's phone numbers, 700 px") << 2;
}

// Names and remarks give way; the key, amounts, dates, numbers or codes kept as text and short
// values such as a status are never cut short.
void GridDisplayTest::keysAmountsAndDatesStayWhole() {
    QFETCH(int, list);
    const NarrowList &narrow = kNarrowLists[list];
    TempDatabase db;
    QStringList names;
    for (const GridColumn &c : narrow.columns)
        names << c.column;
    QVariantList values;
    for (const QString &v : narrow.values)
        values << v;
    // Builds one placeholder per value; the groups list gives six column names and six question
    // marks.
    db.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(narrow.table, names.join(','),
                      QStringList(values.size(), QStringLiteral("?")).join(',')),
             values);
    QWidget window;
    auto *source = new BoundDataSource(&window);
    auto *grid = new DataGrid(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    RecordList records(source, grid, narrow.columns, RecordList::Grid::AtOnce, &window);
    // The whole table is opened with no further arguments, so the single inserted row is row 0.
    records.open(RecordSource::table(narrow.table));
    window.resize(narrow.width, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QFontMetrics metrics(grid->font());
    // The grid's model is taken to be a GridColumnsModel so each column's kind can be read back
    // from it.
    const auto *model = qobject_cast<GridColumnsModel *>(grid->model());
    for (int c : narrow.whole) {
        // Measures the text the grid actually draws for row 0, not the stored value, so a
        // formatted amount such as 1,234,567.50 is what must fit.
        const QString drawn = celldisplay::text(model->kind(c), model->index(0, c));
        QVERIFY2(grid->horizontalHeader()->sectionSize(c) > metrics.horizontalAdvance(drawn),
                 qPrintable(drawn + " cut"));
    }
}

QTEST_MAIN(GridDisplayTest)
#include "test_griddisplay.moc"
