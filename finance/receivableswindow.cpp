/*
 * Reads the groups that still owe money under the date range and state chosen above, and shows
 * them in a sortable table with a totals line. The tourists of the current group are listed in a
 * record grid below. Each table row keeps the group's position in m_groups, so sorting on screen
 * never loses the link between a row and its group; printing follows the rows back to the groups
 * in the order they are shown. Clicking 查询, or a write to the tourist or group tables made
 * anywhere, reads the groups again and refills the table and totals.
 */
#include "receivableswindow.h"

#include "bounddatasource.h"
#include "columnsizer.h"
#include "datagrid.h"
#include "daterangefilter.h"
#include "financelists.h"
#include "followwrites.h"
#include "named.h"
#include "namedcolumns.h"
#include "printing.h"
#include "recordlist.h"
#include "twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The headings are in the same order as the cells rowOf builds; kLineColumn and kOwedColumn are
// positions in this list.
const QStringList kHeadings = {"团队编号", "线路名称", "出团时间", "人数", "应收", "实收", "未收"};
constexpr int kLineColumn = 1;
constexpr int kOwedColumn = 6;
// Qt::UserRole already holds each cell's sort key, so the group's index takes the next role. It is
// set only on the first cell of each row.
constexpr int kGroupIndexRole = Qt::UserRole + 1;

// The model sorts by the value in Qt::UserRole (see setSortRole below), so a cell can show one
// text and sort by another value.
QStandardItem *item(const QString &text, const QVariant &sortKey) {
    auto *cell = new QStandardItem(text);
    cell->setData(sortKey, Qt::UserRole);
    cell->setEditable(false);
    return cell;
}

// Numbers stand right-aligned, as in a ledger.
QStandardItem *number(const QString &text, const QVariant &sortKey) {
    auto *cell = item(text, sortKey);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// Sorts by the whole count of units rather than by the shown text, so amounts order by value and
// not as strings.
QStandardItem *amount(Money value) {
    return number(value.shown(), qlonglong(value.units()));
}

// 'index' is the group's position in m_groups. It stays with the row through any sort, so print
// and other lookups can go back from a row to its group.
QList<QStandardItem *> rowOf(const receivables::Group &g, int index) {
    QList<QStandardItem *> row = {item(g.number, g.number),
                                  item(g.line, g.line),
                                  item(g.departure, g.departure),
                                  number(QString::number(g.people), g.people),
                                  amount(g.due),
                                  amount(g.received),
                                  amount(g.outstanding)};
    row.first()->setData(index, kGroupIndexRole);
    return row;
}

const QVector<GridColumn> kColumns = {
    {"姓名", "strName"},   {"类型", "str_type"},  {"联系电话", "strtel1"},
    {"应收", "shouldpay"}, {"实收", "infactpay"}, {"未收", "weishou", schema::Kind::Currency},
};

} // namespace

ReceivablesWindow::ReceivablesWindow(QWidget *parent)
    : QWidget(parent), m_dates(new DateRangeFilter(QStringLiteral("出团日期："), this)),
      m_state(named<QComboBox>("Combo1", this)), m_model(new QStandardItemModel(this)),
      m_groupsView(named<QTableView>("DataGrid1", this)), m_totals(named<QLabel>("Label3", this)) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("应收款一览"));
    setFixedTwips(this, 12000, 7800);

    m_model->setHorizontalHeaderLabels(kHeadings);
    // Without this, sorting would compare the display texts instead of the keys stored by item().
    m_model->setSortRole(Qt::UserRole);
    m_groupsView->setModel(m_model);
    m_groupsView->setAccessibleName(windowTitle());
    m_groupsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_groupsView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_groupsView->setSortingEnabled(true);
    // The first listing is sorted by 未收, with the most owed first; showGroups applies whatever
    // indicator the header holds after each refill.
    m_groupsView->horizontalHeader()->setSortIndicator(kOwedColumn, Qt::DescendingOrder);
    // This is connected after setModel, because setModel gives the view a new selection model; a
    // connection to an earlier one would never fire.
    connect(m_groupsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ReceivablesWindow::listTourists);
    // The route's name gives way; group numbers, counts and amounts are read whole.
    m_sizer = new ColumnSizer(m_groupsView);
    m_sizer->keepWhole([](int column) { return column != kLineColumn; });

    auto *touristFrame = named<QGroupBox>("Frame2", QStringLiteral("本团队游客"), this);
    auto *touristGrid = named<DataGrid>("DataGrid2", touristFrame);
    touristGrid->setAccessibleName(touristFrame->title());
    (new QVBoxLayout(touristFrame))->addWidget(touristGrid);
    m_tourists = new RecordList(named<BoundDataSource>("Adodc1", this), touristGrid, kColumns,
                                RecordList::Grid::AtFirstListing, this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterBar());
    layout->addWidget(m_groupsView, 3);
    layout->addWidget(m_totals);
    layout->addWidget(touristFrame, 2);
    query();
    // A payment or a group saved anywhere changes what is owed.
    followwrites::tables(this,
                         {QStringLiteral("T_tourist_data"), QStringLiteral("T_Group_BaseInfor")},
                         [this] { query(); });
}

