#pragma once

#include <QWidget>

struct NamedColumns;

class BoundDataSource;
class DataGrid;
class RecordList;
class KeyedTree;
class PopupMenuHost;

// Form5 "团队计调": route areas on the left, the groups of the clicked area on the right,
// and the popup Form74 to create, edit, delete and search groups.
class GroupWorkspace : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form5");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit GroupWorkspace(QWidget *parent = nullptr);
    BoundDataSource *source() const { return m_source; }
    KeyedTree *tree() const { return m_tree; }
    PopupMenuHost *popup() const { return m_popup; }
    // Reads the list again under its area filter (the group editor calls it after a save).
    void reread();

private:
    void showArea(const QString &text);
    void openEditor(const QString &recordId);
    void deleteGroup();
    void findGroups();

    BoundDataSource *m_source;
    KeyedTree *m_tree;
    DataGrid *m_grid;
    RecordList *m_list;
    PopupMenuHost *m_popup;
};
