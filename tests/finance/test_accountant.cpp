// What an accountant does in the finance workspace: the settlement statement of a group, bills
// audited and taken back by the audit right, the receivables and the change log.
#include "billentry.h"
#include "bounddatasource.h"
#include "celldisplay.h"
#include "changelogwindow.h"
#include "currentuser.h"
#include "datagrid.h"
#include "financefixtures.h"
#include "financeworkspace.h"
#include "keyedtree.h"
#include "leftoverwindows.h"
#include "messagerecorder.h"
#include "popupmenuhost.h"
#include "printfixtures.h"
#include "receivableswindow.h"
#include "reportpreview.h"
#include "userinput.h"
#include "windowhost.h"
#include "windowidentity.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A group of four registrations (one with the group number typed with a blank, one with
// nothing paid) and four bills in both directions, one of them negative; and a group beside it
// whose money must not count.
void addStatementGroup(const TempDatabase &db) {
    // HZ01 carries the dates, guide grade and guide count that the statement header prints. HZ02
    // has nulls in those columns and exists only so the test can show that its money stays out of
    // HZ01's totals.
    db.insert("T_Group_BaseInfor",
              {"strGroupID", "strLineName", "dtBeginTime", "dtEndTime", "strCiceCroneDegree",
               "intCiceroneNum"},
              {{"HZ01", "江南五日游", "2026-10-01 00:00:00", "2026-10-05 00:00:00", "中级", 2},
               {"HZ02", "黄山游", QVariant(), QVariant(), QVariant(), QVariant()}});
    // The third row's group number starts with a blank and still counts toward HZ01 in the
    // hand-computed totals, so group numbers are matched trimmed. The fourth row's empty infactpay
    // counts as nothing paid, which leaves its whole 2500 owed.
    db.insert("T_tourist_data", {"strgroupid", "str_type", "shouldpay", "infactpay"},
              {{"HZ01", "成人", 5500, 5000},
               {"HZ01", "成人", 5500, 5500},
               {" HZ01", "儿童", 2500.5, 1200.25},
               {"HZ01", "儿童", 2500, {}},
               {"HZ02", "成人", 999, 1}});
    // HZ01 has two 付 bills and two 支 bills, so the statement can group rows by direction with a
    // subtotal for each. The −200 refund lowers the 支 subtotal to 2800. HZ02's bill of 999 must
    // appear nowhere.
    db.insert("T_Auditing_Bill",
              {"strGroupID", "strAuditingType", "strEnterpriseName", "strBillInfactID",
               "bitDirection", "curInfactCost", "bitConfirm"},
              {{"HZ01", "住宿费", "西湖宾馆", "NO-1", "支", 3000, "已审核"},
               {"HZ01", "门票", "灵隐景区", "NO-2", "付", 1200.5, "未审核"},
               {"HZ01", "退款", "游客王五", "NO-3", "支", -200, "未审核"},
               {"HZ01", "餐费", "楼外楼", "NO-4", "付", 800.3, "未审核"},
               {"HZ02", "门票", "黄山景区", "NO-9", "支", 999, "未审核"}});
}

// G1 as the agency has it after 退团: A paid in full, B with nothing paid yet, C paid 500 and
// left keeping 100 (the 400 back to C a bill of the group), a hotel bill of 300. G2 owes and
// has no bills.
void addCancellationGroups(const TempDatabase &db) {
    // Both groups are 已出团, so lists that filter on state still show them.
    db.insert("T_Group_BaseInfor", {"strGroupID", "strLineName", "intGroupState", "dtBeginTime"},
              {{"G1", "江南五日游", "已出团", "2026-10-01 00:00:00"},
               {"G2", "黄山游", "已出团", "2026-10-02 00:00:00"}});
    // C's row has 500 paid against 100 due and weishou 0. The tests expect C to hold no seat and
    // owe nothing, while C's 100 and 500 still count in G1's due and paid sums. D is G2's only
    // tourist and owes 600.
    db.insert(
        "T_tourist_data",
        {"strName", "strgroupid", "str_type", "shouldpay", "infactpay", "weishou", "strJoinState"},
        {{"A", "G1", "成人", 1000, 1000, 0, {}},
         {"B", "G1", "儿童", 1000, {}, 1000, {}},
         {"C", "G1", "成人", 100, 500, 0, "已退团"},
         {"D", "G2", "儿童", 800, 200, 600, {}}});
    // The 400 paid back to C is a 付 bill that adds to G1's costs (300 + 400 = 700). It does not
    // reduce what B owes.
    db.insert("T_Auditing_Bill",
              {"strGroupID", "strAuditingType", "strEnterpriseName", "strBillInfactID",
               "bitDirection", "curInfactCost", "bitConfirm"},
              {{"G1", "住宿费", "西湖宾馆", "NO-1", "支", 300, "未审核"},
               {"G1", "退团退款", "C", "退团3", "付", 400, "未审核"}});
}

