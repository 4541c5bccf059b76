// The finance workspace: the group tree and the bills of the clicked group, the bills popup,
// and the two per-group account lists against sums worked out by hand.
#include "billentry.h"
#include "celldisplay.h"
#include "datagrid.h"
#include "financefixtures.h"
#include "financeworkspace.h"
#include "keyedtree.h"
#include "leftoverwindows.h"
#include "mainwindowhost.h"
#include "messagerecorder.h"
#include "popupmenuhost.h"
#include "reportpreview.h"
#include "rightclick.h"
#include "userinput.h"
#include "windowhost.h"
#include "windowidentity.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

namespace {

// Message expected when the delete command finds no bill to remove; deleteRules also uses it to
// check that the error box gets the error title.
const QString kNothingToDelete = QStringLiteral("已经没有记录可删除了！！！");

} // namespace

// Each slot runs against a fresh temporary database, with message boxes captured by the recorder,
// so message texts and confirm answers can be checked and scripted.
class FinanceWorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void accountListsArePerGroup();
    void groupTreeShowsEachNumberOnceWithUniqueKeys();
    void clickedGroupListsItsBills();
    void deleteRules_data();
    void deleteRules();
    void popupOffersTheThreeBillCommands();
    void addedBillShowsInTheClickedGroupsList();
    void billOfAFullWidthBlankedGroupIsListed();
    void editBillCorrectsTheClickedUnauditedBill();
    void newBillStartsOnTheSelectedGroup();
    void incomeListPrintsTheGroupIncomeList();
    void moneyListsTakeNoTyping_data();
    void moneyListsTakeNoTyping();
    void popupActsOnThePointedBill();
    void numbersStandRightAligned_data();
    void numbersStandRightAligned();

private:
    // Creates a workspace and shows it in the main window host; cleanup deletes it with the other
    // top-level windows, so no test deletes it.
    FinanceWorkspace *openWorkspace();
    // Clicks a tree node by its key as a user would. If the key has no node, QVERIFY2 records a
    // failure naming the key and returns before any click.
    void clickNode(FinanceWorkspace *workspace, const QString &key);
    // Looks a grid up by object name among the workspace's children; returns null if there is
    // none.
    static DataGrid *grid(FinanceWorkspace *workspace, const QString &name);

    // Replaced in every init, so rows from one test never reach the next.
    std::unique_ptr<TempDatabase> m_db;
    // Set by install in init and released through uninstall in cleanup; answers queued on it reply
    // to yes/no prompts in order.
    MessageRecorder *m_messages = nullptr;
};

void FinanceWorkspaceTest::init() {
    // Every test starts on an empty store; addGroup, addBill and insert then fill only what that
    // test needs.
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
}

void FinanceWorkspaceTest::cleanup() {
    // Windows go before the recorder and the database, so no leftover workspace or popup outlives
    // either of them.
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    m_db.reset();
}

FinanceWorkspace *FinanceWorkspaceTest::openWorkspace() {
    auto *workspace = new FinanceWorkspace;
    showInMainWindow(workspace);
    return workspace;
}

