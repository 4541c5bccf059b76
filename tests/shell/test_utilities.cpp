// Database maintenance windows and the small utilities, driven from the main window.
#include "backup.h"
#include "calculator.h"
#include "connectionpool.h"
#include "currentuser.h"
#include "database.h"
#include "databasefile.h"
#include "desktopservices.h"
#include "leftoverwindows.h"
#include "mainwindow.h"
#include "messagerecorder.h"
#include "passwords.h"
#include "recordeditor.h"
#include "staffeditor.h"
#include "tempdatabase.h"
#include "urlcatcher.h"
#include "userinput.h"
#include "utilities.h"
#include "windowhost.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QToolBar>
#include <QTreeView>
#include <QUrlQuery>
#include <QtTest>

// Each slot gets a fresh temporary database, a message recorder, admin as the logged-in user and
// the main window shown; cleanup deletes top-level windows, removes the recorder and then drops
// the database.
class UtilitiesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menusOpenTheirWindows_data();
    void menusOpenTheirWindows();
    void initialiseEmptiesTickedTablesOnly_data();
    void initialiseEmptiesTickedTablesOnly();
    void initialiseIsAllOrNothing();
    void initialiseStaffLeavesAnAccountToLogInWith_data();
    void initialiseStaffLeavesAnAccountToLogInWith();
    void backupKeepsSameDayCopyWhileAnotherConnectionWrites();
    void backupGoesToTheChosenFolder();
    void backupFailureKeepsOldCopy();
    void restoreChecksChoiceThenReplaces();
    void restoreTakesATypedPath();
    void restoreKeepsAccountsUnlessByAMaintainer_data();
    void restoreKeepsAccountsUnlessByAMaintainer();
    void changePassword_data();
    void changePassword();
    void secondChangeNeedsTheChangedPassword();
    void passwordsAreMaskedToEyesAndAssistiveTools_data();
    void passwordsAreMaskedToEyesAndAssistiveTools();
    void calculatorKeySequences_data();
    void calculatorKeySequences();
    void calculatorWindowShowsMessageAndResult();
    void aboutBoxTellsTheSystemAndClosesWithEscape();
    void mailAndWebGoToTheDesktop();

private:
    // Finds a child of any type by object name; a missing control stops the whole run with qFatal
    // instead of leading to a null dereference later.
    template <class W> W *child(QWidget *window, const QString &name) {
        W *w = window->findChild<W *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Inserts one row of default values into each named table, so that an emptied table shows as 0
    // against a count of at least 1.
    void addRows(const QStringList &tables);
    void chooseFile(QWidget *restoreWindow, const QString &path);

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages = nullptr;
    MainWindow *m_main = nullptr;
};

void UtilitiesTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    // Set before the main window is fetched; tests that need another user set it again later.
    CurrentUser::set({"admin", "系统管理员"});
    m_main = MainWindow::instance();
    m_main->show();
}

void UtilitiesTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    m_db.reset();
}

void UtilitiesTest::addRows(const QStringList &tables) {
    for (const QString &t : tables)
        m_db->query("INSERT INTO " + t + " DEFAULT VALUES");
}

// The separate column is true only for backup and restore, the two windows that are top-level
// windows of their own; the others are hosted inside the main window.
void UtilitiesTest::menusOpenTheirWindows_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("separate");
    QTest::newRow("xgmm") << "xgmm"
                          << "Form10"
                          << "修改密码" << false;
    QTest::newRow("jsq") << "jsq"
                         << "Form27"
                         << "计算器" << false;
    QTest::newRow("about") << "about"
                           << "Form56"
                           << "关于本系统......" << false;
    QTest::newRow("databegin") << "databegin"
                               << "Form69"
                               << "初始化数据" << false;
    QTest::newRow("databeifen") << "databeifen"
                                << "Form67"
                                << "数据备份" << true;
    QTest::newRow("datahuifu") << "datahuifu"
                               << "Form68"
                               << "数据恢复" << true;
}

void UtilitiesTest::menusOpenTheirWindows() {
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(bool, separate);
    m_main->findChild<QAction *>(action)->trigger();
    QWidget *w = windowhost::find(window);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->isWindow(), separate);
    // Triggering the action again must bring back the window already open, not a second one.
    m_main->findChild<QAction *>(action)->trigger(); // a second time: the same window
    QCOMPARE(windowhost::find(window), w);
    QVERIFY(m_messages->texts().isEmpty());
}

void UtilitiesTest::initialiseEmptiesTickedTablesOnly_data() {
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("emptied");
    // "报名人员信息" empties T_tourist_data2; registrations live in T_tourist_data.
    QTest::newRow("registrations") << QStringList{"Check2"} << QStringList{"T_tourist_data2"};
    // Check1, Check3, Check6 and Check8 empty the four tables in that order, so Check6 is the box
    // that empties T_tourist_data.
    QTest::newRow("several") << QStringList{"Check1", "Check3", "Check6", "Check8"}
                             << QStringList{"T_Group_BaseInfor", "T_I_Company_Infor",
                                            "T_tourist_data", "T_I_Travel_Infor"};
}

