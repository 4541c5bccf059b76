#include "codetablegrid.h"

#include "accounts.h"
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
    m_list->open(RecordSource::table(table.table));
}

void CodeTableGrid::addRow() {
    if (!source()->addNew())
        return; // the pending row was refused: it stays for correction
    // Typing starts editing the new row's cell.
    scrollTo(currentIndex());
    setFocus();
}

void CodeTableGrid::deleteRow() {
    if (source()->eof())
        source()->deleteCurrent(); // the data layer says there is no row to delete
    else if (rights::allowed(accounts::kMaintenanceRight))
        m_list->deleteShownRecord(RecordList::AfterDelete::KeepList);
}

bool CodeTableGrid::commitRow() {
    return m_list->leaveCurrentRow();
}
