/*
 * prepare opens or creates the database. When it reports the file damaged or foreign and restore
 * finds a newest backup beside it, the user sees the problem together with an offer of that
 * backup. Accepting swaps the backup in and prepares again; declining, or a failed swap, stops
 * start-up. Any result other than Opened or Created ends with the problem shown as critical.
 */
#include "startup.h"

#include "database.h"
#include "messagehook.h"
#include "messages.h"
#include "restore.h"

#include <QApplication>
#include <QFileInfo>

namespace startup {
namespace {

QString offer(const QFileInfo &backup) {
    // Gives the backup's name and last-modified time, so the user can judge how old it is.
    return QStringLiteral("\n\n同一文件夹中有备份“%1”（保存于 %2）。要用它恢复数据库吗？"
                          "原来的文件会改名保存在旁边，不会删除。")
        .arg(backup.fileName(), backup.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// Puts 'backup' in place of the unusable database and says how it went.
bool restoreFrom(const QFileInfo &backup) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const restore::Result result =
        restore::replaceUnusable(backup.filePath(), database::filePath());
    QApplication::restoreOverrideCursor();
    if (result.outcome != restore::Outcome::Restored) {
        messages::show(QStringLiteral("数据没有恢复：%1").arg(result.message), QString(),
                       MessageRequest::Icon::Critical);
        return false;
    }
    messages::show(QStringLiteral("数据已从“%1”恢复。原来的文件已改名为“%2”。")
                       .arg(backup.fileName(), QFileInfo(result.safetyCopy).fileName()));
    return true;
}

} // namespace

bool openDatabase() {
    QString problem;
    database::OpenResult result = database::prepare(&problem);
    const bool unusable =
        result == database::OpenResult::Damaged || result == database::OpenResult::Foreign;
    // Only damaged or foreign files look for a backup; every other failure falls through to the
    // message below.
    const QString backup = unusable ? restore::newestBackup(database::filePath()) : QString();
    if (!backup.isEmpty()) {
        if (!messages::ask(problem + offer(QFileInfo(backup))) || !restoreFrom(QFileInfo(backup)))
            return false;
        // The second prepare rewrites problem, so any final message speaks of the file that was
        // swapped in.
        result = database::prepare(&problem);
    }
    if (result == database::OpenResult::Opened || result == database::OpenResult::Created)
        return true;
    messages::show(problem, QString(), MessageRequest::Icon::Critical);
    return false;
}

void routeMessages() {
    messages::routeDataErrors();
    ruravav::setMessageHook(
        [](const QString &text, const QString &title) { messages::show(text, title); });
}

} // namespace startup
