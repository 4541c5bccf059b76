/*
 * Form3 lists the routes of T_Line_BaseInfor in a grid through a RecordList over the Adodc1
 * source. Clicks in three trees on tabs filter the list: one tree by type and two by area. A
 * FieldBinder keeps the disabled notes box on LineAddMemo of the current row. The popup menu opens
 * RouteEditor for a new route or the shown one, and a save there re-reads the list under its last
 * filter. The hidden Text2 holds the text of the last clicked node.
 */
#include "routeworkspace.h"

#include "areatree.h"
#include "bounddatasource.h"
#include "datagrid.h"
#include "fieldbinder.h"
#include "keyedtree.h"
#include "named.h"
#include "namedcolumns.h"
#include "popupmenuhost.h"
#include "recordlist.h"
#include "routeeditor.h"
#include "twips.h"
#include "windowhost.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kRoutes = QStringLiteral("T_Line_BaseInfor");
// What a node of the type list and of the two area trees lists.
const QString kLineType = QStringLiteral("strLineType");
const QString kArea = QStringLiteral("strLineAreaName");
// The types with a node of their own; the node kOtherTypes lists the routes of every other.
const QStringList kLineTypes = {QStringLiteral("常规线路"), QStringLiteral("临时线路")};
const QString kOtherTypes = QStringLiteral("qita");

const QVector<GridColumn> kColumns = {
    {QStringLiteral("线路名称"), QStringLiteral("strLineName")},
    {QStringLiteral("始发地"), QStringLiteral("strBeginCityName")},
    {QStringLiteral("目的地"), QStringLiteral("strEndCityName")},
    {QStringLiteral("线路区域"), QStringLiteral("strLineAreaName")},
    {QStringLiteral("线路等级"), QStringLiteral("strLineDegree")},
    {QStringLiteral("是否可以组团"), QStringLiteral("BitlineState")},
};

} // namespace

RouteWorkspace::RouteWorkspace(QWidget *parent)
    : QWidget(parent), m_routes(named<BoundDataSource>("Adodc1", this)),
      m_grid(named<DataGrid>("DataGrid1", this)),
      m_list(new RecordList(m_routes, m_grid, kColumns, RecordList::Grid::AtFirstListing, this)),
      m_notes(named<QPlainTextEdit>("Text1", this)), m_lastNode(named<QLineEdit>("Text2", this)),
      m_popup(new PopupMenuHost(QStringLiteral("Form25"), this)) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("线路管理"));
    setFixedTwips(this, 11400, 7200);

    auto *tabs = named<QTabWidget>("SSTab1", this);
    m_byType = named<KeyedTree>("TreeView1", this);
    m_byArea = named<KeyedTree>("TreeView2", this);
    m_byGroupArea = named<KeyedTree>("TreeView3", this);
    tabs->addTab(m_byType, QStringLiteral("本地"));
    tabs->addTab(m_byArea, QStringLiteral("同行"));
    tabs->addTab(m_byGroupArea, QStringLiteral("组团"));
    tabs->setFixedWidth(twips(3000));

    auto *listFrame = named<QGroupBox>("Frame2", QStringLiteral("线路列表"), this);
    m_grid->setAccessibleName(listFrame->title());
    (new QVBoxLayout(listFrame))->addWidget(m_grid);

    auto *notesFrame = named<QGroupBox>("Frame3", QStringLiteral("线路行程报价详细说明"), this);
    m_notes->setAccessibleName(notesFrame->title());
    // The box is kept read-only by being disabled, and the disabled Base colour is set to white so
    // it does not take the style's greyed background.
    m_notes->setEnabled(false);
    m_notes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette white = m_notes->palette();
    white.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    m_notes->setPalette(white);
    (new QVBoxLayout(notesFrame))->addWidget(m_notes);

    // Never shown; listRoutes and listOtherTypes write the clicked node's text into it.
    m_lastNode->hide();

    auto *right = new QVBoxLayout;
    right->addWidget(listFrame, 3);
    right->addWidget(notesFrame, 2);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(right);

    m_popup->setWindowTitle(QStringLiteral("线路"));
    m_popup->addItem(QStringLiteral("xinjianxianlu"), QStringLiteral("新建线路"), this,
                     [this] { openEditor(QString()); });
    m_popup->addItem(QStringLiteral("editxianlu"), QStringLiteral("编辑线路"), this, [this] {
        // With no shown record this item does nothing, while 新建线路 passes an empty id to start a
        // new route.
        if (m_list->hasShownRecord())
            openEditor(m_list->shownRecordId());
    });
    m_popup->addItem(QStringLiteral("delxianlu"), QStringLiteral("删除线路"), this,
                     &RouteWorkspace::deleteRoute);
    // Only these two items act on the shown record, so only their ids are handed to the list.
    m_list->attachPopup(m_popup, {QStringLiteral("editxianlu"), QStringLiteral("delxianlu")});

    // The notes follow the source from the start: before the first node click they show the
    // first route of the whole table while the list is still empty.
    (new FieldBinder(m_routes, this))->bind(m_notes, QStringLiteral("LineAddMemo"));
    // The whole table is opened before the trees exist, and buildTrees connects node clicks only
    // afterwards.
    m_list->open(RecordSource::table(kRoutes));
    buildTrees();
    tabs->setCurrentIndex(0);
}

