// The code tables: the category tree chooses one of thirty grids; rows are added, edited and
// deleted in place, and refused values leave the grid usable.
#include "bounddatasource.h"
#include "codetablegrid.h"
#include "codetablepanel.h"
#include "companywindow.h"
#include "groupeditor.h"
#include "keyedtree.h"
#include "kx_ruravav.h"
#include "maintenancefixture.h"
#include "maintenanceworkspace.h"
#include "staffpanel.h"
#include "windowidentity.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QtTest>

namespace {

// Gives the horizontal header text of each model column, in order. The grid must already have a
// model.
QStringList headings(QAbstractItemView *grid) {
    QStringList list;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        list << grid->model()->headerData(c, Qt::Horizontal).toString();
    return list;
}

// Returns the code-table grids under the workspace that are in sight. The tests compare the result
// with a one-element list, because the panel is expected to show a single grid.
QList<CodeTableGrid *> visibleGrids(QWidget *workspace) {
    QList<CodeTableGrid *> visible;
    for (CodeTableGrid *grid : workspace->findChildren<CodeTableGrid *>()) {
        if (grid->isVisible())
            visible << grid;
    }
    return visible;
}

} // namespace

// init builds a fresh fixture for each test slot, so database edits and recorded messages don't
// carry over. cleanup drops it, which deletes windows while the database still exists.
class CodeTablesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listBarSwitchesPanelsAndOwnCompany();
    void treeHoldsFourCategoriesInOrder();
    void nodeShowsItsTable_data();
    void nodeShowsItsTable();
    void categoryNodeChangesNothing();
    void addedRowIsWrittenOnLeavingItAndListedElsewhere();
    void cellEditAndDelete();
    void refusedValueKeepsTheGridUsable();
    void onlyTypedRowsAreWritten_data();
    void onlyTypedRowsAreWritten();
    void deleteInEmptyTableSaysWhy();
    void writesCheckTheRightWhenTheyRun_data();
    void writesCheckTheRightWhenTheyRun();
    void dropSetsTheHint();

private:
    CodeTablePanel *openCodeTables();

    std::unique_ptr<MaintenanceFixture> m_fx;
    MaintenanceWorkspace *m_workspace = nullptr;
};

void CodeTablesTest::init() {
    m_fx = std::make_unique<MaintenanceFixture>();
}

void CodeTablesTest::cleanup() {
    m_fx.reset();
}

// Item 1 of menu 1 brings up the code-table panel. The workspace is kept so that visibleGrids can
// search it.
CodeTablePanel *CodeTablesTest::openCodeTables() {
    m_workspace = m_fx->openWorkspace();
    MaintenanceFixture::clickBar(m_workspace, 1, 1);
    return m_workspace->codeTables();
}

