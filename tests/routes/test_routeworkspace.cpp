// The route workspace: its trees, filtering by type and area, the popup menu and deleting.
#include "bounddatasource.h"
#include "datagrid.h"
#include "keyedtree.h"
#include "popupmenuhost.h"
#include "rightclick.h"
#include "routeeditor.h"
#include "routefixture.h"
#include "routeworkspace.h"
#include "selectedrecordid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

// Lists each child of the node keyed rootKey as "key=text", for example "b1=华东线". If no node has
// that key, the loop condition checks root first and the result is an empty list.
QStringList childNodes(KeyedTree *tree, const QString &rootKey) {
    QStringList nodes;
    QTreeWidgetItem *root = tree->node(rootKey);
    for (int i = 0; root && i < root->childCount(); ++i)
        nodes << KeyedTree::keyOf(root->child(i)) + "=" + root->child(i)->text(0);
    return nodes;
}

// Renders the icon at 16 pixels in the given mode and converts it to ARGB32, so icons from
// different sources compare pixel by pixel through QImage equality.
QImage image(const QIcon &icon, QIcon::Mode mode) {
    return icon.pixmap(16, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Loads a file under the ":/icons/" resource prefix and renders it the same way in Normal mode,
// ready to compare with a node's icon.
QImage resource(const QString &file) {
    return image(QIcon(":/icons/" + file), QIcon::Normal);
}

} // namespace

// Each slot opens the workspace itself. init sets m_workspace back to null, so grid() and
// selectRow may be used only after openWorkspace.
class RouteWorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fixedNodesTabsAndImages();
    void areaTreesFollowTheCodeTable_data();
    void areaTreesFollowTheCodeTable();
    void notesShowTheFirstRouteBeforeAnyClick();
    void nodeClickLists_data();
    void nodeClickLists();
    void sameNamedAreasListTheSameRoutes();
    void popupActsOnlyOnAShownRoute();
    void deleteAsksThenRereadsUnderTheFilter_data();
    void deleteAsksThenRereadsUnderTheFilter();
    void rightClickedRouteIsTheOneDeleted();
    void editorHandOverAndSaveShowUnderTheFilter();
    void openEditorKeepsItsTypingOnTheNextCommand();
    void routeSavedWithEmptiedListsCanBeFoundAgain();

private:
    // Routes of every kind the filters tell apart, one with an apostrophe in name and area.
    void addSampleRoutes();
    DataGrid *grid() const { return m_workspace->findChild<DataGrid *>("DataGrid1"); }
    // Clicks the centre of column 0 in the given row, then checks that the routes source moved to
    // that row, so a missed click fails here and not in a later check.
    void selectRow(int row);

    std::unique_ptr<RouteFixture> m_fx;
    RouteWorkspace *m_workspace = nullptr;
};

void RouteWorkspaceTest::init() {
    m_fx = std::make_unique<RouteFixture>();
    m_workspace = nullptr;
}

void RouteWorkspaceTest::cleanup() {
    m_fx.reset();
}

void RouteWorkspaceTest::addSampleRoutes() {
    // Code-table row 7 gives the area trees a node "b7" for the area with an apostrophe.
    m_fx->db().query("INSERT INTO T_B_Line_Type (LngID, strname) VALUES (7, ?)", {"港'澳线"});
    m_fx->addRoute({"江南水乡", "上海", "苏州", "华东线", "常规线路", "可用线路", "江南备注"});
    m_fx->addRoute({"黄山游", "上海", "黄山", "华东线", "临时线路", "不可用线路", "黄山备注"});
    m_fx->addRoute({"海南游", "广州", "三亚", "华南线", "常规线路", "可用线路", "海南备注"});
    m_fx->addRoute({"O'Brien之旅", "深圳", "香港", "港'澳线", "临时线路", "可用线路", "港澳备注"});
    // Found through no type node and no area node of their own.
    m_fx->addRoute({"自由行", "上海", "杭州", "", "", "", "自由备注"});
    // Its area matches no code-table row, and its type is neither 常规线路 nor 临时线路, so like 自由行 it is
    // listed only under "qita".
    m_fx->addRoute({"老线路", "上海", "南京", "无此区域", "特色线路", "可用线路", "老备注"});
}

void RouteWorkspaceTest::selectRow(int row) {
    DataGrid *g = grid();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(row, 0)).center());
    QCOMPARE(m_workspace->routes()->currentRow(), row);
}

