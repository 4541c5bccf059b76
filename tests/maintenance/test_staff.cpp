// Departments and staff: the department tree lists a department's staff, the staff editor's
// checks and modes, the department window, and deletes that would lock people out.
#include "bounddatasource.h"
#include "currentuser.h"
#include "departmentwindow.h"
#include "keyedtree.h"
#include "maintenancefixture.h"
#include "maintenanceworkspace.h"
#include "mainwindowhost.h"
#include "passwords.h"
#include "popupmenuhost.h"
#include "recordlist.h"
#include "rightclick.h"
#include "rightswindow.h"
#include "staffeditor.h"
#include "staffpanel.h"
#include "windowidentity.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace {

// Returns a combo box's current text; any other control is read as a QLineEdit.
QString shownText(QWidget *window, const QString &control) {
    QWidget *w = window->findChild<QWidget *>(control);
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    return qobject_cast<QLineEdit *>(w)->text();
}

} // namespace

// Each slot gets a fresh fixture. The helpers below all use m_panel, so openStaff must run before
// any of them.
class StaffTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void treeListsEveryDepartmentAndItsStaff();
    void staffMenuBeforeAnyDepartment();
    void editorChecksInOrder_data();
    void editorChecksInOrder();
    void newStaffIsSavedAndTheEditorStaysOpen();
    void editChangesThatMemberOnly();
    void vanishedMemberIsNotReportedSaved();
    void staffGridTakesNoTyping();
    void accountOfAnotherMemberIsRefused();
    void deleteAsksAndSaysSo();
    void deleteThatWouldLockOutIsRefused_data();
    void deleteThatWouldLockOutIsRefused();
    void departmentWindowAddsADepartment();
    void departmentWindowChecksWhatItWrites_data();
    void departmentWindowChecksWhatItWrites();
    void departmentAddedWithAddIsListedAtOnce();
    void editDepartmentNeedsAClickedDepartment();
    void buttonsOpenRightsAndStaffList();
    void openRightsWindowListsStaffAddedAndDeleted();
    void editorsOpenInsideTheMainWindowAndOutliveAWorkspaceSwitch();

private:
    StaffPanel *openStaff();
    void chooseDepartment(const QString &key);
    StaffEditor *choose(const QString &item);
    // Right-clicks the node and chooses the department menu's item.
    void chooseOnNode(const QString &key, const QString &item);
    QStringList departmentNodes() const;

    std::unique_ptr<MaintenanceFixture> m_fx;
    // m_panel is null until openStaff sets it.
    StaffPanel *m_panel = nullptr;
};

void StaffTest::init() {
    m_fx = std::make_unique<MaintenanceFixture>();
}

void StaffTest::cleanup() {
    m_fx.reset();
}

// Entry (2, 1) of the workspace bar opens the staff panel.
StaffPanel *StaffTest::openStaff() {
    MaintenanceWorkspace *workspace = m_fx->openWorkspace();
    MaintenanceFixture::clickBar(workspace, 2, 1);
    m_panel = workspace->staff();
    return m_panel;
}

// Keys follow the department's lngid: "b1" is the department with lngid 1, "b12" the one with
// lngid 12, and "a" is the root.
void StaffTest::chooseDepartment(const QString &key) {
    MaintenanceFixture::clickNode(m_panel->findChild<KeyedTree *>("TreeView2"), key);
}

// Triggers the named staff-menu item without showing the menu. It returns the StaffEditor then
// open, or null if none opened.
StaffEditor *StaffTest::choose(const QString &item) {
    m_panel->staffMenu()->item(item)->trigger();
    return windows::find<StaffEditor>();
}

// Lists the names under the root in tree order, so they can be compared with the department table
// read in lngid order.
QStringList StaffTest::departmentNodes() const {
    const QTreeWidgetItem *root = m_panel->findChild<KeyedTree *>("TreeView2")->topLevelItem(0);
    QStringList names;
    for (int i = 0; i < root->childCount(); ++i)
        names << root->child(i)->text(0);
    return names;
}