void FinanceWorkspaceTest::clickNode(FinanceWorkspace *workspace, const QString &key) {
    auto *tree = workspace->findChild<KeyedTree *>("TreeView1");
    QTreeWidgetItem *node = tree->node(key);
    QVERIFY2(node, qPrintable(key));
    // The node may be off screen in a long tree; visualItemRect is only meaningful once it has
    // been scrolled into view.
    tree->scrollToItem(node);
    // The click goes to the viewport, whose coordinates visualItemRect uses, not to the tree
    // widget.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

DataGrid *FinanceWorkspaceTest::grid(FinanceWorkspace *workspace, const QString &name) {
    return workspace->findChild<DataGrid *>(name);
}

// Rows as the record writer keeps them; the sums below are worked out by hand. T1 has two
// tourists, one with nothing paid, and two bills; T2 a tourist and no bill; T3 bills only; a
// registration without a group is a group of its own.
void FinanceWorkspaceTest::accountListsArePerGroup() {
    // T2 has tourists but no group row. It still gets its own line in both lists, so lines come
    // from tourists and bills as well as from groups.
    for (const char *number : {"T1", "T3"})
        addGroup(*m_db, number);
    // The blank in " T1" and in the bill "T1 " must be trimmed off for those rows to count with
    // T1. The null group id row becomes the unnamed first line.
    m_db->insert("T_tourist_data",
                 {"strgroupid", "strLineName", "str_type", "shouldpay", "infactpay", "weishou"},
                 {{"T1", "江南五日游", "成人", 55, 30, 25},
                  {" T1", "江南五日游", "儿童", 25, {}, 25},
                  {"T2", "黄山游", "成人", 55, 30.1, 24.9},
                  {{}, {}, "学生", {}, 10, -10}});
    addBill(*m_db, "T1", "住宿费", "100");
    addBill(*m_db, "T1 ", "门票", "20.5");
    addBill(*m_db, "T3", "车费", "300");
    const QStringList stored = m_db->query("SELECT * FROM T_tourist_data ORDER BY lngid");
    FinanceWorkspace *workspace = openWorkspace();
    QCOMPARE(m_db->query("SELECT * FROM T_tourist_data ORDER BY lngid"), stored);

    auto *tabs = workspace->findChild<QTabWidget *>("SSTab1");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), "团队结算总核");
    QCOMPARE(tabs->tabText(1), "团队收支列表");
    QCOMPARE(tabs->tabText(2), "团队总帐表");

    // 利润 = 实收 − the group's bills.
    DataGrid *income = grid(workspace, "DataGrid2");
    // Headings are read from the model, so a renamed or reordered column fails here before any
    // sums are compared.
    QStringList headings;
    for (int c = 0; c < income->model()->columnCount(); ++c)
        headings << income->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings, (QStringList{"团队编号", "线路名称", "总人数", "成人", "儿童", "应收",
                                    "实收", "未收", "利润"}));
    // T1 worked out: 2 tourists (1 成人, 1 儿童); 应收 55+25=80; 实收 30 (the null counts as 0); 未收
    // 25+25=50; bills 100+20.5=120.5; 利润 30−120.5=−90.5. The unnamed row: 实收 10, 未收 −10, no bills,
    // so 利润 10. T3: only its bill, so 利润 0−300=−300.
    const QVector<QStringList> rows = {
        {"", "", "1", "0", "0", "0", "10", "-10", "10"},
        {"T1", "江南五日游", "2", "1", "1", "80", "30", "50", "-90.5"},
        {"T2", "黄山游", "1", "1", "0", "55", "30.1", "24.9", "30.1"},
        {"T3", "江南五日游", "0", "0", "0", "0", "0", "0", "-300"},
        {"合计", "", "4", "2", "1", "135", "70.1", "64.9", "-350.4"}};
    // Exactly one line per group, with the unnamed group first and 合计 last; a duplicate or missing
    // group changes this count.
    QCOMPARE(income->model()->rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QStringList shown;
        for (int c = 0; c < headings.size(); ++c)
            shown << income->model()->index(r, c).data().toString();
        QCOMPARE(shown, rows.at(r));
    }

    // 成本合计 = the group's bills, 利润合计 = 实收合计 − 成本合计.
    DataGrid *ledger = grid(workspace, "DataGrid3");
    QCOMPARE(ledger->model()->headerData(0, Qt::Horizontal).toString(), "团队号");
    // Same groups in the same order as the income list; columns 1 to 4 are read as 应收, 实收, 成本 and
    // 利润.
    QCOMPARE(listed(ledger, 0), (QStringList{"", "T1", "T2", "T3", "合计"}));
    QCOMPARE(listed(ledger, 1), (QStringList{"0", "80", "55", "0", "135"}));
    QCOMPARE(listed(ledger, 2), (QStringList{"10", "30", "30.1", "0", "70.1"}));
    // 成本 per group is the sum of its bills: T1 100+20.5=120.5, T3 300; total 420.5.
    QCOMPARE(listed(ledger, 3), (QStringList{"0", "120.5", "0", "300", "420.5"}));
    // Each line is 实收 minus 成本, for example T1 30−120.5=−90.5, and the total is 70.1−420.5=−350.4,
    // matching the income list's 利润.
    QCOMPARE(listed(ledger, 4), (QStringList{"10", "-90.5", "30.1", "-300", "-350.4"}));
}