void CodeTablesTest::listBarSwitchesPanelsAndOwnCompany() {
    MaintenanceWorkspace *w = m_fx->openWorkspace();
    QCOMPARE(w->windowTitle(), "系统维护");
    QCOMPARE(w->findChild<QWidget *>("KX_ruravav1"), w->listBar());
    QVERIFY(w->listBar()->isVisible());
    auto *frame1 = w->findChild<QWidget *>("Frame1");
    auto *frame2 = w->findChild<QWidget *>("Frame2");
    // Both panels start hidden, because openWorkspace hides them.
    QVERIFY(!frame1->isVisible() && !frame2->isVisible());

    // menu, item -> Frame1 shown, Frame2 shown, own company open
    const struct {
        int menu, item;
        bool frame1, frame2, company;
    } steps[] = {{1, 1, true, false, false}, {1, 2, false, false, true}, {2, 1, false, true, false},
                 {1, 2, false, false, true}, {1, 1, true, false, false}, {2, 1, false, true, false},
                 {2, 2, false, true, false}};
    // The steps run in order and each is checked after its click. Because step 1,2 is followed by
    // 2,1 with company false, it shows that another bar item closes the own-company window again.
    for (const auto &s : steps) {
        MaintenanceFixture::clickBar(w, s.menu, s.item);
        QCOMPARE(frame1->isVisible(), s.frame1);
        QCOMPARE(frame2->isVisible(), s.frame2);
        QCOMPARE(windows::find<CompanyWindow>() != nullptr, s.company);
    }
    // None of these switches may raise a message.
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void CodeTablesTest::treeHoldsFourCategoriesInOrder() {
    CodeTablePanel *panel = openCodeTables();
    auto *tree = panel->findChild<KeyedTree *>("TreeView1");
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << KeyedTree::keyOf(tree->topLevelItem(i)) + ":" + tree->topLevelItem(i)->text(0);
    QCOMPARE(top,
             (QStringList{"yewu:业务资料", "lvxing:旅行资料", "diqu:地区资料", "basic:基础资料"}));
    QVERIFY(tree->rootIsDecorated());
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    // The child counts 8, 15, 2 and 5 add up to the thirty tables listed by
    // nodeShowsItsTable_data.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 8);
    QCOMPARE(tree->topLevelItem(1)->childCount(), 15);
    QCOMPARE(tree->topLevelItem(2)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(3)->childCount(), 5);
    // Before any node is clicked, DataGrid1 (成本类型, the first yewu table) is the only grid in
    // sight.
    QCOMPARE(visibleGrids(m_workspace), {panel->findChild<CodeTableGrid *>("DataGrid1")});
}

void CodeTablesTest::nodeShowsItsTable_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("headings");
    // "key category n caption table [heading:column ...]"; a one-column table is headed by
    // its caption over strname.
    const QStringList rows = {
        "chengben yewu 1 成本类型 T_B_Cost_Type",
        "kehu yewu 2 客户分类 T_B_Customer_Type",
        "tddj yewu 3 团队等级 T_B_Team_Grade",
        "line yewu 4 线路类型 T_B_Line_Type",
        "work yewu 5 职业类型 T_B_Occupation_Type",
        "edu yewu 6 教育程度 T_B_Education_Degree",
        "wailian yewu 7 外联模式 T_B_OuterLink_Type",
        "qiye yewu 8 企业规模 T_B_CompanySize",
        "car lvxing 9 旅游车等级 T_B_TravelAuto_Degrea",
        "jiudian lvxing 10 酒店等级 T_B_Hotel_Degree",
        "room lvxing 11 房间类型 T_B_Room_Type 房间类型:strname 房间人数:intPersonnum",
        "boat lvxing 12 轮船等级 T_B_SteamBoat_Degree",
        "train lvxing 13 列车等级 T_B_Train_Degree",
        "chuanpiao lvxing 14 船票等级 T_B_SteamTicket_Degree",
        "huoche lvxing 15 火车票等级 T_B_TrainTicket_Degree",
        "jindian lvxing 16 景点等级 T_B_Sight_Degree",
        "shuxi lvxing 17 旅行社熟悉程度 T_B_TravelKnow_Degree",
        "plane lvxing 18 飞机票等级 T_B_AirTicket_Degree",
        "tueikuan lvxing 19 退款标准 T_B_Discount 出团前天数:intFate 退款标准:intDicount",
        "eat lvxing 20 就餐标准 T_B_EatGrade 早餐:curBreakfast 午餐:curLunch 晚餐:curDinner "
        "合计:curTotal 餐标:strEatDesc",
        "jichang lvxing 21 机场建设费 T_B_airBuilder",
        "baoxian lvxing 22 保险类型 T_B_InsureType",
        "other lvxing 23 其他费用 T_B_OtherType",
        "danwei basic 24 单位类型 T_B_Company_Type",
        "daoyou basic 25 导游证等级 T_B_Cicerone_Degree",
        "yuzhong basic 26 语种 T_B_Language_Type",
        "card basic 27 证件类型 T_B_Paper_Type",
        "pay basic 28 付款方式 T_B_Payoff_Type",
        "shenfen diqu 29 省份维护 T_B_Privence_Infor",
        "city diqu 30 地区维护 T_B_City_Infor",
    };
    // For example, "room lvxing 11 房间类型 T_B_Room_Type 房间类型:strname 房间人数:intPersonnum" gives key
    // room, category lvxing, number 11 and table T_B_Room_Type. Its two heading:column fields
    // start at index 5. "chengben yewu 1 成本类型 T_B_Cost_Type" has no such fields, so it gets
    // 成本类型:strname.
    for (const QString &row : rows) {
        const QStringList f = row.split(' ');
        QStringList heads;
        for (int i = 5; i < f.size(); ++i)
            heads << f[i];
        if (heads.isEmpty())
            heads << f[3] + ":strname";
        // Each data row is named by its caption, f[3].
        QTest::newRow(qPrintable(f[3])) << f[0] << f[1] << f[2].toInt() << f[4] << heads;
    }
}

