/*
 * Times the analysis window against the raw engine running the same groups query, first for
 * opening the window on the last whole year, then for switching to another year and back.
 * openAnalysis dates the window on that year's last day so it is the year selected, and processes
 * events so the window is drawn before the timing ends.
 */
#include "analysisbench.h"

#include "analysis.h"
#include "analysiswindow.h"
#include "windowmemory.h"

#include <QComboBox>
#include <memory>

namespace {

// The last whole year: the generator spreads groups over the years before today.
const int kYear = QDate::currentDate().year() - 1;

std::unique_ptr<AnalysisWindow> openAnalysis() {
    auto window = std::make_unique<AnalysisWindow>(QDate(kYear, 12, 31));
    window->show();
    QApplication::processEvents();
    return window;
}

void rawYear(RawEngine &raw, int year) {
    // The bound range runs from the start of the year before to the start of the year after, which
    // is two years of groups.
    raw.run(analysis::groupsSql(raw.dialect()),
            analysis::groupsBind(QDate(year - 1, 1, 1), QDate(year + 1, 1, 1)));
}

} // namespace

QVector<BenchRow> analysisRows(RawEngine &raw, int repeats) {
    BenchRow open{QStringLiteral("经营分析: open on a year, four tabs")};
    open.memoryMb = memoryOfOpening(openAnalysis);
    open.oursMs = measure::medianMs(
        repeats, [] { openAnalysis(); }, {}, &open.oursCpuMs);
    open.rawMs = measure::medianMs(
        repeats, [&] { rawYear(raw, kYear); }, {}, &open.rawCpuMs);

    // To the year before and back: two years read and drawn, as two raw aggregates.
    BenchRow change{QStringLiteral("经营分析: choose another year and back")};
    const std::unique_ptr<AnalysisWindow> window = openAnalysis();
    auto *years = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    const int shown = years->currentIndex();
    change.oursMs = measure::medianMs(
        repeats,
        [&] {
            // Each index change fires the window's showYear; events are then processed so both
            // redraws finish inside the timed run.
            years->setCurrentIndex(shown - 1);
            years->setCurrentIndex(shown);
            QApplication::processEvents();
        },
        {}, &change.oursCpuMs);
    change.rawMs = measure::medianMs(
        repeats,
        [&] {
            rawYear(raw, kYear - 1);
            rawYear(raw, kYear);
        },
        {}, &change.rawCpuMs);
    return {open, change};
}