// The right-click makes the node current. The popup is then hidden so it cannot block the test,
// and the item is triggered directly.
void StaffTest::chooseOnNode(const QString &key, const QString &item) {
    auto *tree = m_panel->findChild<KeyedTree *>("TreeView2");
    rightClick(tree->viewport(), tree->visualItemRect(tree->node(key)).center());
    m_panel->departmentMenu()->menu()->hide();
    m_panel->departmentMenu()->item(item)->trigger();
}

void StaffTest::treeListsEveryDepartmentAndItsStaff() {
    // Departments up to lngid 12; the tenth and later have their nodes too.
    for (int i = 2; i <= 12; ++i)
        m_fx->db().query("INSERT INTO T_I_Department_Infor1 (strDepartment_Name) VALUES (?)",
                         {QStringLiteral("部门%1").arg(i)});
    // The apostrophe in the name tests that the tree and the staff query both handle a quote in a
    // department name.
    m_fx->db().query("UPDATE T_I_Department_Infor1 SET strDepartment_Name='O''Neil部' "
                     "WHERE lngid=12");
    // addAccount takes the account, the department name and the person's name, in that order.
    m_fx->addAccount("li", "O'Neil部", "李四");
    m_fx->addAccount("wang", "部门3", "王五");
    openStaff();
    auto *tree = m_panel->findChild<KeyedTree *>("TreeView2");
    QCOMPARE(tree->topLevelItem(0)->text(0), "部门与人员管理");
    QCOMPARE(KeyedTree::keyOf(tree->topLevelItem(0)), "a");
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    // Twelve children, one for each department from lngid 1 to 12.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 12);
    QCOMPARE(tree->node("b12")->text(0), "O'Neil部");

    auto *grid = m_panel->findChild<QAbstractItemView *>("DataGrid31");
    QCOMPARE(MaintenanceFixture::shown(grid), QStringList{}); // nothing before a choice
    // Choosing a department fills Text1 with its name and lists only its own staff. Choosing the
    // root clears the list without any message.
    chooseDepartment("b12");
    QCOMPARE(m_panel->findChild<QLineEdit *>("Text1")->text(), "O'Neil部");
    QCOMPARE(MaintenanceFixture::shown(grid), QStringList{"李四"});
    chooseDepartment("b1");
    QCOMPARE(MaintenanceFixture::shown(grid), QStringList{"系统管理员"});
    chooseDepartment("a");
    QCOMPARE(MaintenanceFixture::shown(grid), QStringList{});
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

// The grid is empty before a department is chosen, so the right-click hits no row. Edit is
// disabled, and delete reports kNothingToDelete under the title "错误！" without deleting anything.
void StaffTest::staffMenuBeforeAnyDepartment() {
    openStaff();
    auto *grid = m_panel->findChild<QAbstractItemView *>("DataGrid31");
    MaintenanceFixture::rightClickRow(grid, 0);
    QVERIFY(!m_panel->staffMenu()->item("editpeople")->isEnabled());
    m_panel->staffMenu()->menu()->hide();
    m_panel->staffMenu()->item("delpeople")->trigger();
    QCOMPARE(m_fx->messages()->texts(), QStringList{StaffPanel::kNothingToDelete});
    QCOMPARE(m_fx->messages()->shown.first().title, "错误！");
    QCOMPARE(m_fx->db().count("T_I_User_Infor"), 1);
}

void StaffTest::editorChecksInOrder_data() {
    QTest::addColumn<QString>("button");    // "确定", or "添加" starting the next record
    QTest::addColumn<QStringList>("typed"); // Text1, Text2, Text3, Combo6
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    struct Case {
        const char *name;
        QStringList typed;
        QString message;
        const char *focus;
    };
    const Case cases[] = {
        {"nothing", {"", "", "", ""}, "请填写帐号！", "Text1"},
        {"only the rest", {"", "1", "赵六", "综合部"}, "请填写帐号！", "Text1"},
        {"account", {"zhao", "", "赵六", "综合部"}, "请填写密码密码！", "Text2"},
        {"no name", {"zhao", "1", "", "综合部"}, "姓名不能为空", "Text3"},
        {"no department", {"zhao", "1", "赵六", ""}, "请选择所属部门", "Combo6"},
        {"blanks for an account", {"\u3000 ", "1", "赵六", "综合部"}, "请填写帐号！", "Text1"},
        {"blanks for a password", {"zhao", "  ", "赵六", "综合部"}, "请填写密码密码！", "Text2"},
        {"the first account, other case and blanks",
         {" Admin\u3000", "1", "赵六", "综合部"},
         StaffEditor::kAccountTaken,
         "Text1"},
    };
    // Every case runs under both Command2 and Command1, so a filled form is checked the same way
    // before either button writes.
    for (const char *button : {"Command2", "Command1"}) {
        for (const Case &c : cases) {
            // An untouched form's "添加" only starts the next record.
            if (QString(button) == "Command1" && c.typed.join(QString()).isEmpty())
                continue;
            QTest::addRow("%s, %s", button, c.name) << button << c.typed << c.message << c.focus;
        }
    }
}

void StaffTest::editorChecksInOrder() {
    QFETCH(QString, button);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    openStaff();
    StaffEditor *editor = choose("addpeople");
    QVERIFY(editor);
    const char *controls[] = {"Text1", "Text2", "Text3", "Combo6"};
    for (int i = 0; i < 4; ++i)
        ui::type(editor, controls[i], typed[i]);
    ui::click(editor, button);
    QCOMPARE(m_fx->messages()->texts(), QStringList{message});
    // The failing field takes the focus, which is why each case names the control the message is
    // about.
    QCOMPARE(editor->focusWidget(), editor->findChild<QWidget *>(focus));
    // Only the fixture's admin remains after any refusal.
    QCOMPARE(m_fx->db().count("T_I_User_Infor"), 1);
}

void StaffTest::newStaffIsSavedAndTheEditorStaysOpen() {
    // A second department gives the node "b2" and a second entry in Combo6.
    m_fx->db().query("INSERT INTO T_I_Department_Infor1 (strDepartment_Name) VALUES ('计调部')");
    openStaff();
    chooseDepartment("b2");
    StaffEditor *editor = choose("addpeople");
    QCOMPARE(editor->windowTitle(), "本单位人员管理");
    // Although b2 was chosen, Combo6 opens on the first department. The department saved is the
    // one typed below.
    QCOMPARE(shownText(editor, "Combo6"), "综合部");
    auto *departments = editor->findChild<QComboBox *>("Combo6");
    QCOMPARE(departments->count(), 2);
    QCOMPARE(shownText(editor, "Combo3"), "初中及以下");
    ui::type(editor, "Text1", "zhao");
    ui::type(editor, "Text2", "secret");
    ui::type(editor, "Text3", "赵六");
    ui::type(editor, "Combo6", "计调部");
    ui::type(editor, "Combo2", "女");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已添加！"});
    QCOMPARE(m_fx->db().query("SELECT strUser_Identity || '|' || strUser_Name || '|' || "
                              "strDepartment_Name || '|' || bitUser_Sex "
                              "FROM T_I_User_Infor WHERE lngid>1"),
             QStringList{"zhao|赵六|计调部|女"});
    // Kept as a hash only, and the box does not keep it either.
    QVERIFY(passwords::verify(
        "secret",
        m_fx->db().query("SELECT strUser_Password FROM T_I_User_Infor WHERE lngid>1").value(0)));
    QCOMPARE(shownText(editor, "Text2"), QString());
    // After an add the same editor stays open for the next record, and the staff grid shows the
    // new member in the chosen department.
    QCOMPARE(windows::find<StaffEditor>(), editor);
    QCOMPARE(MaintenanceFixture::shown(m_panel->findChild<QAbstractItemView *>("DataGrid31")),
             QStringList{"赵六"});
}

void StaffTest::editChangesThatMemberOnly() {
    // The account and the name are stored with surrounding blanks, so the editor can show which
    // one it trims.
    m_fx->addAccount(" li ", "综合部", " 李四 ");
    openStaff();
    chooseDepartment("b1");
    auto *grid = m_panel->findChild<QAbstractItemView *>("DataGrid31");
    // Row 1 of the first department's grid is li. Right-clicking it is what enables the edit item.
    MaintenanceFixture::rightClickRow(grid, 1);
    QVERIFY(m_panel->staffMenu()->item("editpeople")->isEnabled());
    m_panel->staffMenu()->menu()->hide();
    StaffEditor *editor = choose("editpeople");
    QVERIFY(editor);
    QCOMPARE(editor->findChild<QPushButton *>("Command2")->text(), "修改");
    QVERIFY(!editor->findChild<QPushButton *>("Command1")->isEnabled());
    // The account as it counts, no password or hash, the name as stored.
    QCOMPARE(shownText(editor, "Text1"), "li");
    QCOMPARE(shownText(editor, "Text2"), QString());
    QCOMPARE(shownText(editor, "Text3"), " 李四 ");
    ui::type(editor, "Text3", "李四");
    // In edit mode Command2 reads "修改" and saves the chosen member, yet the message is still
    // "信息已添加！".
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已添加！"});
    QCOMPARE(m_fx->db().query("SELECT strUser_Name FROM T_I_User_Infor ORDER BY lngid"),
             (QStringList{"系统管理员", "李四"}));
    // An empty password box kept the password; the account is stored as it counts.
    QCOMPARE(m_fx->db().query("SELECT strUser_Identity FROM T_I_User_Infor WHERE lngid>1"),
             QStringList{"li"});
    // The password "1" that addAccount set still verifies after the edit.
    QVERIFY(passwords::verify(
        "1",
        m_fx->db().query("SELECT strUser_Password FROM T_I_User_Infor WHERE lngid>1").value(0)));

    // An add after the edit opens an empty editor in new mode.
    StaffEditor *fresh = choose("addpeople");
    QVERIFY(fresh->isNewMode());
    QCOMPARE(shownText(fresh, "Text1"), QString());
    QCOMPARE(fresh->findChild<QPushButton *>("Command2")->text(), "确定");
    QVERIFY(fresh->findChild<QPushButton *>("Command1")->isEnabled());
}

// Deleted at another counter while it was being edited: nothing is written, nor said to be.
void StaffTest::vanishedMemberIsNotReportedSaved() {
    // addAccount returns the new row's lngid, which is used to delete that exact row behind the
    // editor's back.
    const QString id = m_fx->addAccount("li", "综合部", "李四");
    openStaff();
    chooseDepartment("b1");
    MaintenanceFixture::rightClickRow(m_panel->findChild<QAbstractItemView *>("DataGrid31"), 1);
    m_panel->staffMenu()->menu()->hide();
    StaffEditor *editor = choose("editpeople");
    QVERIFY(editor);
    m_fx->db().query("DELETE FROM T_I_User_Infor WHERE lngid=?", {id});
    ui::type(editor, "Text3", "李思");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{RecordEditor::kRecordGone});
    QCOMPARE(m_fx->db().query("SELECT strUser_Name FROM T_I_User_Infor"),
             QStringList{"系统管理员"});
}

