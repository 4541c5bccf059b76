#pragma once

#include "bounddatasource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <QVector>

class ColumnSizer;

struct GridColumn {
    QString heading;
    QString column;
    // How its values are shown where the table leaves the column's kind open.
    schema::Kind shownAs = schema::Kind::Any;
};

// The grid's own columns over a data source's fields, in the grid's order.
class GridColumnsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridColumnsModel(BoundDataSource *source, QVector<GridColumn> columns, QObject *parent);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // Sorts the source's rows by the column's field, all of them, in the query.
    void sort(int column, Qt::SortOrder order) override;
    schema::Kind kind(int column) const;
    void setEditable(bool editable) { m_editable = editable; }

private:
    QModelIndex sourceIndex(const QModelIndex &index) const;
    QPointer<BoundDataSource> m_source; // gone first when its window made it before the grid
    QVector<GridColumn> m_columns;
    bool m_editable = false;
};

// A data grid: fixed columns (heading, column) over a bound data source, its current row
// kept in step with the source's both ways. A grid is a list: its cells take typing only
// after editInPlace(). A right click (or the menu key) makes the row under it current and
// asks for the list's popup; when the row cannot be left, no popup opens. A click on a
// heading sorts the whole list by that column, going up, and a second click going down.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;
    void setSource(BoundDataSource *source, const QVector<GridColumn> &columns);
    BoundDataSource *source() const { return m_source; }
    // Cells are typed into in place; each edit goes into the current row like a bound field's.
    void editInPlace();

signals:
    void popupRequested(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    schema::Kind columnKind(int column) const;
    // Hands a cell being edited to the source, as leaving the cell would: before the source
    // writes or leaves its row, and before a popup.
    void finishEditing();
    void requestPopup(int row, const QPoint &globalPos);
    void followSource(int row);
    QPointer<BoundDataSource> m_source;
    QMetaObject::Connection m_followReset;
    ColumnSizer *m_sizer;
    bool m_syncing = false;
    bool m_editable = false;
};