void RouteWorkspaceTest::fixedNodesTabsAndImages() {
    m_workspace = m_fx->openWorkspace();
    QCOMPARE(m_workspace->windowTitle(), "线路管理");
    auto *tabs = m_workspace->findChild<QTabWidget *>("SSTab1");
    QCOMPARE(tabs->currentIndex(), 0);
    QStringList tabTexts;
    for (int i = 0; i < tabs->count(); ++i)
        tabTexts << tabs->tabText(i) + ":" + tabs->widget(i)->objectName();
    QCOMPARE(tabTexts, (QStringList{"本地:TreeView1", "同行:TreeView2", "组团:TreeView3"}));

    // The type tree has one root "xianlu" with three fixed children keyed changguei, linshi and
    // qita, and that root carries no icon.
    KeyedTree *byType = RouteFixture::tree(m_workspace, "TreeView1");
    QCOMPARE(byType->topLevelItemCount(), 1);
    QCOMPARE(byType->node("xianlu")->text(0), "本地线路");
    QVERIFY(byType->node("xianlu")->isExpanded());
    QCOMPARE(childNodes(byType, "xianlu"),
             (QStringList{"changguei=常规线路", "linshi=临时线路", "qita=其他线路"}));
    QVERIFY(byType->node("xianlu")->icon(0).isNull());

    // Both area trees use the root key "a" and the same icons. Root and child show the ticked
    // folder when selected and differ only in their Normal image. Only the first child is checked.
    for (const auto &[name, rootText] :
         {std::pair{"TreeView2", "线路区域"}, std::pair{"TreeView3", "组团线区域"}}) {
        KeyedTree *tree = RouteFixture::tree(m_workspace, name);
        QTreeWidgetItem *root = tree->node("a");
        QCOMPARE(root->text(0), rootText);
        QVERIFY(root->isExpanded());
        QCOMPARE(image(root->icon(0), QIcon::Normal), resource("folder_window.png"));
        QCOMPARE(image(root->icon(0), QIcon::Selected), resource("folder_ticked.png"));
        QTreeWidgetItem *child = root->child(0);
        QCOMPARE(image(child->icon(0), QIcon::Normal), resource("folder_closed.png"));
        QCOMPARE(image(child->icon(0), QIcon::Selected), resource("folder_ticked.png"));
    }
}

void RouteWorkspaceTest::areaTreesFollowTheCodeTable_data() {
    QTest::addColumn<bool>("replaceRows");
    QTest::addColumn<QStringList>("rows"); // "LngID:strname"
    QTest::addColumn<QStringList>("nodes");
    // Keys are "b" followed by LngID, and children come in LngID order rather than insertion
    // order: rows 20, 5 and 12 give b5, b12, b20. An empty table leaves only the root, and
    // duplicate names each get their own node.
    QTest::newRow("seeded") << false << QStringList{}
                            << QStringList{"b1=华东线", "b2=华南线", "b3=西南线",
                                           "b4=东北线", "b5=港澳线", "b6=出境线"};
    QTest::newRow("empty table gives roots only") << true << QStringList{} << QStringList{};
    QTest::newRow("in LngID order") << true << QStringList{"20:甲线", "5:乙线", "12:丙线"}
                                    << QStringList{"b5=乙线", "b12=丙线", "b20=甲线"};
    QTest::newRow("duplicate names")
        << true << QStringList{"1:华东线", "2:华东线"} << QStringList{"b1=华东线", "b2=华东线"};
}

void RouteWorkspaceTest::areaTreesFollowTheCodeTable() {
    QFETCH(bool, replaceRows);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, nodes);
    if (replaceRows)
        m_fx->db().query("DELETE FROM T_B_Line_Type");
    for (const QString &row : rows) {
        // Each row is "LngID:strname", split at the colon, with the id converted to an integer.
        const QStringList parts = row.split(':');
        m_fx->db().query("INSERT INTO T_B_Line_Type (LngID, strname) VALUES (?, ?)",
                         {parts[0].toInt(), parts[1]});
    }
    m_workspace = m_fx->openWorkspace();
    // Both area trees are built from the same code table, so each must show the same children.
    for (const char *name : {"TreeView2", "TreeView3"}) {
        KeyedTree *tree = RouteFixture::tree(m_workspace, name);
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(childNodes(tree, "a"), nodes);
    }
}

