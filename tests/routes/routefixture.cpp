/*
 * Supports the route tests: the constructor creates a temporary database and installs a message
 * recorder, and the destructor deletes the top-level windows before uninstalling that recorder.
 * Helpers insert routes into T_Line_BaseInfor and read them back as joined strings. Other helpers
 * open a RouteWorkspace inside the main window, trigger popup items to reach the RouteEditor,
 * click tree nodes by key and read a grid's first column.
 */
#include "routefixture.h"

#include "keyedtree.h"
#include "popupmenuhost.h"
#include "routeeditor.h"
#include "routeworkspace.h"
#include "windowidentity.h"

#include "leftoverwindows.h"
#include "mainwindowhost.h"

#include <QAbstractItemView>
#include <QAction>
#include <QTabWidget>
#include <QtTest>

RouteFixture::RouteFixture()
    : m_db(std::make_unique<TempDatabase>()), m_messages(MessageRecorder::install()) {}

RouteFixture::~RouteFixture() {
    // Windows are deleted while the recorder is still installed.
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
}

QString RouteFixture::addRoute(const Route &r) {
    m_db->query("INSERT INTO T_Line_BaseInfor (strLineName, strBeginCityName, strEndCityName, "
                "strLineAreaName, strLineType, BitlineState, LineAddMemo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {r.name, r.begin, r.end, r.area, r.type, r.state, r.memo});
    // Returns the largest lngid, which is the new row's as long as ids grow with each insert.
    return m_db->query("SELECT max(lngid) FROM T_Line_BaseInfor").value(0);
}

QStringList RouteFixture::storedRoutes() const {
    // ifnull turns missing values into empty text, so every route reads as six fields,
    // "name|begin|end|area|type|state", in insertion order.
    return m_db->query("SELECT ifnull(strLineName, '') || '|' || ifnull(strBeginCityName, '') "
                       "|| '|' || ifnull(strEndCityName, '') || '|' || ifnull(strLineAreaName, '') "
                       "|| '|' || ifnull(strLineType, '') || '|' || ifnull(BitlineState, '') "
                       "FROM T_Line_BaseInfor ORDER BY lngid");
}

RouteWorkspace *RouteFixture::openWorkspace() {
    auto *workspace = new RouteWorkspace;
    showInMainWindow(workspace);
    return workspace;
}

RouteEditor *RouteFixture::choose(RouteWorkspace *workspace, const QString &item) {
    workspace->popup()->item(item)->trigger();
    return windows::find<RouteEditor>();
}

KeyedTree *RouteFixture::tree(RouteWorkspace *workspace, const QString &name) {
    return workspace->findChild<KeyedTree *>(name);
}

void RouteFixture::clickNode(KeyedTree *tree, const QString &key) {
    // The tree's tab is made current first, because a tree on a hidden tab gives no rectangle to
    // click.
    auto *tabs = tree->window()->findChild<QTabWidget *>("SSTab1");
    tabs->setCurrentIndex(tabs->indexOf(tree));
    QTreeWidgetItem *node = tree->node(key);
    // Fails the test and returns early if no node has this key.
    QVERIFY(node);
    // Scrolls so that the node's rectangle lies inside the viewport before clicking.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

QStringList RouteFixture::listed(QAbstractItemView *grid) {
    QStringList names;
    // A grid without a model yields an empty list; only column 0 is read.
    for (int row = 0; grid->model() && row < grid->model()->rowCount(); ++row)
        names << grid->model()->index(row, 0).data().toString();
    return names;
}
