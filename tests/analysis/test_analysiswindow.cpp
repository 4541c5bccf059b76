// 经营分析 as a manager uses it: opened from 系统功能 in the main window, a year chosen, bars
// drawn for the months and routes that have figures, the groups behind a clicked bar, a group
// opened in its statement, the sheet printed, exported and drawn to a picture, and a year
// without groups said in a sentence.
#include "analysisfixture.h"
#include "analysiswindow.h"
#include "chartpanel.h"
#include "currentuser.h"
#include "leftoverwindows.h"
#include "mainwindow.h"
#include "mainwindowhost.h"
#include "messagerecorder.h"
#include "reportpreview.h"
#include "windowhost.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using fixture::Expected;

namespace {

// These colours are matched exactly against grabbed pixels, with no tolerance, so the chart has to
// paint these precise RGB values for bars() and centreOf() to find anything.
const QColor kDue(0x00, 0x72, 0xB2);    // 应收 and the routes' bars
const QColor kCosts(0xE6, 0x9F, 0x00);  // 成本
const QColor kOldest(0xD5, 0x5E, 0x00); // the slice of more than 90 days

// Returns the first visible top-level preview whose title matches exactly, or null when there is
// none. Callers check the result with QVERIFY before they use it.
ReportPreview *openPreview(const QString &title) {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *preview = qobject_cast<ReportPreview *>(w);
        if (preview && preview->isVisible() && preview->windowTitle() == title)
            return preview;
    }
    return nullptr;
}

// The chart's plot area as it stands in the view, and the view drawn as the user sees it.
struct Drawn {
    QImage image;
    QRect plot;
};

// The plot area is mapped from chart to scene to view coordinates, which are the coordinates of
// the viewport grab. It is then shrunk by one pixel on each side so its border is left out of the
// scans. The grab is converted to RGB32 so pixelColor compares opaque colours.
Drawn draw(ChartPanel *panel) {
    QChartView *view = panel->chartView();
    // The chart lays itself out on the events its view's last resize posted.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QChart *chart = view->chart();
    const QRect plot = view->mapFromScene(chart->mapToScene(chart->plotArea()))
                           .boundingRect()
                           .adjusted(1, 1, -1, -1);
    return {view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), plot};
}

// The runs of 'colour' across the plot area (down it, when 'across' is false): one per bar.
QVector<QRect> bars(const Drawn &drawn, const QColor &colour, bool across = true) {
    const QRect &p = drawn.plot;
    const int length = across ? p.width() : p.height();
    const int depth = across ? p.height() : p.width();
    QVector<QRect> runs;
    int start = -1;
    // Each step scans one column (or one row when not across) until it finds the first pixel of
    // the colour. A run opens at the first step with a hit and closes at the first step without
    // one. The extra step at i == length skips the inner loop, so it closes any run still open.
    // Bars that touch with no gap count as one run. Example: colour in columns 10–19 and 30–39
    // gives two runs.
    for (int i = 0; i <= length; ++i) {
        QRect hit;
        for (int j = 0; i < length && j < depth && hit.isNull(); ++j) {
            const QPoint at =
                across ? QPoint(p.left() + i, p.top() + j) : QPoint(p.left() + j, p.top() + i);
            if (drawn.image.pixelColor(at) == colour)
                hit = QRect(at, QSize(1, 1));
        }
        // Only the first hit of a run is kept. It is the topmost pixel of the bar's first column,
        // or the leftmost pixel of its first row, and callers click near it.
        if (!hit.isNull() && start < 0) {
            start = i;
            runs << hit;
        } else if (hit.isNull() && start >= 0) {
            start = -1;
        }
    }
    return runs;
}

// The middle of the pixels of 'colour' in the plot area: inside a slice, however thin.
QPoint centreOf(const Drawn &drawn, const QColor &colour) {
    // Every pixel of the colour is averaged. When none is found the result is (-1, -1), which
    // callers reject by testing x() >= 0.
    QPoint sum;
    int count = 0;
    for (int y = drawn.plot.top(); y <= drawn.plot.bottom(); ++y) {
        for (int x = drawn.plot.left(); x <= drawn.plot.right(); ++x) {
            if (drawn.image.pixelColor(x, y) == colour) {
                sum += QPoint(x, y);
                ++count;
            }
        }
    }
    return count ? sum / count : QPoint(-1, -1);
}

