#include "printedlists.h"

#include "ledgers.h"
#include "printing.h"
#include "reportpreview.h"
#include "windowmemory.h"

#include <QAction>
#include <QTemporaryDir>
#include <memory>

namespace {

// One row per group, worked out from every registration and bill, its totals included.
QString incomeRows() {
    return QStringLiteral("SELECT strgroupid, strLineName, shouldpay, infactpay, weishou, profit "
                          "FROM (%1) AS ledger")
        .arg(ledgers::sql());
}

std::unique_ptr<ReportPreview> openIncomeList() {
    std::unique_ptr<ReportPreview> preview(printing::showPreview(ReportId::GroupIncome));
    preview->setAttribute(Qt::WA_DeleteOnClose, false); // the benchmark deletes it
    QApplication::processEvents();                      // painted once
    return preview;
}

// Export runs once per size: at a million rows one run is long enough to read.
BenchRow wholeList(RawEngine &raw, const QString &operation,
                   bool (ReportPreview::*exportTo)(const QString &), const QString &file) {
    QTemporaryDir dir;
    auto preview = openIncomeList();
    BenchRow row{operation};
    row.oursMs = measure::medianMs(1, [&] {
        memoryAdded(&row.memoryMb, [&] { return (preview.get()->*exportTo)(dir.filePath(file)); });
    });
    row.rawMs = measure::medianMs(1, [&] { raw.run(incomeRows()); });
    return row;
}

} // namespace

QVector<BenchRow> printedLists(RawEngine &raw, int repeats, bool exports) {
    BenchRow first{QStringLiteral("DataReport5 preview: first page shown")};
    first.memoryMb = memoryOfOpening(openIncomeList);
    first.oursMs = measure::medianMs(
        repeats, [] { openIncomeList(); }, settle);
    // The list is worked out whole before its first page shows.
    first.rawMs = measure::medianMs(repeats, [&] { raw.run(incomeRows()); });

    // The list was worked out whole for the first page, so the last one is drawn from the rows
    // in memory: no statement runs, and the drawing is what is timed.
    BenchRow last{QStringLiteral("DataReport5 preview: 末页 (drawn from the rows read)")};
    auto preview = openIncomeList();
    auto *lastPage = preview->findChild<QAction *>(QStringLiteral("lastPage"));
    last.oursMs = measure::medianMs(
        repeats,
        [&] {
            lastPage->trigger();
            preview->repaint();
        },
        [&] { preview->showPage(0); });
    last.rawMs = -1;
    preview.reset();
    settle();
    if (!exports)
        return {first, last};

    return {first, last,
            wholeList(raw, QStringLiteral("DataReport5 whole list to PDF"),
                      &ReportPreview::exportPdf, QStringLiteral("income.pdf")),
            wholeList(raw, QStringLiteral("DataReport5 whole list to Excel"),
                      &ReportPreview::exportExcel, QStringLiteral("income.xlsx"))};
}