// This searches every top-level widget, because a preview is its own window. It returns null when
// no visible preview has the title, and the tests use that to check that nothing opened.
ReportPreview *openPreview(const QString &title) {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *preview = qobject_cast<ReportPreview *>(w);
        if (preview && preview->isVisible() && preview->windowTitle() == title)
            return preview;
    }
    return nullptr;
}

// This runs the external pdftotext tool with -layout and keeps only the non-blank lines, with runs
// of whitespace collapsed, so comparisons don't depend on column spacing. If the tool cannot run,
// the list comes back empty.
QStringList pdfText(const QString &path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished();
    QStringList lines;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

} // namespace

class AccountantTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statementNeedsAClickedGroup_data();
    void statementNeedsAClickedGroup();
    void statementAddsUpTheGroup();
    void statementPrintsAmountsBeyondADouble();
    void auditorAuditsAndTakesBack();
    void withoutTheRightNothingIsAudited();
    void rightTakenAwayCountsAtOnce();
    void receivablesListOwingGroups();
    void receivablesReadWhole();
    void cancelledRegistrationHoldsNoSeatAndNoRefundOwed();
    void changeLogListsWhatWasChanged();

private:
    FinanceWorkspace *openWorkspace();
    void clickNode(FinanceWorkspace *workspace, const QString &key);
    void logIn(const QString &account, const QString &name);

    // Each test function gets a fresh temporary database from init. It is dropped last in cleanup,
    // after the windows that may still read it are gone.
    std::unique_ptr<TempDatabase> m_db;
    // This records the message boxes the code under test would show, so tests compare their texts
    // instead of waiting on a dialog. It is emptied by clear() or removed by uninstall.
    MessageRecorder *m_messages = nullptr;
};

// Every test starts logged in as admin. rightTakenAwayCountsAtOnce relies on the database's admin
// row holding the caiwu audit right until the test removes it.
void AccountantTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    logIn("admin", "系统管理员");
}

// Windows are deleted first, so none can still read the database or show a message after these are
// torn down. The current user is reset so the next test doesn't inherit a login.
void AccountantTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    CurrentUser::set({});
    m_db.reset();
}

// This switches the current account at once, with no login window. Tests call it mid-test so that
// later changes are logged under another account.
void AccountantTest::logIn(const QString &account, const QString &name) {
    CurrentUser::set({account, name});
}

FinanceWorkspace *AccountantTest::openWorkspace() {
    auto *workspace = new FinanceWorkspace;
    windowhost::showChild(workspace);
    return workspace;
}