void RouteWorkspaceTest::notesShowTheFirstRouteBeforeAnyClick() {
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    // The grid lists nothing before any node is clicked, yet the notes show 江南备注, the memo of the
    // first stored route.
    QCOMPARE(RouteFixture::listed(grid()), QStringList{});
    auto *notes = m_workspace->findChild<QPlainTextEdit *>("Text1");
    QCOMPARE(notes->toPlainText(), "江南备注");
    // The notes box is disabled but keeps a white base and always-on scroll bars.
    QVERIFY(!notes->isEnabled());
    QCOMPARE(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(notes->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(notes->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
}

void RouteWorkspaceTest::nodeClickLists_data() {
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<QString>("notes");
    // Expected routes come in the order they were stored. The notes show the memo of the first
    // listed route, or stay empty when nothing is listed, as for b6 and for every root. "qita"
    // collects the routes whose type is neither regular nor temporary.
    QTest::newRow("regular") << "TreeView1"
                             << "changguei" << QStringList{"江南水乡", "海南游"} << "江南备注";
    QTest::newRow("temporary") << "TreeView1"
                               << "linshi" << QStringList{"黄山游", "O'Brien之旅"} << "黄山备注";
    QTest::newRow("area, peer tab") << "TreeView2"
                                    << "b1" << QStringList{"江南水乡", "黄山游"} << "江南备注";
    QTest::newRow("area, group tab") << "TreeView3"
                                     << "b1" << QStringList{"江南水乡", "黄山游"} << "江南备注";
    QTest::newRow("apostrophe, peer tab") << "TreeView2"
                                          << "b7" << QStringList{"O'Brien之旅"} << "港澳备注";
    QTest::newRow("apostrophe, group tab") << "TreeView3"
                                           << "b7" << QStringList{"O'Brien之旅"} << "港澳备注";
    QTest::newRow("other types") << "TreeView1"
                                 << "qita" << QStringList{"自由行", "老线路"} << "自由备注";
    QTest::newRow("area without routes") << "TreeView2"
                                         << "b6" << QStringList{} << "";
    QTest::newRow("root 本地线路") << "TreeView1"
                                   << "xianlu" << QStringList{} << "";
    QTest::newRow("root 线路区域") << "TreeView2"
                                   << "a" << QStringList{} << "";
    QTest::newRow("root 组团线区域") << "TreeView3"
                                     << "a" << QStringList{} << "";
}

void RouteWorkspaceTest::nodeClickLists() {
    QFETCH(QString, tree);
    QFETCH(QString, key);
    QFETCH(QStringList, routes);
    QFETCH(QString, notes);
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    KeyedTree *t = RouteFixture::tree(m_workspace, tree);
    RouteFixture::clickNode(t, key);
    QCOMPARE(RouteFixture::listed(grid()), routes);
    // Text2 echoes the text of the clicked node.
    QCOMPARE(m_workspace->findChild<QLineEdit *>("Text2")->text(), t->node(key)->text(0));
    QCOMPARE(m_workspace->findChild<QPlainTextEdit *>("Text1")->toPlainText(), notes);
    // No database errors are expected, even for the b7 filter, whose area contains an apostrophe.
    QCOMPARE(m_fx->db().errors(), QStringList{});
    QCOMPARE(m_fx->messages()->texts(), QStringList{});

    QStringList headings;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        headings << grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings,
             (QStringList{"线路名称", "始发地", "目的地", "线路区域", "线路等级", "是否可以组团"}));
}

// Row 9 repeats b1's name. Clicking b9 lists the same routes as b1, so the area filter goes by
// name rather than by LngID.
void RouteWorkspaceTest::sameNamedAreasListTheSameRoutes() {
    m_fx->db().query("INSERT INTO T_B_Line_Type (LngID, strname) VALUES (9, '华东线')");
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    KeyedTree *tree = RouteFixture::tree(m_workspace, "TreeView2");
    RouteFixture::clickNode(tree, "b1");
    const QStringList first = RouteFixture::listed(grid());
    RouteFixture::clickNode(tree, "b9");
    QCOMPARE(RouteFixture::listed(grid()), first);
    QCOMPARE(first, (QStringList{"江南水乡", "黄山游"}));
}

void RouteWorkspaceTest::popupActsOnlyOnAShownRoute() {
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    PopupMenuHost *popup = m_workspace->popup();
    QCOMPARE(popup->objectName(), "Form25");
    QCOMPARE(popup->windowTitle(), "线路");
    QVERIFY(!popup->isVisible());
    QStringList entries;
    for (QAction *a : popup->menu()->actions())
        entries << a->objectName() + "=" + a->text();
    QCOMPARE(entries,
             (QStringList{"xinjianxianlu=新建线路", "editxianlu=编辑线路", "delxianlu=删除线路"}));

    // Right-clicks the grid, waits until the menu shows, then hides it, so that choose can pick an
    // entry afterwards.
    auto openPopup = [this] {
        rightClick(grid()->viewport(), QPoint(20, 20));
        QTRY_VERIFY(m_workspace->popup()->menu()->isVisible());
        m_workspace->popup()->menu()->hide();
    };
    auto recordItemsEnabled = [popup] {
        return popup->item("editxianlu")->isEnabled() && popup->item("delxianlu")->isEnabled();
    };

    // Before the first click the source stands on a route the empty list does not show.
    openPopup();
    QVERIFY(!recordItemsEnabled());
    QVERIFY(popup->item("xinjianxianlu")->isEnabled());
    // With no route listed, editing gives no editor, and deleting asks nothing and removes
    // nothing: all six sample routes remain.
    QCOMPARE(m_fx->choose(m_workspace, "editxianlu"), nullptr);
    m_fx->choose(m_workspace, "delxianlu");
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
    QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), 6);

    // Clicking "linshi" lists routes and enables the record entries, and clicking the root
    // "xianlu", which lists nothing, disables them again.
    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView1"), "linshi");
    openPopup();
    QVERIFY(recordItemsEnabled());

    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView1"), "xianlu");
    openPopup();
    QVERIFY(!recordItemsEnabled());

    // A left press on the grid does not bring the menu up.
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!popup->menu()->isVisible());
}

