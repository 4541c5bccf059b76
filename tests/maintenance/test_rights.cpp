// The rights window: an account's eight rights shown, ticked and saved; nothing written before
// an account is chosen; the last maintenance right kept; the permission-group window.
#include "bounddatasource.h"
#include "keyedtree.h"
#include "maintenancefixture.h"
#include "maintenanceworkspace.h"
#include "popupmenuhost.h"
#include "powergroupwindow.h"
#include "recordeditor.h"
#include "rights.h"
#include "rightswindow.h"
#include "staffeditor.h"
#include "staffpanel.h"
#include "windowidentity.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

// The eight boxes of one account as one text: "11111111".
const QString kAllRights = "CAST(qiantai AS TEXT) || CAST(xianlu AS TEXT) || "
                           "CAST(jitiao AS TEXT) || CAST(kehugx AS TEXT) || CAST(caiwu AS TEXT) "
                           "|| CAST(xtwh AS TEXT) || CAST(ziliao AS TEXT) || CAST(data AS TEXT)";

// Reads boxes Check1(0) to Check1(7) in order as '1' for ticked and '0' for clear, which is the
// same column order as kAllRights, so the two strings compare directly. For example, boxes 0 and 4
// ticked give "10001000".
QString ticks(QWidget *window) {
    QString t;
    for (int i = 0; i < 8; ++i)
        t += window->findChild<QCheckBox *>(QStringLiteral("Check1(%1)").arg(i))->isChecked() ? '1'
                                                                                              : '0';
    return t;
}

} // namespace

// Each slot gets its own MaintenanceFixture through init and cleanup, so accounts added and rights
// changed never leak between tests.
class RightsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheFirstAccountWithClearBoxes();
    void clickShowsTheStoredRights();
    void selectAllAndConfirmWrites();
    void confirmBeforeAnyClickWritesNothing();
    void lastMaintenanceRightIsKept();
    void permissionGroupIsAdded();
    void savesCheckWhatChangedSinceTheWindowOpened_data();
    void savesCheckWhatChangedSinceTheWindowOpened();
    void saveLandsOnTheAccountShown_data();
    void saveLandsOnTheAccountShown();

private:
    RightsWindow *open();
    void clickAccount(RightsWindow *window, int row);

    std::unique_ptr<MaintenanceFixture> m_fx;
};

void RightsTest::init() {
    m_fx = std::make_unique<MaintenanceFixture>();
}

void RightsTest::cleanup() {
    m_fx.reset();
}

// Opens the rights window straight away as a child window, without going through the workspace or
// the staff panel.
RightsWindow *RightsTest::open() {
    return windows::open<RightsWindow>(windows::Placement::Child);
}

// Moving the current row of DataGrid1 is what chooses an account and loads its stored rights into
// the boxes, as clickShowsTheStoredRights shows.
void RightsTest::clickAccount(RightsWindow *window, int row) {
    MaintenanceFixture::moveToRow(window->findChild<QAbstractItemView *>("DataGrid1"), row);
}

void RightsTest::opensOnTheFirstAccountWithClearBoxes() {
    // The fixture's admin is row 0, and addAccount puts the new account at row 1.
    m_fx->addAccount("li");
    RightsWindow *w = open();
    QCOMPARE(w->windowTitle(), "[权限组管理]");
    QCOMPARE(w->findChild<QTabWidget *>("SSTab1")->tabText(0), "操作员设置");
    QStringList captions;
    for (int i = 0; i < 8; ++i)
        captions << w->findChild<QCheckBox *>(QStringLiteral("Check1(%1)").arg(i))->text();
    QCOMPARE(captions, (QStringList{"前台处理权", "线路维护权", "团队计调权", "客户信息维护",
                                    "财务审核权", "系统维护权", "资料录入权", "数据维护权"}));
    auto *list = w->findChild<QAbstractItemView *>("DataGrid1");
    QCOMPARE(MaintenanceFixture::shown(list), (QStringList{"admin", "li"}));
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString());
    // The list stands on admin, yet the boxes stay clear even though admin holds all eight rights.
    // Opening alone does not load an account's rights; only a click does.
    QCOMPARE(w->accounts()->currentRow(), 0);
    QCOMPARE(ticks(w), "00000000");
}

void RightsTest::clickShowsTheStoredRights() {
    m_fx->addAccount("li");
    // Gives li the first and fifth rights (qiantai and caiwu). Its NULL data right must show as
    // clear, so the expected string is "10001000".
    m_fx->db().query("UPDATE T_I_User_Infor SET qiantai=1, caiwu=1, xtwh=0, data=NULL "
                     "WHERE strUser_Identity='li'");
    RightsWindow *w = open();
    clickAccount(w, 1);
    QCOMPARE(ticks(w), "10001000");
    // Going back to row 0 reloads admin's eight set rights, so the boxes follow each click rather
    // than keeping the last account's state.
    clickAccount(w, 0);
    QCOMPARE(ticks(w), "11111111");
}

