#pragma once

#include <QWidget>

struct NamedColumns;

class BoundDataSource;
class DataGrid;
class RecordList;
class KeyedTree;
class PopupMenuHost;
class QLineEdit;
class QPlainTextEdit;

// Form3 "线路管理": routes sorted by type (本地) and by area (同行, 组团); a node click lists the
// matching routes, the notes box follows the current one, and the popup menu of Form25 opens
// the route editor or deletes a route.
class RouteWorkspace : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form3");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit RouteWorkspace(QWidget *parent = nullptr);

    BoundDataSource *routes() const { return m_routes; }
    PopupMenuHost *popup() const { return m_popup; }
    // Re-reads the route list under its current filter (after the editor saved).
    void rereadRoutes();

private:
    void buildTrees();
    void listRoutes(const QString &column, const QString &nodeText);
    // The routes whose type has no node of its own, an empty one included.
    void listOtherTypes(const QString &nodeText);
    void openEditor(const QString &recordId);
    void deleteRoute();

    BoundDataSource *m_routes;
    DataGrid *m_grid;
    RecordList *m_list;
    KeyedTree *m_byType;
    KeyedTree *m_byArea;
    KeyedTree *m_byGroupArea;
    QPlainTextEdit *m_notes;
    QLineEdit *m_lastNode;
    PopupMenuHost *m_popup;
};
