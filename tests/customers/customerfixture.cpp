/*
 * Gives each customer test its own temporary database and message recorder, seeds agency, company
 * and individual rows through plain inserts, and drives the customer windows as a user or
 * assistive tool would. Construction turns on Qt accessibility, which pressBarItem relies on.
 * Destruction deletes the top-level windows before uninstalling the recorder; the database goes
 * when the members are destroyed.
 */
#include "customerfixture.h"

#include "customerworkspace.h"
#include "datagrid.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "mainwindowhost.h"
#include "windowhost.h"

#include <QAccessible>
#include <QtTest>

CustomerFixture::CustomerFixture()
    : m_db(std::make_unique<TempDatabase>()), m_messages(MessageRecorder::install()) {
    QAccessible::setActive(true);
}

CustomerFixture::~CustomerFixture() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
}

void CustomerFixture::addAgency(const QString &name, const QString &city) {
    // Only the name and the city vary; every agency gets the same contact.
    m_db->query("INSERT INTO T_I_Travel_Infor (strTravel_Name, StrCityName, strLinkMan) "
                "VALUES (?, ?, '王丽')",
                {name, city});
}

void CustomerFixture::addCompany(const QString &name, const QString &size) {
    m_db->query("INSERT INTO T_company_data (strCompany_Name, strCompany_model, "
                "strCompany_linkman) VALUES (?, ?, '赵强')",
                {name, size});
}

void CustomerFixture::addPerson(const QString &name, const QString &sex) {
    m_db->query(
        "INSERT INTO T_tourist_data (strName, strsex, strtel1) VALUES (?, ?, '13800001111')",
        {name, sex});
}

CustomerWorkspace *CustomerFixture::openWorkspace() {
    auto *workspace = new CustomerWorkspace;
    showInMainWindow(workspace);
    return workspace;
}

void CustomerFixture::pressBarItem(KX_ruravav *bar, const QString &caption) {
    // Walks the bar's direct accessible children and presses the first whose Name equals the
    // caption. The test fails when no child matches or the match offers no action.
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(barInterface);
    for (int i = 0; i < barInterface->childCount(); ++i) {
        QAccessibleInterface *part = barInterface->child(i);
        if (part->text(QAccessible::Name) == caption) {
            QVERIFY(part->actionInterface());
            part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    }
    QFAIL(qPrintable("no list-bar part named " + caption));
}

QStringList CustomerFixture::listed(const QAbstractItemView *grid, int column) {
    QStringList values;
    // A view without a model gives an empty list.
    for (int row = 0; grid->model() && row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

void CustomerFixture::clickRow(DataGrid *grid, int row) {
    // Clicks the centre of the row's first cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
}
