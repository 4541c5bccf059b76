/*
 * Holds one CodeTableGrid per code table in a stacked layout, beside a tree whose clicks choose
 * which grid is shown. The constructor creates the grids in codetables::all() order and builds the
 * tree from the same list, so a clicked table's caption finds its grid. The add and delete buttons
 * and commitRow act on whichever grid the stack shows at the time. Switching tables first commits
 * that grid's typed row and stays put if it is refused.
 */
#include "codetablepanel.h"

#include "codetablegrid.h"
#include "commandbuttons.h"
#include "keyedtree.h"
#include "named.h"
#include "twips.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QStackedLayout>
#include <QVBoxLayout>

CodeTablePanel::CodeTablePanel(QWidget *parent)
    : QGroupBox(QStringLiteral("常用信息维护"), parent),
      m_tree(named<KeyedTree>(QStringLiteral("TreeView1"), this)), m_grids(new QStackedLayout) {
    setObjectName(QStringLiteral("Frame1"));
    setAcceptDrops(true);
    m_tree->setFixedWidth(twips(2700));
    m_tree->setAccessibleName(title());

    // Numbering starts at 1, so the first table gets DataGrid1 over Adodc1.
    int number = 1;
    for (const CodeTable &table : codetables::all()) {
        auto *grid = new CodeTableGrid(number++, table, this);
        m_tables << grid;
        m_grids->addWidget(grid);
    }
    buildTree();

    QBoxLayout *buttons =
        commandButtons(this, {{QStringLiteral("Command1"), QStringLiteral("添加信息"),
                               [this] { shownGrid()->addRow(); }},
                              {QStringLiteral("Command2"), QStringLiteral("删除信息"),
                               [this] { shownGrid()->deleteRow(); }}});
    auto *right = new QVBoxLayout;
    right->addLayout(m_grids, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(right, 1);
}

void CodeTablePanel::buildTree() {
    const QString folder = QStringLiteral("folder");
    const QString open = QStringLiteral("open");
    const QString leaf = QStringLiteral("leaf");
    m_tree->setImage(folder, QIcon(QStringLiteral(":/icons/folder_closed.png")));
    m_tree->setImage(open, QIcon(QStringLiteral(":/icons/folder_open.png")));
    m_tree->setImage(leaf, QIcon(QStringLiteral(":/icons/leaf.png")));
    for (const CodeTableCategory &category : codetables::categories())
        m_tree->addNode({}, category.key, category.caption, folder, open);
    for (const CodeTable &table : codetables::all())
        m_tree->addNode(table.category, table.key, table.caption, leaf);
    m_tree->setRootIsDecorated(true);
    // Expands the first category, which the categories list holds.
    m_tree->topLevelItem(0)->setExpanded(true);
    connect(m_tree, &KeyedTree::nodeClicked, this,
            [this](const QString &, const QString &caption) { showTable(caption); });
}

void CodeTablePanel::showTable(const QString &caption) {
    for (CodeTableGrid *grid : m_tables) {
        if (grid->table().caption == caption) {
            // Switching without this check would leave a typed row behind in a grid the user can
            // no longer see.
            if (!shownGrid()->commitRow())
                return; // the refused row stays in sight with its message
            m_grids->setCurrentWidget(grid);
            return;
        }
    }
}

CodeTableGrid *CodeTablePanel::shownGrid() const {
    // The cast holds because only CodeTableGrids are added to m_grids; the first one added became
    // current, so a grid is shown from the start.
    return static_cast<CodeTableGrid *>(m_grids->currentWidget());
}

bool CodeTablePanel::commitRow() {
    return shownGrid()->commitRow();
}

void CodeTablePanel::dragEnterEvent(QDragEnterEvent *event) {
    // Any drag is accepted, so the drop below is always delivered.
    event->acceptProposedAction();
}

void CodeTablePanel::dropEvent(QDropEvent *event) {
    // Nothing dropped is used: a drop only sets this hint, which tells the user to press the add
    // button and type into the grid's blank row.
    setToolTip(QStringLiteral("系统提示您：[ 按添加按钮后直接在表格的空白处添写记录！]"));
    event->acceptProposedAction();
}
