/*
 * Lays out the group planning window: the area tree on the left and a framed grid of groups on the
 * right, fed through a RecordList over one bound data source. Clicking a tree node stores its text
 * in a hidden line edit and relists the grid, filtered on the route area column. The popup's
 * entries open the group editor, delete the shown row or open the search. The list opens on the
 * whole group table before the tree is filled.
 */
#include "groupworkspace.h"

#include "areatree.h"
#include "bounddatasource.h"
#include "datagrid.h"
#include "groupeditor.h"
#include "groupsearch.h"
#include "keyedtree.h"
#include "named.h"
#include "namedcolumns.h"
#include "popupmenuhost.h"
#include "recordlist.h"
#include "twips.h"
#include "windowidentity.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kGroups = QStringLiteral("T_Group_BaseInfor");
const QString kArea = QStringLiteral("strLineAreaName"); // what a node of the tree lists
const QVector<GridColumn> kColumns = {
    {"团队编号", "strGroupID"}, {"线路名称", "strLineName"}, {"线路区域", "strLineAreaName"},
    {"等级", "strGroupDegree"}, {"出团时间", "dtBeginTime"}, {"回团时间", "dtEndTime"},
};

} // namespace

GroupWorkspace::GroupWorkspace(QWidget *parent)
    : QWidget(parent), m_source(named<BoundDataSource>("Adodc1", this)),
      m_tree(named<KeyedTree>("TreeView1", this)), m_grid(named<DataGrid>("DataGrid1", this)),
      m_list(new RecordList(m_source, m_grid, kColumns, RecordList::Grid::AtFirstListing, this)),
      m_popup(new PopupMenuHost(QStringLiteral("Form74"), this)) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("团队计调"));
    m_popup->setWindowTitle(QStringLiteral("团队计调"));

    auto *lastNode = named<QLineEdit>("Text1", this); // the text of the last clicked node
    // Kept hidden: it only holds the node text.
    lastNode->hide();
    auto *frame = named<QGroupBox>("Frame3", QStringLiteral("团队列表"), this);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_grid);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(frame, 3);
    setFixedTwips(this, 11400, 6600);

    m_popup->addItem(QStringLiteral("add"), QStringLiteral("新建团队"), this,
                     [this] { openEditor(QString()); });
    // Editing needs a shown record; without one this entry does nothing.
    m_popup->addItem(QStringLiteral("edit"), QStringLiteral("修改团队"), this, [this] {
        if (m_list->hasShownRecord())
            openEditor(m_list->shownRecordId());
    });
    m_popup->addItem(QStringLiteral("del"), QStringLiteral("删除团队"), this,
                     &GroupWorkspace::deleteGroup);
    m_popup->addItem(QStringLiteral("find"), QStringLiteral("团队查询"), this,
                     &GroupWorkspace::findGroups);
    m_list->attachPopup(m_popup, {QStringLiteral("edit"), QStringLiteral("del")});
    connect(m_tree, &KeyedTree::nodeClicked, this,
            [this, lastNode](const QString &, const QString &text) {
                lastNode->setText(text);
                showArea(text);
            });

    // Lists every group, unfiltered, until a node is first clicked.
    m_list->open(RecordSource::table(kGroups));
    fillAreaTree(m_tree, QStringLiteral("线路列表"));
}

// The root's text names no area, so clicking it lists nothing.
void GroupWorkspace::showArea(const QString &text) {
    m_list->list(RecordSource::table(kGroups, Match::equal(kArea, text)));
}

void GroupWorkspace::reread() {
    m_list->reread();
}

void GroupWorkspace::openEditor(const QString &recordId) {
    // Nothing is connected when no editor comes back. If the same editor is returned again,
    // UniqueConnection keeps a single link, so one save rereads the list once.
    if (auto *editor = editors::open<GroupEditor>(recordId))
        connect(editor, &RecordEditor::saved, this, &GroupWorkspace::reread, Qt::UniqueConnection);
}

// The row leaves the list at once; the list is not read again.
void GroupWorkspace::deleteGroup() {
    m_list->deleteShownRecord(RecordList::AfterDelete::KeepList);
}

// The search is independent of the workspace: it outlives it, only centred on it.
void GroupWorkspace::findGroups() {
    windows::open<GroupSearch>(windows::Placement::Separate, this);
}

QVector<NamedColumns> GroupWorkspace::namedColumns() {
    const RecordSource groups = RecordSource::table(kGroups);
    // The area column is named on its own as well as through the grid, since the tree filter
    // matches on it.
    return {namedcolumns::ofGrid(kName, groups, kColumns), NamedColumns{kName, groups, {kArea}}};
}
