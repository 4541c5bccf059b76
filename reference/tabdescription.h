#pragma once

#include "boundform.h"
#include "datagrid.h"

#include <QString>
#include <QVector>

// One information tab described as data: its table and search, its grid, its bound fields
// with their required checks, its buttons and the small ways the tabs differ. InfoTab builds
// and runs any of them; the descriptions themselves are in infotabs.cpp.
// Every member has an initialiser, so that a description names only what it needs.
struct TabDescription {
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

    QString caption{}; // the tab's text
    QString table{};
    QString source{}; // the data source's name
    QVector<SearchBox> search{};
    QString searchButton{};
    QString grid{};
    QString gridCaption{}; // empty: the grid has no caption
    QVector<GridColumn> columns{};
    QString frame{}; // the fields frame's name
    // In this order 保存 checks them; 增加 puts the focus into the first.
    QVector<FieldSpec> fields{};
    int fieldsPerRow = 2;
    QString keyField{}; // 保存 is enabled while its text is not empty
    QString addCaption = QStringLiteral("增加");
    Buttons buttons{};
    QString savedMessage = QStringLiteral("信息已保存！");
    Reenable reenable = Reenable::AfterWrite;
    // Not empty: a refused write or re-read shows it and leaves the buttons as they were.
    QString saveFailedMessage{};
    bool saveOffAfterWrite = false; // 保存 waits for the key field's next change
    // A disabled box beside "单位类别：" showing the tab's category; empty: none.
    QString categoryBox{};
};

namespace infotabs {
// 火车, 汽车, 轮船, 飞机 of Form8.
const QVector<TabDescription> &transport();
// 景点信息, 酒店信息, 旅行社信息, 特色餐饮, 购物场所 of Form75.
const QVector<TabDescription> &local();
// 订票点, 签证公司, 导游公司, 旅游车公司 of Form76.
const QVector<TabDescription> &suppliers();
} // namespace infotabs