void CodeTablesTest::nodeShowsItsTable() {
    QFETCH(QString, key);
    QFETCH(QString, category);
    QFETCH(int, number);
    QFETCH(QString, table);
    QFETCH(QStringList, headings);
    CodeTablePanel *panel = openCodeTables();
    auto *tree = panel->findChild<KeyedTree *>("TreeView1");
    // The key must sit directly under the named category.
    QCOMPARE(KeyedTree::keyOf(tree->node(key)->parent()), category);
    // The category is expanded so that the child has a visible rect to click.
    tree->node(category)->setExpanded(true);
    MaintenanceFixture::clickNode(tree, key);

    // Node number n maps to grid DataGrid<n>, bound to source Adodc<n>.
    auto *grid = panel->findChild<CodeTableGrid *>(QStringLiteral("DataGrid%1").arg(number));
    QCOMPARE(visibleGrids(m_workspace), {grid});
    QCOMPARE(grid->source()->objectName(), QStringLiteral("Adodc%1").arg(number));
    QCOMPARE(grid->table().table, table);
    QStringList columns;
    // Only the text before ':' is the heading. The part after it is a field name that the source
    // must hold, and fieldIndex gives a negative value when it doesn't.
    for (const QString &h : headings)
        columns << h.section(':', 0, 0);
    QCOMPARE(::headings(grid), columns);
    for (int i = 0; i < headings.size(); ++i)
        QCOMPARE(grid->source()->fieldIndex(headings[i].section(':', 1)) >= 0, true);
    // The grid lists the table's rows.
    QCOMPARE(grid->model()->rowCount(), m_fx->db().count(table));
}

void CodeTablesTest::categoryNodeChangesNothing() {
    CodeTablePanel *panel = openCodeTables();
    auto *tree = panel->findChild<KeyedTree *>("TreeView1");
    // city is DataGrid30. Clicking any category node afterwards, diqu included, must leave that
    // grid in sight.
    tree->node("diqu")->setExpanded(true);
    MaintenanceFixture::clickNode(tree, "city");
    for (const char *category : {"diqu", "yewu", "basic"}) {
        MaintenanceFixture::clickNode(tree, category);
        QCOMPARE(visibleGrids(m_workspace), {panel->findChild<CodeTableGrid *>("DataGrid30")});
    }
}

