#pragma once

#include "recordpaneldescription.h"

#include <QWidget>

class BoundDataSource;
class FieldBinder;
class QBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class RecordList;

// One table's records as its description says: a search bar, the grid over the table, the
// fields bound to the grid's current record, and 增加, 修改, 删除, 保存, 取消. Records are edited
// in the fields and written by 保存 or on leaving the row, after the form's checks; 取消 closes
// the window holding the panel.
class RecordPanel : public QWidget {
    Q_OBJECT
public:
    RecordPanel(const RecordPanelDescription &description, QWidget *parent = nullptr);

    const RecordPanelDescription &description() const { return m_description; }
    BoundDataSource *source() const;
    RecordList *list() const { return m_list; }
    BoundForm *form() const { return m_form; }
    // The first read of the table, once the owner has wired what follows the fields.
    void open();
    // A further command below the panel's own buttons.
    QPushButton *addCommand(const QString &name, const QString &caption);

private:
    QVBoxLayout *contentLayout();
    void buildSearchBar(QVBoxLayout *layout);
    void buildGrid(QVBoxLayout *layout);
    QWidget *buildFields(QWidget *host);
    void buildButtons(QWidget *host, QVBoxLayout *layout, QWidget *fields);
    void addCategoryBox(QWidget *frame, QGridLayout *grid);
    void fillLists();

    void search();
    void add();
    void modify();
    void save();
    void remove();
    bool refuseWithoutRecord();
    // 增加, 修改 and 删除 together.
    void setBrowsing(bool enabled);
    QPushButton *button(const QString &name) const;

    const RecordPanelDescription &m_description;
    RecordList *m_list;
    FieldBinder *m_binder;
    BoundForm *m_form;
    QBoxLayout *m_commands = nullptr;
};

// The tab control 'name' with one opened RecordPanel per description, on the first tab.
QTabWidget *recordPanelTabs(const QString &name,
                            const QVector<RecordPanelDescription> &descriptions, QWidget *parent);