void UtilitiesTest::initialiseEmptiesTickedTablesOnly() {
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, emptied);
    // Besides the tables the boxes empty, the list holds tables that no box empties, such as
    // staff, departments and line types; these must keep their rows in every row of data.
    const QStringList tables = {"T_Group_BaseInfor", "T_tourist_data2",  "T_I_Company_Infor",
                                "T_Line_BaseInfor",  "T_I_User_Infor",   "T_tourist_data",
                                "T_company_data",    "T_I_Travel_Infor", "T_I_Department_Infor1",
                                "T_B_Line_Type",     "T_B_Team_Grade"};
    addRows(tables);
    QMap<QString, int> before;
    for (const QString &t : tables)
        before[t] = m_db->count(t);

    QWidget *w = utilities::openInitialise();
    auto *frame = child<QGroupBox>(w, "Frame1");
    // The frame starts disabled, so the boxes cannot be ticked before Command1 is pressed.
    QVERIFY(!frame->isEnabled());
    const QStringList captions = {"团队信息",     "报名人员信息", "本单位信息", "线路信息",
                                  "部门人员信息", "个人客户",     "单位客户",   "同行旅行社"};
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(child<QCheckBox>(frame, QStringLiteral("Check%1").arg(i + 1))->text(),
                 captions.at(i));

    // Locked until "开始": a click ticks nothing and "初始化" empties nothing.
    auto *first = child<QCheckBox>(frame, ticked.first());
    QTest::mouseClick(first, Qt::LeftButton);
    QVERIFY(!first->isChecked());
    ui::click(w, "Comstart");
    for (const QString &t : tables)
        QCOMPARE(m_db->count(t), before[t]);

    // Command1 enables the frame; only after this does a click tick a box.
    ui::click(w, "Command1");
    QVERIFY(frame->isEnabled());
    QStringList named;
    for (const QString &name : ticked) {
        QTest::mouseClick(child<QCheckBox>(frame, name), Qt::LeftButton);
        named << child<QCheckBox>(frame, name)->text();
    }
    // Asked first, naming what goes; 取消 empties nothing.
    m_messages->answers = {false};
    ui::click(w, "Comstart");
    QCOMPARE(m_messages->texts().size(), 1);
    QCOMPARE(m_messages->shown.first().buttons, MessageRequest::Buttons::OkCancel);
    // The question joins the captions of the ticked boxes with 、 in the order they were ticked.
    QVERIFY2(m_messages->texts().first().contains(named.join("、")),
             qPrintable(m_messages->texts().first()));
    for (const QString &t : tables)
        QCOMPARE(m_db->count(t), before[t]);

    m_messages->clear();
    // This second press is confirmed, and the tables are emptied.
    ui::click(w, "Comstart");
    for (const QString &t : tables)
        QCOMPARE(m_db->count(t), emptied.contains(t) ? 0 : before[t]);
    // Exactly one safety copy is made before emptying, and the last message names its full native
    // path.
    const QStringList copies = QDir(m_db->dir()).entryList({"TravelDB初始化前备份*.mdb"});
    QCOMPARE(copies.size(), 1);
    QCOMPARE(m_messages->texts().size(), 2);
    QVERIFY2(m_messages->texts().last().contains(
                 QDir::toNativeSeparators(QDir(m_db->dir()).filePath(copies.first()))),
             qPrintable(m_messages->texts().last()));
    // The change log gains one row for the whole operation, not one row per table.
    QCOMPARE(m_db->query("SELECT strTableName FROM T_Change_Log"), QStringList{"初始化"});
    QVERIFY(w->isVisible());
}

// Dropping T_tourist_data2 makes the table behind Check2 missing, so emptying fails partway; the
// tables of Check1 and Check6 keep their row, no safety copy is left and no log row is written.
void UtilitiesTest::initialiseIsAllOrNothing() {
    addRows({"T_Group_BaseInfor", "T_tourist_data"});
    m_db->query("DROP TABLE T_tourist_data2");
    QWidget *w = utilities::openInitialise();
    ui::click(w, "Command1");
    // The boxes are ticked directly, without clicks, once Command1 has enabled the frame.
    for (const char *name : {"Check1", "Check2", "Check6"})
        child<QCheckBox>(w, name)->setChecked(true);
    ui::click(w, "Comstart");
    // Two messages: the question, then an error that names the missing table.
    QCOMPARE(m_messages->texts().size(), 2);
    QVERIFY(m_messages->texts().last().contains("T_tourist_data2"));
    QVERIFY(QDir(m_db->dir()).entryList({"TravelDB初始化前备份*"}).isEmpty());
    QCOMPARE(m_db->count("T_Change_Log"), 0);
    QCOMPARE(m_db->count("T_Group_BaseInfor"), 1);
    QCOMPARE(m_db->count("T_tourist_data"), 1);
    QVERIFY(w->isVisible());
}

