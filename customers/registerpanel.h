#pragma once

#include <QGroupBox>

struct CustomerRegister;
class BoundDataSource;
class BoundForm;
class DataGrid;
class PopupMenuHost;
class RecordList;

// One customer register: its grid over the whole table, the fields bound to the grid's
// current record, the buttons 增加 修改 删除 保存 取消 and the grid's context menu.
class RegisterPanel : public QGroupBox {
    Q_OBJECT
public:
    RegisterPanel(const CustomerRegister &customerRegister, QWidget *parent);

    BoundDataSource *source() const { return m_source; }
    BoundForm *form() const { return m_form; }
    PopupMenuHost *popup() const { return m_popup; }
    // The first read of the table, once the workspace has filled the lists.
    void open();

signals:
    // 取消: the workspace closes.
    void cancelled();

private:
    QWidget *buttonRow();
    void buildPopup();
    void add();
    void remove();
    void save();

    const CustomerRegister &m_register;
    BoundDataSource *m_source;
    DataGrid *m_grid;
    RecordList *m_list;
    BoundForm *m_form;
    PopupMenuHost *m_popup;
};