QLayout *ReceivablesWindow::filterBar() {
    m_state->addItems({QStringLiteral("全部"), QStringLiteral("可报名"), QStringLiteral("已出团"),
                       QStringLiteral("已回团")});
    auto *state = named<QLabel>("Label2", QStringLiteral("团队状态："), this);
    state->setBuddy(m_state);
    auto *find = named<QPushButton>("Command1", QStringLiteral("查询"), this);
    auto *print = named<QPushButton>("Command2", QStringLiteral("打印"), this);
    connect(find, &QPushButton::clicked, this, &ReceivablesWindow::query);
    connect(print, &QPushButton::clicked, this, &ReceivablesWindow::print);

    auto *bar = new QHBoxLayout;
    m_dates->addTo(bar);
    bar->addWidget(state);
    bar->addWidget(m_state);
    bar->addStretch();
    bar->addWidget(find);
    bar->addWidget(print);
    return bar;
}

// Index 0 is "全部", which sends an empty state so that no state filter applies.
receivables::Filter ReceivablesWindow::filter() const {
    return {m_dates->from(), m_dates->to(),
            m_state->currentIndex() > 0 ? m_state->currentText() : QString()};
}

// The table is refilled even when the read fails, from whatever m_groups then holds; the caller
// gets the result of the read.
bool ReceivablesWindow::query() {
    const bool read = receivables::read(filter(), &m_groups);
    showGroups();
    return read;
}

void ReceivablesWindow::showGroups() {
    m_model->removeRows(0, m_model->rowCount());
    for (int i = 0; i < m_groups.size(); ++i)
        m_model->appendRow(rowOf(m_groups.at(i), i));
    const receivables::Group total = receivables::total(m_groups);
    const QHeaderView *header = m_groupsView->horizontalHeader();
    // Appended rows arrive in the order they were read, so the header's current column and
    // direction are applied again. This keeps the sort the user last chose after each refresh.
    m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    m_sizer->fit();
    m_totals->setText(
        QStringLiteral("合计：%1 个团队，%2 人，应收 %3，实收 %4，未收 %5")
            .arg(m_groups.size())
            .arg(total.people)
            .arg(total.due.shown(), total.received.shown(), total.outstanding.shown()));
    // Selecting the first row makes it current, and that lists its tourists through listTourists.
    // With no groups, the tourist grid is listed for an empty group number instead.
    if (m_model->rowCount() > 0)
        m_groupsView->selectRow(0);
    else
        m_tourists->list(receivables::tourists(QString()));
}

// Column 0 holds the group number, so the current row's tourists are found whatever order the
// table is sorted in.
void ReceivablesWindow::listTourists() {
    const QModelIndex current = m_groupsView->currentIndex();
    if (current.isValid())
        m_tourists->list(receivables::tourists(m_model->item(current.row(), 0)->text()));
}

// In the order the list is sorted on screen.
void ReceivablesWindow::print() {
    // Example: if m_groups holds A owing 50 and B owing 200, sorted most owed first, then row 0
    // carries index 1 and B prints before A.
    QVector<receivables::Group> shown;
    for (int row = 0; row < m_model->rowCount(); ++row)
        shown << m_groups.at(m_model->item(row, 0)->data(kGroupIndexRole).toInt());
    const ComposedList list = financelists::receivables(shown);
    printing::showPreview(list.definition, list.rows);
}

// The tourist source for an empty group number gives the columns the grid names, without needing a
// chosen group.
QVector<NamedColumns> ReceivablesWindow::namedColumns() {
    return {namedcolumns::ofGrid(kName, receivables::tourists(QString()), kColumns)};
}