void UtilitiesTest::initialiseStaffLeavesAnAccountToLogInWith_data() {
    QTest::addColumn<QString>("loggedIn");
    QTest::addColumn<QStringList>("accountsLeft");
    QTest::addColumn<QString>("confirmation");
    // Each entry is the trimmed identity and the sum of its right flags: admin holds all eight,
    // the two maintainers hold xtwh and data, and 赵敏 holds data alone.
    const QStringList unchanged = {"admin|8", "李明|2", "Li明|2", "赵敏|1"};
    QTest::newRow("the logged-in maintainer stays, its rights as they were")
        << "李明" << QStringList{"李明|2"} << "只保留了当前登录的账号“李明”";
    QTest::newRow("logged in, letter case aside")
        << "LI明" << QStringList{"Li明|2"} << "只保留了当前登录的账号“LI明”";
    QTest::newRow("the database right alone empties no account")
        << "赵敏" << unchanged << "需要“系统维护权”";
    // A right is checked when the command runs: an account deleted since holds none.
    QTest::newRow("logged in as an account since deleted")
        << "王芳" << unchanged << "没有“数据维护权”";
}

void UtilitiesTest::initialiseStaffLeavesAnAccountToLogInWith() {
    QFETCH(QString, loggedIn);
    QFETCH(QStringList, accountsLeft);
    QFETCH(QString, confirmation);
    // Emptying the staff table hands no right out: whoever empties it keeps what it held.
    for (const char *account : {"李明 ", "Li明"})
        m_db->query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, "
                    "strDepartment_Name, xtwh, data) VALUES (?, ?, '综合部', 1, 1)",
                    {account, passwords::hash("8888")});
    m_db->query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, "
                "strDepartment_Name, data) VALUES ('赵敏', ?, '综合部', 1)",
                {passwords::hash("8888")});
    // The same string is given for both fields of the user.
    CurrentUser::set({loggedIn, loggedIn});
    const int departments = m_db->count("T_I_Department_Infor1");

    QWidget *w = utilities::openInitialise();
    ui::click(w, "Command1");
    // Check5 is the staff box; no other box is ticked.
    QTest::mouseClick(child<QCheckBox>(w, "Check5"), Qt::LeftButton);
    ui::click(w, "Comstart");
    // Identities are trimmed and null flags count as 0; rows come back in lngid order, which is
    // the order they were inserted.
    QCOMPARE(m_db->query("SELECT trim(strUser_Identity) || '|' || (coalesce(qiantai, 0) + "
                         "coalesce(xianlu, 0) + coalesce(jitiao, 0) + coalesce(kehugx, 0) + "
                         "coalesce(caiwu, 0) + coalesce(xtwh, 0) + coalesce(ziliao, 0) + data) "
                         "FROM T_I_User_Infor ORDER BY lngid"),
             accountsLeft);
    // Emptying the staff leaves the department table as it was.
    QCOMPARE(m_db->count("T_I_Department_Infor1"), departments);
    QVERIFY2(m_messages->texts().last().contains(confirmation),
             qPrintable(m_messages->texts().last()));
}

// Two backups on one day: the second gets a -2 suffix, and it is taken while another connection
// holds an uncommitted insert.
void UtilitiesTest::backupKeepsSameDayCopyWhileAnotherConnectionWrites() {
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    const QString first = m_db->dir() + "/Travel" + day + ".mdb";
    const QString second = m_db->dir() + "/Travel" + day + "-2.mdb";
    QWidget *w = utilities::openBackup();
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts(),
             QStringList{"数据已备份完毕。\n备份文件：" + QDir::toNativeSeparators(first)});
    QVERIFY(QFile::exists(first));

    m_db->query("INSERT INTO T_B_Team_Grade(strName) VALUES ('第二次')");
    // A second connection from the pool opens a transaction that stays open across the backup; the
    // rollback comes only after the backup has finished.
    database::Connection writerLease;
    QSqlDatabase &writer = writerLease.db();
    QVERIFY(writer.transaction());
    QVERIFY(QSqlQuery(writer).exec("INSERT INTO T_B_Team_Grade(strName) VALUES ('未提交')"));
    m_messages->clear();
    ui::click(w, "Command1");
    writer.rollback();
    QCOMPARE(m_messages->texts(),
             QStringList{"数据已备份完毕。\n备份文件：" + QDir::toNativeSeparators(second)});
    QVERIFY(w->isVisible());

    const QString secondHas = "SELECT group_concat(strName) FROM T_B_Team_Grade "
                              "WHERE strName IN ('第二次','未提交')";
    // The second copy has the committed row but not the uncommitted one.
    QCOMPARE(databasefile::column(second, secondHas), QStringList{"第二次"});
    // The first copy has neither row: group_concat over no rows gives NULL, which reads back as an
    // empty string.
    QCOMPARE(databasefile::column(first, secondHas), QStringList{""});
    // Sorted by name, the -2 copy comes first because '-' sorts before '.'.
    QCOMPARE(QDir(m_db->dir()).entryList({"Travel2*"}),
             (QStringList{QFileInfo(second).fileName(), QFileInfo(first).fileName()}));
}

