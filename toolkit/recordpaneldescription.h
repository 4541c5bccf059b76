#pragma once

#include "boundform.h"
#include "datagrid.h"

#include <QString>
#include <QVector>

// One record panel described as data: its table and search, its grid, its bound fields with
// their required checks, its buttons and the small ways the panels differ. RecordPanel builds
// and runs any of them. Every member has an initialiser, so that a description names only
// what it needs.
struct RecordPanelDescription {
    // A search box and the column its trimmed text must contain. A box left empty adds no
    // condition; all boxes empty list the whole table.
    struct SearchBox {
        QString label{};
        QString name{};
        QString column{};
    };
    struct Buttons {
        QString add{}, modify{}, remove{}, save{}, cancel{};
    };
    // When 增加, 修改 and 删除 come back after 保存 was pressed.
    enum class Reenable { AfterEveryPress, AfterWrite };
    // The buttons as a column beside the fields, or as a row below them.
    enum class ButtonPlacement { Beside, Below };

    QString caption{};    // the tab's text, or the title of the panel's frame
    QString panelFrame{}; // not empty: the panel is a frame of this name titled 'caption'
    QString table{};
    QString source{}; // the data source's name
    // The right a save or delete needs (accounts::rights()); empty: that of the area keeping the
    // table (tablerights.h).
    QString right{};
    QVector<SearchBox> search{};
    QString searchButton{}; // empty: the panel has no search bar
    QString grid{};
    QString gridCaption{}; // not empty: the grid sits in a frame titled so
    QVector<GridColumn> columns{};
    QString fieldFrame{};
    QString fieldFrameCaption{};
    // In this order 保存 checks them; 增加 puts the focus into the first.
    QVector<FieldSpec> fields{};
    int fieldsPerRow = 2;
    int fieldSpacing = -1; // between rows of fields; -1: the style's
    QString keyField{};    // 保存 is enabled while its text is not empty; empty: always
    QString addCaption = QStringLiteral("增加");
    Buttons buttons{};
    ButtonPlacement buttonPlacement = ButtonPlacement::Beside;
    bool focusOnAdd = true;    // 增加 puts the focus into the first field
    bool focusOnModify = true; // 修改 puts the focus into the first field
    // 增加, 修改 and 删除 are off from 增加 until the new record is left.
    bool lockWhileAdding = true;
    QString savedMessage = QStringLiteral("信息已保存！");
    Reenable reenable = Reenable::AfterWrite;
    // Not empty: a refused write or re-read shows it and leaves the buttons as they were.
    QString saveFailedMessage{};
    bool saveOffAfterWrite = false; // 保存 waits for the key field's next change
    // Not empty: 保存 without a current record says so; empty: the data layer does.
    QString noRecordToSave{};
    QString noRecordToDelete = QStringLiteral("没有要删除的记录。");
    // A disabled box beside "单位类别：" showing the panel's caption; empty: none.
    QString categoryBox{};
};
