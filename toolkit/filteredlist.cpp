/*
 * Keeps a grid over a data source whose record source changes with each filter. The grid is bound
 * to the source only on the first setFilter. Commands on the selected record check hasShownRecord
 * first, so they act only once the grid is bound and stands on a row.
 */
#include "filteredlist.h"

#include "messages.h"
#include "popupmenuhost.h"
#include "selectedrecordid.h"

#include <QAction>

FilteredList::FilteredList(BoundDataSource *source, DataGrid *grid, QVector<GridColumn> columns,
                           QObject *parent)
    : QObject(parent), m_source(source), m_grid(grid), m_columns(std::move(columns)) {}

void FilteredList::setFilter(const RecordSource &filtered) {
    m_source->setRecordSource(filtered);
    m_source->refresh();
    // Later filters only refresh the source; the grid stays bound to it.
    if (!m_bound) {
        m_grid->setSource(m_source, m_columns);
        m_bound = true;
    }
}

bool FilteredList::reread() {
    return m_source->refresh();
}

bool FilteredList::hasShownRecord() const {
    return m_bound && !m_source->eof();
}

bool FilteredList::selectShownRecord() const {
    if (!hasShownRecord())
        return false;
    // The row is handed on by its lngid column text.
    SelectedRecordId::set(m_source->fieldText(QStringLiteral("lngid")));
    return true;
}

void FilteredList::attachPopup(PopupMenuHost *host, const QStringList &recordItems) {
    connect(m_grid, &DataGrid::mouseDown, host, [this, host, recordItems](int button) {
        // Only button 2 opens the menu, which is the right button by the class's contract.
        if (button != 2)
            return;
        for (const QString &name : recordItems)
            host->item(name)->setEnabled(hasShownRecord());
        host->popUp();
    });
}

bool FilteredList::deleteShownRecord() {
    if (!hasShownRecord() || !Messages::askDelete())
        return false;
    const bool deleted = m_source->deleteCurrent();
    // The source is read again even when the delete fails, and the delete's own result is
    // returned.
    m_source->refresh();
    return deleted;
}
