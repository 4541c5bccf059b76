/*
 * Ties widgets to columns of a BoundDataSource's current row. Each bind records the widget and
 * column, wires the widget's changes to push, and shows the current value at once. Row changes,
 * model resets and data changes that cover the current row show every binding again. m_showing
 * blocks the loop both ways: a display does not write back, and a write's echo does not redisplay.
 */
#include "fieldbinder.h"

#include "bounddatasource.h"
#include "fieldwidgets.h"

FieldBinder::FieldBinder(BoundDataSource *source, QObject *parent)
    : QObject(parent), m_source(source) {
    connect(source, &BoundDataSource::currentRowChanged, this, &FieldBinder::show);
    connect(source, &QAbstractItemModel::modelReset, this, &FieldBinder::show);
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // Only a changed range that spans the current row matters: for rows 3 to 5 with
                // current row 4, every binding is shown again.
                if (from.row() <= m_source->currentRow() && m_source->currentRow() <= to.row())
                    show();
            });
}

void FieldBinder::bind(QWidget *widget, const QString &column) {
    m_bindings.push_back({widget, column});
    fieldwidgets::onChange(widget, this,
                           [this, column](const QVariant &value) { push(column, value); });
    showIn(m_bindings.last());
}

void FieldBinder::show() {
    for (const Binding &b : m_bindings)
        showIn(b);
}

void FieldBinder::showIn(const Binding &b) {
    if (m_showing)
        return;
    m_showing = true;
    fieldwidgets::show(b.widget, m_source->fieldValue(b.column), m_source->fieldText(b.column));
    m_showing = false;
}

void FieldBinder::push(const QString &column, const QVariant &value) {
    // With no current row (eof) there is nothing to write into, so the edit is dropped.
    if (m_showing || m_source->eof())
        return;
    m_showing = true; // the source echoes the change; the widget already shows it
    m_source->setFieldValue(column, value);
    m_showing = false;
}