// The node is found by its key in TreeView1 and clicked at its centre, so the workspace reacts as
// to a real click. scrollToItem first brings the node into the viewport so the click point lies
// inside it. A missing key fails with the key as the message.
void AccountantTest::clickNode(FinanceWorkspace *workspace, const QString &key) {
    auto *tree = workspace->findChild<KeyedTree *>("TreeView1");
    QTreeWidgetItem *node = tree->node(key);
    QVERIFY2(node, qPrintable(key));
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// These are two ways to have no group chosen: no click at all, and a click on the root node keyed
// "a", which is a node but not a group.
void AccountantTest::statementNeedsAClickedGroup_data() {
    QTest::addColumn<QString>("node");
    QTest::newRow("nothing clicked") << "";
    QTest::newRow("the root") << "a";
}

// With no group chosen, 打印结算单 must only warn, and no statement preview may open.
void AccountantTest::statementNeedsAClickedGroup() {
    QFETCH(QString, node);
    addStatementGroup(*m_db);
    FinanceWorkspace *workspace = openWorkspace();
    if (!node.isEmpty())
        clickNode(workspace, node);
    ui::click(workspace, "Command3");
    QCOMPARE(m_messages->texts(), QStringList{"请先在团队列表中点选一个团队！"});
    QVERIFY(!openPreview("团队结算单"));
}

// Hand-computed: income 5000 + 5500 + 1200.25 = 11700.25; costs 3000 + 1200.5 - 200 + 800.3 =
// 4800.80; margin 6899.45. Owed: 16000.5 due − 11700.25 paid = 4300.25, the child with
// nothing paid owing its whole 2500.
void AccountantTest::statementAddsUpTheGroup() {
    addStatementGroup(*m_db);
    FinanceWorkspace *workspace = openWorkspace();
    // Command3 is the statement button; its label is checked before it is used.
    QCOMPARE(workspace->findChild<QPushButton *>("Command3")->text(), "打印结算单");
    // With this data, node b1 is HZ01, the group the statement is printed for.
    clickNode(workspace, "b1");
    ui::click(workspace, "Command3");
    ReportPreview *preview = openPreview("团队结算单");
    QVERIFY(preview);
    QCOMPARE(m_messages->texts(), QStringList());
    QCOMPARE(preview->document().pageLayout().orientation(), QPageLayout::Portrait);

    // The head count is 4 because the blank-prefixed row counts. The due total is 5500 + 5500 +
    // 2500.5 + 2500 = 16000.50, the paid total is 11700.25, and the difference is 4300.25. Amounts
    // print with thousands separators and two decimals.
    QCOMPARE(preview->document().definition().headerLines,
             (QStringList{"本单位：澄岚国际旅行社", "团队编号：HZ01　　线路名称：江南五日游",
                          "出团时间：2026-10-01　　回团时间：2026-10-05　　导游：中级 2人",
                          "人数：4（成人 2，儿童 2）　　应收合计：16,000.50　　"
                          "实收合计：11,700.25　　未收合计：4,300.25"}));
    // The footer carries the day of printing, so the expected line is built from today's date
    // rather than fixed.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // 付 rows come before 支 rows, each block with its own subtotal: 1200.5 + 800.3 = 2000.80 and
    // 3000 − 200 = 2800.00. Single empty cells are spacer rows. Each total is followed by a row
    // giving it in capital Chinese numerals. The maker is the current user's name.
    QCOMPARE(preview->pageRows(),
             (QVector<QStringList>{
                 {"门票", "灵隐景区", "NO-2", "付", "1,200.50", "未审核"},
                 {"餐费", "楼外楼", "NO-4", "付", "800.30", "未审核"},
                 {"小计", "", "", "付", "2,000.80", ""},
                 {"住宿费", "西湖宾馆", "NO-1", "支", "3,000.00", "已审核"},
                 {"退款", "游客王五", "NO-3", "支", "-200.00", "未审核"},
                 {"小计", "", "", "支", "2,800.00", ""},
                 {""},
                 {"收入合计", "", "", "", "11,700.25", ""},
                 {"人民币大写：壹万壹仟柒佰元贰角伍分"},
                 {"支出合计", "", "", "", "4,800.80", ""},
                 {"人民币大写：肆仟捌佰元捌角整"},
                 {"毛利", "", "", "", "6,899.45", ""},
                 {"人民币大写：陆仟捌佰玖拾玖元肆角伍分"},
                 {""},
                 {"制表人：系统管理员　　审核人：            　　日期：" + today},
             }));

    // The PDF carries the same words and the page footer.
    QTemporaryDir out;
    // The exported PDF is read back as text through pdftotext, so that tool must be installed
    // where the test runs.
    const QString pdf = out.filePath("statement.pdf");
    QVERIFY(preview->exportPdf(pdf));
    const QStringList lines = pdfText(pdf);
    QVERIFY2(lines.join('\n').contains("人民币大写：壹万壹仟柒佰元贰角伍分"),
             qPrintable(lines.join('\n')));
    // The last non-blank line is the page footer; a one-page statement reads page 1 of 1.
    QCOMPARE(lines.last(), "第 1 页 共 1 页");
}

// Seventeen digits: a double would print the bill as 123456789012345.6719.
void AccountantTest::statementPrintsAmountsBeyondADouble() {
    // Two bills on one group give a subtotal that doubles could not hold exactly. The expected
    // subtotal, 123456789012345.67 + 0.01 = 123,456,789,012,345.68, passes only if the amounts are
    // added as exact decimals.
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "住宿费", "123456789012345.67");
    addBill(*m_db, "T1", "门票", "0.01");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    ui::click(workspace, "Command3");
    ReportPreview *preview = openPreview("团队结算单");
    QVERIFY(preview);
    QCOMPARE(preview->pageRows().mid(0, 3),
             (QVector<QStringList>{
                 {"住宿费", "西湖宾馆", "NO-1", "支", "123,456,789,012,345.67", "未审核"},
                 {"门票", "西湖宾馆", "NO-1", "支", "0.01", "未审核"},
                 {"小计", "", "", "支", "123,456,789,012,345.68", ""}}));
}

