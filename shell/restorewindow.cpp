/*
 * A drive list, a folder tree and a file list of .mdb backups each drive the next. Picking a drive
 * re-roots the tree, picking a folder re-roots the file list, and picking a file writes its path
 * into Text1. The restore command reads only Text1, so a typed path works as well. It checks the
 * database right, asks restore for a refusal, asks the user, then runs the restore and reports by
 * outcome.
 */
#include "restorewindow.h"

#include "accounts.h"
#include "commandbuttons.h"
#include "currentuser.h"
#include "database.h"
#include "messages.h"
#include "restore.h"
#include "rights.h"
#include "twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QStorageInfo>
#include <QTreeView>

RestoreWindow::RestoreWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("数据恢复"));
    // Resizable: backup names are long, and a path must show whole to be checked.
    setMinimumSize(twipsSize(4065, 3735));
    // Opens larger than the minimum so that a long backup path fits without resizing.
    resize(twipsSize(10500, 5400));

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    // Only valid, ready volumes are listed. Each item's data is its root path, which findData and
    // setDrive read back.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            m_drive1->addItem(volume.rootPath(), volume.rootPath());
    }

    m_directories = new QFileSystemModel(this);
    // Hidden folders too: an installed program keeps its data in one.
    m_directories->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | QDir::Hidden);
    m_dir1 = new QTreeView(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setModel(m_directories);
    m_dir1->setHeaderHidden(true);
    // Column 0 holds the name; the model's other columns are hidden so the tree shows names only.
    for (int column = 1; column < m_directories->columnCount(); ++column)
        m_dir1->hideColumn(column);

    m_files = new QFileSystemModel(this);
    // Backups only: the live database's -wal and -shm files are no backups.
    m_files->setFilter(QDir::Files | QDir::Hidden);
    m_files->setNameFilters({QStringLiteral("*.mdb")});
    // With disabling turned off, files not matching *.mdb are left out of the list rather than
    // shown greyed.
    m_files->setNameFilterDisables(false);
    m_file1 = new QListView(this);
    m_file1->setObjectName(QStringLiteral("File1"));
    m_file1->setModel(m_files);

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_drive1, 0, 0);
    layout->addWidget(m_dir1, 1, 0);
    layout->addWidget(m_file1, 0, 1, 2, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3); // the backups' names are the longest
    layout->setRowStretch(1, 1);
    layout->addWidget(m_text1, 2, 0, 1, 2);
    layout->addLayout(
        commandButtons(this,
                       {{QStringLiteral("Command1"), QStringLiteral("数据恢复"),
                         [this] { restoreDatabase(); }},
                        {QStringLiteral("Command2"), QStringLiteral("退出"), [this] { close(); }}},
                       ButtonLine::Across),
        3, 0, 1, 2);

    // Start where the backups are.
    const QString home = database::backupDirectory();
    const QString homeDrive = QStorageInfo(home).rootPath();
    // findData gives -1 when the backup folder's drive is not among the listed volumes; qMax then
    // falls back to the first drive.
    m_drive1->setCurrentIndex(qMax(0, m_drive1->findData(homeDrive)));
    // The signals are connected only further down, so this first drive choice and folder selection
    // reach setDrive and setDirectory through explicit calls here and below.
    setDrive(m_drive1->currentData().toString());
    m_dir1->setCurrentIndex(m_directories->index(home));

    connect(m_drive1, &QComboBox::currentIndexChanged, this,
            [this] { setDrive(m_drive1->currentData().toString()); });
    connect(m_dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { setDirectory(m_directories->filePath(current)); });
    connect(m_file1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_text1->setText(QDir::toNativeSeparators(m_files->filePath(current)));
            });
    setDirectory(home);
}

void RestoreWindow::setDrive(const QString &rootPath) {
    // setRootPath returns the index of the new root, which becomes the tree's root. Making the
    // drive current then fires currentChanged, which re-roots the file list at the drive.
    m_dir1->setRootIndex(m_directories->setRootPath(rootPath));
    m_dir1->setCurrentIndex(m_directories->index(rootPath));
}

void RestoreWindow::setDirectory(const QString &path) {
    m_file1->setRootIndex(m_files->setRootPath(path));
    // No file stays chosen after a folder change. Text1 keeps its old text, since only a valid
    // current file rewrites it.
    m_file1->clearSelection();
    m_file1->setCurrentIndex({});
    // Keeps the chosen folder in view in the tree.
    m_dir1->scrollTo(m_directories->index(path));
}

void RestoreWindow::restoreDatabase() {
    // The command returns at once when rights::allowed refuses the database right.
    if (!rights::allowed(accounts::kDatabaseRight))
        return;
    const QString chosen = m_text1->text().trimmed();
    if (chosen.isEmpty()) {
        messages::show(QStringLiteral("请选择要恢复的数据！"));
        return;
    }
    // The path as shown, picked from the lists or typed.
    const QString path = QDir::fromNativeSeparators(chosen);
    // An empty string from restore::refusal means the file may be used; any other text is shown as
    // it stands, and nothing is restored.
    const QString refused = restore::refusal(path, database::filePath());
    if (!refused.isEmpty()) {
        messages::show(refused);
        return;
    }
    // Only an account without the maintenance right is told that accounts and rights stay as they
    // are.
    const bool accountsStay = !rights::held(accounts::kMaintenanceRight);
    if (!messages::ask(
            QStringLiteral("数据恢复将用文件“%1”中的数据替换当前的全部数据%2；修改记录保留，"
                           "并记下这次恢复。\n替换前，当前数据库先另存一份安全副本。是否恢复？")
                .arg(QDir::toNativeSeparators(path),
                     accountsStay ? QStringLiteral("（帐号和权限保持不变）") : QString()),
            windowTitle()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const restore::Result result = restore::run(path, database::filePath());
    QApplication::restoreOverrideCursor();
    // Restored shows the safety copy's path. Refused and SafetyCopyFailed show restore's own
    // message. CopyFailed is reported as the database being in use, and the window closes.
    switch (result.outcome) {
    case restore::Outcome::Restored:
        messages::show(QStringLiteral("数据已恢复完毕！\n原有数据的安全副本：%1")
                           .arg(QDir::toNativeSeparators(result.safetyCopy)));
        break;
    case restore::Outcome::Refused:
    case restore::Outcome::SafetyCopyFailed:
        messages::show(result.message);
        break;
    case restore::Outcome::CopyFailed:
        messages::show(QStringLiteral("数据库正在使用!"));
        close();
        break;
    }
}
