// How many connections one counter holds to its database while its windows are open: a few,
// however many lists those windows show, so that many counters share one server.
#include "frontdesk.h"
#include "groupworkspace.h"
#include "leftoverwindows.h"
#include "mainwindow.h"
#include "messagerecorder.h"
#include "popupmenuhost.h"
#include "tempdatabase.h"
#include "workspaces.h"

#include <QAction>
#include <QSqlDatabase>
#include <QtTest>

namespace {
constexpr int kMostConnections = 3;

// On the server, its sessions for this database; on the file, the connections the process holds.
int connections(const TempDatabase &db) {
    if (!db.isServer())
        return QSqlDatabase::connectionNames().size();
    return db
        .query("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
               "AND application_name = 'travelmgr'")
        .value(0)
        .toInt();
}
} // namespace

class SessionsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWorkspaceWithItsWindows();
};

// Each workspace in turn, with the windows of its own that stay open across switches (the group
// search, tourist management); the count is taken with each open.
void SessionsTest::everyWorkspaceWithItsWindows() {
    TempDatabase db;
    MessageRecorder *messages = MessageRecorder::install();
    MainWindow *main = MainWindow::instance();
    main->show();
    int most = 0;
    QStringList counted;
    for (const WorkspaceEntry &workspace : workspaces()) {
        QWidget *window = switchWorkspace(workspace.name);
        if (auto *groups = qobject_cast<GroupWorkspace *>(window))
            groups->popup()->item("find")->trigger();
        if (auto *desk = qobject_cast<FrontDesk *>(window))
            desk->popup()->item("ykgl")->trigger();
        const int held = connections(db);
        counted << QStringLiteral("%1: %2").arg(workspace.caption).arg(held);
        most = std::max(most, held);
    }
    QVERIFY2(most <= kMostConnections, qPrintable(counted.join(", ")));
    QCOMPARE(messages->texts(), QStringList{});
    QVERIFY(db.errors().isEmpty());
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
}

QTEST_MAIN(SessionsTest)
#include "test_sessions.moc"