void RightsTest::selectAllAndConfirmWrites() {
    m_fx->addAccount("li");
    // The spy counts announcements of a rights change; one confirmed save must give exactly one.
    QSignalSpy announced(rights::notifier(), &rights::Notifier::changed);
    RightsWindow *w = open();
    clickAccount(w, 1);
    ui::click(w, "Command3"); // 全不选 writes nothing
    QCOMPARE(ticks(w), "00000000");
    // Command2 ticks every box but writes nothing. The count query proves that only admin still
    // has caiwu set.
    ui::click(w, "Command2");
    QCOMPARE(ticks(w), "11111111");
    QCOMPARE(m_fx->db().query("SELECT count(*) FROM T_I_User_Infor WHERE caiwu=1"),
             QStringList{"1"});
    // Command4 writes the eight boxes to li and then moves the list back to row 0, as the checks
    // below show.
    ui::click(w, "Command4");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已保存！"});
    QCOMPARE(m_fx->db().query("SELECT " + kAllRights +
                              " FROM T_I_User_Infor "
                              "WHERE strUser_Identity='li'"),
             QStringList{"11111111"});
    QCOMPARE(w->accounts()->currentRow(), 0); // back on the first account
    QCOMPARE(ticks(w), "11111111");           // the boxes keep their state
    QCOMPARE(announced.count(), 1);

    // Untick one and save again on the clicked account.
    clickAccount(w, 1);
    // Check1(4) is the fifth box, caiwu, so the saved string loses its fifth digit: "11110111".
    w->findChild<QCheckBox *>("Check1(4)")->click();
    ui::click(w, "Command4");
    QCOMPARE(m_fx->db().query("SELECT " + kAllRights +
                              " FROM T_I_User_Infor "
                              "WHERE strUser_Identity='li'"),
             QStringList{"11110111"});
}

void RightsTest::confirmBeforeAnyClickWritesNothing() {
    m_fx->addAccount("li");
    RightsWindow *w = open();
    // Even though the list stands on row 0, no account has been chosen yet, so the save is refused
    // and nothing is written. li's NULL rights read back as an empty string.
    ui::click(w, "Command4");
    QCOMPARE(m_fx->messages()->texts(), QStringList{RightsWindow::kNoAccountChosen});
    QCOMPARE(m_fx->db().query("SELECT " + kAllRights + " FROM T_I_User_Infor ORDER BY lngid"),
             (QStringList{"11111111", ""}));

    // After a save the list stands on the first account again, unchosen.
    clickAccount(w, 1);
    // Select all and save writes li's rights. The save leaves the list unchosen, so the following
    // clear-all and save is refused again and li keeps "11111111".
    ui::click(w, "Command2");
    ui::click(w, "Command4");
    ui::click(w, "Command3");
    ui::click(w, "Command4");
    QCOMPARE(m_fx->messages()->texts(), (QStringList{RightsWindow::kNoAccountChosen, "信息已保存！",
                                                     RightsWindow::kNoAccountChosen}));
    QCOMPARE(m_fx->db().query("SELECT " + kAllRights + " FROM T_I_User_Infor ORDER BY lngid"),
             (QStringList{"11111111", "11111111"}));
}

void RightsTest::lastMaintenanceRightIsKept() {
    m_fx->addAccount("li");
    RightsWindow *w = open();
    // admin is the only account holding xtwh. Clearing all of its boxes is refused with
    // kLastMaintainer, and not even the other seven rights are written.
    clickAccount(w, 0);
    ui::click(w, "Command3");
    ui::click(w, "Command4");
    QCOMPARE(m_fx->messages()->texts(), QStringList{RightsWindow::kLastMaintainer});
    QCOMPARE(m_fx->db().query("SELECT " + kAllRights + " FROM T_I_User_Infor WHERE lngid=1"),
             QStringList{"11111111"});

    // Once another account holds it, admin may lose it.
    clickAccount(w, 1);
    // Check1(5) is the sixth box, xtwh, so li is saved as "00000100" and becomes a second
    // maintainer.
    w->findChild<QCheckBox *>("Check1(5)")->click();
    ui::click(w, "Command4");
    clickAccount(w, 0);
    ui::click(w, "Command3");
    ui::click(w, "Command4");
    // Because li now holds xtwh, the clear-all on admin goes through and admin is stored as all
    // zeros.
    QCOMPARE(m_fx->db().query("SELECT " + kAllRights + " FROM T_I_User_Infor ORDER BY lngid"),
             (QStringList{"00000000", "00000100"}));
}

