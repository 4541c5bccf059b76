/*
 * Lets the user pick a folder and copy the database file into it under a dated name. The line edit
 * shows the folder with native separators, and each use converts it back with
 * fromNativeSeparators. backUp checks the database right and that the folder exists, then
 * snapshots the file under a wait cursor. Only after a successful copy does it store the folder as
 * the new backup directory, so a failed attempt leaves the saved setting as it was.
 */
#include "backupwindow.h"

#include "accounts.h"
#include "backup.h"
#include "commandbuttons.h"
#include "database.h"
#include "messages.h"
#include "rights.h"
#include "twips.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

BackupWindow::BackupWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("数据备份"));
    // Wider than the buttons alone: the folder's path must show.
    setMinimumSize(twipsSize(3675, 1995));
    // The window starts wider than its minimum so that a typical path fits; both sizes are in
    // twips.
    resize(twipsSize(7200, 1995));

    m_text1 = new QLineEdit(QDir::toNativeSeparators(database::backupDirectory()), this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    auto *label1 = new QLabel(QStringLiteral("备份位置："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(m_text1);

    auto *folder = new QHBoxLayout;
    folder->addWidget(label1);
    folder->addWidget(m_text1, 1);
    folder->addLayout(commandButtons(
        this, {{QStringLiteral("Command3"), QStringLiteral("选择..."), [this] { chooseFolder(); }}},
        ButtonLine::Across));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folder);
    layout->addLayout(commandButtons(
        this,
        {{QStringLiteral("Command1"), QStringLiteral("数据备份"), [this] { backUp(); }},
         {QStringLiteral("Command2"), QStringLiteral("退出"), [this] { close(); }}},
        ButtonLine::Across));
}

void BackupWindow::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("选择备份位置"), QDir::fromNativeSeparators(m_text1->text()),
        QFileDialog::ShowDirsOnly);
    // Cancelling the dialog returns an empty string, which leaves the text unchanged.
    if (!chosen.isEmpty())
        m_text1->setText(QDir::toNativeSeparators(chosen));
}

void BackupWindow::backUp() {
    // Without the database right this returns with no message of its own.
    if (!rights::allowed(accounts::kDatabaseRight))
        return;
    // The text is trimmed before the check, so blanks typed around a path do not make it fail.
    const QString folder = QDir::fromNativeSeparators(m_text1->text().trimmed());
    // An empty text is refused before QFileInfo is asked; a path to a file or to a missing folder
    // is refused too.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        messages::show(QStringLiteral("备份位置“%1”不是一个文件夹，请重新选择。")
                           .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // The cursor is restored before either message below, so the message boxes show the normal
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString source = database::filePath();
    // The target name is built from the folder, the prefix Travel and a date, in the form
    // backup::datedName gives it.
    const QString target = backup::datedName(folder, QStringLiteral("Travel"));
    QString error;
    const bool ok = backup::snapshot(source, target, &error);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        messages::show(QStringLiteral("数据备份没有完成，数据库没有改动。\n原因：%1").arg(error));
        return;
    }
    // Stored only after a successful copy.
    database::setBackupDirectory(folder);
    messages::show(backup::doneMessage(target));
}