void FinanceWorkspaceTest::groupTreeShowsEachNumberOnceWithUniqueKeys() {
    // T2 is stored twice, and " T1 " and "T1" differ only by blanks. The tree must show three
    // numbers, and the apostrophe checks that a quote in a number causes no trouble.
    for (const char *number : {"T2", "O'Brien-1", " T1 ", "T1", "T2"})
        addGroup(*m_db, number);
    FinanceWorkspace *workspace = openWorkspace();
    auto *tree = workspace->findChild<KeyedTree *>("TreeView1");
    // The root is keyed "a" and the groups "b" plus the stored row position of their first
    // occurrence, so T2 is b1 even though it is listed last.
    QTreeWidgetItem *root = tree->node("a");
    QVERIFY(root);
    QCOMPARE(root->text(0), "团队列表");
    QVERIFY(root->isExpanded());
    QStringList children;
    for (int i = 0; i < root->childCount(); ++i)
        children << KeyedTree::keyOf(root->child(i)) + "=" + root->child(i)->text(0);
    // Keys from the first stored group of each number: " T1 " (row 3) and "T1" are one.
    QCOMPARE(children, (QStringList{"b2=O'Brien-1", "b3=T1", "b1=T2"}));
}

void FinanceWorkspaceTest::clickedGroupListsItsBills() {
    // O'Brien-1 is stored first and so is b1; T1 is b2.
    addGroup(*m_db, "O'Brien-1");
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "门票");
    addBill(*m_db, "O'Brien-1", "住宿费");
    addBill(*m_db, " T1", "车费"); // typed with a blank before
    addBill(*m_db, "O'Brien-1", "住宿费");
    FinanceWorkspace *workspace = openWorkspace();
    DataGrid *bills = grid(workspace, "DataGrid1");
    // Nothing is clicked yet, so the bill list starts empty rather than showing every bill.
    QCOMPARE(listed(bills), QStringList{});

    clickNode(workspace, "b1");
    QCOMPARE(workspace->findChild<QLineEdit *>("Text1")->text(), "O'Brien-1");
    // The two equal 住宿费 bills both show, so listing must not fold duplicates together.
    QCOMPARE(listed(bills), (QStringList{"住宿费", "住宿费"}));
    // The grid also exposes the bill table's other columns; column 7 is checked by its heading.
    QCOMPARE(bills->model()->headerData(7, Qt::Horizontal).toString(), "审核人姓名");
    clickNode(workspace, "b2");
    // The bill typed as " T1" joins T1's list, so the match ignores the blank, and the order is
    // the order the bills were stored in.
    QCOMPARE(listed(bills), (QStringList{"门票", "车费"}));
    clickNode(workspace, "a");
    // Clicking the root leaves no group selected and clears the list instead of keeping the last
    // group's bills.
    QCOMPARE(listed(bills), QStringList{});
}