void RightsTest::permissionGroupIsAdded() {
    RightsWindow *w = open();
    // Command1 on the rights window opens the permission-group window with an empty name box.
    ui::click(w, "Command1");
    auto *group = windows::find<PowerGroupWindow>();
    QVERIFY(group);
    QCOMPARE(group->windowTitle(), "权限组增加");
    QCOMPARE(group->findChild<QLineEdit *>("Text1")->text(), QString());
    // An empty name is refused with a message and nothing is inserted into T_I_PowerGroup.
    ui::click(group, "Command1");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"权限组名称不能为空"});
    ui::type(group, "Text1", "前台组");
    ui::click(group, "Command1");
    QCOMPARE(m_fx->messages()->texts().last(), "信息已添加！");
    QCOMPARE(m_fx->db().query("SELECT strPowerGroupName FROM T_I_PowerGroup"),
             QStringList{"前台组"});

    // The group window is opened a second time to show that Command2 cancels: the window closes
    // and the typed name is not inserted.
    ui::click(w, "Command1");
    group = windows::find<PowerGroupWindow>();
    ui::type(group, "Text1", "不要的组");
    ui::click(group, "Command2");
    QCOMPARE(windows::find<PowerGroupWindow>(), nullptr);
    QCOMPARE(m_fx->db().count("T_I_PowerGroup"), 1);
}

// What another counter did after the window opened: the right withdrawn from the logged-in
// account, or the chosen account deleted. Nothing is written, and no success is reported.
void RightsTest::savesCheckWhatChangedSinceTheWindowOpened_data() {
    QTest::addColumn<bool>("group"); // the save of "权限组增加", else of the rights window
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("message");
    const QString withdrawn = "UPDATE T_I_User_Infor SET xtwh=0 WHERE lngid=1";
    const QString noRight = "当前登录的帐号没有“系统维护权”，不能进行此操作。";
    QTest::newRow("group, right withdrawn") << true << withdrawn << noRight;
    QTest::newRow("rights, right withdrawn") << false << withdrawn << noRight;
    QTest::newRow("rights, account deleted")
        << false << "DELETE FROM T_I_User_Infor WHERE lngid=2" << RecordEditor::kRecordGone;
}

void RightsTest::savesCheckWhatChangedSinceTheWindowOpened() {
    QFETCH(bool, group);
    QFETCH(QString, meanwhile);
    QFETCH(QString, message);
    m_fx->addAccount("li");
    // Every account is given xtwh here, so in the deleted-account case the refusal must come from
    // the missing record and not from a missing right.
    m_fx->db().query("UPDATE T_I_User_Infor SET xtwh=1");
    RightsWindow *w = open();
    QWidget *saving = w;
    if (group) {
        ui::click(w, "Command1");
        saving = windows::find<PowerGroupWindow>();
        ui::type(saving, "Text1", "前台组");
    } else {
        // In the rights case li is chosen and all its boxes ticked before the change. Any write
        // would therefore show as qiantai<>0 on lngid 2, which the final query rules out.
        clickAccount(w, 1);
        ui::click(w, "Command2");
    }
    // The change runs only after the window is open and filled, in the same way another counter's
    // change would arrive.
    m_fx->db().query(meanwhile);
    ui::click(saving, group ? "Command1" : "Command4");
    QCOMPARE(m_fx->messages()->texts(), QStringList{message});
    // No group row and no rights were written. The window that saved is still found open by its
    // object name.
    QCOMPARE(m_fx->db().count("T_I_PowerGroup"), 0);
    QCOMPARE(m_fx->db().query("SELECT count(*) FROM T_I_User_Infor WHERE lngid=2 AND qiantai<>0"),
             QStringList{"0"});
    QVERIFY(windowhost::find(saving->objectName()));
}

void RightsTest::saveLandsOnTheAccountShown_data() {
    // Each case runs twice, once choosing rows with the mouse and once with the arrow keys, since
    // both must end on the same account.
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("keyboard") << true;
}