// Reads the display text of column c for every model row, in model order.
QStringList column(const QTableView *view, int c = 0) {
    QStringList values;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        values << view->model()->index(row, c).data().toString();
    return values;
}

} // namespace

// Each test runs on a fresh fixture database written in init() and removed in cleanup(), with the
// admin account set as the current user.
class AnalysisWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuOpensItOnThisYear();
    void barsStandForTheMonthsWithFigures();
    void routesAreBarsMostRegisteredFirst();
    void clickedBarListsItsGroupsAndOpensTheirStatement();
    void clickedSliceListsTheGroupsOwingThatLong();
    void tablesShowTheFiguresWithSeparators();
    void sheetPrintsExportsAndDraws();
    void yearWithoutGroupsIsSaid();

private:
    AnalysisWindow *openOnTheYear(const QDate &today = fixture::kToday);
    static void chooseYear(AnalysisWindow *window, int year);

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages = nullptr;
};

// The database is written first, then the recorder is installed and the user set, so the windows a
// test opens find all three in place.
void AnalysisWindowTest::init() {
    m_db = std::make_unique<TempDatabase>();
    fixture::write(*m_db);
    m_messages = MessageRecorder::install();
    CurrentUser::set({QStringLiteral("admin"), QStringLiteral("系统管理员")});
}

// Top-level windows are deleted while the recorder and user still exist. Then any error the
// temporary database collected during the test fails it, before the database is released.
void AnalysisWindowTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    CurrentUser::set({});
    QVERIFY2(m_db->errors().isEmpty(), qPrintable(m_db->errors().join('\n')));
    m_db.reset();
}