// Staff are changed in the editor only: keys on the grid never blank a name in place.
void StaffTest::staffGridTakesNoTyping() {
    openStaff();
    chooseDepartment("b1");
    auto *grid = m_panel->findChild<QAbstractItemView *>("DataGrid31");
    const QModelIndex name = grid->model()->index(0, 0);
    // A double-click, F2, Delete, a space and Return try every usual way into a cell editor.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(name).center());
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClicks(grid, " ");
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->viewport()->findChild<QLineEdit *>(), nullptr); // no cell editor opened
    // Moving the row would commit any pending cell edit before the database is read.
    MaintenanceFixture::moveToRow(grid, 0);
    QCOMPARE(m_fx->db().query("SELECT strUser_Name FROM T_I_User_Infor"),
             QStringList{"系统管理员"});
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void StaffTest::accountOfAnotherMemberIsRefused() {
    openStaff();
    StaffEditor *editor = choose("addpeople");
    // " ADMIN " collides with admin once case and blanks are ignored.
    ui::type(editor, "Text1", " ADMIN ");
    ui::type(editor, "Text2", "1");
    ui::type(editor, "Text3", "冒名者");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{StaffEditor::kAccountTaken});
    QCOMPARE(editor->focusWidget(), editor->findChild<QWidget *>("Text1"));
    QCOMPARE(m_fx->db().count("T_I_User_Infor"), 1);

    // The account of the member being edited is their own.
    ui::type(editor, "Text1", "zhou");
    ui::click(editor, "Command2");
    ui::type(editor, "Text3", "周七");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(),
             (QStringList{StaffEditor::kAccountTaken, "信息已添加！", "信息已添加！"}));
    QCOMPARE(m_fx->db().query("SELECT strUser_Name FROM T_I_User_Infor WHERE lngid>1"),
             QStringList{"周七"});
}