void RouteWorkspaceTest::deleteAsksThenRereadsUnderTheFilter_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::addColumn<int>("storedAfter");
    // OK removes 黄山游, the second route under b1. Cancel keeps all six routes and both listed rows.
    QTest::newRow("OK") << true << QStringList{"江南水乡"} << 5;
    QTest::newRow("Cancel") << false << QStringList{"江南水乡", "黄山游"} << 6;
}

void RouteWorkspaceTest::deleteAsksThenRereadsUnderTheFilter() {
    QFETCH(bool, answer);
    QFETCH(QStringList, listedAfter);
    QFETCH(int, storedAfter);
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView3"), "b1");
    selectRow(1);
    // The queued answer is consumed by the delete question.
    m_fx->messages()->answers = {answer};
    m_fx->choose(m_workspace, "delxianlu");

    QCOMPARE(m_fx->messages()->shown.size(), 1);
    const MessageRecorder::Shown asked = m_fx->messages()->shown.first();
    QCOMPARE(asked.text, "确定删除记录吗?");
    QCOMPARE(asked.title, "删除！");
    QCOMPARE(asked.buttons, MessageRequest::Buttons::OkCancel);
    QCOMPARE(asked.icon, MessageRequest::Icon::Question);
    // After the answer the list is reread under the same b1 filter.
    QCOMPARE(RouteFixture::listed(grid()), listedAfter);
    QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), storedAfter);
    QCOMPARE(m_fx->db().query("SELECT count(*) FROM T_Line_BaseInfor WHERE strLineName='黄山游'"),
             QStringList{answer ? "0" : "1"});
}

// The highlighted route is not the one deleted when another was right-clicked.
void RouteWorkspaceTest::rightClickedRouteIsTheOneDeleted() {
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView3"), "b1");
    QCOMPARE(RouteFixture::listed(grid()), (QStringList{"江南水乡", "黄山游"}));
    // Row 0 is highlighted and row 1 is right-clicked. 黄山游, the right-clicked route, is deleted,
    // while the highlighted 江南水乡 stays.
    selectRow(0);
    const QModelIndex second = grid()->model()->index(1, 0);
    rightClick(grid()->viewport(), grid()->visualRect(second).center());
    QTRY_VERIFY(m_workspace->popup()->menu()->isVisible());
    m_workspace->popup()->menu()->hide();
    m_fx->choose(m_workspace, "delxianlu");
    QCOMPARE(RouteFixture::listed(grid()), QStringList{"江南水乡"});
    QCOMPARE(m_fx->db().query("SELECT strLineName FROM T_Line_BaseInfor WHERE strLineName "
                              "IN ('江南水乡', '黄山游')"),
             QStringList{"江南水乡"});
}