void FinanceWorkspaceTest::deleteRules_data() {
    // Rows use A1 as b1 (no bills) and T1 as b2 (two equal 住宿费); the 门票 bill belongs to B9, which
    // is not in the tree.
    QTest::addColumn<QString>("node");   // clicked before the delete; empty: none
    // "refuse" adds a trigger that rejects every delete; "gone" deletes T1's bills after they are
    // listed.
    QTest::addColumn<QString>("mishap"); // what happens to the bill behind the user's back
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("listedAfter");

    // Bills by rowid: two for T1, then B9's 门票; rows that delete nothing expect all three.
    const QStringList all = {"住宿费", "住宿费", "门票"};
    QTest::newRow("no group clicked")
        << ""
        << "" << QList<bool>{} << QStringList{kNothingToDelete} << all << QStringList{};
    QTest::newRow("group without bills")
        << "b1"
        << "" << QList<bool>{} << QStringList{kNothingToDelete} << all << QStringList{};
    QTest::newRow("cancelled") << "b2"
                               << "" << QList<bool>{false} << QStringList{"确定删除记录吗?"} << all
                               << QStringList{"住宿费", "住宿费"};
    // Only one of the two identical rows goes, so the delete must single out one stored row rather
    // than matching on its content.
    QTest::newRow("one of two equal bills")
        << "b2"
        << "" << QList<bool>{true} << QStringList{"确定删除记录吗?", "删除成功！"}
        << QStringList{"住宿费", "门票"} << QStringList{"住宿费"};
    QTest::newRow("delete refused")
        << "b2"
        << "refuse" << QList<bool>{true} << QStringList{"确定删除记录吗?", "删除失败：单据已锁定"}
        << all << QStringList{"住宿费", "住宿费"};
    // The list still shows both stale T1 bills, while the store keeps only B9's bill; the user is
    // told the record no longer exists.
    QTest::newRow("bill already gone")
        << "b2"
        << "gone" << QList<bool>{true}
        << QStringList{"确定删除记录吗?", "要删除的记录已不存在，可能已被别人删除。"}
        << QStringList{"门票"} << QStringList{"住宿费", "住宿费"};
}

void FinanceWorkspaceTest::deleteRules() {
    QFETCH(QString, node);
    QFETCH(QString, mishap);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, listedAfter);
    addGroup(*m_db, "A1");
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "住宿费");
    addBill(*m_db, "T1", "住宿费");
    addBill(*m_db, "B9", "门票");
    FinanceWorkspace *workspace = openWorkspace();
    if (!node.isEmpty())
        clickNode(workspace, node);
    // A server store needs a PL/pgSQL trigger function; the other branch uses SQLite's
    // RAISE(ABORT). Both reject with the same text, which the expected message then contains.
    if (mishap == "refuse" && m_db->isServer()) {
        m_db->query("CREATE FUNCTION locked() RETURNS trigger LANGUAGE plpgsql AS $$ "
                    "BEGIN RAISE EXCEPTION '单据已锁定'; END $$");
        m_db->query("CREATE TRIGGER locked BEFORE DELETE ON T_Auditing_Bill "
                    "FOR EACH ROW EXECUTE FUNCTION locked()");
    } else if (mishap == "refuse") {
        m_db->query("CREATE TRIGGER locked BEFORE DELETE ON T_Auditing_Bill "
                    "BEGIN SELECT RAISE(ABORT, '单据已锁定'); END");
    } else if (mishap == "gone") {
        m_db->query("DELETE FROM T_Auditing_Bill WHERE strGroupID='T1'");
    }
    // Queued before the trigger so the confirm prompt gets its answer without blocking the test.
    m_messages->answers = answers;
    workspace->popup()->item("deldanju")->trigger();

    QCOMPARE(m_messages->texts().size(), messages.size());
    // startsWith is used because a message can carry text after the expected one, such as a
    // database error.
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(m_messages->texts().at(i).startsWith(messages.at(i)),
                 qPrintable(m_messages->texts().at(i)));
    // The no-bill case must use the error title; a successful delete must end with the
    // application's own title.
    if (messages.first() == kNothingToDelete)
        QCOMPARE(m_messages->shown.first().title, "错误！");
    if (messages.contains("删除成功！"))
        QCOMPARE(m_messages->shown.last().title, "旅行社管理系统");
    // rowid order makes the remaining list stable, so it shows which of the equal rows survived.
    QCOMPARE(m_db->query("SELECT strAuditingType FROM T_Auditing_Bill ORDER BY rowid"), remaining);
    QCOMPARE(listed(grid(workspace, "DataGrid1")), listedAfter);
}

