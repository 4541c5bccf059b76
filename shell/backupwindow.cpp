#include "backupwindow.h"

#include "backup.h"
#include "commandbuttons.h"
#include "database.h"
#include "messages.h"
#include "rights.h"
#include "twips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>

BackupWindow::BackupWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("数据备份"));
    setFixedTwips(this, 3675, 1995);

    setLayout(commandButtons(
        this,
        {{QStringLiteral("Command1"), QStringLiteral("数据备份"), [this] { backUp(); }},
         {QStringLiteral("Command2"), QStringLiteral("退出"), [this] { close(); }}},
        ButtonLine::Across));
}

void BackupWindow::backUp() {
    if (!rights::allowed(rights::kDatabase))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString source = database::filePath();
    const QString target = backup::datedName(source, QStringLiteral("Travel"));
    QString error;
    const bool ok = backup::snapshot(source, target, &error);
    QApplication::restoreOverrideCursor();
    if (ok)
        messages::show(QStringLiteral("数据已备份完毕。"));
    else
        messages::show(
            QStringLiteral("数据备份没有完成，数据库没有改动，原有的备份文件“%1”也保持原样。"
                           "\n原因：%2")
                .arg(QDir::toNativeSeparators(target), error));
}