// The staff editor stays open beside the rights window and adds accounts while the boxes show
// one: every save lands on the account whose boxes were shown, and the list marks that account.
void RightsTest::saveLandsOnTheAccountShown() {
    QFETCH(bool, byKeyboard);
    MaintenanceWorkspace *workspace = m_fx->openWorkspace();
    // Entry (2, 1) of the workspace bar opens the staff panel, whose tree and menus add the
    // accounts below.
    MaintenanceFixture::clickBar(workspace, 2, 1);
    StaffPanel *panel = workspace->staff();
    MaintenanceFixture::clickNode(panel->findChild<KeyedTree *>("TreeView2"), "b1");
    panel->staffMenu()->item("addpeople")->trigger();
    auto *editor = windows::find<StaffEditor>();
    // The only department's name is typed into Combo6 for each account that addAccount creates.
    const QString department =
        m_fx->db().query("SELECT strDepartment_Name FROM T_I_Department_Infor1").value(0);
    // Command1 starts a new record in the open editor and Command2 saves it. The editor stays open
    // between calls, so each call adds one account while the rights window is showing.
    const auto addAccount = [editor, department](const QString &account, const QString &name) {
        ui::click(editor, "Command1");
        ui::type(editor, "Text1", account);
        ui::type(editor, "Text2", "pw");
        ui::type(editor, "Text3", name);
        ui::type(editor, "Combo6", department);
        ui::click(editor, "Command2");
    };
    addAccount("zhou", "周七");
    // Command3 on the staff panel opens the rights window, which then lists admin and zhou.
    ui::click(panel, "Command3");
    auto *w = windows::find<RightsWindow>();
    QVERIFY(w);
    auto *grid = w->findChild<QAbstractItemView *>("DataGrid1");
    // With the mouse the row is set directly. With keys it steps Up or Down from the current row,
    // at most five presses each way, so a grid that stops moving ends the loop instead of hanging
    // the test.
    const auto choose = [grid, byKeyboard](int row) {
        if (!byKeyboard) {
            MaintenanceFixture::moveToRow(grid, row);
            return;
        }
        grid->setFocus();
        if (grid->currentIndex().row() == row) // away and back, as keys choose the row shown
            QTest::keyClick(grid, row == 0 ? Qt::Key_Down : Qt::Key_Up);
        for (int keys = 0; keys < 5 && grid->currentIndex().row() < row; ++keys)
            QTest::keyClick(grid, Qt::Key_Down);
        for (int keys = 0; keys < 5 && grid->currentIndex().row() > row; ++keys)
            QTest::keyClick(grid, Qt::Key_Up);
    };
    // Returns one account's eight rights as a string. It is empty when the rights are NULL, or
    // when no such account exists, since value(0) of an empty list is an empty QString.
    const auto rightsOf = [this](const QString &account) {
        return m_fx->db()
            .query("SELECT " + kAllRights + " FROM T_I_User_Infor WHERE strUser_Identity=?",
                   {account})
            .value(0);
    };
    // Gives the first-column text of the single selected row, or empty when none or several rows
    // are selected, so a stray second selection fails the compare.
    const auto marked = [grid] {
        const QModelIndexList rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().data().toString() : QString();
    };

    choose(1);
    QCOMPARE(marked(), "zhou");
    // Clear all and confirm must write zeros to zhou. It is allowed because admin still holds the
    // maintenance right.
    ui::click(w, "Command3");
    ui::click(w, "Command4");
    QCOMPARE(m_fx->messages()->texts().last(), "信息已保存！");
    QCOMPARE(rightsOf("zhou"), "00000000");

    choose(0);
    QCOMPARE(ticks(w), "11111111");
    choose(1);
    QCOMPARE(ticks(w), "00000000");
    addAccount("wu", "吴八"); // added while zhou's boxes are shown
    // The new account appears at the end of the list, but both the selection and the boxes stay on
    // zhou.
    QCOMPARE(MaintenanceFixture::shown(grid), (QStringList{"admin", "zhou", "wu"}));
    QCOMPARE(marked(), "zhou");
    QCOMPARE(ticks(w), "00000000");
    // Select all, then untick the third and seventh boxes, gives "11011101". It must land on zhou,
    // with admin unchanged and wu still unset.
    ui::click(w, "Command2");
    w->findChild<QCheckBox *>("Check1(2)")->click();
    w->findChild<QCheckBox *>("Check1(6)")->click();
    ui::click(w, "Command4");
    QCOMPARE(m_fx->messages()->texts().last(), "信息已保存！");
    QCOMPARE(rightsOf("zhou"), "11011101");
    QCOMPARE(rightsOf("admin"), "11111111");
    QCOMPARE(rightsOf("wu"), "");

    // Choosing the newly added row and saving writes to wu alone; the other two accounts keep what
    // they had.
    choose(2);
    QCOMPARE(marked(), "wu");
    ui::click(w, "Command2");
    ui::click(w, "Command4");
    QCOMPARE(rightsOf("wu"), "11111111");
    QCOMPARE(rightsOf("zhou"), "11011101");
    QCOMPARE(rightsOf("admin"), "11111111");
}

QTEST_MAIN(RightsTest)
#include "test_rights.moc"
