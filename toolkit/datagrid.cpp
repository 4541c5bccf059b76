#include "datagrid.h"

#include "bounddatasource.h"
#include "celldisplay.h"
#include "columnsizer.h"

#include <QHeaderView>
#include <QMouseEvent>

GridColumnsModel::GridColumnsModel(BoundDataSource *source, QVector<GridColumn> columns,
                                   QObject *parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns)) {
    // A window deletes its children in the order they were made, so a source made before its
    // grid goes first: the grid, and a screen reader reading it, then finds no rows.
    connect(source, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
            &GridColumnsModel::beginResetModel);
    connect(source, &QAbstractItemModel::modelReset, this, &GridColumnsModel::endResetModel);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, &GridColumnsModel::endInsertRows);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, &GridColumnsModel::endRemoveRows);
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
            });
}

QModelIndex GridColumnsModel::sourceIndex(const QModelIndex &index) const {
    if (!m_source)
        return {};
    return m_source->index(index.row(),
                           m_source->fieldIndex(m_columns.value(index.column()).column));
}

int GridColumnsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() || !m_source ? 0 : m_source->rowCount();
}

int GridColumnsModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columns.size();
}

QVariant GridColumnsModel::data(const QModelIndex &index, int role) const {
    return m_source ? m_source->data(sourceIndex(index), role) : QVariant();
}

bool GridColumnsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    return m_editable && m_source && m_source->setData(sourceIndex(index), value, role);
}

Qt::ItemFlags GridColumnsModel::flags(const QModelIndex &index) const {
    if (!m_source)
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = m_source->flags(sourceIndex(index));
    return m_editable ? flags : flags & ~Qt::ItemIsEditable;
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section).heading;
    if (o == Qt::Horizontal && role == Qt::InitialSortOrderRole)
        return Qt::AscendingOrder; // a heading's first click sorts going up
    return QAbstractTableModel::headerData(section, o, role);
}

bool GridColumnsModel::canFetchMore(const QModelIndex &parent) const {
    return m_source && m_source->canFetchMore(parent);
}

void GridColumnsModel::fetchMore(const QModelIndex &parent) {
    if (m_source)
        m_source->fetchMore(parent);
}

void GridColumnsModel::sort(int column, Qt::SortOrder order) {
    const QString field = m_columns.value(column).column;
    if (m_source && !field.isEmpty())
        m_source->sortBy(field, order == Qt::DescendingOrder);
}

schema::Kind GridColumnsModel::kind(int column) const {
    const GridColumn &c = m_columns.value(column);
    if (c.shownAs != schema::Kind::Any || !m_source)
        return c.shownAs;
    return m_source->fieldKind(m_source->fieldIndex(c.column));
}

schema::Kind DataGrid::columnKind(int column) const {
    auto *columns = qobject_cast<GridColumnsModel *>(model());
    return columns ? columns->kind(column) : schema::Kind::Any;
}

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_sizer(new ColumnSizer(this)) {
    setItemDelegate(
        new CellDisplayDelegate([this](int column) { return columnKind(column); }, this));
    // Keys, amounts, counts and dates cut short say nothing; names and remarks give way.
    m_sizer->keepWhole([this](int column) {
        const schema::Kind kind = columnKind(column);
        return column == 0 || kind == schema::Kind::Currency || kind == schema::Kind::Integer ||
               kind == schema::Kind::DateTime;
    });
    m_sizer->showAs([this](const QModelIndex &index) {
        return celldisplay::text(columnKind(index.column()), index);
    });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the source's own order
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                finishEditing();
                if (model() && column >= 0)
                    model()->sort(column, order);
            });

    // A right click makes its row current before the popup opens, over the cells as over the
    // row numbers; the popup then acts on the row the user pointed at.
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        requestPopup(rowAt(pos.y()), viewport()->mapToGlobal(pos));
    });
    connect(
        verticalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
            requestPopup(verticalHeader()->logicalIndexAt(pos), verticalHeader()->mapToGlobal(pos));
        });
}

// The popup request of a right click moves the row, once: a refused row says so only once.
void DataGrid::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DataGrid::editInPlace() {
    m_editable = true;
    if (auto *columns = qobject_cast<GridColumnsModel *>(model()))
        columns->setEditable(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

void DataGrid::requestPopup(int row, const QPoint &globalPos) {
    finishEditing();
    if (row >= 0 && model())
        setCurrentIndex(model()->index(row, std::max(0, currentIndex().column())));
    // A row that could not be left stays current with its message: the popup would act on it.
    if (row >= 0 && m_source && m_source->currentRow() != row)
        return;
    emit popupRequested(globalPos);
}

void DataGrid::finishEditing() {
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The source and the model may be children of the grid, deleted after this part of it is gone:
// the model's reset when its source goes must not reach it then.
DataGrid::~DataGrid() {
    disconnect(m_followReset);
}

void DataGrid::setSource(BoundDataSource *source, const QVector<GridColumn> &columns) {
    if (model())
        model()->deleteLater();
    m_source = source;
    auto *columnsModel = new GridColumnsModel(source, columns, this);
    columnsModel->setEditable(m_editable);
    setModel(columnsModel);
    m_sizer->follow(model());
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !m_source || !current.isValid())
                    return;
                if (!m_source->moveTo(current.row()))
                    followSource(m_source->currentRow());
            });
    connect(source, &BoundDataSource::currentRowChanged, this, &DataGrid::followSource);
    // A cell being typed into is handed over before the source writes or leaves the row.
    connect(source, &BoundDataSource::aboutToWrite, this, &DataGrid::finishEditing,
            Qt::UniqueConnection);
    disconnect(m_followReset);
    m_followReset = connect(model(), &QAbstractItemModel::modelReset, this,
                            [this] { followSource(m_source ? m_source->currentRow() : -1); });
    followSource(source->currentRow());
}

void DataGrid::followSource(int row) {
    m_syncing = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        const int column = std::max(0, currentIndex().column());
        setCurrentIndex(model()->index(row, column));
    }
    m_syncing = false;
}