// The folder typed is where backups go from then on, kept in the settings.
void UtilitiesTest::backupGoesToTheChosenFolder() {
    // The folder name holds a blank and Chinese characters.
    const QString folder = m_db->dir() + "/备份 文件夹";
    QVERIFY(QDir().mkdir(folder));
    QWidget *w = utilities::openBackup();
    // The field starts on the database folder, shown with native separators.
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QDir::toNativeSeparators(m_db->dir()));
    // A path that does not exist is refused with a message, and nothing is written.
    ui::type(w, "Text1", m_db->dir() + "/nowhere");
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY(m_messages->texts().first().contains("不是一个文件夹"));

    m_messages->clear();
    ui::type(w, "Text1", folder);
    ui::click(w, "Command1");
    const QString target =
        folder + "/Travel" + QDate::currentDate().toString("yyyy-MM-dd") + ".mdb";
    QCOMPARE(m_messages->texts(),
             QStringList{"数据已备份完毕。\n备份文件：" + QDir::toNativeSeparators(target)});
    QVERIFY(database::isSqliteFile(target));
    // The chosen folder is kept: the window opened after closing shows it, and so does the restore
    // window.
    QCOMPARE(database::backupDirectory(), folder);
    ui::click(w, "Command2");
    // QTRY, because the window may be deleted only after the event loop runs.
    QTRY_VERIFY(!windowhost::find("Form67"));
    QCOMPARE(child<QLineEdit>(utilities::openBackup(), "Text1")->text(),
             QDir::toNativeSeparators(folder));
    // The restore window opens there.
    QWidget *restoreWindow = utilities::openRestore();
    auto *dir1 = child<QTreeView>(restoreWindow, "Dir1");
    QCOMPARE(qobject_cast<QFileSystemModel *>(dir1->model())->filePath(dir1->currentIndex()),
             folder);
}

void UtilitiesTest::backupFailureKeepsOldCopy() {
    // A directory where the copy is first written makes the copy fail.
    const QString target = backup::datedName(m_db->dir(), "Travel");
    // The path comes from the same naming the backup uses, so the blocking directory sits where
    // the backup first writes.
    QVERIFY(QDir().mkdir(target + ".part"));
    QWidget *w = utilities::openBackup();
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY(m_messages->texts().first().contains("没有完成"));
    QVERIFY(!QFile::exists(target));
    // The live database still holds its one account.
    QCOMPARE(m_db->count("T_I_User_Infor"), 1);
    // No override cursor is left set once the backup has failed.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// QFileSystemModel fills in the background, so the click waits until the file is indexed and laid
// out in the view, then lands on the centre of its row as a user's click would.
void UtilitiesTest::chooseFile(QWidget *restoreWindow, const QString &path) {
    auto *file1 = child<QListView>(restoreWindow, "File1");
    auto *files = qobject_cast<QFileSystemModel *>(file1->model());
    QTRY_VERIFY(files->index(path).isValid() && file1->visualRect(files->index(path)).isValid());
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {},
                      file1->visualRect(files->index(path)).center());
}

// A real backup in a subfolder, a file that only has the .mdb extension, and a row added after the
// backup that tells whether a restore took place.
void UtilitiesTest::restoreChecksChoiceThenReplaces() {
    QString error;
    QVERIFY(QDir(m_db->dir()).mkdir("older"));
    const QString good = m_db->dir() + "/older/Travel2026-01-01.mdb";
    QVERIFY(backup::snapshot(m_db->path(), good, &error));
    const QString foreign = m_db->dir() + "/notes.mdb";
    QFile notes(foreign);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a database");
    notes.close();
    m_db->query("INSERT INTO T_B_Team_Grade(strName) VALUES ('备份之后')");

    // The lists open where the database is.
    QWidget *w = utilities::openRestore();
    auto *drive1 = child<QComboBox>(w, "Drive1");
    // The drive list shows the root of the volume that holds the database.
    QCOMPARE(drive1->currentText(), QStorageInfo(m_db->dir()).rootPath());
    auto *dir1 = child<QTreeView>(w, "Dir1");
    auto *directories = qobject_cast<QFileSystemModel *>(dir1->model());
    QCOMPARE(directories->filePath(dir1->currentIndex()), m_db->dir());
    auto *text1 = child<QLineEdit>(w, "Text1");
    ui::click(w, "Command1");
    // Restoring with nothing chosen only shows a message.
    QCOMPARE(m_messages->texts(), QStringList{"请选择要恢复的数据！"});

    m_messages->clear();
    chooseFile(w, foreign);
    QCOMPARE(text1->text(), QDir::toNativeSeparators(foreign));
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY(m_messages->texts().first().contains("不是本系统的数据库"));
    // The foreign file changes nothing: the account and the row added after the backup are still
    // there.
    QCOMPARE(m_db->count("T_I_User_Infor"), 1);
    QCOMPARE(m_db->query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份之后'"),
             QStringList{"1"});
    QVERIFY(w->isVisible());

    m_messages->clear();
    // Listing, choosing and restoring a backup only read it: its bytes stay as they were.
    const QByteArray backupBytes = databasefile::content(good);
    // Moving the folder tree to older makes the file list show that folder's files.
    dir1->setCurrentIndex(directories->index(m_db->dir() + "/older"));
    chooseFile(w, good);
    QCOMPARE(text1->text(), QDir::toNativeSeparators(good));
    // Choosing the file leaves its bytes unchanged.
    QCOMPARE(databasefile::content(good), backupBytes);
    ui::click(w, "Command1");
    // Two messages: an OK/Cancel question that names the backup, then a confirmation that names
    // the safety copy of the data as it was.
    QCOMPARE(m_messages->texts().size(), 2);
    QCOMPARE(m_messages->shown.first().buttons, MessageRequest::Buttons::OkCancel);
    QVERIFY(m_messages->texts().first().contains(QDir::toNativeSeparators(good)));
    const QStringList copies = QDir(m_db->dir()).entryList({"TravelDB恢复前备份*.mdb"});
    QCOMPARE(copies.size(), 1);
    QCOMPARE(m_messages->texts().last(),
             "数据已恢复完毕！\n原有数据的安全副本：" +
                 QDir::toNativeSeparators(QDir(m_db->dir()).filePath(copies.first())));
    // The row added after the backup is gone, so the backup's data came back.
    QCOMPARE(m_db->query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份之后'"),
             QStringList{"0"});
    QCOMPARE(m_db->query("SELECT strTableName FROM T_Change_Log"), QStringList{"数据恢复"});
    QVERIFY(w->isVisible());
    QCOMPARE(databasefile::content(good), backupBytes);
    // The backup's folder still holds only the backup; no other file was written beside it.
    QCOMPARE(QDir(m_db->dir() + "/older").entryList(QDir::Files),
             QStringList{"Travel2026-01-01.mdb"});
}