void AccountantTest::auditorAuditsAndTakesBack() {
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "门票");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    // Separators are recorded as "-", so the comparison pins the menu's order and grouping as well
    // as each entry's object name and text.
    QStringList entries;
    for (QAction *a : workspace->popup()->menu()->actions())
        entries << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
    QCOMPARE(entries,
             (QStringList{"adddanju=添加单据", "-", "editdanju=编辑单据", "-", "deldanju=删除单据",
                          "-", "shenhe=审核单据", "-", "quxiaoshenhe=取消审核"}));
    // The comparison with '2001' is on text. It yields 1 for any stamp written in this century, so
    // it checks that a confirm time was stored without fixing its value.
    const QString audit = "SELECT bitConfirm, strConfirmPerson, dtConfirmTime > '2001' "
                          "FROM T_Auditing_Bill";

    // Auditing sets the state and records the current user's display name as auditor, replacing
    // the name the bill was entered with.
    workspace->popup()->item("shenhe")->trigger();
    QCOMPARE(m_db->query(audit), QStringList{"已审核|系统管理员|1"});
    // Auditing a second time and then deleting are both refused, each with its own message, and
    // the bill stays.
    workspace->popup()->item("shenhe")->trigger();
    workspace->popup()->item("deldanju")->trigger();
    QCOMPARE(m_messages->texts(),
             (QStringList{"单据已审核！", "这张单据已经审核过了。", "已审核的单据不能删除！"}));
    QCOMPARE(m_db->count("T_Auditing_Bill"), 1);

    m_messages->clear();
    // Taking the audit back stamps its own time.
    m_db->query("UPDATE T_Auditing_Bill SET dtConfirmTime = '2000-01-01 00:00:00'");
    clickNode(workspace, "b1");
    workspace->popup()->item("quxiaoshenhe")->trigger();
    QCOMPARE(m_db->query(audit), QStringList{"未审核|系统管理员|1"});
    workspace->popup()->item("deldanju")->trigger();
    // Once the audit is taken back, deletion asks for confirmation and then succeeds.
    QCOMPARE(m_messages->texts(), (QStringList{"已取消审核！", "确定删除记录吗?", "删除成功！"}));
    QCOMPARE(m_db->count("T_Auditing_Bill"), 0);
    // The rows come in log order: the audit logs the auditor and then the state. Taking it back
    // logs only the state, since the auditor's name is unchanged. The delete then logs each
    // column's old value with an empty new one.
    QCOMPARE(
        m_db->query("SELECT strColumnName, strOldValue, strNewValue FROM T_Change_Log "
                    "WHERE strColumnName <> 'dtConfirmTime' ORDER BY lngid"),
        (QStringList{"strConfirmPerson|李明|系统管理员", "bitConfirm|未审核|已审核",
                     "bitConfirm|已审核|未审核", "strGroupID|T1|", "strAuditingType|门票|",
                     "strBillInfactID|NO-1|", "strEnterpriseName|西湖宾馆|", "curInfactCost|100|",
                     "bitDirection|支|", "strConfirmPerson|系统管理员|", "bitConfirm|未审核|"}));
}