void FinanceWorkspaceTest::popupOffersTheThreeBillCommands() {
    addGroup(*m_db, "T1");
    FinanceWorkspace *workspace = openWorkspace();
    QMenu *menu = workspace->popup()->menu();
    // The popup is a form of its own, named Form57, that holds the menu; it stays hidden and only
    // its menu is shown.
    QCOMPARE(workspace->popup()->objectName(), "Form57");
    QVERIFY(!workspace->popup()->isVisible());
    QStringList entries;
    for (QAction *a : menu->actions())
        entries << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
    QCOMPARE(entries, (QStringList{"adddanju=添加单据", "-", "editdanju=编辑单据", "-",
                                   "deldanju=删除单据"}));

    DataGrid *bills = grid(workspace, "DataGrid1");
    // A left click on the grid must not open the menu; only the right click below should.
    QTest::mouseClick(bills->viewport(), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    // The grid is empty because no group is clicked, so the menu must also open with nothing to
    // act on.
    rightClick(bills->viewport(), bills->viewport()->rect().center());
    QVERIFY(menu->isVisible());
    QVERIFY(menu->actions().last()->isEnabled()); // says why there is nothing to delete
    menu->hide();
}

void FinanceWorkspaceTest::addedBillShowsInTheClickedGroupsList() {
    addGroup(*m_db, "T1");
    addGroup(*m_db, "O'Brien-1");
    addBill(*m_db, "T1", "门票");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    // Kept so the first Command1 click, made with nothing typed, can be shown to store nothing.
    const QStringList before = storedBills(*m_db);

    workspace->popup()->item("adddanju")->trigger();
    auto *entry = windows::find<BillEntry>();
    QVERIFY(entry);
    QVERIFY(entry->isWindow());
    // Command1 stores the typed bill and leaves the form open for the next one; Command2 stores it
    // and closes the form.
    ui::click(entry, "Command1");
    QCOMPARE(storedBills(*m_db), before);

    // A bill of another group is saved but not listed under the clicked one.
    ui::type(entry, "Combo1", "O'Brien-1");
    for (const auto &[control, text] : {std::pair{"Text2", "住宿费"},
                                        {"Text3", "F-7"},
                                        {"Text4", "西湖宾馆"},
                                        {"Text5", "880.5"},
                                        {"Text6", "王芳"}})
        ui::type(entry, control, text);
    // Only one message is expected at the end, so this save shows none; the bill must still be
    // stored, as the count of 3 shows.
    ui::click(entry, "Command1");
    ui::type(entry, "Combo1", "T1");
    for (const auto &[control, text] : {std::pair{"Text2", "餐费"},
                                        {"Text3", "F-8"},
                                        {"Text4", "楼外楼"},
                                        {"Text5", "120"},
                                        {"Text6", "王芳"}})
        ui::type(entry, control, text);
    // After this save the form closes and the list is refreshed for T1 only, so O'Brien-1's bill
    // is stored but not shown.
    ui::click(entry, "Command2");

    QCOMPARE(m_messages->texts(), QStringList{"信息已添加！"});
    QCOMPARE(windows::find<BillEntry>(), nullptr);
    QCOMPARE(listed(grid(workspace, "DataGrid1")), (QStringList{"门票", "餐费"}));
    QCOMPARE(storedBills(*m_db).size(), 3);
}

// A Chinese input method types the full-width blank: a number stored with it, as an older file
// kept it, and a bill typed with it and a full-width amount are one group.
void FinanceWorkspaceTest::billOfAFullWidthBlankedGroupIsListed() {
    addGroup(*m_db, "FW-1\u3000");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    QCOMPARE(workspace->findChild<QLineEdit *>("Text1")->text(), "FW-1");

    workspace->popup()->item("adddanju")->trigger();
    auto *entry = windows::find<BillEntry>();
    QVERIFY(entry);
    for (const auto &[control, text] : {std::pair{"Combo1", "FW-1\u3000"},
                                        {"Text2", "餐费"},
                                        {"Text3", "F-9"},
                                        {"Text4", "楼外楼"},
                                        {"Text5", "１，２００．５"},
                                        {"Text6", "王芳"}})
        ui::type(entry, control, text);
    ui::click(entry, "Command2");

    QCOMPARE(m_messages->texts(), QStringList{"信息已添加！"});
    // Only group, type and amount are compared; the group must be stored without its trailing
    // full-width blank so it lists under the clicked node.
    QCOMPARE(storedBills(*m_db).value(0).section('|', 0, 2), "FW-1|餐费|1200.5");
    QCOMPARE(listed(grid(workspace, "DataGrid1")), QStringList{"餐费"});
}

// 编辑单据 opens the clicked bill for correction while it waits for its audit; the list shows
// the correction at once.
void FinanceWorkspaceTest::editBillCorrectsTheClickedUnauditedBill() {
    addGroup(*m_db, "T1");
    addGroup(*m_db, "T2");
    addBill(*m_db, "T1", "门票");
    addBill(*m_db, "T1", "住宿费", "880");
    // Marks the 住宿费 bill as audited, so the workspace must refuse to edit it.
    m_db->query(
        "UPDATE T_Auditing_Bill SET bitConfirm = '已审核' WHERE strAuditingType = '住宿费'");
    FinanceWorkspace *workspace = openWorkspace();
    QAction *edit = workspace->popup()->item("editdanju");
    // With no group clicked the list is empty, so edit must ask for a bill instead of opening the
    // form.
    edit->trigger(); // no bill listed yet
    QCOMPARE(m_messages->texts(), QStringList{"请先在单据列表中点选一张单据！"});
    QCOMPARE(windows::find<BillEntry>(), nullptr);

    clickNode(workspace, "b1");
    DataGrid *bills = grid(workspace, "DataGrid1");
    const QStringList before = storedBills(*m_db);
    // The right click selects row 1, the audited 住宿费 bill, as the one the popup acts on; hiding
    // the menu leaves that selection in place.
    rightClick(bills->viewport(), bills->visualRect(bills->model()->index(1, 0)).center());
    workspace->popup()->menu()->hide();
    edit->trigger();
    QCOMPARE(m_messages->texts().last(), "已审核的单据不能修改！");
    QCOMPARE(windows::find<BillEntry>(), nullptr);

    // Row 0 is the unaudited 门票, which the form opens filled in.
    rightClick(bills->viewport(), bills->visualRect(bills->model()->index(0, 0)).center());
    workspace->popup()->menu()->hide();
    edit->trigger();
    auto *entry = windows::find<BillEntry>();
    QVERIFY(entry);
    QCOMPARE(entry->findChild<QLineEdit *>("Text2")->text(), "门票");
    ui::type(entry, "Text5", "250");
    // Changing the group moves the bill. The stored row changes in place, with the audited bill
    // left as it was.
    ui::type(entry, "Combo1", "T2");
    ui::click(entry, "Command2");
    QCOMPARE(m_messages->texts().last(), "单据已修改！");
    QCOMPARE(storedBills(*m_db),
             (QStringList{"T2|门票|250|NO-1|西湖宾馆|李明|支|未审核", before.at(1)}));
    // The list refreshes for the still-clicked T1, so the moved bill disappears at once.
    QCOMPARE(listed(bills), QStringList{"住宿费"}); // the bill went to T2
    clickNode(workspace, "b2");
    // Column 2 holds the amount, here the corrected 250 under T2.
    QCOMPARE(listed(bills, 2), QStringList{"250"});
}

// 添加单据 starts on the group clicked; ↓ in the tree lists the next group as a click does.
void FinanceWorkspaceTest::newBillStartsOnTheSelectedGroup() {
    for (const char *number : {"T1", "T2"})
        addGroup(*m_db, number);
    addBill(*m_db, "T2", "门票");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    auto *tree = workspace->findChild<KeyedTree *>("TreeView1");
    // Moving down with the arrow key must list T2's bills and show its number, as a click would.
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(listed(grid(workspace, "DataGrid1")), QStringList{"门票"});
    QCOMPARE(workspace->findChild<QLineEdit *>("Text1")->text(), "T2");

    workspace->popup()->item("adddanju")->trigger();
    auto *entry = windows::find<BillEntry>();
    QVERIFY(entry);
    // The form takes its group from the last selected node, not from the first clicked one.
    QCOMPARE(entry->findChild<QComboBox *>("Combo1")->currentText(), "T2");
    ui::click(entry, "Command1"); // nothing typed: nothing stored, the next bill on T2 too
    QCOMPARE(m_db->count("T_Auditing_Bill"), 1);
    // An empty save keeps the chosen group, so the next bill still goes to T2.
    QCOMPARE(entry->findChild<QComboBox *>("Combo1")->currentText(), "T2");
    for (const auto &[control, text] : {std::pair{"Text2", "餐费"},
                                        {"Text3", "F-8"},
                                        {"Text4", "楼外楼"},
                                        {"Text5", "120"},
                                        {"Text6", "王芳"}})
        ui::type(entry, control, text);
    ui::click(entry, "Command2");
    QCOMPARE(listed(grid(workspace, "DataGrid1")), (QStringList{"门票", "餐费"}));
    // Only the Command2 save shows a message.
    QCOMPARE(m_messages->texts(), QStringList{"信息已添加！"});
}

void FinanceWorkspaceTest::incomeListPrintsTheGroupIncomeList() {
    // A single tourist row is enough for the report to have something to print.
    m_db->insert("T_tourist_data", {"strgroupid", "shouldpay", "infactpay"}, {{"T1", 55, 30}});
    FinanceWorkspace *workspace = openWorkspace();
    // Each tab holds its own print button; tab 1's Command1 opens the income report.
    ui::click(workspace->findChild<QTabWidget *>("SSTab1")->widget(1), "Command1");
    ReportPreview *preview = nullptr;
    // The preview is found among top-level widgets, so it opens as a window of its own rather than
    // inside the workspace.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<ReportPreview *>(w))
            preview = p;
    }
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), "DataReport5");
    QVERIFY(preview->isVisible());

    // Tab 2's Command2 opens the ledger report, looked up by name through the window host.
    ui::click(workspace->findChild<QTabWidget *>("SSTab1")->widget(2), "Command2");
    QVERIFY(windowhost::find("DataReport6"));
    QVERIFY(windowhost::find("DataReport6")->isVisible());
}