void StaffTest::deleteAsksAndSaysSo() {
    m_fx->addAccount("li", "综合部", "李四");
    openStaff();
    chooseDepartment("b1");
    auto *grid = m_panel->findChild<QAbstractItemView *>("DataGrid31");
    MaintenanceFixture::rightClickRow(grid, 1);
    m_panel->staffMenu()->menu()->hide();
    // The first delete question is answered no, so nothing is deleted. The second delete asks
    // again and goes through, and the grid drops the row.
    m_fx->messages()->answers = {false};
    choose("delpeople");
    QCOMPARE(m_fx->db().count("T_I_User_Infor"), 2);
    choose("delpeople");
    QCOMPARE(m_fx->messages()->texts(),
             (QStringList{"确定删除记录吗?", "确定删除记录吗?", "删除成功！"}));
    QCOMPARE(m_fx->db().query("SELECT strUser_Identity FROM T_I_User_Infor"), QStringList{"admin"});
    QCOMPARE(MaintenanceFixture::shown(grid), QStringList{"系统管理员"});
}

void StaffTest::deleteThatWouldLockOutIsRefused_data() {
    QTest::addColumn<QString>("loggedIn");
    QTest::addColumn<bool>("secondAccount");
    QTest::addColumn<QString>("message");
    // "Admin" differs from admin only in case but still counts as the logged-in account. li sits
    // in a different department, so the first department lists only admin, and admin is what
    // delete targets.
    QTest::newRow("the logged-in account") << "Admin" << true << StaffPanel::kLoggedInAccount;
    QTest::newRow("the last account") << "" << false << StaffPanel::kLastAccount;
    QTest::newRow("the last maintainer") << "" << true << StaffPanel::kLastMaintainer;
}