void AccountantTest::withoutTheRightNothingIsAudited() {
    // This cashier account has the front-desk right (qiantai) but not caiwu, the finance audit
    // right.
    m_db->query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Name, caiwu, qiantai) "
                "VALUES ('chuna', '出纳', 0, 1)");
    // The account is given with blanks around it and in upper case, as it might be typed at a
    // login.
    logIn(" CHUNA ", "出纳");
    addGroup(*m_db, "T1");
    FinanceWorkspace *workspace = openWorkspace();
    // Without the right, the audit entries are missing from the menu and Command5, which opens the
    // change log, is disabled.
    QVERIFY(!workspace->popup()->item("shenhe"));
    QVERIFY(!workspace->popup()->item("quxiaoshenhe"));
    QVERIFY(!workspace->findChild<QPushButton *>("Command5")->isEnabled());

    workspace->popup()->item("adddanju")->trigger();
    auto *entry = windows::find<BillEntry>();
    QVERIFY(entry);
    // The state box offers only 未审核 and is disabled, so a new bill can never be entered as
    // audited.
    auto *state = entry->findChild<QComboBox *>("Combo3");
    QCOMPARE(state->count(), 1);
    QCOMPARE(state->itemText(0), "未审核");
    QVERIFY(!state->isEnabled());
    QCOMPARE(state->currentText(), "未审核");
    for (const auto &[control, text] : {std::pair{"Text2", "门票"},
                                        {"Text3", "NO-1"},
                                        {"Text4", "西湖"},
                                        {"Text5", "10"},
                                        {"Text6", "出纳"}})
        ui::type(entry, control, text);
    // The Down key is sent to the state box as an attempt to reach another state. It must still
    // leave 未审核 as the only choice.
    state->setFocus();
    QTest::keyClick(state, Qt::Key_Down);
    // Bills are the finance area's: entering one needs its right as much as auditing does.
    ui::click(entry, "Command2");
    // The save is refused with a message naming the missing right, and no bill is stored.
    QCOMPARE(m_messages->texts(), QStringList{"当前登录的帐号没有“财务审核权”，不能进行此操作。"});
    QCOMPARE(m_db->count("T_Auditing_Bill"), 0);
}

void AccountantTest::rightTakenAwayCountsAtOnce() {
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "门票");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    // The right is removed after the workspace has opened and the node has been clicked. The
    // refusal therefore shows the right is read when 审核单据 is triggered, not when the menu was
    // built.
    m_db->query("UPDATE T_I_User_Infor SET caiwu = 0 WHERE strUser_Identity = 'admin'");
    workspace->popup()->item("shenhe")->trigger();
    QCOMPARE(m_messages->texts(), QStringList{"您没有财务审核权，不能审核单据！"});
    QCOMPARE(m_db->query("SELECT bitConfirm FROM T_Auditing_Bill"), QStringList{"未审核"});
    // A refused audit writes nothing to the change log.
    QCOMPARE(m_db->count("T_Change_Log"), 0);
}

