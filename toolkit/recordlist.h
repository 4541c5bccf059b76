#pragma once

#include "datagrid.h"

#include <QObject>
#include <QStringList>

class PopupMenuHost;

// The list of a list window: its data source shown in its grid. Every read of the list goes
// through here, and leaves the current row first as moving off it would: typing passes the
// window's checks and is written, or the read does not happen and the row stays with its
// message. Commands on "the selected record" act only on a row the grid shows. A save of the
// table it shows, from any window, is listed at once (followwrites.h).
class RecordList : public QObject {
    Q_OBJECT
public:
    // AtFirstListing: the grid stays empty until the first list(), although the source
    // may already stand on a row (a workspace before its first tree click).
    enum class Grid { AtOnce, AtFirstListing };

    RecordList(BoundDataSource *source, DataGrid *grid, QVector<GridColumn> columns, Grid shown,
               QObject *parent);

    // The first read.
    void open(const RecordSource &recordSource);
    // Gives the data source a new record source and reads it.
    void list(const RecordSource &recordSource);
    // Reads the source again under its current record source (after an edit elsewhere).
    bool reread();
    // As reread(); the record current before stays current where the list still holds it.
    bool rereadStayingOnRecord();
    // Hands a cell being typed into to the source and leaves the row, as moving off it would.
    bool leaveCurrentRow();

    BoundDataSource *source() const { return m_source; }
    // The grid is bound and shows a current row.
    bool hasShownRecord() const;
    // The lngid of the shown current row (its rowid in a table without one), for an editor;
    // empty when no row is shown.
    QString shownRecordId() const;

    // A right click over the grid pops up the host's menu; 'recordItems' are enabled only
    // while hasShownRecord().
    void attachPopup(PopupMenuHost *host, const QStringList &recordItems = {});

    enum class AfterDelete { Reread, KeepList };
    // Asks the delete confirmation; on OK deletes the shown current row. Returns true when
    // a row was deleted.
    bool deleteShownRecord(AfterDelete after);

signals:
    // The list was read; 'count' rows are listed.
    void listed(int count);

private:
    bool read();

    BoundDataSource *m_source;
    DataGrid *m_grid;
    QVector<GridColumn> m_columns;
    bool m_bound = false;
};
