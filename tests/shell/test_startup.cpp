// The database file at both ends of a run: every way of ending leaves it whole on its own, and
// a start on a file that cannot be used says why and offers the newest backup beside it.
#include "backup.h"
#include "database.h"
#include "databasefile.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "loginwindow.h"
#include "mainwindow.h"
#include "messagehook.h"
#include "messagerecorder.h"
#include "programend.h"
#include "splashwindow.h"
#include "startup.h"
#include "tempdatabase.h"
#include "windowhost.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Sets the user combo to "admin" and the password box to the given text, then clicks Command1; the
// login tests call it once per attempt.
void pressLogin(LoginWindow *login, const QString &password) {
    login->findChild<QComboBox *>("Text1")->setEditText("admin");
    login->findChild<QLineEdit *>("Text2")->setText(password);
    login->findChild<QPushButton *>("Command1")->click();
}

} // namespace

// Each slot runs on its own temporary database, with messages recorded rather than shown; m_ended
// stands in for the end of the program, so a test can end the program many times and still run its
// checks.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyEndLeavesTheFileWhole_data();
    void everyEndLeavesTheFileWhole();
    void unusableFileOffersNewestBackup();
    void unusableFileStaysWhenNotRestored_data();
    void unusableFileStaysWhenNotRestored();
    void listBarMessagesReachTheMessageService();

private:
    // Damages the last pages of the database, as a disk fault or a broken copy does.
    void damageDatabase();
    QString makeBackup(const QString &name, const QDateTime &saved, int registrations);

    // Held by pointer so that init can make a fresh database for each slot and cleanup can drop it
    // after the windows that use it.
    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages = nullptr;
    // Set only by the end action that init installs; every ending path in these tests must turn it
    // true.
    bool m_ended = false;
};

void StartupTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    m_ended = false;
    // With this action in place, a path that would end the program only sets m_ended, and the test
    // process keeps running.
    programend::setAction([this] { m_ended = true; });
}

// Windows are deleted before the recorder is removed and before the database is dropped, so
// nothing still open outlives what it uses.
void StartupTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    programend::setAction({});
    m_db.reset();
}

// Five ways of ending: the two buttons of the exit window, three wrong passwords, leaving the
// login at start, and closing the splash window.
void StartupTest::everyEndLeavesTheFileWhole_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("直接退出") << "exit";
    QTest::newRow("备份后退出") << "backup and exit";
    QTest::newRow("third wrong password") << "third wrong password";
    QTest::newRow("退出 at the login at start") << "leave login";
    QTest::newRow("splash closed") << "close splash";
}

void StartupTest::everyEndLeavesTheFileWhole() {
    QFETCH(QString, way);
    // These 100 rows are what the copy taken after the end must still hold.
    for (int i = 0; i < 100; ++i)
        m_db->query("INSERT INTO T_tourist_data(strName) VALUES (?)",
                    {QStringLiteral("游客%1").arg(i)});
    // Before the end there are files beside the database, so the later empty list shows that the
    // ending removed them.
    QVERIFY(!databasefile::besideDatabase(m_db->dir()).isEmpty());

    if (way == "exit" || way == "backup and exit") {
        MainWindow::instance()->show();
        MainWindow::instance()->showExitWindow();
        // The row name picks the button: Command2 for "exit", Command1 for "backup and exit".
        windowhost::find("Form12")
            ->findChild<QPushButton *>(way == "exit" ? "Command2" : "Command1")
            ->click();
    } else if (way == "close splash") {
        // The splash deletes itself on close; closing it alone must end the program.
        auto *splash = new SplashWindow;
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        splash->close();
    } else {
        LoginWindow *login = LoginWindow::open(false);
        if (way == "leave login")
            login->findChild<QPushButton *>("Command2")->click();
        // The loop stops once m_ended is set, so at most three wrong passwords are tried; for
        // "leave login", Command2 has already ended the program and no password is typed.
        for (int i = 0; i < 3 && !m_ended; ++i)
            pressLogin(login, "wrong");
    }
    QVERIFY(m_ended);
    // Nothing is left beside the file, and a copy of the file alone still counts all 100 rows.
    QCOMPARE(databasefile::besideDatabase(m_db->dir()), QStringList());
    QCOMPARE(databasefile::rowsInCopy(m_db->path(), "T_tourist_data"), 100);
}