// A path typed whole restores, a hidden folder's too; the list shows backups only, never the
// live database's log files.
void UtilitiesTest::restoreTakesATypedPath() {
    // The folder name starts with a dot.
    QVERIFY(QDir(m_db->dir()).mkdir(".hidden"));
    const QString good = m_db->dir() + "/.hidden/Travel2026-01-01.mdb";
    QString error;
    QVERIFY(backup::snapshot(m_db->path(), good, &error));
    m_db->query("INSERT INTO T_B_Team_Grade(strName) VALUES ('备份之后')");
    QWidget *w = utilities::openRestore();
    auto *file1 = child<QListView>(w, "File1");
    auto *files = qobject_cast<QFileSystemModel *>(file1->model());
    // The live database has a -wal file beside it, which the list must not show.
    QVERIFY(QFile::exists(m_db->path() + "-wal"));
    // Waits until the model has loaded the database folder before reading its rows.
    QTRY_VERIFY(files->index(m_db->path()).isValid());
    QStringList listed;
    // Every name under the list's root is collected; TravelDB.mdb must appear, and no name
    // containing ".mdb-", such as TravelDB.mdb-wal.
    for (int row = 0; row < files->rowCount(file1->rootIndex()); ++row)
        listed << files->index(row, 0, file1->rootIndex()).data().toString();
    QVERIFY2(listed.contains("TravelDB.mdb") && listed.filter(".mdb-").isEmpty(),
             qPrintable(listed.join(' ')));
    auto *dir1 = child<QTreeView>(w, "Dir1");
    auto *directories = qobject_cast<QFileSystemModel *>(dir1->model());
    // The dot folder appears in the folder tree.
    QTRY_VERIFY(directories->index(m_db->dir() + "/.hidden").isValid());

    // A typed path that does not exist is refused with a message, and the window stays open.
    ui::type(w, "Text1", m_db->dir() + "/nowhere.mdb");
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY(m_messages->texts().first().contains("找不到所选文件"));
    QVERIFY(w->isVisible());

    m_messages->clear();
    ui::type(w, "Text1", good);
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts().size(), 2);
    QVERIFY(m_messages->texts().last().startsWith("数据已恢复完毕！"));
    QCOMPARE(m_db->query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份之后'"),
             QStringList{"0"});
}

void UtilitiesTest::restoreKeepsAccountsUnlessByAMaintainer_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("kept");
    // chenjing holds only the data right, so the accounts stay; admin is a maintainer, so they
    // come from the backup.
    QTest::newRow("a keeper of the data only") << "chenjing" << true;
    QTest::newRow("a maintainer") << "admin" << false;
}

