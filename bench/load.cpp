/*
 * Drives a load test of many counters against one PostgreSQL server and compares it with raw
 * libpq. run first starts one child process per counter. Each child runs counter, which performs a
 * fixed cycle of five operations through BoundDataSource and prints one result line per operation.
 * runCounters polls the server's session count while they run, then parses their output into a
 * Tally. run then counts the rows those counters reported saved, runs the same cycle from threads
 * on RawServer connections, and prints a Markdown table built from the two Tallies.
 */
#include "load.h"

#include "bounddatasource.h"
#include "operations.h"
#include "rawserver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace load {
namespace {

// An agency's day, in turns: the front desk lists the open groups, a registration is saved,
// tourist management opens on a group, a bill is added, a customer is searched for.
const char *const kKinds[] = {"front desk 查询", "registration 保存", "游客管理 opened",
                              "bill added", "customer search"};
// Must equal the length of kKinds: op % kKindCount picks both the label and the case in ours and
// raw, so index 0 is the front desk list and 4 is the search.
constexpr int kKindCount = 5;
const QString kGroup = QStringLiteral("T20240301-00001");
const QString kSearch = QStringLiteral("strName like ? escape '\\'");

// Counter 3 at operation 7 gives load-3-7, the prefix run counts to find lost writes; the raw side
// appends -raw so its rows are left out of that count.
QString rowName(int counter, int op) {
    return QStringLiteral("load-%1-%2").arg(counter).arg(op);
}

bool opened(const RecordSource &source) {
    BoundDataSource list;
    list.setRecordSource(source);
    return list.open();
}

// Opens the table with no rows matched, adds one record and sets each field in turn; the first
// failed setter stops the loop and update is skipped.
bool added(const QString &table, const QVariantMap &fields) {
    BoundDataSource record;
    record.setRecordSource(RecordSource::table(table, Match::none()));
    bool ok = record.open() && record.addNew();
    for (auto it = fields.cbegin(); ok && it != fields.cend(); ++it)
        ok = record.setFieldValue(it.key(), it.value());
    return ok && record.update();
}

// Kinds 1 and 3 write and the rest only read; any kind past 3 is the customer search.
bool ours(int kind, int counter, int op) {
    switch (kind) {
    case 0:
        return opened(RecordSource::table(
            QStringLiteral("T_Group_BaseInfor"),
            Match::equal(QStringLiteral("intGroupState"), QStringLiteral("可报名"))));
    case 1:
        return added(QStringLiteral("T_tourist_data"), {{"strgroupid", kGroup},
                                                        {"strName", rowName(counter, op)},
                                                        {"shouldpay", 55},
                                                        {"infactpay", 55}});
    case 2:
        return opened(RecordSource::table(QStringLiteral("T_tourist_data"),
                                          Match::equal(QStringLiteral("strgroupid"), kGroup)));
    case 3:
        return added(QStringLiteral("T_Auditing_Bill"), {{"strGroupID", kGroup},
                                                         {"strBillInfactID", rowName(counter, op)},
                                                         {"curInfactCost", 100}});
    default:
        return opened(RecordSource::table(
            QStringLiteral("T_tourist_data"),
            Match::containing(QStringLiteral("strName"), QStringLiteral("王伟"))));
    }
}

// The same five operations as ours, with the SQL written out; results are not checked, and each
// insert runs in its own explicit transaction.
void raw(RawServer &db, int kind, int counter, int op) {
    switch (kind) {
    case 0:
        db.pageAndCount(QStringLiteral("select * from T_Group_BaseInfor where intGroupState=?"),
                        {QStringLiteral("可报名")});
        break;
    case 1:
        db.run(QStringLiteral("BEGIN"));
        db.run(QStringLiteral("INSERT INTO T_tourist_data(strgroupid, strName, shouldpay, "
                              "infactpay, weishou) VALUES (?,?,?,?,?)"),
               {kGroup, rowName(counter, op) + QStringLiteral("-raw"), 55, 55, 0});
        db.run(QStringLiteral("COMMIT"));
        break;
    case 2:
        db.pageAndCount(QStringLiteral("select * from T_tourist_data where strgroupid=?"),
                        {kGroup});
        break;
    case 3:
        db.run(QStringLiteral("BEGIN"));
        db.run(QStringLiteral("INSERT INTO T_Auditing_Bill(strGroupID, strBillInfactID, "
                              "curInfactCost) VALUES (?,?,?)"),
               {kGroup, rowName(counter, op) + QStringLiteral("-raw"), 100});
        db.run(QStringLiteral("COMMIT"));
        break;
    default:
        db.pageAndCount(QStringLiteral("select * from T_tourist_data where ") + kSearch,
                        {QStringLiteral("%王伟%")});
    }
}

// Latencies by kind, and what a side got done.
struct Tally {
    // Milliseconds per operation, keyed by kind 0 to 4.
    std::map<int, std::vector<double>> ms;
    int errors = 0;
    int saved = 0; // registrations and bills written
    double seconds = 0;
    int operations() const {
        int n = 0;
        for (const auto &kind : ms)
            n += int(kind.second.size());
        return n;
    }
};

// Takes the values by copy, so sorting leaves the caller's vector untouched; the index is p times
// the count, capped at the last element. With 4 values, p 0.5 picks index 2 and p 0.99 picks index
// 3; an empty list gives 0.
double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

// Our side: one process per counter; the server's sessions of ours are counted meanwhile.
Tally runCounters(const Options &options, const QString &program, const QString &dir,
                  RawServer &admin, int *mostSessions) {
    std::vector<std::unique_ptr<QProcess>> counters;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < options.counters; ++i) {
        counters.push_back(std::make_unique<QProcess>());
        // Each child is this program again, started with the counter command and its index.
        counters.back()->start(program, {QStringLiteral("counter"), dir, QStringLiteral("--index"),
                                         QString::number(i), QStringLiteral("--operations"),
                                         QString::number(options.operations)});
    }
    const QString sessions = QStringLiteral(
        "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
        "application_name = 'travelmgr'");
    // Each pass samples the session count once, then gives every live child up to 20 ms to finish;
    // the loop ends only on a pass in which all of them have stopped.
    bool running = true;
    while (running) {
        *mostSessions = std::max(*mostSessions, int(admin.scalar(sessions)));
        running = false;
        for (const auto &c : counters) {
            if (c->state() != QProcess::NotRunning && !c->waitForFinished(20))
                running = true;
        }
    }
    Tally tally;
    tally.seconds = clock.elapsed() / 1000.0;
    for (const auto &c : counters) {
        // A child that crashed counts as one error on top of its failed lines.
        if (c->exitStatus() != QProcess::NormalExit)
            ++tally.errors;
        // Each line holds the kind, the milliseconds and 0 or 1, as counter prints them. For
        // example, "1 4.217 1" adds 4.217 to kind 1 and one saved write. Lines without exactly
        // three fields, such as the empty one after the last newline, are skipped.
        for (const QByteArray &line : c->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3)
                continue;
            const int kind = parts.at(0).toInt();
            tally.ms[kind].push_back(parts.at(1).toDouble());
            tally.errors += parts.at(2) == "0";
            tally.saved += parts.at(2) == "1" && (kind == 1 || kind == 3);
        }
    }
    return tally;
}

