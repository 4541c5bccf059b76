/*
 * Drives a record panel through two edits of its middle record and checks after each save that the
 * form, the bound source, the grid's selection and the stored table agree. The panel's description
 * supplies the table, the button and grid names and the fields. The first field that has both a
 * required message and a column is the key: it is seeded, searched for and retyped.
 * editTheSecondTwice expects the rows storeThree writes and fails when no row holds 乙.
 */
#include "savedrecord.h"

#include "bounddatasource.h"
#include "recordpanel.h"
#include "tempdatabase.h"
#include "userinput.h"

#include <QAbstractItemView>
#include <QtTest>

namespace savedrecord {

namespace {

// Fields without a column are left out even when they carry a required message, since they cannot
// be stored or read back.
QVector<FieldSpec> requiredFields(const RecordPanelDescription &d) {
    QVector<FieldSpec> required;
    for (const FieldSpec &f : d.fields) {
        if (!f.requiredMessage.isEmpty() && !f.column.isEmpty())
            required << f;
    }
    return required;
}

// Rows come back in rowid order, so the final comparison can expect the order in which storeThree
// inserted them.
QStringList stored(const RecordPanelDescription &d, const TempDatabase &db) {
    return db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                        .arg(requiredFields(d).first().column, d.table));
}

void saveAs(QWidget *window, RecordPanel *panel, const QString &text) {
    const RecordPanelDescription &d = panel->description();
    const FieldSpec key = requiredFields(d).first();
    ui::click(window, d.buttons.modify);
    ui::type(window, key.name, text);
    ui::click(window, d.buttons.save);
    // After the save, the form, the source and the grid's current and selected row must all still
    // be on the edited record, not moved to another row.
    QCOMPARE(panel->form()->text(key.name), text);
    QCOMPARE(panel->source()->fieldText(key.column), text);
    auto *grid = panel->findChild<QAbstractItemView *>(d.grid);
    QCOMPARE(grid->currentIndex().row(), panel->source()->currentRow());
    QVERIFY(grid->selectionModel()->isRowSelected(panel->source()->currentRow(), {}));
}

} // namespace

void storeThree(const RecordPanelDescription &d, const TempDatabase &db) {
    QStringList columns;
    for (const FieldSpec &f : requiredFields(d))
        columns << f.column;
    QVector<QVariantList> rows;
    // Every required column of a row gets the same text, so the 乙 row holds 乙 in each of them.
    for (const QString name : {"甲", "乙", "丙"})
        rows << QVariantList(columns.size(), name);
    db.insert(d.table, columns, rows);
}

void editTheSecondTwice(QWidget *window, RecordPanel *panel, const TempDatabase &db) {
    const RecordPanelDescription &d = panel->description();
    QVERIFY2(!requiredFields(d).isEmpty(), qPrintable(d.caption));
    auto *grid = panel->findChild<QAbstractItemView *>(d.grid);
    // Searches the source's data rather than the grid's text; it yields the first row whose key
    // column holds 乙, or -1 when there is none.
    const int second = [&] {
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString key = requiredFields(d).first().column;
            if (panel->source()->data(panel->source()->index(
                    row, panel->source()->fieldIndex(key))) == QStringLiteral("乙"))
                return row;
        }
        return -1;
    }();
    QVERIFY(second >= 0);
    // Clicks the centre of the row's first cell so the row is selected as a user would select it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(second, 0)).center());
    QCOMPARE(panel->source()->currentRow(), second);
    saveAs(window, panel, QStringLiteral("乙改"));
    // A failed QCOMPARE or QVERIFY inside saveAs returns only from saveAs, so the failure is
    // checked here to stop before the second edit.
    if (QTest::currentTestFailed())
        return;
    saveAs(window, panel, QStringLiteral("乙再改"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(stored(d, db), (QStringList{"甲", "乙再改", "丙"}));
}

} // namespace savedrecord
