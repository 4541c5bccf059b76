/*
 * Times each user-facing operation against the same work done through RawEngine, and returns one
 * BenchRow per operation. Each builder fills oursMs from the program's own windows or data sources
 * and rawMs from the engine. Both times come from measure::medianMs, where the state setup for
 * each repeat goes in the untimed prepare callback. runOperations owns the single RawEngine and
 * passes it by reference to every builder in a fixed order. It measures the first window's memory
 * before any other work.
 */
#include "operations.h"

#include "analysisbench.h"
#include "backup.h"
#include "bounddatasource.h"
#include "database.h"
#include "frontdesk.h"
#include "measure.h"
#include "printedlists.h"
#include "rawengine.h"
#include "receivablesbench.h"
#include "registrationwindow.h"
#include "touristmanagement.h"
#include "windowmemory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

// The unfiltered tourist list. It is used for Form77's opening and as the "show all again" step
// before each group choice.
const QString kAllTourists = QStringLiteral("select * from T_tourist_data");

// Opens a window as a user does: built, shown and painted once.
template <class W> std::unique_ptr<W> openWindow() {
    auto window = std::make_unique<W>();
    window->show();
    // Events are processed once so that the first paint happens inside the timed work.
    QApplication::processEvents();
    return window;
}

QVector<BenchRow> touristManagement(RawEngine &raw, int repeats, double memoryMb) {
    BenchRow current{QStringLiteral("open Form77")};
    // The returned window is discarded at the end of the statement, so its destruction is timed
    // along with its opening.
    current.oursMs = measure::medianMs(repeats, [] { openWindow<TouristManagement>(); });
    current.rawMs = measure::medianMs(repeats, [&] { raw.pageAndCount(kAllTourists, {}); });
    current.memoryMb = memoryMb;

    // 1% of payments change before every opening.
    int round = 0;
    // round advances on each call, so successive preparations touch the residues 0, 1, 2, ... of
    // rowid % 100. Each call changes a different 1% of the rows.
    auto payments = [&] {
        raw.run(QStringLiteral("UPDATE T_tourist_data SET infactpay = coalesce(infactpay, 0) + 1, "
                               "weishou = weishou - 1 WHERE rowid % 100 = ?"),
                {round++ % 100});
    };
    BenchRow changed{QStringLiteral("open Form77 after 1% of payments changed")};
    changed.oursMs = measure::medianMs(
        repeats, [] { openWindow<TouristManagement>(); }, payments);
    changed.rawMs = measure::medianMs(
        repeats, [&] { raw.pageAndCount(kAllTourists, {}); }, payments);

    BenchRow group{QStringLiteral("Form77: choose a group in DataCombo1")};
    auto window = openWindow<TouristManagement>();
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("DataCombo1"));
    // The 8th entry, or the last one when the combo has fewer. With 3 entries the index is 2.
    const int index = std::min(7, combo->count() - 1);
    const QString groupId = combo->itemText(index);
    group.oursMs = measure::medianMs(
        repeats, [&] { emit combo->activated(index); },
        [&] { window->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); });
    // Before each choice the list shows every registration again ("还原"), for both sides.
    group.rawMs = measure::medianMs(
        repeats,
        [&] {
            raw.pageAndCount(QStringLiteral("select * from T_tourist_data where strgroupid=?"),
                             {groupId});
        },
        [&] { raw.pageAndCount(kAllTourists, {}); });
    return {current, changed, group};
}