void FinanceWorkspaceTest::numbersStandRightAligned_data() {
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("shown"); // first row, as the grid draws it; "<" left-aligned
    QTest::newRow("bills") << "DataGrid1" << 0 << QStringList{"<住宿费", "<支", "1,234.50"};
    // 未收 is 55−27.5=27.50 even though no weishou was stored; 利润 is 27.5−1234.5=−1207.00.
    QTest::newRow("团队收支列表") << "DataGrid2" << 1
                                  << QStringList{"<T1",   "<江南五日游", "1",     "1",        "0",
                                                 "55.00", "27.50",       "27.50", "-1,207.00"};
    // The ledger line: 应收 55.00, 实收 27.50, 成本 1,234.50, 利润 27.50−1,234.50=−1,207.00.
    QTest::newRow("团队总帐表") << "DataGrid3" << 2
                                << QStringList{"<T1", "55.00", "27.50", "1,234.50", "-1,207.00"};
}

// Amounts and counts read as in a ledger, whether stored or worked out by the list's query.
void FinanceWorkspaceTest::numbersStandRightAligned() {
    QFETCH(QString, gridName);
    QFETCH(int, tab);
    QFETCH(QStringList, shown);
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "住宿费", "1234.5");
    m_db->insert("T_tourist_data",
                 {"strgroupid", "strLineName", "str_type", "shouldpay", "infactpay"},
                 {{"T1", "江南五日游", "成人", 55, 27.5}});
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    // The tab is switched before reading so the grid on that page is the one laid out and filled.
    workspace->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(tab);
    DataGrid *list = grid(workspace, gridName);
    auto *columns = qobject_cast<GridColumnsModel *>(list->model());
    QStringList drawn;
    // Each cell goes through the same text and alignment rules the grid draws with, using the
    // column's kind.
    for (int c = 0; c < columns->columnCount(); ++c) {
        const schema::Kind kind = columns->kind(c);
        const QString text = celldisplay::text(kind, columns->index(0, c));
        drawn << (celldisplay::alignment(kind) & Qt::AlignRight ? text : "<" + text);
    }
    // Only the leading columns listed in the data are compared; later columns may follow in any
    // form.
    QCOMPARE(drawn.mid(0, shown.size()), shown);
}