// A backup edited to hand its accounts every right and admin's password, restored through the
// window: the accounts and rights stay as they are unless the one restoring hands rights out;
// the rest of the data comes back either way.
void UtilitiesTest::restoreKeepsAccountsUnlessByAMaintainer() {
    QFETCH(QString, account);
    QFETCH(bool, kept);
    // chenjing is given only data=1, with its own password.
    m_db->query("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, data) "
                "VALUES ('chenjing', ?, 1)",
                {passwords::hash("123456")});
    const QString edited = m_db->dir() + "/Travel2026-01-01.mdb";
    QString error;
    QVERIFY(backup::snapshot(m_db->path(), edited, &error));
    // In the copy, every account gets all eight flags and chenjing's password hash, and a 备份中 row
    // marks the rest of the data.
    QVERIFY(databasefile::change(
        edited, {"UPDATE T_I_User_Infor SET qiantai=1, xianlu=1, jitiao=1, kehugx=1, caiwu=1, "
                 "xtwh=1, ziliao=1, data=1, strUser_Password = (SELECT strUser_Password FROM "
                 "T_I_User_Infor WHERE strUser_Identity='chenjing')",
                 "INSERT INTO T_B_Team_Grade(strName) VALUES ('备份中')"}));
    // The identity, hash, xtwh and caiwu of every account, in lngid order; any change of account,
    // password or these two rights shows up here.
    const QString accounts = "SELECT strUser_Identity || '|' || strUser_Password || '|' || "
                             "coalesce(xtwh, 0) || coalesce(caiwu, 0) FROM T_I_User_Infor "
                             "ORDER BY lngid";
    const QStringList before = m_db->query(accounts);
    // Only the account is set; the second field is empty.
    CurrentUser::set({account, QString()});

    QWidget *w = utilities::openRestore();
    ui::type(w, "Text1", edited);
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts().size(), 2);
    // The question tells that accounts and rights stay only when they are kept.
    QCOMPARE(m_messages->texts().first().contains("（帐号和权限保持不变）"), kept);
    QVERIFY(m_messages->texts().last().startsWith("数据已恢复完毕！"));
    // For admin the accounts come from the edited copy, so the list differs from before.
    QCOMPARE(m_db->query(accounts) == before, kept);
    QCOMPARE(m_db->query("SELECT count(*) FROM T_B_Team_Grade WHERE strName='备份中'"),
             QStringList{"1"});
    QVERIFY(w->isVisible());
}

void UtilitiesTest::changePassword_data() {
    QTest::addColumn<QString>("oldpass");
    QTest::addColumn<QString>("newpass");
    QTest::addColumn<QString>("newpass2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // The old password and the confirmation are compared exactly, with case and blanks counted;
    // the new password is trimmed before it is stored, so " O'Brien  " is stored as O'Brien.
    const QString wrong = "输入有误，请检查！";
    const QString done = "修改密码成功！";
    QTest::newRow("wrong old") << "secret"
                               << "x"
                               << "x" << wrong << "admin";
    QTest::newRow("old differs in case") << "ADMIN"
                                         << "x"
                                         << "x" << wrong << "admin";
    QTest::newRow("old with a blank") << "admin "
                                      << "x"
                                      << "x" << wrong << "admin";
    QTest::newRow("confirmation differs") << "admin"
                                          << "abc"
                                          << "abd" << wrong << "admin";
    QTest::newRow("confirmation blanks differ") << "admin"
                                                << "abc "
                                                << "abc" << wrong << "admin";
    QTest::newRow("changed, blanks trimmed") << "admin"
                                             << " O'Brien  "
                                             << " O'Brien  " << done << "O'Brien";
    // An empty password would let anyone in: refused, the old password kept.
    QTest::newRow("empty new password") << "admin"
                                        << ""
                                        << ""
                                        << "新密码不能为空，请输入新密码。"
                                        << "admin";
    QTest::newRow("blank new password") << "admin"
                                        << "  "
                                        << "  "
                                        << "新密码不能为空，请输入新密码。"
                                        << "admin";
}

void UtilitiesTest::changePassword() {
    const QString wrong = "输入有误，请检查！";
    QFETCH(QString, oldpass);
    QFETCH(QString, newpass);
    QFETCH(QString, newpass2);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QWidget *w = utilities::openChangePassword();
    // The guard turns null once the window is deleted, which happens only after a successful
    // change.
    QPointer<QWidget> guard(w);
    auto *user = child<QLineEdit>(w, "user");
    QCOMPARE(user->text(), QStringLiteral("admin"));
    QVERIFY(!user->isEnabled());
    child<QLineEdit>(w, "oldpass")->setText(oldpass);
    child<QLineEdit>(w, "newpass")->setText(newpass);
    child<QLineEdit>(w, "newpass2")->setText(newpass2);
    // Focus is put on newpass2 first, so the later focus checks show that the window moved it.
    child<QLineEdit>(w, "newpass2")->setFocus();
    ui::click(w, "Command1");
    QCOMPARE(m_messages->texts(), QStringList{message});
    const QStringList hashes = m_db->query("SELECT strUser_Password FROM T_I_User_Infor");
    // The single account is admin, and stored is the password its hash must verify after the
    // attempt.
    QCOMPARE(hashes.size(), 1);
    QVERIFY(passwords::verify(stored, hashes.first()));
    if (message == "修改密码成功！") {
        QTRY_VERIFY(!guard);
    } else if (message == wrong) {
        QVERIFY(guard && guard->isVisible());
        for (const char *name : {"oldpass", "newpass", "newpass2"})
            QVERIFY(child<QLineEdit>(w, name)->text().isEmpty());
        QCOMPARE(w->focusWidget(), child<QLineEdit>(w, "oldpass"));
    } else {
        QVERIFY(guard && guard->isVisible());
        QCOMPARE(child<QLineEdit>(w, "oldpass")->text(), oldpass);
        QVERIFY(child<QLineEdit>(w, "newpass2")->text().isEmpty());
        QCOMPARE(w->focusWidget(), child<QLineEdit>(w, "newpass"));
    }
}

void UtilitiesTest::passwordsAreMaskedToEyesAndAssistiveTools_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("fields"); // control|caption
    QTest::newRow("修改密码") << "Form10"
                              << QStringList{"oldpass|旧密码：", "newpass|新密码：",
                                             "newpass2|确认新密码："};
    // Form17 is opened as a StaffEditor, whose password box is Text2.
    QTest::newRow("本单位人员管理") << "Form17" << QStringList{"Text2|密码："};
}

