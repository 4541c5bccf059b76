#include "codetablegrid.h"

#include "bounddatasource.h"
#include "named.h"
#include "recordlist.h"
#include "rights.h"

CodeTableGrid::CodeTableGrid(int number, const CodeTable &table, QWidget *parent)
    : DataGrid(parent), m_table(table),
      m_list(new RecordList(named<BoundDataSource>(QStringLiteral("Adodc%1").arg(number), this),
                            this, table.columns, RecordList::Grid::AtOnce, this)) {
    setObjectName(QStringLiteral("DataGrid%1").arg(number));
    setAccessibleName(table.caption);
    editInPlace();
    // The right may have been withdrawn at another counter since the workspace opened.
    source()->setRowCheck([] { return rights::allowed(rights::kMaintenance); });
    m_list->open(RecordSource::table(table.table));
}

void CodeTableGrid::addRow() {
    finishEditing();
    if (!source()->addNew())
        return; // the pending row was refused: it stays for correction
    // Typing starts editing the new row's cell.
    scrollTo(currentIndex());
    setFocus();
}

void CodeTableGrid::deleteRow() {
    finishEditing();
    if (source()->eof())
        source()->deleteCurrent(); // the data layer says there is no row to delete
    else if (rights::allowed(rights::kMaintenance))
        m_list->deleteShownRecord(RecordList::AfterDelete::KeepList);
}

bool CodeTableGrid::commitRow() {
    return m_list->leaveCurrentRow();
}