QTEST_MAIN(FinanceWorkspaceTest)
void FinanceWorkspaceTest::moneyListsTakeNoTyping_data() {
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");
    QTest::newRow("bills, amount") << "DataGrid1" << 0 << 2;
    QTest::newRow("团队收支列表, 实收") << "DataGrid2" << 1 << 6;
    QTest::newRow("团队总帐表, 实收合计") << "DataGrid3" << 2 << 4;
}

// A click on a money cell, 7 typed and ↓ pressed: nothing stored changes, nothing is said.
void FinanceWorkspaceTest::moneyListsTakeNoTyping() {
    QFETCH(QString, gridName);
    QFETCH(int, tab);
    QFETCH(int, column);
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "住宿费", "100");
    addBill(*m_db, "T1", "门票", "30");
    // Two T1 tourists give the summary lists a total that typing could try to change.
    m_db->insert("T_tourist_data",
                 {"strgroupid", "strLineName", "str_type", "shouldpay", "infactpay"},
                 {{"T1", "江南五日游", "成人", 55, 27.5}, {"T1", "江南五日游", "儿童", 25, 10}});
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    workspace->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(tab);
    // Both bill and tourist rows are taken before any typing, so a write to either table is
    // caught.
    const QStringList bills = storedBills(*m_db);
    const QString tourists = "SELECT shouldpay, infactpay, weishou FROM T_tourist_data";
    const QStringList amounts = m_db->query(tourists);

    DataGrid *list = grid(workspace, gridName);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, column)).center());
    QTest::keyClick(list, Qt::Key_7);
    // F2 is tried too, as the usual key to start editing a cell.
    QTest::keyClick(list, Qt::Key_F2);
    QTest::keyClick(list, Qt::Key_Down);
    // Clicking the group again reloads the list, so any change kept only in the grid would not
    // mask a write.
    clickNode(workspace, "b1");
    QCOMPARE(storedBills(*m_db), bills);
    QCOMPARE(m_db->query(tourists), amounts);
    QCOMPARE(m_messages->texts(), QStringList{});
}