// The raw side: as many threads, each with a libpq connection of its own.
Tally runRaw(const Options &options) {
    Tally tally;
    std::mutex lock;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < options.counters; ++i) {
        // Each thread owns its RawServer, so no connection is shared; only the map is guarded by
        // the mutex, which is locked after timing so the wait for it is not measured.
        threads.emplace_back([&, i] {
            RawServer db(options.conninfo);
            for (int op = 0; op < options.operations; ++op) {
                QElapsedTimer timer;
                timer.start();
                raw(db, op % kKindCount, i, op);
                const double ms = timer.nsecsElapsed() / 1e6;
                const std::lock_guard<std::mutex> guard(lock);
                tally.ms[op % kKindCount].push_back(ms);
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    tally.seconds = clock.elapsed() / 1000.0;
    return tally;
}

QString table(const Options &options, const Tally &ours, const Tally &raw, int lost, int sessions) {
    QString out;
    QTextStream s(&out);
    s << "\n"
      << options.counters << " counters × " << options.operations
      << " operations on one PostgreSQL server\n\n"
      << "| operation | ours median (ms) | raw median (ms) | ours p99 (ms) | raw p99 (ms) |\n"
      << "|---|---:|---:|---:|---:|\n";
    for (int kind = 0; kind < kKindCount; ++kind) {
        // A kind with no samples prints 0.
        const auto o = ours.ms.count(kind) ? ours.ms.at(kind) : std::vector<double>();
        const auto r = raw.ms.count(kind) ? raw.ms.at(kind) : std::vector<double>();
        s << "| " << kKinds[kind] << " | " << QString::number(percentile(o, 0.5), 'f', 2) << " | "
          << QString::number(percentile(r, 0.5), 'f', 2) << " | "
          << QString::number(percentile(o, 0.99), 'f', 2) << " | "
          << QString::number(percentile(r, 0.99), 'f', 2) << " |\n";
    }
    std::vector<double> allOurs, allRaw;
    for (const auto &kind : ours.ms)
        allOurs.insert(allOurs.end(), kind.second.begin(), kind.second.end());
    for (const auto &kind : raw.ms)
        allRaw.insert(allRaw.end(), kind.second.begin(), kind.second.end());
    // Throughput is all operations over wall-clock seconds; on our side that includes starting the
    // processes.
    const double oursRate = ours.operations() / ours.seconds;
    const double rawRate = raw.operations() / raw.seconds;
    // The sessions row shows the polled peak for ours and the thread count for raw, one connection
    // per thread.
    s << "\n| all operations | ours | raw libpq | ours/raw |\n|---|---:|---:|---:|\n"
      << "| operations per second | " << QString::number(oursRate, 'f', 0) << " | "
      << QString::number(rawRate, 'f', 0) << " | " << QString::number(rawRate / oursRate, 'f', 2)
      << " (raw/ours) |\n"
      << "| p99 (ms) | " << QString::number(percentile(allOurs, 0.99), 'f', 2) << " | "
      << QString::number(percentile(allRaw, 0.99), 'f', 2) << " | "
      << QString::number(percentile(allOurs, 0.99) / percentile(allRaw, 0.99), 'f', 2) << " |\n"
      << "| errors | " << ours.errors << " | " << raw.errors << " | |\n"
      << "| lost writes | " << lost << " | | |\n"
      << "| most server sessions | " << sessions << " | " << options.counters << " | |\n";
    return out;
}

} // namespace

int counter(int index, int operations) {
    for (int op = 0; op < operations; ++op) {
        QElapsedTimer timer;
        timer.start();
        // Operations cycle through the kinds, so 200 operations run each kind 40 times.
        const bool ok = ours(op % kKindCount, index, op);
        std::printf("%d %.3f %d\n", op % kKindCount, timer.nsecsElapsed() / 1e6, ok ? 1 : 0);
    }
    return 0;
}

int run(const Options &options, const QString &program, const QString &dir) {
    RawServer admin(options.conninfo);
    int sessions = 0;
    const Tally ours = runCounters(options, program, dir, admin, &sessions);
    // Every registration and bill reported saved is there once.
    const int expected = ours.saved;
    // Counted after all counters have exited and before the raw side inserts its -raw rows.
    const long long found =
        admin.scalar(QStringLiteral("SELECT (SELECT count(*) FROM T_tourist_data WHERE strName "
                                    "LIKE 'load-%' AND strName NOT LIKE '%-raw') + (SELECT "
                                    "count(*) FROM T_Auditing_Bill WHERE strBillInfactID LIKE "
                                    "'load-%' AND strBillInfactID NOT LIKE '%-raw')"));
    // More rows than reported saved makes this negative; the table then shows 0, but the exit code
    // is still 1 because lost is not 0.
    const int lost = expected - int(found);
    const Tally raw = runRaw(options);
    const QString text = table(options, ours, raw, std::max(0, lost), sessions);
    std::printf("%s", text.toUtf8().constData());
    return ours.errors == 0 && lost == 0 ? 0 : 1;
}

} // namespace load