// Found as a screen reader finds them, by their captions: every password box reports itself as
// one and tells nothing of what was typed.
void UtilitiesTest::passwordsAreMaskedToEyesAndAssistiveTools() {
    QFETCH(QString, window);
    QFETCH(QStringList, fields);
    QWidget *w = window == "Form10" ? utilities::openChangePassword()
                                    : static_cast<QWidget *>(editors::open<StaffEditor>());
    QVERIFY(w);
    const QString secret = "Geheim密码42";
    QHash<QString, QAccessibleInterface *> found;
    // A breadth-first walk over the accessibility tree indexes each editable text by its
    // accessible name; a later node with the same name replaces an earlier one.
    QList<QAccessibleInterface *> pending = {QAccessible::queryAccessibleInterface(w)};
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        if (node->role() == QAccessible::EditableText)
            found.insert(node->text(QAccessible::Name), node);
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    for (const QString &field : fields) {
        const QString control = field.section('|', 0, 0), caption = field.section('|', 1);
        // The widget holds the typed secret, while neither its accessible value nor its display
        // text shows the Latin part of it.
        ui::type(w, control, secret);
        QCOMPARE(child<QLineEdit>(w, control)->text(), secret);
        QAccessibleInterface *box = found.value(caption);
        QVERIFY2(box, qPrintable(caption));
        QCOMPARE(box->object(), child<QLineEdit>(w, control));
        QVERIFY(box->state().passwordEdit);
        QVERIFY(!box->text(QAccessible::Value).contains("Geheim"));
        QVERIFY(!child<QLineEdit>(w, control)->displayText().contains("Geheim"));
    }
}

void UtilitiesTest::secondChangeNeedsTheChangedPassword() {
    // Each call opens the window afresh, fills in both new-password fields and submits.
    const auto change = [&](const QString &old, const QString &fresh) {
        QWidget *w = utilities::openChangePassword();
        child<QLineEdit>(w, "oldpass")->setText(old);
        child<QLineEdit>(w, "newpass")->setText(fresh);
        child<QLineEdit>(w, "newpass2")->setText(fresh);
        ui::click(w, "Command1");
    };
    change("admin", "first");
    // Waits for the first window to go, so the next call gets a fresh one.
    QTRY_VERIFY(!windowhost::find("Form10"));
    // The old password is checked against the stored one, not the one typed at login.
    change("admin", "second");
    change("first", "second");
    // The second call fails because admin is no longer the stored password; the third succeeds
    // with the changed one.
    QCOMPARE(m_messages->texts(),
             (QStringList{"修改密码成功！", "输入有误，请检查！", "修改密码成功！"}));
    QVERIFY(passwords::verify("second",
                              m_db->query("SELECT strUser_Password FROM T_I_User_Infor").value(0)));
}

void UtilitiesTest::calculatorKeySequences_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("messages");
    // 200 zeros: "1" followed by them is 1E+200, and squaring it gives 1E+400, which is past the
    // largest double (about 1.8E+308).
    const QString big(200, '0');
    QTest::newRow("sum") << "5+3="
                         << "8" << QStringList{};
    // "=" ends the sum and shows 8; the next digit starts afresh, and 2*4= shows 8 again.
    QTest::newRow("equals takes the display") << "5+3=2*4="
                                              << "8" << QStringList{};
    // An operator followed straight by "=" takes the display as its second operand: 2*2 gives 4.
    QTest::newRow("operator repeats on display") << "2*="
                                                 << "4" << QStringList{};
    QTest::newRow("difference") << "7-9="
                                << "-2" << QStringList{};
    QTest::newRow("half") << "1/2="
                          << "0.5" << QStringList{};
    QTest::newRow("fifteen digits") << "1/3="
                                    << "0.333333333333333" << QStringList{};
    // Shown to 15 significant digits, so 0.1+0.2 reads 0.3 rather than 0.30000000000000004.
    QTest::newRow("decimal noise hidden") << ".1+.2="
                                          << "0.3" << QStringList{};
    // A 21-digit number is shown in exponent form once the operator is pressed.
    QTest::newRow("exponent form") << "100000000000000000000+"
                                   << "1E+20" << QStringList{};
    // 1E+20 plus 5 stays 1E+20 at 15 digits.
    QTest::newRow("exponent read back") << "100000000000000000000+5="
                                        << "1E+20" << QStringList{};
    QTest::newRow("division by zero") << "1/0="
                                      << "1" << QStringList{"不能以0为除数"};
    QTest::newRow("point first") << "."
                                 << "." << QStringList{};
    QTest::newRow("point after operator") << "1+."
                                          << "0." << QStringList{};
    QTest::newRow("second point") << "1.2.3+"
                                  << "1.2" << QStringList{};
    QTest::newRow("clear empties display only") << "5+3C="
                                                << "5" << QStringList{};
    QTest::newRow("clear then digits") << "12C7"
                                       << "7" << QStringList{};
    // The product is refused with a message, and the display keeps 1E+200.
    QTest::newRow("beyond a double") << "1" + big + "*1" + big + "="
                                     << "1E+200" << QStringList{"计算结果超出范围"};
}