void CodeTablesTest::addedRowIsWrittenOnLeavingItAndListedElsewhere() {
    CodeTablePanel *panel = openCodeTables();
    MaintenanceFixture::clickNode(panel->findChild<KeyedTree *>("TreeView1"), "tddj");
    CodeTableGrid *grid = panel->shownGrid();
    const int before = m_fx->db().count("T_B_Team_Grade");

    // Command1 (添加) appends a blank row after the existing ones and makes it current. So its index
    // equals the old row count.
    ui::click(panel, "Command1");
    QCOMPARE(grid->model()->rowCount(), before + 1);
    QCOMPARE(grid->currentIndex().row(), before);
    QCOMPARE(m_fx->db().count("T_B_Team_Grade"), before); // the button writes nothing

    MaintenanceFixture::typeInCell(grid, before, 0, "精品团");
    // Leaving the new row is what writes it. The query then reads the newest row by rowid.
    MaintenanceFixture::moveToRow(grid, 0);
    QCOMPARE(m_fx->db().query("SELECT strname FROM T_B_Team_Grade ORDER BY rowid DESC LIMIT 1"),
             QStringList{"精品团"});

    // The group editor reads the table when it opens.
    auto *editor = editors::open<GroupEditor>();
    QVERIFY(editor);
    auto *grades = editor->findChild<QComboBox *>("Combo1");
    // The new grade shows up in another window, which proves the row was committed to the table.
    QVERIFY(grades->findText("精品团") >= 0);
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void CodeTablesTest::cellEditAndDelete() {
    CodeTablePanel *panel = openCodeTables();
    MaintenanceFixture::clickNode(panel->findChild<KeyedTree *>("TreeView1"), "room");
    CodeTableGrid *grid = panel->shownGrid();
    QCOMPARE(MaintenanceFixture::shown(grid), (QStringList{"单人间", "标准间", "三人间", "套房"}));

    // Row 1 is 标准间 and column 1 is 房间人数 (intPersonnum). The text "3" is read back from the
    // database as "3".
    MaintenanceFixture::typeInCell(grid, 1, 1, "3");
    MaintenanceFixture::moveToRow(grid, 2);
    QCOMPARE(m_fx->db().query("SELECT intPersonnum FROM T_B_Room_Type WHERE strname='标准间'"),
             QStringList{"3"});

    // Cancel keeps the row, OK deletes the current one.
    m_fx->messages()->answers = {false};
    ui::click(panel, "Command2");
    QCOMPARE(m_fx->db().count("T_B_Room_Type"), 4);
    // moveToRow(grid, 2) made 三人间 current, so that is the row removed.
    ui::click(panel, "Command2");
    QCOMPARE(m_fx->db().query("SELECT strname FROM T_B_Room_Type ORDER BY rowid"),
             (QStringList{"单人间", "标准间", "套房"}));
    QCOMPARE(MaintenanceFixture::shown(grid), (QStringList{"单人间", "标准间", "套房"}));
    // Each click on Command2 asks once, whatever the answer.
    QCOMPARE(m_fx->messages()->texts(), (QStringList{"确定删除记录吗?", "确定删除记录吗?"}));
    QCOMPARE(m_fx->messages()->shown.first().title, "删除！");
    QCOMPARE(m_fx->messages()->shown.first().icon, MessageRequest::Icon::Question);
}

void CodeTablesTest::refusedValueKeepsTheGridUsable() {
    CodeTablePanel *panel = openCodeTables();
    MaintenanceFixture::clickNode(panel->findChild<KeyedTree *>("TreeView1"), "room");
    CodeTableGrid *grid = panel->shownGrid();
    ui::click(panel, "Command1");
    // Row 4 is the appended fifth row, after the four stored rooms.
    MaintenanceFixture::typeInCell(grid, 4, 0, "家庭房");
    // 四人 is not a number for 房间人数, so leaving the row is refused with one message that names the
    // column.
    MaintenanceFixture::typeInCell(grid, 4, 1, "四人");
    MaintenanceFixture::moveToRow(grid, 0);
    QCOMPARE(m_fx->messages()->texts().size(), 1);
    QVERIFY(m_fx->messages()->texts().first().contains("房间人数"));
    QCOMPARE(m_fx->db().count("T_B_Room_Type"), 4);

    // The typed row is still there to be mended.
    MaintenanceFixture::typeInCell(grid, 4, 1, "4");
    MaintenanceFixture::moveToRow(grid, 0);
    QCOMPARE(m_fx->db().query("SELECT strname || ':' || intPersonnum FROM T_B_Room_Type "
                              "ORDER BY rowid DESC LIMIT 1"),
             QStringList{"家庭房:4"});
    // The count is still one, so the mended row is written without a further message.
    QCOMPARE(m_fx->messages()->texts().size(), 1);
}

// Steps on 房间类型: 添加, 行<n> (another row), 表 (another table's node), 人数=<text> (typed
// into the new row's 房间人数 after its name 家庭房).
void CodeTablesTest::onlyTypedRowsAreWritten_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("shownTable"); // the tree node whose grid is in sight at the end
    QTest::addColumn<QStringList>("added");
    QTest::newRow("添加 then another row")
        << QStringList{"添加", "行0"} << 0 << "room" << QStringList{};
    QTest::newRow("添加 twice") << QStringList{"添加", "添加", "行1"} << 0 << "room"
                                << QStringList{};
    QTest::newRow("添加 then another table")
        << QStringList{"添加", "表"} << 0 << "tddj" << QStringList{};
    // Leaving for tddj and then for row 0 are both refused, so there are two messages, the room
    // grid stays in sight and the pending row remains listed.
    QTest::newRow("a refused value stays in sight")
        << QStringList{"添加", "人数=四人", "表", "行0"} << 2 << "room" << QStringList{};
    // A valid 4 under the name 家庭房 is written when the tree switches to tddj.
    QTest::newRow("a typed row left")
        << QStringList{"添加", "人数=4", "表"} << 0 << "tddj" << QStringList{"家庭房"};
}

