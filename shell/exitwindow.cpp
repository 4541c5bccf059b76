/*
 * Offers three ways out: back up and then end, end directly, or cancel. backUpAndExit copies the
 * database file into the saved backup folder under a dated TravelDB name. On success it reports
 * the copy and ends the program through programend::end. On failure it shows a message and closes
 * only this window, so the program keeps running.
 */
#include "exitwindow.h"

#include "backup.h"
#include "commandbuttons.h"
#include "database.h"
#include "messages.h"
#include "programend.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

ExitWindow::ExitWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("退出本系统"));
    setFixedTwips(this, 5400, 2700);

    auto *advice = new QLabel(
        QStringLiteral(
            "    建议选择[备份后退出]，这样做的好处是万一数据库发生异常，还可以通过备份后的"
            "数据恢复！让您避免不必要的损失！当然这样做会占用您一定的硬盘空间！"),
        this);
    advice->setObjectName(QStringLiteral("Label1"));
    advice->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(advice);
    layout->addLayout(commandButtons(
        this,
        {{QStringLiteral("Command1"), QStringLiteral("备份后退出"), [this] { backUpAndExit(); }},
         {QStringLiteral("Command2"), QStringLiteral("直接退出"), [] { programend::end(); }},
         {QStringLiteral("Command3"), QStringLiteral("取消退出"), [this] { close(); }}},
        ButtonLine::Across));
}

void ExitWindow::backUpAndExit() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString source = database::filePath();
    QString error;
    const QString target =
        backup::datedName(database::backupDirectory(), QStringLiteral("TravelDB"));
    const bool ok = backup::snapshot(source, target, &error);
    // The cursor is restored before either message box appears.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        messages::show(QStringLiteral("数据库正在使用!"));
        close();
        return;
    }
    messages::show(backup::doneMessage(target));
    // Ends the program only after the done message has been shown.
    programend::end();
}
