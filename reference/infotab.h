#pragma once

#include "tabdescription.h"

#include <QWidget>

class BoundDataSource;
class BoundForm;
class FieldBinder;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class RecordList;

// One tab of reference data as its description says: a search bar, the grid over the tab's
// table, the fields bound to the grid's current record, and 增加, 修改, 删除, 保存, 取消.
// Records are edited in the fields and written by 保存 or on leaving the row, after the
// form's checks; 取消 closes the window holding the tab.
class InfoTab : public QWidget {
    Q_OBJECT
public:
    InfoTab(const TabDescription &description, QWidget *parent = nullptr);

    const TabDescription &description() const { return m_description; }
    BoundDataSource *source() const;
    // A further command below the tab's own buttons.
    QPushButton *addCommand(const QString &name, const QString &caption);

private:
    void buildSearchBar(QVBoxLayout *layout);
    void buildGrid(QVBoxLayout *layout);
    QWidget *buildFields();
    QWidget *buildButtons();
    void fillLists();

    void search();
    void add();
    void save();
    void remove();
    // 增加, 修改 and 删除 together.
    void setBrowsing(bool enabled);
    QPushButton *button(const QString &name) const;

    const TabDescription &m_description;
    RecordList *m_list;
    FieldBinder *m_binder;
    BoundForm *m_form;
    QVBoxLayout *m_commands = nullptr;
};

// The tab control 'name' with one InfoTab per description, on the first tab.
QTabWidget *infoTabs(const QString &name, const QVector<TabDescription> &descriptions,
                     QWidget *parent);
