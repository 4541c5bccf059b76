/*
 * Wraps a list window's BoundDataSource and DataGrid. Every read leaves the current row first,
 * then refreshes and reports the row count through listed(). m_bound tells whether the grid is
 * attached to the source yet. Commands on the selected record act only while the grid is attached
 * and the source is not at eof.
 */
#include "recordlist.h"

#include "followwrites.h"
#include "messages.h"
#include "popupmenuhost.h"

#include <QAction>

RecordList::RecordList(BoundDataSource *source, DataGrid *grid, QVector<GridColumn> columns,
                       Grid shown, QObject *parent)
    : QObject(parent), m_source(source), m_grid(grid), m_columns(std::move(columns)) {
    if (shown == Grid::AtOnce) {
        m_grid->setSource(m_source, m_columns);
        m_bound = true;
    }
    // Counts reported for writes made elsewhere are passed on as listed().
    followwrites::source(m_source, [this](int count) { emit listed(count); });
}

void RecordList::open(const RecordSource &recordSource) {
    m_source->setRecordSource(recordSource);
    m_source->open();
    emit listed(m_source->recordCount());
}

void RecordList::list(const RecordSource &recordSource) {
    if (!leaveCurrentRow())
        return;
    m_source->setRecordSource(recordSource);
    read();
    if (!m_bound) {
        m_grid->setSource(m_source, m_columns);
        m_bound = true;
    }
}

bool RecordList::reread() {
    return leaveCurrentRow() && read();
}

bool RecordList::rereadStayingOnRecord() {
    // Taken before reread(), so the row current now can be looked for again after the refresh.
    const qint64 shown = m_source->currentRowId();
    if (!reread())
        return false;
    m_source->moveToRowId(shown);
    return true;
}

bool RecordList::leaveCurrentRow() {
    return m_source->leaveCurrentRow(); // a refusal has shown why; the list stays as it is
}

bool RecordList::read() {
    const bool ok = m_source->refresh();
    // Emitted even when the refresh failed, so listeners get the count the source holds now.
    emit listed(m_source->recordCount());
    return ok;
}

bool RecordList::hasShownRecord() const {
    return m_bound && !m_source->eof();
}

QString RecordList::shownRecordId() const {
    if (!hasShownRecord())
        return {};
    // A table without an AutoNumber knows its rows by their rowid.
    return m_source->fieldIndex(QStringLiteral("lngid")) >= 0
               ? m_source->fieldText(QStringLiteral("lngid"))
               : QString::number(m_source->currentRowid());
}

void RecordList::attachPopup(PopupMenuHost *host, const QStringList &recordItems) {
    connect(m_grid, &DataGrid::popupRequested, host,
            [this, host, recordItems](const QPoint &globalPos) {
                // Each right click works out the enabled state again, so the items follow the
                // current row at the moment of the click.
                for (const QString &name : recordItems)
                    host->item(name)->setEnabled(hasShownRecord());
                host->popUp(globalPos);
            });
}

bool RecordList::deleteShownRecord(AfterDelete after) {
    if (!hasShownRecord() || !messages::askDelete())
        return false;
    const bool deleted = m_source->deleteCurrent();
    if (after == AfterDelete::Reread)
        read();
    return deleted;
}