QVector<BenchRow> frontDesk(RawEngine &raw, int repeats) {
    auto desk = openWindow<FrontDesk>();
    auto *query = desk->findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *open = desk->findChild<QCheckBox *>(QStringLiteral("Check1"));
    auto *useDates = desk->findChild<QCheckBox *>(QStringLiteral("Check5"));

    BenchRow byState{QStringLiteral("Form4 查询 by state 可报名")};
    // The state box is ticked again before every click, so each repeat queries by state.
    byState.oursMs = measure::medianMs(
        repeats, [&] { query->click(); }, [&] { open->setChecked(true); });
    byState.rawMs = measure::medianMs(repeats, [&] {
        raw.pageAndCount(QStringLiteral("select * from T_Group_BaseInfor where intGroupState=?"),
                         {QStringLiteral("可报名")});
    });

    // A month a year back: the generator spreads departures over the years before today.
    const QDate ago = QDate::currentDate().addYears(-1);
    const QDate first(ago.year(), ago.month(), 1);
    // last is the month's final day, one day before the next month's 1st. The window takes
    // inclusive dates, while the raw side below uses the half-open range from first's midnight to
    // the next month's midnight. Both cover the same days.
    const QDate last = first.addMonths(1).addDays(-1);
    const QVariantList month = {
        first.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        first.addMonths(1).startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    BenchRow byDate{QStringLiteral("Form4 查询 by a one-month date range")};
    byDate.oursMs = measure::medianMs(
        repeats, [&] { query->click(); },
        [&] {
            // The prepare also resets the boxes on every repeat, because the previous row's
            // preparation left the state box ticked.
            open->setChecked(false); // a ticked state box would decide the query instead
            useDates->setChecked(true);
            desk->findChild<QDateEdit *>(QStringLiteral("begintime"))->setDate(first);
            desk->findChild<QDateEdit *>(QStringLiteral("endtime"))->setDate(last);
        });
    byDate.rawMs = measure::medianMs(repeats, [&] {
        raw.pageAndCount(QStringLiteral("select * from T_Group_BaseInfor where dtBeginTime >= ? "
                                        "AND dtBeginTime < ?"),
                         month);
    });
    byDate.memoryMb = memoryOfOpening(openWindow<FrontDesk>);
    // The window really listed that month.
    if (desk->source()->recordCount() !=
        raw.scalar(QStringLiteral("SELECT count(*) FROM T_Group_BaseInfor WHERE dtBeginTime >= ? "
                                  "AND dtBeginTime < ?"),
                   month))
        qCritical("Form4 did not list the date range");
    return {byState, byDate};
}

// The whole press of "保存" (checks, write, message, closing the window), and the write alone
// (the window's data source inserting the row), each beside one raw INSERT in a transaction.
QVector<BenchRow> saveRegistration(RawEngine &raw, int repeats) {
    // QPointer becomes null once the window is deleted, so fill closes a window only if one is
    // still alive.
    QPointer<RecordEditor> window;
    auto fill = [&] {
        if (window)
            window->close();
        settle();
        window = editors::open<RegistrationWindow>();
        // Each named control is looked up as a combo box first and otherwise taken as a line edit.
        auto set = [&](const char *name, const QString &text) {
            if (auto *box = window->findChild<QComboBox *>(QLatin1String(name)))
                box->setCurrentText(text);
            else
                window->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
        };
        set("Combo3", QStringLiteral("T20240301-00001"));
        set("Combo5", QStringLiteral("杭州-黄山3日游(1)"));
        set("Text1", QStringLiteral("测试游客"));
        set("Text2", QStringLiteral("330100199001010011"));
        set("Text3", QStringLiteral("55"));
        set("Text4", QStringLiteral("55"));
    };
    BenchRow click{QStringLiteral("Form23 保存 one registration (whole press)")};
    // fill is the prepare step, so every timed press acts on a freshly opened window with the same
    // six values entered.
    click.oursMs = measure::medianMs(
        repeats, [&] { window->findChild<QPushButton *>(QStringLiteral("Command2"))->click(); },
        fill);
    BenchRow write{QStringLiteral("Form23 保存: the registration's write")};
    // Only the data source's update is timed here; the checks, message and closing of the whole
    // press are left out.
    write.oursMs = measure::medianMs(
        repeats, [&] { window->source()->update(); }, fill);
    window->close();
    settle();
    click.memoryMb =
        memoryOfOpening([] { return QPointer<RecordEditor>(editors::open<RegistrationWindow>()); });
    // The raw insert runs under the same conditions: a registration window was just opened.
    click.rawMs = measure::medianMs(
        repeats,
        [&] {
            // BEGIN and COMMIT around the single INSERT make each repeat its own transaction,
            // matching one save.
            raw.run(QStringLiteral("BEGIN"));
            raw.run(QStringLiteral("INSERT INTO T_tourist_data(strgroupid, strLineName, strName, "
                                   "strver_num, shouldpay, infactpay) VALUES (?,?,?,?,?,?)"),
                    {QStringLiteral("T20240301-00001"), QStringLiteral("杭州-黄山3日游(1)"),
                     QStringLiteral("测试游客"), QStringLiteral("330100199001010011"), 55, 55});
            raw.run(QStringLiteral("COMMIT"));
        },
        fill);
    window->close();
    settle();
    // Both rows are compared with the same raw single-row insert, so its time is measured once and
    // shared.
    write.rawMs = click.rawMs;
    return {click, write};
}

BenchRow containsSearch(RawEngine &raw, int repeats) {
    // The escape clause makes a backslash in the pattern mark a literal % or _.
    const QString condition = QStringLiteral("strName like ? escape '\\'");
    const QVariantList bind{QStringLiteral("%王伟%")};
    BenchRow row{QStringLiteral("contains-search strName (data source)")};
    row.oursMs = measure::medianMs(repeats, [&] {
        // A new data source is built and opened in every repeat, so construction, open and the
        // contains match are all timed.
        BoundDataSource source;
        source.setRecordSource(RecordSource::table(
            QStringLiteral("T_tourist_data"),
            Match::containing(QStringLiteral("strName"), QStringLiteral("王伟"))));
        source.open();
    });
    row.rawMs = measure::medianMs(repeats, [&] {
        raw.pageAndCount(QStringLiteral("select * from T_tourist_data where ") + condition, bind);
    });
    return row;
}

BenchRow backupSnapshot(RawEngine &raw, int repeats) {
    const QString path = database::filePath();
    const QString ours = QDir(database::directory()).filePath(QStringLiteral("bench-ours.mdb"));
    const QString theirs = QDir(database::directory()).filePath(QStringLiteral("bench-raw.mdb"));
    BenchRow row{QStringLiteral("backup snapshot (whole file)")};
    QString error;
    // The same target file is rewritten in each repeat.
    row.oursMs = measure::medianMs(repeats, [&] { backup::snapshot(path, ours, &error); });
    row.rawMs = measure::medianMs(
        repeats, [&] { raw.backupTo(theirs); }, [&] { QFile::remove(theirs); });
    // Both copies are deleted once timed, leaving the database directory as it was.
    QFile::remove(ours);
    QFile::remove(theirs);
    return row;
}

} // namespace

QVector<BenchRow> runOperations(int repeats, bool exports) {
    // The first opening, before anything else has read the file, is the one that adds memory.
    const double touristManagementMb = memoryOfOpening(openWindow<TouristManagement>);
    // The engine lives until runOperations returns, and every builder borrows it through raw.
    const std::unique_ptr<RawEngine> engine = RawEngine::forCurrentDatabase();
    RawEngine &raw = *engine;
    QVector<BenchRow> rows;
    rows << touristManagement(raw, repeats, touristManagementMb);
    rows << frontDesk(raw, repeats);
    rows << saveRegistration(raw, repeats);
    rows << containsSearch(raw, repeats);
    rows << receivablesList(raw, repeats) << ledgerFirstPage(raw, repeats);
    rows << analysisRows(raw, repeats);
    rows << backupSnapshot(raw, repeats);
    rows << printedLists(raw, repeats, exports);
    return rows;
}