// Two groups owe (the one departed owes more), one has paid in full.
void AccountantTest::receivablesListOwingGroups() {
    // G1 is 可报名 and departs 1 May; G2 and G3 are 已出团.
    m_db->query("INSERT INTO T_Group_BaseInfor(strGroupID, strLineName, intGroupState, "
                "dtBeginTime) VALUES ('G1', '江南五日游', '可报名', '2026-05-01 00:00:00'), "
                "('G2', '黄山游', '已出团', '2026-06-01 00:00:00'), "
                "('G3', '西湖游', '已出团', '2026-06-02 00:00:00')");
    // G1 owes 55 − 30 = 25, since 乙 has paid in full. G2 owes 550 − 100 = 450. G3 owes nothing, so
    // it must not be listed.
    m_db->insert(
        "T_tourist_data", {"strName", "strgroupid", "shouldpay", "infactpay"},
        {{"甲", "G1", 55, 30}, {"乙", "G1", 25, 25}, {"丙", "G2", 550, 100}, {"丁", "G3", 55, 55}});
    FinanceWorkspace *workspace = openWorkspace();
    ui::click(workspace, "Command4");
    auto *window = windows::find<ReceivablesWindow>();
    QVERIFY(window);
    QVERIFY(window->isWindow()); // beside the main window, as the lists' previews
    QCOMPARE(window->windowTitle(), "应收款一览");
    auto *groups = window->findChild<QTableView *>("DataGrid1");
    // The list opens sorted by 未收 (column 6), largest first, so G2's 450.00 comes before G1's
    // 25.00.
    QCOMPARE(listed(groups), (QStringList{"G2", "G1"}));
    QCOMPARE(listed(groups, 6), (QStringList{"450.00", "25.00"}));
    // The totals cover only the listed groups: 3 tourists, 55 + 25 + 550 = 630 due and 30 + 25 +
    // 100 = 155 paid.
    QCOMPARE(window->findChild<QLabel *>("Label3")->text(),
             "合计：2 个团队，3 人，应收 630.00，实收 155.00，未收 475.00");
    // The tourists grid starts on the top group, so it first shows G2's only tourist.
    QCOMPARE(listed(window->findChild<DataGrid *>("DataGrid2")), QStringList{"丙"});

    // Sorted by 未收 the other way round; the tourists follow the clicked group.
    QHeaderView *header = groups->horizontalHeader();
    // The click lands 5 pixels inside column 6's header and reverses the sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(6) + 5, header->height() / 2));
    QCOMPARE(listed(groups), (QStringList{"G1", "G2"}));
    // After clicking G1's row, both of its tourists are listed, including 乙, who owes nothing.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                      groups->visualRect(groups->model()->index(0, 0)).center());
    QCOMPARE(listed(window->findChild<DataGrid *>("DataGrid2")), (QStringList{"甲", "乙"}));

    // Departures from April to the first of May, that day whole; then 已出团 in any month.
    QTest::mouseClick(window->findChild<QCheckBox *>("Check1"), Qt::LeftButton);
    // G1 departs at midnight on 1 May, the end date. It is kept only because the end date covers
    // that whole day.
    window->findChild<QDateEdit *>("DTPicker1")->setDate(QDate(2026, 4, 1));
    window->findChild<QDateEdit *>("DTPicker2")->setDate(QDate(2026, 5, 1));
    ui::click(window, "Command1");
    QCOMPARE(listed(groups), QStringList{"G1"});
    QTest::mouseClick(window->findChild<QCheckBox *>("Check1"), Qt::LeftButton);
    // With the date check off again, the state filter alone keeps G2; G3 stays out because it owes
    // nothing.
    window->findChild<QComboBox *>("Combo1")->setCurrentText("已出团");
    ui::click(window, "Command1");
    QCOMPARE(listed(groups), QStringList{"G2"});
    // Command2 prints the list as it is filtered, with a 合计 row under it.
    ui::click(window, "Command2");
    ReportPreview *preview = openPreview("应收款一览");
    QVERIFY(preview);
    QCOMPARE(
        preview->pageRows(),
        (QVector<QStringList>{{"G2", "黄山游", "2026-06-01", "1", "550.00", "100.00", "450.00"},
                              {"合计", "", "", "1", "550.00", "100.00", "450.00"}}));

    // A payment saved in another window shows in the open list at once.
    BoundDataSource payment;
    // This data source is separate from the window's own and updates only 丙's registration. The
    // open list must learn of the change from the save alone.
    payment.setRecordSource(RecordSource::table("T_tourist_data", Match::equal("strName", "丙")));
    QVERIFY(payment.open());
    QVERIFY(payment.setFieldValue("infactpay", "500"));
    QVERIFY(payment.update());
    // 550 due − 500 paid leaves 50.00.
    QCOMPARE(listed(groups, 6), QStringList{"50.00"});
    // An empty payment is stored as nothing paid, so the whole 550 is owed again.
    QVERIFY(payment.setFieldValue("infactpay", ""));
    QVERIFY(payment.update());
    QCOMPARE(listed(groups, 6), QStringList{"550.00"}); // nothing paid: all of it owed
}

