/*
 * Times two screens against the raw engine running the statements they issue. Each function
 * measures its own open with measure::medianMs over the given repeats, then the matching raw
 * statements, and fills one BenchRow with both medians and their CPU times.
 */
#include "receivablesbench.h"

#include "bounddatasource.h"
#include "ledgers.h"
#include "receivables.h"
#include "receivableswindow.h"
#include "windowmemory.h"

#include <QTableView>
#include <memory>

namespace {

// Shows the window and lets pending events run, so the measured open includes what the window does
// once shown; the caller owns the returned window.
std::unique_ptr<ReceivablesWindow> openReceivables() {
    auto window = std::make_unique<ReceivablesWindow>();
    window->show();
    QApplication::processEvents();
    return window;
}

} // namespace

BenchRow receivablesList(RawEngine &raw, int repeats) {
    BenchRow row{QStringLiteral("应收款一览: open over every group")};
    row.memoryMb = memoryOfOpening(openReceivables);
    // The returned window is dropped at once, so each timed run both opens and destroys one.
    row.oursMs = measure::medianMs(
        repeats, [] { openReceivables(); }, {}, &row.oursCpuMs);
    QVariantList bind;
    const QString aggregate = receivables::aggregateSql({}, &bind);
    QVector<receivables::Group> groups;
    receivables::read({}, &groups);
    // Empty when no group is read, and then the tourist list is asked for with an empty number.
    const QString mostOwing = groups.isEmpty() ? QString() : groups.first().number;
    // The list under the groups, read as the window reads it: its count, then its first page.
    const RecordSource tourists = receivables::tourists(mostOwing);
    row.rawMs = measure::medianMs(
        repeats,
        [&] {
            raw.run(aggregate, bind);
            raw.scalar(tourists.countSql(), tourists.bindValues());
            raw.run(tourists.readSql(), tourists.bindValues() + QVariantList{50, 0});
        },
        {}, &row.rawCpuMs);
    return row;
}

BenchRow ledgerFirstPage(RawEngine &raw, int repeats) {
    BenchRow row{QStringLiteral("团队总帐表: first page")};
    row.oursMs = measure::medianMs(
        repeats,
        [] {
            // A new source on every run, so nothing read by an earlier run is reused.
            BoundDataSource ledger;
            ledger.setRecordSource(ledgers::perGroup());
            ledger.open();
        },
        {}, &row.oursCpuMs);
    // As the source reads it: the count, then the first page.
    row.rawMs = measure::medianMs(
        repeats,
        [&] {
            raw.run(QStringLiteral("SELECT count(*) FROM (%1) AS q").arg(ledgers::sql()));
            raw.run(QStringLiteral("SELECT * FROM (%1) AS q LIMIT 50").arg(ledgers::sql()));
        },
        {}, &row.rawCpuMs);
    return row;
}
