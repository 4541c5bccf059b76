#pragma once

#include "codetables.h"
#include "datagrid.h"

class RecordList;

// One code table edited in place: grid DataGrid<n> over the whole table in data source
// Adodc<n>. A typed row is written when the user leaves it.
class CodeTableGrid : public DataGrid {
    Q_OBJECT
public:
    CodeTableGrid(int number, const CodeTable &table, QWidget *parent);

    const CodeTable &table() const { return m_table; }
    // "添加信息": an empty row at the end, current, to type into.
    void addRow();
    // "删除信息": the current row after the delete confirmation.
    void deleteRow();
    // Writes a row still being typed, as leaving it would (a new row nobody typed into is
    // dropped); false when it was refused and stays current.
    bool commitRow();

private:
    CodeTable m_table;
    RecordList *m_list;
};