void CodeTablesTest::onlyTypedRowsAreWritten() {
    QFETCH(QStringList, steps);
    QFETCH(int, messages);
    QFETCH(QString, shownTable);
    QFETCH(QStringList, added);
    CodeTablePanel *panel = openCodeTables();
    auto *tree = panel->findChild<KeyedTree *>("TreeView1");
    MaintenanceFixture::clickNode(tree, "room");
    CodeTableGrid *rooms = panel->shownGrid();
    const QString names = "SELECT strname FROM T_B_Room_Type ORDER BY rowid";
    const QStringList before = m_fx->db().query(names);
    for (const QString &step : steps) {
        if (step == "添加") {
            ui::click(panel, "Command1");
        } else if (step.startsWith("行")) {
            MaintenanceFixture::moveToRow(rooms, step.mid(1).toInt());
        } else if (step == "表") {
            MaintenanceFixture::clickNode(tree, "tddj");
        } else {
            // Text is always typed into the last row, which is the one that 添加 appended.
            const int row = rooms->model()->rowCount() - 1;
            MaintenanceFixture::typeInCell(rooms, row, 0, "家庭房");
            MaintenanceFixture::typeInCell(rooms, row, 1, step.section('=', 1));
        }
    }
    QCOMPARE(m_fx->messages()->texts().size(), messages); // one for each move refused
    QCOMPARE(m_fx->db().query(names), before + added);
    QCOMPARE(panel->shownGrid()->table().key, shownTable);
    // The room grid lists the stored rows plus one refused row that is still pending. Blank
    // appended rows are gone.
    QCOMPARE(MaintenanceFixture::shown(rooms).size(),
             before.size() + added.size() + (messages > 0 ? 1 : 0));
}

void CodeTablesTest::writesCheckTheRightWhenTheyRun_data() {
    QTest::addColumn<bool>("deleting"); // else a typed row is left
    QTest::newRow("typed row left") << false;
    QTest::newRow("row deleted") << true;
}

void CodeTablesTest::writesCheckTheRightWhenTheyRun() {
    QFETCH(bool, deleting);
    CodeTablePanel *panel = openCodeTables();
    MaintenanceFixture::clickNode(panel->findChild<KeyedTree *>("TreeView1"), "room");
    CodeTableGrid *grid = panel->shownGrid();
    const QString rooms = "SELECT strname || '|' || intPersonnum FROM T_B_Room_Type ORDER BY rowid";
    const QStringList before = m_fx->db().query(rooms);
    // The right is withdrawn after login. The expected message shows that it is checked again when
    // the write runs.
    m_fx->db().query("UPDATE T_I_User_Infor SET xtwh=0"); // withdrawn at another counter
    if (deleting) {
        // No answer is queued, and the rights message is the only text expected, so no delete
        // confirmation may appear.
        ui::click(panel, "Command2");
    } else {
        MaintenanceFixture::typeInCell(grid, 1, 1, "3");
        MaintenanceFixture::moveToRow(grid, 2);
    }
    QCOMPARE(m_fx->messages()->texts(),
             QStringList{"当前登录的帐号没有“系统维护权”，不能进行此操作。"});
    // The room rows are unchanged in both cases.
    QCOMPARE(m_fx->db().query(rooms), before);
}

void CodeTablesTest::deleteInEmptyTableSaysWhy() {
    // Cost types are DataGrid1, the grid in sight on opening, so Command2 acts on an empty table.
    m_fx->db().query("DELETE FROM T_B_Cost_Type");
    CodeTablePanel *panel = openCodeTables();
    ui::click(panel, "Command2");
    QCOMPARE(m_fx->messages()->shown.size(), 1);
    // The notice has only an Ok button, unlike the question asked before a real delete.
    QCOMPARE(m_fx->messages()->shown.first().buttons, MessageRequest::Buttons::Ok);
    // ...and a row can still be added.
    ui::click(panel, "Command1");
    MaintenanceFixture::typeInCell(panel->shownGrid(), 0, 0, "签证费");
    // Closing the workspace writes the row still being edited, without a move to another row.
    m_workspace->close();
    QCOMPARE(m_fx->db().query("SELECT strname FROM T_B_Cost_Type"), QStringList{"签证费"});
}

void CodeTablesTest::dropSetsTheHint() {
    CodeTablePanel *panel = openCodeTables();
    QMimeData data;
    // Any text payload will do.
    data.setText("x");
    const QPoint at = panel->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(panel, &enter);
    // The panel must accept the drag on entry before a drop can land.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(panel, &drop);
    // The drop sets the panel's tooltip to the hint on how to add records.
    QCOMPARE(panel->toolTip(), "系统提示您：[ 按添加按钮后直接在表格的空白处添写记录！]");
}

QTEST_MAIN(CodeTablesTest)
#include "test_codetables.moc"
