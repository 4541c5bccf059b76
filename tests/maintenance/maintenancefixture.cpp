/*
 * Gives each maintenance test a fresh temporary database, an installed message recorder and a
 * logged-in first account, and drives the maintenance workspace as a user would: list-bar clicks,
 * tree-node clicks, right-clicks, typing into grid cells and moving between rows. The destructor
 * deletes leftover top-level windows in its body, before the database member is destroyed. It then
 * clears the current user and uninstalls the recorder. The static helpers act only on the widgets
 * passed to them.
 */
#include "maintenancefixture.h"

#include "currentuser.h"
#include "keyedtree.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "maintenanceworkspace.h"
#include "mainwindowhost.h"
#include "passwords.h"
#include "rightclick.h"
#include "windowidentity.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

// Logged in as the first account, which holds every right.
MaintenanceFixture::MaintenanceFixture()
    : m_db(std::make_unique<TempDatabase>()), m_messages(MessageRecorder::install()) {
    CurrentUser::set({QStringLiteral("admin"), QStringLiteral("系统管理员")});
}

MaintenanceFixture::~MaintenanceFixture() {
    // This runs before the members are destroyed, so windows that are still open go while the
    // temporary database still exists.
    deleteTopLevelWindows();
    CurrentUser::set({});
    MessageRecorder::uninstall();
}

QString MaintenanceFixture::addAccount(const QString &account, const QString &department,
                                       const QString &name) {
    // Every account added here gets the password "1", hashed the way passwords::hash stores it.
    m_db->query("INSERT INTO T_I_User_Infor (strUser_Identity, strUser_Password, strUser_Name, "
                "strDepartment_Name) VALUES (?, ?, ?, ?)",
                {account, passwords::hash("1"), name, department});
    // The new row's id is read back as max(lngid), the first value of the result list.
    return m_db->query("SELECT max(lngid) FROM T_I_User_Infor").value(0);
}

MaintenanceWorkspace *MaintenanceFixture::openWorkspace() {
    showMainWindow();
    auto *workspace = windows::open<MaintenanceWorkspace>(windows::Placement::Child);
    workspace->hidePanels();
    return workspace;
}

void MaintenanceFixture::clickBar(MaintenanceWorkspace *workspace, int menu, int item) {
    KX_ruravav *bar = workspace->listBar();
    bar->setMenuCur(menu);
    bar->clickItem(item);
}

void MaintenanceFixture::clickNode(KeyedTree *tree, const QString &key) {
    QTreeWidgetItem *node = tree->node(key);
    // A missing key fails the test with the key as the message. QVERIFY2 returns from this void
    // helper, so no click follows.
    QVERIFY2(node, qPrintable(key));
    // The node is scrolled into view first, because the centre of an item outside the viewport
    // would miss it.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void MaintenanceFixture::rightClickRow(QAbstractItemView *grid, int row) {
    if (!grid->model()) { // a grid that lists nothing yet
        // Any point inside the viewport will do, since there is no row to hit.
        rightClick(grid->viewport(), QPoint(10, 10));
        return;
    }
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    rightClick(grid->viewport(), grid->visualRect(cell).center());
}

void MaintenanceFixture::typeInCell(QAbstractItemView *grid, int row, int column,
                                    const QString &text) {
    const QModelIndex cell = grid->model()->index(row, column);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
    QVERIFY(editor);
    // Select-all followed by Delete clears the old value, so the committed string replaces it
    // rather than adding to it.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QInputMethodEvent typing; // Chinese is typed through the input method
    typing.setCommitString(text);
    QApplication::sendEvent(editor, &typing);
}

void MaintenanceFixture::moveToRow(QAbstractItemView *grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 0);
    // A real click is used, so the grid sees the same current-row change a user causes. The tests
    // below rely on that change to write a row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

QStringList MaintenanceFixture::shown(QAbstractItemView *grid, int column) {
    QStringList texts;
    // model() is checked on every pass, so a grid without a model gives an empty list.
    for (int row = 0; grid->model() && row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}