void StaffTest::deleteThatWouldLockOutIsRefused() {
    QFETCH(QString, loggedIn);
    QFETCH(bool, secondAccount);
    QFETCH(QString, message);
    if (secondAccount)
        m_fx->addAccount("li", "财务部", "李四");
    // An empty account means no logged-in match. The other two cases are therefore refused only
    // because admin is the last account, or the last holder of xtwh (li is added without it).
    CurrentUser::set({loggedIn, QString()});
    openStaff();
    chooseDepartment("b1");
    choose("delpeople");
    QCOMPARE(m_fx->messages()->texts(), QStringList{message});
    QCOMPARE(m_fx->db().count("T_I_User_Infor"), secondAccount ? 2 : 1);
}

void StaffTest::departmentWindowAddsADepartment() {
    openStaff();
    m_panel->departmentMenu()->item("addmen")->trigger();
    auto *window = windows::find<DepartmentWindow>();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), "添加部门");
    // An empty name is refused, and the focus goes to Text1.
    ui::click(window, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"部门名称不能为空"});
    QCOMPARE(window->focusWidget(), window->findChild<QWidget *>("Text1"));
    ui::type(window, "Text1", "外联部");
    ui::type(window, "Text2", "负责同业");
    ui::click(window, "Command2");
    QCOMPARE(m_fx->messages()->texts().last(), "部门添加成功！");
    QCOMPARE(m_fx->db().query("SELECT strDepartment_Name || '|' || strDepartment_Memo FROM "
                              "T_I_Department_Infor1 ORDER BY lngid DESC LIMIT 1"),
             QStringList{"外联部|负责同业"});
    // A successful Command2 closes the window.
    QCOMPARE(windows::find<DepartmentWindow>(), nullptr);

    // The staff editor offers it at once.
    StaffEditor *editor = choose("addpeople");
    QVERIFY(editor->findChild<QComboBox *>("Combo6")->findText("外联部") >= 0);
}

