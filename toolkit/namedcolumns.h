#pragma once

#include "boundform.h"
#include "datagrid.h"
#include "detailpanel.h"
#include "recordsource.h"
#include "searchwindow.h"

#include <QStringList>
#include <QVector>

// The columns a window names in what it reads, gathered from the grid and field tables it
// declares, so that a test finds a misspelt name instead of a user finding an empty column.
struct NamedColumns {
    QString owner; // the window or description naming them
    RecordSource source;
    QStringList columns;
};

namespace namedcolumns {
// The columns a grid shows of 'source'; a grid column bound to none names none.
NamedColumns ofGrid(const QString &owner, const RecordSource &source,
                    const QVector<GridColumn> &columns);
// The columns a detail panel shows of 'source'.
NamedColumns ofDetails(const QString &owner, const RecordSource &source,
                       const QVector<DetailRow> &rows);
// The columns a form binds in 'table', and the column each of its code lists reads.
QVector<NamedColumns> ofForm(const QString &owner, const QString &table,
                             const QVector<FieldSpec> &fields);
// The columns a search window lists and the one it searches.
QVector<NamedColumns> ofSearch(const QString &owner, const SearchWindowDescription &search);
} // namespace namedcolumns