// Picks the year in the chooser with the arrow keys, as from the keyboard.
void AnalysisWindowTest::chooseYear(AnalysisWindow *window, int year) {
    // The year is looked up by its item data. Each key press moves one entry, so the window sees
    // every year in between, as it would from a keyboard user. The final QCOMPARE checks that the
    // window's year followed the chooser.
    auto *years = window->findChild<QComboBox *>("Combo1");
    years->setFocus();
    const int target = years->findData(year);
    QVERIFY(target >= 0);
    while (years->currentIndex() != target)
        QTest::keyClick(years, years->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(window->year(), year);
}

// The window is built for the given today, shown inside the main window, and then switched to
// fixture::kYear, whatever year today falls in.
AnalysisWindow *AnalysisWindowTest::openOnTheYear(const QDate &today) {
    auto *window = new AnalysisWindow(today);
    showInMainWindow(window);
    chooseYear(window, fixture::kYear);
    return window;
}

// The action is found by object name and must sit under the menu named xtgn. Triggering it
// registers the window with windowhost as "Analysis" inside an MDI subwindow. Because the menu
// passes the real date, the year is compared with QDate::currentDate().
void AnalysisWindowTest::menuOpensItOnThisYear() {
    auto *main = static_cast<MainWindow *>(showMainWindow());
    QAction *item = main->menuBar()->findChild<QAction *>("jyfx");
    QCOMPARE(item->text(), QStringLiteral("经营分析"));
    QCOMPARE(item->parent()->objectName(), QStringLiteral("xtgn"));
    item->trigger();
    auto *window = qobject_cast<AnalysisWindow *>(windowhost::find("Analysis"));
    QVERIFY(window);
    QVERIFY(qobject_cast<QMdiSubWindow *>(window->parentWidget())); // inside the main window
    QCOMPARE(window->windowTitle(), QStringLiteral("经营分析"));
    QCOMPARE(window->year(), QDate::currentDate().year());
    auto *tabs = window->findChild<QTabWidget *>("SSTab1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{"月度收支", "线路排行", "团队状态", "应收账龄"}));
}

void AnalysisWindowTest::barsStandForTheMonthsWithFigures() {
    AnalysisWindow *window = openOnTheYear();
    // A month counts towards a series only when that series' sum for the month is positive.
    // Example: due 500 and costs 0 add one to dueMonths and nothing to costMonths.
    int dueMonths = 0, costMonths = 0;
    for (int month = 1; month <= 12; ++month) {
        qint64 due = 0, costs = 0;
        for (const Expected &e : fixture::expectedOf(fixture::kYear, month)) {
            due += e.due;
            costs += e.costs;
        }
        // The comparison adds 1 when true and 0 when false.
        dueMonths += due > 0;
        costMonths += costs > 0;
    }
    const Drawn drawn = draw(window->panel(0));
    QCOMPARE(bars(drawn, kDue).size(), dueMonths);
    QCOMPARE(bars(drawn, kCosts).size(), costMonths);
}

void AnalysisWindowTest::routesAreBarsMostRegisteredFirst() {
    AnalysisWindow *window = openOnTheYear();
    auto *tabs = window->findChild<QTabWidget *>("SSTab1");
    // Tab 1 is opened by clicking the centre of its tab, as a user would.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QSet<QString> lines;
    // The expected number of bars is the number of distinct routes that have at least one group
    // with people.
    for (const Expected &e : fixture::expectedOf(fixture::kYear)) {
        if (e.people > 0)
            lines << e.group.line;
    }
    ChartPanel *panel = window->panel(1);
    QVERIFY(panel->isVisible());
    // Route bars are horizontal, so the scan walks down the plot (across = false) and the first
    // run found is the topmost bar.
    const QVector<QRect> found = bars(draw(panel), kDue, false);
    QCOMPARE(found.size(), lines.size());
    // The top bar is the first of the ranking: clicking it lists 江南五日游's groups.
    QTest::mouseClick(panel->chartView()->viewport(), Qt::LeftButton, {},
                      found.first().topLeft() + QPoint(2, 2));
    QStringList wanted;
    for (const Expected &e : fixture::expectedOf(fixture::kYear)) {
        if (e.group.line == QStringLiteral("江南五日游"))
            wanted << e.group.number;
    }
    // The comparison is order-sensitive: the grid must list the route's groups in the fixture's
    // order.
    QCOMPARE(column(panel->findChild<QTableView *>("DataGrid2")), wanted);
}

void AnalysisWindowTest::clickedBarListsItsGroupsAndOpensTheirStatement() {
    static_cast<MainWindow *>(showMainWindow())->menuBar()->findChild<QAction *>("jyfx")->trigger();
    auto *window = qobject_cast<AnalysisWindow *>(windowhost::find("Analysis"));
    QVERIFY(window);
    chooseYear(window, fixture::kYear);
    ChartPanel *panel = window->panel(0);
    const QVector<QRect> found = bars(draw(panel), kDue);
    QVERIFY(!found.isEmpty());
    // The first 应收 bar is January's.
    QTest::mouseClick(panel->chartView()->viewport(), Qt::LeftButton, {}, found.first().topLeft());
    QStringList january;
    for (const Expected &e : fixture::expectedOf(fixture::kYear, 1))
        january << e.group.number;
    auto *groups = panel->findChild<QTableView *>("DataGrid2");
    QCOMPARE(column(groups), january);

    // A row of the table lists its groups as well: June holds the group without registrations.
    auto *figures = panel->findChild<QTableView *>("DataGrid1");
    // Row 5 is June: rows run from January at row 0, with 合计 after December.
    QTest::mouseClick(figures->viewport(), Qt::LeftButton, {},
                      figures->visualRect(figures->model()->index(5, 0)).center());
    QStringList june;
    for (const Expected &e : fixture::expectedOf(fixture::kYear, 6))
        june << e.group.number;
    QCOMPARE(column(groups), june);

    const QRect first = groups->visualRect(groups->model()->index(0, 0));
    // A double click: the first press, then the second.
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(groups->viewport(), Qt::LeftButton, {}, first.center());
    // The statement preview is found by its title. Its header lines must name the first June
    // group, the one that was double-clicked.
    ReportPreview *statement = openPreview(QStringLiteral("团队结算单"));
    QVERIFY(statement);
    QVERIFY(statement->document().definition().headerLines.join('\n').contains(june.first()));
}

void AnalysisWindowTest::clickedSliceListsTheGroupsOwingThatLong() {
    AnalysisWindow *window = openOnTheYear();
    auto *tabs = window->findChild<QTabWidget *>("SSTab1");
    // Tab 3 is the ageing chart. The click goes to the mean point of the >90-day slice's pixels.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(3).center());
    ChartPanel *panel = window->panel(3);
    const QPoint slice = centreOf(draw(panel), kOldest);
    QVERIFY(slice.x() >= 0);
    QTest::mouseClick(panel->chartView()->viewport(), Qt::LeftButton, {}, slice);
    QStringList owing;
    for (const Expected &e : fixture::expectedOf(fixture::kYear)) {
        // The first ten characters of the end are read as an ISO date, and an end that does not
        // parse is left out. A group counts only when it still owes something and returned more
        // than 90 days before kToday: 91 days counts, 90 does not.
        const QDate back = QDate::fromString(e.group.end.left(10), Qt::ISODate);
        if (e.outstanding() > 0 && back.isValid() && back.daysTo(fixture::kToday) > 90)
            owing << e.group.number;
    }
    QCOMPARE(column(panel->findChild<QTableView *>("DataGrid2")), owing);
}

void AnalysisWindowTest::tablesShowTheFiguresWithSeparators() {
    AnalysisWindow *window = openOnTheYear();
    qint64 december = 0;
    for (const Expected &e : fixture::expectedOf(fixture::kYear, 12))
        december += e.due;
    // Checks that the fixture really has a December figure in the thousands, so the separator is
    // exercised.
    QCOMPARE(december, fixture::units(1364.5)); // the fixture reaches the thousands
    auto *figures = window->panel(0)->findChild<QTableView *>("DataGrid1");
    QCOMPARE(figures->model()->rowCount(), 13); // twelve months and 合计
    // Row 11 is December, and column 3 shows its due with a thousands comma and two decimals.
    QCOMPARE(figures->model()->index(11, 3).data().toString(), QStringLiteral("1,364.50"));
    QCOMPARE(figures->model()->index(12, 0).data().toString(), QStringLiteral("合计"));
    // Every age of what is owed, with its groups and tourists.
    auto *ages = window->panel(3)->findChild<QTableView *>("DataGrid1");
    QCOMPARE(column(ages), (QStringList{"未回团", "≤30天", "31–90天", ">90天", "合计"}));
}

void AnalysisWindowTest::sheetPrintsExportsAndDraws() {
    AnalysisWindow *window = openOnTheYear();
    ChartPanel *panel = window->panel(0);
    QTest::mouseClick(panel->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    // Command1 opens the sheet preview titled by year and tab. Its definition must carry the chart
    // picture and thirteen rows: twelve months and 合计.
    ReportPreview *preview = openPreview(QStringLiteral("2025年 月度收支"));
    QVERIFY(preview);
    const ReportDefinition &list = preview->document().definition();
    QVERIFY(!list.picture.isNull());
    QCOMPARE(preview->document().rowCount(), 13);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("月度收支.pdf");
    const QString xlsx = dir.filePath("月度收支.xlsx");
    const QString png = dir.filePath("月度收支.png");
    QVERIFY(preview->exportPdf(pdf));
    QVERIFY(preview->exportExcel(xlsx));
    QProcess text;
    // pdftotext and unzip must be installed. If either cannot start, waitForFinished returns false
    // and the test fails. pdftotext writes to standard output because of "-", and unzip -l only
    // lists the archive's members.
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished());
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains("1,364.50"));
    QProcess zip;
    zip.start("unzip", {"-l", xlsx});
    QVERIFY(zip.waitForFinished());
    // An image stored under xl/media shows that the chart picture went into the workbook.
    QVERIFY(QString::fromUtf8(zip.readAllStandardOutput()).contains("xl/media/image1.png"));

    QVERIFY(panel->exportPng(png));
    const QImage picture(png);
    QVERIFY(!picture.isNull());
    const QSize shown = panel->chartView()->viewport()->size();
    // The picture is twice the shown size in both directions: a 600×400 viewport must give
    // 1200×800.
    QCOMPARE(picture.size(), shown * 2);
}

void AnalysisWindowTest::yearWithoutGroupsIsSaid() {
    // No fixture group departs in 2028, so the window opens on that year showing the sentence
    // instead of the tabs.
    auto *window = new AnalysisWindow(QDate(2028, 3, 1));
    showInMainWindow(window);
    QCOMPARE(window->year(), 2028);
    auto *sentence = window->findChild<QLabel *>("Label2");
    QVERIFY(sentence->isVisible());
    QCOMPARE(sentence->text(), QStringLiteral("2028年没有出团的团队，没有可以分析的数字。"));
    QVERIFY(!window->findChild<QTabWidget *>("SSTab1")->isVisible());
    // A year with groups brings the charts back.
    chooseYear(window, fixture::kYear);
    QVERIFY(window->findChild<QTabWidget *>("SSTab1")->isVisible());
    QVERIFY(!sentence->isVisible());
}

QTEST_MAIN(AnalysisWindowTest)
#include "test_analysiswindow.moc"
