#pragma once

#include <QGroupBox>

struct NamedColumns;

class KeyedTree;
class PopupMenuHost;
class QLineEdit;
class RecordList;

// Frame2 "部门与人员管理": the department tree TreeView2 lists a department's staff in
// DataGrid31; right clicks open the department menu (Form71) and the staff menu (Form61).
class StaffPanel : public QGroupBox {
    Q_OBJECT
public:
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    static inline const QString kNothingToDelete = QStringLiteral("已经没有记录可删除了！！！");
    static inline const QString kLoggedInAccount = QStringLiteral("不能删除当前登录系统的帐号！");
    static inline const QString kLastAccount = QStringLiteral("这是系统中最后一个帐号，不能删除！");
    static inline const QString kLastMaintainer =
        QStringLiteral("该帐号是唯一拥有“系统维护权”的帐号，不能删除！");

    explicit StaffPanel(QWidget *parent);

    RecordList *staff() const { return m_staff; }
    PopupMenuHost *departmentMenu() const { return m_departmentMenu; }
    PopupMenuHost *staffMenu() const { return m_staffMenu; }

private:
    // The department menu and the staff menu, the latter on the staff list.
    void fillMenus();
    void fillDepartmentTree();
    void listDepartment(const QString &caption);
    void openEditor(const QString &recordId);
    // The department window on department 'recordId' (lngid), or on a new one when empty.
    void openDepartment(const QString &recordId);
    void deleteStaff();
    // Why the shown staff member may not be deleted; empty when they may.
    QString deleteRefusal() const;

    KeyedTree *m_tree;
    QLineEdit *m_department;
    RecordList *m_staff;
    PopupMenuHost *m_departmentMenu;
    PopupMenuHost *m_staffMenu;
    QString m_pointedDepartment; // lngid of the department node last right-clicked
};
