#pragma once

#include <QDialog>

class BoundDataSource;
class DataGrid;
class QLineEdit;
class RecordList;

// Form16 "团队查询": groups whose number contains a text; independent of the workspace.
class GroupSearch : public QDialog {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form16");
    explicit GroupSearch(QWidget *parent = nullptr);
    BoundDataSource *source() const;

private:
    void search();

    QLineEdit *m_text;
    DataGrid *m_grid;
    RecordList *m_list;
};
