// Every column a window names - in a grid, a field table, a tab, a register, a code table, a
// code list, a search, a condition or a printed list - is a column of what that window reads,
// so that a misspelt name fails here instead of showing an empty column.
#include "billentry.h"
#include "blockreader.h"
#include "changelogwindow.h"
#include "coachcosts.h"
#include "codetables.h"
#include "companywindow.h"
#include "customersearch.h"
#include "departmentwindow.h"
#include "financeworkspace.h"
#include "frontdesk.h"
#include "groupeditor.h"
#include "groupsearch.h"
#include "groupworkspace.h"
#include "infotabs.h"
#include "ledgers.h"
#include "namedcolumns.h"
#include "powergroupwindow.h"
#include "receivableswindow.h"
#include "registers.h"
#include "registrationwindow.h"
#include "reportdefinition.h"
#include "rightswindow.h"
#include "routeeditor.h"
#include "routeworkspace.h"
#include "staffeditor.h"
#include "staffpanel.h"
#include "tempdatabase.h"
#include "touristmanagement.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(NamedColumns)

namespace {

// Turns one panel into its grid columns and a list of the columns its search boxes read, both
// checked against the panel's table, followed by whatever ofForm gives for the panel's fields.
QVector<NamedColumns> ofPanel(const RecordPanelDescription &panel) {
    const RecordSource source = RecordSource::table(panel.table);
    NamedColumns searched{panel.caption, source, {}};
    for (const RecordPanelDescription::SearchBox &box : panel.search)
        searched.columns << box.column;
    return QVector<NamedColumns>{namedcolumns::ofGrid(panel.caption, source, panel.columns),
                                 searched} +
           namedcolumns::ofForm(panel.caption, panel.table, panel.fields);
}

// The lists worked out per group print fields of the ledger.
NamedColumns ofReport(const ReportDefinition &report) {
    // With rowsOf set, the columns are checked against the per-group ledger source instead of the
    // report's own table.
    NamedColumns named{
        report.name, report.rowsOf ? ledgers::perGroup() : RecordSource::table(report.table), {}};
    for (const ReportColumn &column : report.columns)
        named.columns << column.column;
    return named;
}

// Each window class gives its own lists. The three info tab sets and three customer registers go
// through ofPanel, each code table adds one grid, and each report adds one list.
QVector<NamedColumns> everyWindow() {
    QVector<NamedColumns> named =
        RouteEditor::namedColumns() + RouteWorkspace::namedColumns() + GroupEditor::namedColumns() +
        GroupWorkspace::namedColumns() + FrontDesk::namedColumns() +
        RegistrationWindow::namedColumns() + TouristManagement::namedColumns() +
        BillEntry::namedColumns() + FinanceWorkspace::namedColumns() +
        ChangeLogWindow::namedColumns() + ReceivablesWindow::namedColumns() +
        StaffEditor::namedColumns() + StaffPanel::namedColumns() + RightsWindow::namedColumns() +
        DepartmentWindow::namedColumns() + PowerGroupWindow::namedColumns() +
        CompanyWindow::namedColumns() + CoachCosts::namedColumns() + GroupSearch::namedColumns() +
        AgencySearch::namedColumns() + CompanySearch::namedColumns() +
        IndividualSearch::namedColumns();
    for (const auto *tabs : {&infotabs::transport(), &infotabs::local(), &infotabs::suppliers()}) {
        for (const RecordPanelDescription &tab : *tabs)
            named += ofPanel(tab);
    }
    for (const CustomerRegister *customers :
         {&registers::kAgencies, &registers::kCompanies, &registers::kIndividuals})
        named += ofPanel(customers->panel);
    for (const CodeTable &table : codetables::all())
        named << namedcolumns::ofGrid(table.caption, RecordSource::table(table.table),
                                      table.columns);
    for (const ReportDefinition &report : reports::all())
        named << ofReport(report);
    return named;
}

// Names are compared without regard to case, so a column differing from its field only in case
// counts as read.
bool hasField(const QStringList &fields, const QString &column) {
    for (const QString &field : fields) {
        if (field.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

class ColumnNamesTest : public QObject {
    Q_OBJECT
private slots:
    // The temporary database is created once before all rows and dropped after the last.
    void initTestCase() { m_db = std::make_unique<TempDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }
    void everyNamedColumnIsRead_data();
    void everyNamedColumnIsRead();

private:
    std::unique_ptr<TempDatabase> m_db;
};

// Qt Test needs each row tag to be unique, so a repeated owner and table gets a suffix counting
// from 2: the second becomes "X / T 2" and the third "X / T 3".
void ColumnNamesTest::everyNamedColumnIsRead_data() {
    QTest::addColumn<NamedColumns>("named");
    QSet<QString> tags;
    for (const NamedColumns &named : everyWindow()) {
        QString tag = named.owner + QStringLiteral(" / ") + named.source.tableName();
        for (int n = 2; tags.contains(tag); ++n)
            tag = named.owner + QStringLiteral(" / ") + named.source.tableName() +
                  QStringLiteral(" %1").arg(n);
        tags.insert(tag);
        QTest::newRow(qPrintable(tag)) << named;
    }
}

// Fails first if the source cannot be read at all. Otherwise it gathers every absent column, so
// one failure reports them all together.
void ColumnNamesTest::everyNamedColumnIsRead() {
    QFETCH(NamedColumns, named);
    const BlockReader reader(named.source);
    QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
    QStringList missing;
    for (const QString &column : named.columns) {
        if (!hasField(reader.fields(), column))
            missing << column;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(ColumnNamesTest)

#include "test_columnnames.moc"