// At the window's size group numbers, counts and amounts read whole, no column needs scrolling
// to, and what a tourist still owes is shown as money.
void AccountantTest::receivablesReadWhole() {
    // The group number and line name are long, so any column that is too narrow would cut them.
    m_db->insert(
        "T_Group_BaseInfor", {"strGroupID", "strLineName", "intGroupState", "dtBeginTime"},
        {{"T20241016-00031", "杭州-香港澳门6日游（双飞）(21)", "已出团", "2024-10-16 00:00:00"}});
    m_db->insert("T_tourist_data", {"strName", "strgroupid", "shouldpay", "infactpay"},
                 {{"欧阳晓雯", "T20241016-00031", 123456.5, 27.5}});
    ui::click(openWorkspace(), "Command4");
    auto *window = windows::find<ReceivablesWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *groups = window->findChild<QTableView *>("DataGrid1");
    // A maximum of 0 on the horizontal scroll bar means every column fits in the viewport.
    QCOMPARE(groups->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics(groups->font());
    // Each checked column must be wider than the pixel advance of its text; column 1 is not
    // checked.
    for (int c : {0, 2, 3, 4, 5, 6}) {
        const QString shown = groups->model()->index(0, c).data().toString();
        QVERIFY2(groups->horizontalHeader()->sectionSize(c) > metrics.horizontalAdvance(shown),
                 qPrintable(shown + " cut"));
    }
    auto *tourists = window->findChild<DataGrid *>("DataGrid2");
    const auto *model = qobject_cast<GridColumnsModel *>(tourists->model());
    // The tourist owes 123456.5 − 27.5 = 123429. It is shown with separators and two decimals, as
    // celldisplay formats column 5's kind.
    QCOMPARE(celldisplay::text(model->kind(5), model->index(0, 5)), "123,429.00");
}

// Worked by hand. G1: 人数 2 (成人 A, 儿童 B; C holds no seat), 应收 1000 + 1000 + 100 =
// 2100, 实收 1000 + 0 + 500 = 1500, 未收 0 + 1000 + 0 = 1000 (C's 400 back is the group's
// bill, not a debt against B's 1000), 成本 300 + 400 = 700, 利润 1500 − 700 = 800. G2: 1, 800,
// 200, 600, no costs, 利润 200.
void AccountantTest::cancelledRegistrationHoldsNoSeatAndNoRefundOwed() {
    addCancellationGroups(*m_db);
    FinanceWorkspace *workspace = openWorkspace();
    // Every cell of every row, including the 合计 row, is joined with "|" so whole rows compare as
    // single strings.
    const auto rowsOf = [](const QAbstractItemView *grid) {
        QStringList rows;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                cells << grid->model()->index(r, c).data().toString();
            rows << cells.join('|');
        }
        return rows;
    };
    // G1's 人数 of 2 splits into 成人 1 and 儿童 1 because C holds no seat. The 合计 row adds both groups:
    // 2100 + 800 = 2900, 1500 + 200 = 1700, 1000 + 600 = 1600 and 800 + 200 = 1000.
    QCOMPARE(rowsOf(workspace->findChild<DataGrid *>("DataGrid2")),
             (QStringList{"G1|江南五日游|2|1|1|2100|1500|1000|800",
                          "G2|黄山游|1|0|1|800|200|600|200", "合计||3|1|2|2900|1700|1600|1000"}));
    // Here costs are shown: G1's 700 is the hotel bill plus C's refund, and G2 has no bills, so
    // its profit equals its paid 200.
    QCOMPARE(rowsOf(workspace->findChild<DataGrid *>("DataGrid3")),
             (QStringList{"G1|2100|1500|700|800", "G2|800|200|0|200", "合计|2900|1700|700|1000"}));

    clickNode(workspace, "b1");
    ui::click(workspace, "Command3");
    ReportPreview *statement = openPreview("团队结算单");
    QVERIFY(statement);
    const QString heads = "人数：2（成人 1，儿童 1）　　应收合计：2,100.00　　"
                          "实收合计：1,500.00　　未收合计：1,000.00";
    // The fourth header line gives the head count and money after C's cancellation.
    QCOMPARE(statement->document().definition().headerLines.value(3), heads);
    QStringList totals;
    // Only the total rows and the margin are kept. 收入合计 is what was paid (1500), not what was due
    // (2100).
    for (const QStringList &row : statement->pageRows()) {
        if (row.value(0).endsWith("合计") || row.value(0) == "毛利")
            totals << row.value(0) + "|" + row.value(4);
    }
    QCOMPARE(totals, (QStringList{"收入合计|1,500.00", "支出合计|700.00", "毛利|800.00"}));
    QTemporaryDir out;
    const QString sheet = out.filePath("statement.xlsx");
    // In the spreadsheet, the header line is a row whose fifth cell is empty. Amounts are plain
    // numbers with no separators or fixed decimals.
    QVERIFY(statement->exportExcel(sheet));
    QStringList cells;
    for (const QStringList &row : xlsxRows(sheet)) {
        if (row.value(0) == heads || row.value(0).endsWith("合计") || row.value(0) == "毛利")
            cells << row.value(0) + "|" + row.value(4);
    }
    QCOMPARE(cells, (QStringList{heads + "|", "收入合计|1500", "支出合计|700", "毛利|800"}));

    ui::click(workspace, "Command4");
    auto *receivables = windows::find<ReceivablesWindow>();
    QVERIFY(receivables);
    const QStringList owing = rowsOf(receivables->findChild<QTableView *>("DataGrid1"));
    QCOMPARE(owing.size(), 2);
    // G1 owes more and so comes first. Its head count is 2, since C holds no seat.
    QVERIFY2(owing.at(0).startsWith("G1|江南五日游|2026-10-01|2|2,100.00|1,500.00|1,000.00"),
             qPrintable(owing.join('\n')));
    QVERIFY2(owing.at(1).startsWith("G2|黄山游|2026-10-02|1|800.00|200.00|600.00"),
             qPrintable(owing.join('\n')));
    QCOMPARE(receivables->findChild<QLabel *>("Label3")->text(),
             "合计：2 个团队，3 人，应收 2,900.00，实收 1,700.00，未收 1,600.00");
    // Under the most owing group, its tourists with what each still owes.
    const auto *tourists =
        qobject_cast<GridColumnsModel *>(receivables->findChild<DataGrid *>("DataGrid2")->model());
    QStringList owedBy;
    for (int r = 0; r < tourists->rowCount(); ++r)
        owedBy << tourists->index(r, 0).data().toString() + "|" +
                      celldisplay::text(tourists->kind(5), tourists->index(r, 5));
    // C shows 0.00 rather than the −400 that 100 − 500 would give.
    QCOMPARE(owedBy, (QStringList{"A|0.00", "B|1,000.00", "C|0.00"}));
}

