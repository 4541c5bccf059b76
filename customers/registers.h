#pragma once

#include "boundform.h"
#include "datagrid.h"
#include "reportdefinition.h"

#include <QStringList>
#include <QVector>
#include <functional>

// One customer register as its panel shows it: where it reads, what its grid and fields show,
// its buttons and its context menu. The three panels differ only in these rows.
struct CustomerRegister {
    QString frame; // the panel, a frame titled 'caption'
    QString caption;
    QString source; // the data source's name
    QString table;
    QString grid;
    QVector<GridColumn> columns;
    QString fieldFrame;
    QString fieldFrameCaption;
    QVector<FieldSpec> fields; // the name field, required by 保存, comes first
    int fieldsPerRow;
    QStringList buttons; // 增加, 修改, 删除, 保存, 取消
    bool focusNameOnAdd; // 增加 first puts the focus into the name field

    QString popupHost; // the hidden window carrying the grid's context menu
    QString popupCaption;
    QString printCaption; // item "dayin"
    ReportId report;
    bool separatorBeforeSearch;
    QString searchItem;
    QString searchCaption;
    std::function<void()> openSearch;
};

namespace registers {

extern const CustomerRegister kAgencies;
extern const CustomerRegister kCompanies;
extern const CustomerRegister kIndividuals;

// The lists filled from code tables when the workspace opens, in their loading order.
struct CodeTableList {
    QString control;
    QString table;
};
extern const QVector<CodeTableList> kCodeTableLists;

} // namespace registers