void StaffTest::departmentWindowChecksWhatItWrites_data() {
    QTest::addColumn<QString>("node"); // empty: "添加部门"; else "修改部门" on that node
    QTest::addColumn<QString>("meanwhile"); // done at another counter once the window is open
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");
    const QString other = "INSERT INTO T_I_Department_Infor1 (strDepartment_Name) VALUES ('IT部')";
    const QString withdrawn = "UPDATE T_I_User_Infor SET xtwh=0";
    const QString noRight = "当前登录的帐号没有“系统维护权”，不能进行此操作。";
    const auto row = [](const char *name, const QString &node, const QString &meanwhile,
                        const QString &typed, const QString &message, const QStringList &stored) {
        QTest::newRow(name) << node << meanwhile << typed << message << stored;
    };
    // An empty node means the add window; "b1" opens the edit window on the first department.
    const QString add;
    const QString first = "b1";
    const QString nothing;
    row("blank", add, nothing, "", "部门名称不能为空", {"综合部"});
    row("blanks only", add, nothing, "\u3000 ", "部门名称不能为空", {"综合部"});
    row("taken", add, nothing, "综合部", DepartmentWindow::kNameTaken.arg("综合部"), {"综合部"});
    row("taken, other case and blanks", add, other, " it部\u3000",
        DepartmentWindow::kNameTaken.arg("it部"), {"综合部", "IT部"});
    row("right withdrawn", add, withdrawn, "外联部", noRight, {"综合部"});
    row("added", add, nothing, " 外联部 ", "部门添加成功！", {"综合部", "外联部"});
    // Moving every account out of the department first lets the rename go through. The next row,
    // with admin still in it, is refused with kHasStaff.
    row("renamed", first, "UPDATE T_I_User_Infor SET strDepartment_Name='计调部'", "综合办公室",
        "部门修改成功！", {"综合办公室"});
    row("renamed away from its staff", first, nothing, "综合办公室",
        DepartmentWindow::kHasStaff.arg("综合部"), {"综合部"});
    // Its own name with a leading blank is not counted as taken, and it is stored trimmed.
    row("its own name", first, nothing, " 综合部", "部门修改成功！", {"综合部"});
    row("another's name", first, other, "it部", DepartmentWindow::kNameTaken.arg("it部"),
        {"综合部", "IT部"});
    row("right withdrawn, editing", first, withdrawn, "综合办公室", noRight, {"综合部"});
    // The department is deleted after the window opened. The message is shown and the table stays
    // empty.
    row("deleted meanwhile", first, "DELETE FROM T_I_Department_Infor1", "综合办公室",
        "这条记录已被删除，修改没有保存。", {});
}

void StaffTest::departmentWindowChecksWhatItWrites() {
    QFETCH(QString, node);
    QFETCH(QString, meanwhile);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    openStaff();
    if (node.isEmpty())
        m_panel->departmentMenu()->item("addmen")->trigger();
    else
        chooseOnNode(node, "editbumne");
    auto *window = windows::find<DepartmentWindow>();
    QVERIFY(window);
    // The edit window opens on the node's current name, and the add window opens empty.
    QCOMPARE(shownText(window, "Text1"), node.isEmpty() ? QString() : QString("综合部"));
    if (!meanwhile.isEmpty())
        m_fx->db().query(meanwhile);
    ui::type(window, "Text1", typed);
    ui::click(window, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{message});
    QCOMPARE(
        m_fx->db().query("SELECT strDepartment_Name FROM T_I_Department_Infor1 ORDER BY lngid"),
        stored);
    // Only a save that wrote closes the window; a refused one keeps the typing.
    const bool written = message.endsWith("成功！");
    QCOMPARE(windows::find<DepartmentWindow>() == nullptr, written);
    // A refused save keeps the typed text in the box, while a written one must leave the tree
    // matching the table.
    if (!written)
        QCOMPARE(shownText(window, "Text1"), typed);
    else
        QCOMPARE(departmentNodes(), stored);
}