void AccountantTest::changeLogListsWhatWasChanged() {
    // This account holds caiwu, so it may take back the audit that admin made.
    m_db->query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Name, caiwu) "
                "VALUES ('kuaiji', '会计', 1)");
    addGroup(*m_db, "T1");
    addBill(*m_db, "T1", "门票");
    FinanceWorkspace *workspace = openWorkspace();
    clickNode(workspace, "b1");
    workspace->popup()->item("shenhe")->trigger();
    // The audit is made as admin and taken back as kuaiji, so the log holds rows from both
    // accounts.
    logIn("kuaiji", "会计");
    workspace->popup()->item("quxiaoshenhe")->trigger();
    // admin logs back in before Command5 is checked and clicked.
    logIn("admin", "系统管理员");

    QVERIFY(workspace->findChild<QPushButton *>("Command5")->isEnabled());
    ui::click(workspace, "Command5");
    auto *window = windows::find<ChangeLogWindow>();
    QVERIFY(window);
    auto *grid = window->findChild<DataGrid *>("DataGrid1");
    // kuaiji's take-back comes first and admin's audit last, so the log lists the newest change
    // first.
    QCOMPARE(listed(grid, 1).first(), "kuaiji");
    QCOMPARE(listed(grid, 1).last(), "admin");
    // The table column shows 单据 rather than the table's name, and column 4 holds the bill's group
    // number.
    QCOMPARE(listed(grid, 2).first(), "单据");
    QCOMPARE(listed(grid, 4).first(), "T1");

    // Changes made up to yesterday: none; up to today, the day whole: all of them.
    const int all = grid->model()->rowCount();
    QTest::mouseClick(window->findChild<QCheckBox *>("Check1"), Qt::LeftButton);
    // The window runs from two days ago through yesterday, so it holds none of today's changes.
    window->findChild<QDateEdit *>("DTPicker1")->setDate(QDate::currentDate().addDays(-2));
    window->findChild<QDateEdit *>("DTPicker2")->setDate(QDate::currentDate().addDays(-1));
    ui::click(window, "Command1");
    QCOMPARE(listed(grid), QStringList());
    // An end date of today covers the whole day, so the changes made after today's midnight are
    // all listed again.
    window->findChild<QDateEdit *>("DTPicker2")->setDate(QDate::currentDate());
    ui::click(window, "Command1");
    QCOMPARE(grid->model()->rowCount(), all);

    // Account names match as at the login: blanks and letter case aside.
    ui::type(window, "Text1", "Admin ");
    ui::click(window, "Command1");
    const QStringList accounts = listed(grid, 1);
    QCOMPARE(QSet<QString>(accounts.begin(), accounts.end()), QSet<QString>{"admin"});
    // Column 5 names changed columns as 审核人 and 审核否 rather than by their database names.
    QVERIFY(listed(grid, 5).contains("审核人"));
    QVERIFY(listed(grid, 5).contains("审核否"));
    // Filtering on group T2 together with the account finds nothing, since every change here
    // belongs to T1.
    ui::type(window, "Text2", "T2");
    ui::click(window, "Command1");
    QCOMPARE(listed(grid), QStringList());
}

// QTEST_MAIN creates a full QApplication, which the widget tests need.
QTEST_MAIN(AccountantTest)
#include "test_accountant.moc"