// 300 rows make the file long enough that its last pages hold data; the database is closed before
// the bytes are overwritten.
void StartupTest::damageDatabase() {
    for (int i = 0; i < 300; ++i)
        m_db->query("INSERT INTO T_tourist_data(strName) VALUES ('损坏前')");
    database::closeForEnd();
    QFile file(m_db->path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // One 4096-byte page is overwritten and the final page is left as it was; for a 40960-byte
    // file the write covers bytes 32768 to 36863.
    file.seek(file.size() - 2 * 4096);
    file.write(QByteArray(4096, '\xA5'));
}

// Replaces every registration with the given number of rows, so the row count later shows which
// backup came back; the modification time is then set apart from the name, which lets the tests
// order backups by time alone.
QString StartupTest::makeBackup(const QString &name, const QDateTime &saved, int registrations) {
    m_db->query("DELETE FROM T_tourist_data");
    for (int i = 0; i < registrations; ++i)
        m_db->query("INSERT INTO T_tourist_data(strName) VALUES ('备份')");
    const QString path = m_db->dir() + "/" + name;
    QString error;
    // qFatal stops the whole run, since every later check needs the backup.
    if (!backup::snapshot(m_db->path(), path, &error))
        qFatal("no backup: %s", qPrintable(error));
    QFile f(path);
    // setFileTime works on an open file, hence the open before it.
    f.open(QIODevice::ReadWrite);
    f.setFileTime(saved, QFileDevice::FileModificationTime);
    return path;
}

void StartupTest::unusableFileOffersNewestBackup() {
    const QDateTime now = QDateTime::currentDateTime();
    // Ages 10, 2 and 40 days with 1, 2 and 3 rows: the newest by time is the second, so a count of
    // 2 afterwards shows it is the one restored.
    makeBackup("Travel2026-12-01.mdb", now.addDays(-10), 1);
    makeBackup("TravelDB2026-12-09.mdb", now.addDays(-2), 2);
    makeBackup("Travel2026-11-01.mdb", now.addDays(-40), 3);
    damageDatabase();
    const QByteArray damaged = databasefile::content(m_db->path());

    // Two messages are expected: the question offering the backup, then the confirmation naming
    // where the damaged file went.
    QVERIFY(startup::openDatabase());
    QCOMPARE(m_messages->shown.size(), 2);
    const QString question = m_messages->shown.first().text;
    QVERIFY2(question.contains("已损坏") && question.contains("TravelDB2026-12-09.mdb"),
             qPrintable(question));
    QVERIFY(m_messages->shown.first().buttons == MessageRequest::Buttons::OkCancel);
    QCOMPARE(m_db->count("T_tourist_data"), 2);
    // quick_check returns the single row "ok" for a sound file.
    QCOMPARE(m_db->query("PRAGMA quick_check"), QStringList{"ok"});

    // The damaged file is kept, unchanged, under the name the confirmation gives.
    const QStringList aside = QDir(m_db->dir()).entryList({"TravelDB无法使用*.mdb"});
    QCOMPARE(aside.size(), 1);
    QVERIFY(m_messages->shown.at(1).text.contains(aside.first()));
    QCOMPARE(databasefile::content(m_db->dir() + "/" + aside.first()), damaged);
}

// With no backup beside, the queued yes has no offer to answer, and the file still stays.
void StartupTest::unusableFileStaysWhenNotRestored_data() {
    QTest::addColumn<bool>("backupBeside");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("messages");
    QTest::newRow("offer declined") << true << false << 1;
    QTest::newRow("no backup beside") << false << true << 1;
}

void StartupTest::unusableFileStaysWhenNotRestored() {
    QFETCH(bool, backupBeside);
    QFETCH(bool, answer);
    QFETCH(int, messages);
    if (backupBeside)
        makeBackup("Travel2026-12-01.mdb", QDateTime::currentDateTime(), 1);
    damageDatabase();
    const QByteArray damaged = databasefile::content(m_db->path());
    // The queued answer is returned to the one question the damaged file raises.
    m_messages->answers = {answer};

    QVERIFY(!startup::openDatabase());
    QCOMPARE(m_messages->shown.size(), messages);
    QVERIFY(m_messages->shown.first().text.contains("已损坏"));
    // OK and Cancel are offered only when there is a backup to restore.
    QCOMPARE(m_messages->shown.first().buttons == MessageRequest::Buttons::OkCancel, backupBeside);
    QCOMPARE(databasefile::content(m_db->path()), damaged);
    // No file is set aside when nothing is restored.
    QVERIFY(QDir(m_db->dir()).entryList({"TravelDB无法使用*.mdb"}).isEmpty());
}

// The list bar's own refusal is one of the program's messages, recorded like any other.
void StartupTest::listBarMessagesReachTheMessageService() {
    // Messages are routed before the bar exists, so its refusal of 7, outside 0 to 6, goes through
    // the message service; the hook is cleared afterwards so it does not outlive this test.
    startup::routeMessages();
    KX_ruravav bar;
    bar.setMenusMax(7);
    ruravav::setMessageHook({});
    QCOMPARE(m_messages->texts(), QStringList{"MenusMax must be between 0 and 6"});
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