// "添加" writes and keeps the window open for the next department; the tree lists it already.
void StaffTest::departmentAddedWithAddIsListedAtOnce() {
    openStaff();
    m_panel->departmentMenu()->item("addmen")->trigger();
    auto *window = windows::find<DepartmentWindow>();
    ui::type(window, "Text1", "外联部");
    // Command1 writes the department but leaves the window open.
    ui::click(window, "Command1");
    QCOMPARE(departmentNodes(), (QStringList{"综合部", "外联部"}));
    QCOMPARE(windows::find<DepartmentWindow>(), window);
}

void StaffTest::editDepartmentNeedsAClickedDepartment() {
    openStaff();
    // The root is not a department, so the edit item opens nothing and shows no message.
    chooseOnNode("a", "editbumne");
    QCOMPARE(windows::find<DepartmentWindow>(), nullptr);
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void StaffTest::buttonsOpenRightsAndStaffList() {
    openStaff();
    // Command3 opens the rights window, and Command4 shows the report window found by the name
    // "DataReport1".
    ui::click(m_panel, "Command3");
    QVERIFY(windows::find<RightsWindow>());
    ui::click(m_panel, "Command4");
    QWidget *report = windowhost::find("DataReport1");
    QVERIFY(report);
    QVERIFY(report->isVisible());
}

void StaffTest::openRightsWindowListsStaffAddedAndDeleted() {
    openStaff();
    ui::click(m_panel, "Command3");
    // The rights list is opened before the add, so it must pick up both the new account and the
    // later delete without being reopened.
    auto *accounts = windows::find<RightsWindow>()->findChild<QAbstractItemView *>("DataGrid1");
    chooseDepartment("b1");
    StaffEditor *editor = choose("addpeople");
    ui::type(editor, "Text1", "zhou");
    ui::type(editor, "Text2", "pw");
    ui::type(editor, "Text3", "周七");
    ui::click(editor, "Command2");
    QCOMPARE(MaintenanceFixture::shown(accounts), (QStringList{"admin", "zhou"}));

    auto *grid = m_panel->findChild<QAbstractItemView *>("DataGrid31");
    // Row 1 is the account just added, which is the one deleted below.
    MaintenanceFixture::rightClickRow(grid, 1);
    m_panel->staffMenu()->menu()->hide();
    choose("delpeople");
    QCOMPARE(MaintenanceFixture::shown(accounts), QStringList{"admin"});
    QCOMPARE(m_fx->messages()->texts(),
             (QStringList{"信息已添加！", "确定删除记录吗?", "删除成功！"}));
}

void StaffTest::editorsOpenInsideTheMainWindowAndOutliveAWorkspaceSwitch() {
    openStaff();
    // Both windows must sit in sub-windows of the main window's MDI area.
    const QMdiArea &area = *showMainWindow()->findChild<QMdiArea *>();
    chooseDepartment("b1");
    StaffEditor *editor = choose("addpeople");
    m_panel->departmentMenu()->item("addmen")->trigger();
    auto *department = windows::find<DepartmentWindow>();
    QVERIFY(editor && department);
    for (QWidget *window : {static_cast<QWidget *>(editor), static_cast<QWidget *>(department)}) {
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY2(frame && area.subWindowList().contains(frame), qPrintable(window->objectName()));
    }

    // After closeExclusive both windows are still found open.
    windowhost::closeExclusive();
    QVERIFY(windows::find<StaffEditor>());
    QVERIFY(windows::find<DepartmentWindow>());
}

QTEST_MAIN(StaffTest)
#include "test_staff.moc"