void RouteWorkspaceTest::editorHandOverAndSaveShowUnderTheFilter() {
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView2"), "b1");
    selectRow(1);
    QCOMPARE(m_workspace->findChild<QPlainTextEdit *>("Text1")->toPlainText(), "黄山备注");
    // The lngid of the selected route is what the editor must receive through SelectedRecordId.
    const QString id = m_workspace->routes()->fieldText("lngid");

    RouteEditor *editor = m_fx->choose(m_workspace, "editxianlu");
    QVERIFY(editor);
    QCOMPARE(SelectedRecordId::get(), id);
    QCOMPARE(editor->findChild<QLineEdit *>("Text1")->text(), "黄山游");
    ui::type(editor, "Text1", "黄山二日游");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"线路添加成功"});
    // After the save the list is reread under the b1 filter and shows the new name in the same
    // place.
    QCOMPARE(RouteFixture::listed(grid()), (QStringList{"江南水乡", "黄山二日游"}));

    // Moving the route to another area takes it off this area's list.
    selectRow(1);
    editor = m_fx->choose(m_workspace, "editxianlu");
    // Typing 华南线 as the area moves the route out of b1, so the reread list loses it.
    ui::type(editor, "Combo1", "华南线");
    ui::click(editor, "Command2");
    QCOMPARE(RouteFixture::listed(grid()), QStringList{"江南水乡"});

    // A new command after an edit opens the editor empty.
    editor = m_fx->choose(m_workspace, "xinjianxianlu");
    QVERIFY(editor);
    // The new command empties SelectedRecordId, so the editor opens in new mode rather than on the
    // route edited last.
    QCOMPARE(SelectedRecordId::get(), QString());
    QCOMPARE(editor->findChild<QLineEdit *>("Text1")->text(), QString());
    QVERIFY(editor->isNewMode());
}

// Another route or a new one asks before the typing is dropped; the user may keep it.
void RouteWorkspaceTest::openEditorKeepsItsTypingOnTheNextCommand() {
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView2"), "b1");
    RouteEditor *editor = m_fx->choose(m_workspace, "editxianlu");
    // Typing into Text8 gives the open editor unsaved text that the next command must ask about.
    ui::type(editor, "Text8", "江南");
    selectRow(1);
    // Each command asks once, and both answers decline, so each choose returns the same editor
    // with its route and typing kept, and only one Form11 window exists.
    m_fx->messages()->answers = {false, false};
    QCOMPARE(m_fx->choose(m_workspace, "editxianlu"), editor);
    QCOMPARE(m_fx->choose(m_workspace, "xinjianxianlu"), editor);
    QCOMPARE(m_fx->messages()->shown.size(), 2);
    QCOMPARE(editor->findChild<QLineEdit *>("Text1")->text(), "江南水乡");
    QCOMPARE(editor->findChild<QLineEdit *>("Text8")->text(), "江南");
    int editors = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        editors += w->objectName() == "Form11";
    QCOMPARE(editors, 1);
}

// 添加 empties every box, 线路类型 and 线路区域 too: the route saved so still has a node.
void RouteWorkspaceTest::routeSavedWithEmptiedListsCanBeFoundAgain() {
    addSampleRoutes();
    m_workspace = m_fx->openWorkspace();
    RouteEditor *editor = m_fx->choose(m_workspace, "xinjianxianlu");
    QVERIFY(editor);
    // "添加" on the untouched form stores nothing but empties every combo, so the route that follows
    // is saved with empty type and area.
    ui::click(editor, "Command1");
    QCOMPARE(editor->findChild<QComboBox *>("Combo5")->currentText(), "");
    QCOMPARE(editor->findChild<QComboBox *>("Combo1")->currentText(), "");
    ui::type(editor, "Text3", "上海");
    ui::type(editor, "Text5", "宁波");
    ui::type(editor, "Text1", "宁波一日游");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"线路添加成功"});
    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView1"), "qita");
    // With its empty type the new route falls under "qita", listed after the two sample routes
    // that were stored earlier.
    QCOMPARE(RouteFixture::listed(grid()), (QStringList{"自由行", "老线路", "宁波一日游"}));
    // ... where it can be edited again.
    selectRow(2);
    editor = m_fx->choose(m_workspace, "editxianlu");
    QVERIFY(editor);
    // Saving with 常规线路 typed as the type moves the route under "changguei".
    ui::type(editor, "Combo5", "常规线路");
    ui::click(editor, "Command2");
    RouteFixture::clickNode(RouteFixture::tree(m_workspace, "TreeView1"), "changguei");
    QCOMPARE(RouteFixture::listed(grid()), (QStringList{"江南水乡", "海南游", "宁波一日游"}));
}

QTEST_MAIN(RouteWorkspaceTest)
#include "test_routeworkspace.moc"