void UtilitiesTest::calculatorKeySequences() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QStringList, messages);
    Calculator calculator;
    QStringList shown;
    for (const QChar key : keys) {
        // press returns a message text, or an empty string when there is nothing to tell; only the
        // non-empty ones are collected, in order.
        const QString message = calculator.press(key);
        if (!message.isEmpty())
            shown << message;
    }
    QCOMPARE(calculator.display(), display);
    QCOMPARE(shown, messages);
}

void UtilitiesTest::calculatorWindowShowsMessageAndResult() {
    QWidget *w = utilities::openCalculator();
    auto *text1 = child<QLineEdit>(w, "Text1");
    QVERIFY(text1->isReadOnly());
    QCOMPARE(text1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Clicks on the window's buttons: division by zero comes out as a recorded message with 1 left
    // in the display.
    for (const char *button : {"Command1(1)", "Command2(3)", "Command1(0)", "Command2(4)"})
        ui::click(w, button);
    QCOMPARE(text1->text(), QStringLiteral("1"));
    QCOMPARE(m_messages->texts(), QStringList{"不能以0为除数"});
    for (const char *button :
         {"Command1(10)", "Command1(5)", "Command2(2)", "Command1(4)", "Command2(4)"})
        ui::click(w, button);
    QCOMPARE(text1->text(), QStringLiteral("2"));
    // Command3 empties the display.
    ui::click(w, "Command3");
    QCOMPARE(text1->text(), QString());
}

void UtilitiesTest::aboutBoxTellsTheSystemAndClosesWithEscape() {
    // Command1 shows the system information as one message: the Qt version in use, the SQLite
    // version of the live connection, and the database folder.
    QWidget *w = utilities::openAbout();
    ui::click(w, "Command1");
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown.first().title, QStringLiteral("系统信息"));
    const QString shown = m_messages->shown.first().text;
    QVERIFY2(shown.contains(QStringLiteral("Qt：") + qVersion()), qPrintable(shown));
    const QString engine = m_db->query("SELECT sqlite_version()").value(0);
    QVERIFY2(shown.contains(QStringLiteral("数据库：SQLite ") + engine), qPrintable(shown));
    QVERIFY2(shown.contains(QDir::toNativeSeparators(m_db->dir())), qPrintable(shown));

    QPointer<QWidget> about = w;
    // Escape pressed on Command2 closes the box, and the QPointer shows it was deleted.
    QTest::keyClick(w->findChild<QPushButton *>("Command2"), Qt::Key_Escape);
    QTRY_VERIFY(!about);
}

void UtilitiesTest::mailAndWebGoToTheDesktop() {
    // No handler: each says so.
    m_main->findChild<QAction *>("zhichi")->trigger();
    m_main->findChild<QAction *>("Internet")->trigger();
    const QStringList texts = m_messages->texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.at(0).contains(vendor::kSupportMail));
    QVERIFY(texts.at(1).contains(vendor::kWebSite));

    UrlCatcher catcher;
    for (const char *scheme : {"mailto", "https"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    m_messages->clear();
    m_main->findChild<QAction *>("zhichi")->trigger();
    m_main->findChild<QAction *>("Internet")->trigger();
    for (const char *scheme : {"mailto", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
    QVERIFY(m_messages->texts().isEmpty());
    QCOMPARE(catcher.urls.size(), 2);
    const QUrl mail = catcher.urls.at(0);
    // The mail URL's path is the address, and the subject and body come back decoded from its
    // query.
    QCOMPARE(mail.path(), vendor::kSupportMail);
    QCOMPARE(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded),
             QStringLiteral("您好！"));
    QCOMPARE(QUrlQuery(mail).queryItemValue("body", QUrl::FullyDecoded),
             QStringLiteral("请输入您要发信的内容！"));
    QCOMPARE(catcher.urls.at(1), QUrl(vendor::kWebSite));
}

QTEST_MAIN(UtilitiesTest)
#include "test_utilities.moc"