// A right click on the second bill, then 删除单据: that bill goes, whatever the first one
// was given before.
void FinanceWorkspaceTest::popupActsOnThePointedBill() {
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "住宿费", "100");
    addBill(*m_db, "T1", "门票", "30");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    DataGrid *bills = grid(workspace, "DataGrid1");
    // Points at column 2, the amount, in the given row.
    const auto cell = [bills](int row) {
        return bills->visualRect(bills->model()->index(row, 2)).center();
    };
    QTest::mouseClick(bills->viewport(), Qt::LeftButton, {}, cell(0));
    // Typing into the first bill's amount must neither store anything nor move the selection away
    // from where the right click puts it.
    QTest::keyClick(bills, Qt::Key_A);
    QTest::keyClick(bills, Qt::Key_Return);
    // The right click must make row 1 the bill acted on, even though row 0 was clicked and typed
    // into before.
    rightClick(bills->viewport(), cell(1));
    QVERIFY(workspace->popup()->menu()->isVisible());
    workspace->popup()->menu()->hide();
    m_messages->answers = {true};
    workspace->popup()->item("deldanju")->trigger();
    QCOMPARE(m_messages->texts(), (QStringList{"确定删除记录吗?", "删除成功！"}));
    // Only the first bill remains, with its amount still 100, so neither the typing nor the delete
    // touched it.
    QCOMPARE(m_db->query("SELECT strAuditingType, " + m_db->yuan("curInfactCost") +
                         " FROM T_Auditing_Bill"),
             QStringList{"住宿费|100"});
}

#include "test_financeworkspace.moc"
