#pragma once

#include "messagerecorder.h"
#include "tempdatabase.h"
#include "userinput.h"

#include <QStringList>
#include <memory>

class DataGrid;
class KeyedTree;
class MaintenanceWorkspace;
class QAbstractItemView;
class QWidget;

// One test's database and message recorder, and the user's moves in system maintenance.
class MaintenanceFixture {
public:
    MaintenanceFixture();
    ~MaintenanceFixture();

    TempDatabase &db() { return *m_db; }
    MessageRecorder *messages() const { return m_messages; }

    // Stores an account; returns its lngid.
    QString addAccount(const QString &account, const QString &department = QStringLiteral("综合部"),
                       const QString &name = QStringLiteral("张三"));

    // Opens the workspace as the main window's "系统维护" does: only its list bar shown.
    MaintenanceWorkspace *openWorkspace();
    // Clicks item 'item' of menu 'menu' of the workspace's list bar.
    static void clickBar(MaintenanceWorkspace *workspace, int menu, int item);
    static void clickNode(KeyedTree *tree, const QString &key);
    // Right-clicks the row (anywhere over a grid that lists nothing yet).
    static void rightClickRow(QAbstractItemView *grid, int row);
    // Types 'text' into a cell of the grid, leaving the cell's editor open.
    static void typeInCell(QAbstractItemView *grid, int row, int column, const QString &text);
    // Makes another row current, as a click on it does.
    static void moveToRow(QAbstractItemView *grid, int row);
    // Column 'column' of every row the grid shows.
    static QStringList shown(QAbstractItemView *grid, int column = 0);

private:
    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages;
};
