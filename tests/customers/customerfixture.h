#pragma once

#include "messagerecorder.h"
#include "tempdatabase.h"
#include "userinput.h"

#include <QStringList>
#include <memory>

class CustomerWorkspace;
class DataGrid;
class KX_ruravav;
class QAbstractItemView;

// One test's database and message recorder, the customer rows it starts from and the user's
// moves on the customer windows.
class CustomerFixture {
public:
    CustomerFixture();
    ~CustomerFixture();

    TempDatabase &db() { return *m_db; }
    MessageRecorder *messages() const { return m_messages; }

    void addAgency(const QString &name, const QString &city = QStringLiteral("杭州"));
    void addCompany(const QString &name, const QString &size = QStringLiteral("中型"));
    void addPerson(const QString &name, const QString &sex = QStringLiteral("男"));

    // Opens the workspace as the main window's "客户关系" does.
    CustomerWorkspace *openWorkspace();
    // Presses a list-bar item by its caption, as assistive technology does.
    static void pressBarItem(KX_ruravav *bar, const QString &caption);
    // Column 'column' of every listed row.
    static QStringList listed(const QAbstractItemView *grid, int column = 0);
    // Makes 'row' of the grid current with a left click.
    static void clickRow(DataGrid *grid, int row);

private:
    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages;
};