void RouteWorkspace::buildTrees() {
    fillAreaTree(m_byArea, QStringLiteral("线路区域"));
    fillAreaTree(m_byGroupArea, QStringLiteral("组团线区域"));

    m_byType->addNode({}, QStringLiteral("xianlu"), QStringLiteral("本地线路"));
    // Each type node's text is the strLineType value it lists, because a click filters by equality
    // with that text; for example, 常规线路 lists rows whose strLineType is 常规线路.
    m_byType->addNode(QStringLiteral("xianlu"), QStringLiteral("changguei"), kLineTypes.at(0));
    m_byType->addNode(QStringLiteral("xianlu"), QStringLiteral("linshi"), kLineTypes.at(1));
    // Routes of any other type, none included, so that every route saved can be found again.
    m_byType->addNode(QStringLiteral("xianlu"), kOtherTypes, QStringLiteral("其他线路"));
    m_byType->node(QStringLiteral("xianlu"))->setExpanded(true);
    m_byType->setRootIsDecorated(true);

    connect(m_byType, &KeyedTree::nodeClicked, this,
            [this](const QString &key, const QString &text) {
                // The choice goes by key, not text, so only 其他线路 takes the negated filter, and the
                // root 本地线路 lists rows whose strLineType equals 本地线路.
                if (key == kOtherTypes)
                    listOtherTypes(text);
                else
                    listRoutes(kLineType, text);
            });
    for (KeyedTree *areaTree : {m_byArea, m_byGroupArea}) {
        // An area node's key is ignored, and its text is matched against strLineAreaName.
        connect(areaTree, &KeyedTree::nodeClicked, this,
                [this](const QString &, const QString &text) { listRoutes(kArea, text); });
    }
}

void RouteWorkspace::listRoutes(const QString &column, const QString &nodeText) {
    m_lastNode->setText(nodeText);
    m_list->list(RecordSource::table(kRoutes, Match::equal(column, nodeText)));
}

void RouteWorkspace::listOtherTypes(const QString &nodeText) {
    m_lastNode->setText(nodeText);
    // Starts empty and ANDs one differs condition per listed type, giving strLineType differs from
    // 常规线路 and from 临时线路.
    Match other;
    for (const QString &type : kLineTypes)
        other = other && Match::differs(kLineType, type);
    m_list->list(RecordSource::table(kRoutes, other));
}

void RouteWorkspace::rereadRoutes() {
    m_list->reread();
}

void RouteWorkspace::openEditor(const QString &recordId) {
    // Nothing is connected when open returns null, and UniqueConnection keeps an editor that is
    // already connected from re-reading the list twice per save.
    if (auto *editor = editors::open<RouteEditor>(recordId))
        connect(editor, &RecordEditor::saved, this, &RouteWorkspace::rereadRoutes,
                Qt::UniqueConnection);
}

void RouteWorkspace::deleteRoute() {
    m_list->deleteShownRecord(RecordList::AfterDelete::Reread);
}

QVector<NamedColumns> RouteWorkspace::namedColumns() {
    const RecordSource routes = RecordSource::table(kRoutes);
    // The grid's columns, plus the two columns the trees filter on, since strLineType appears in
    // no grid column.
    return {namedcolumns::ofGrid(kName, routes, kColumns),
            NamedColumns{kName, routes, {kLineType, kArea}}};
}
