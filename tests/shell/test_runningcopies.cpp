// Copies of the program on one application folder, as real processes: a second copy is refused,
// every end (直接退出, a signal, a kill) keeps every save a copy confirmed, and no end removes
// the log of another program still writing to the file.
#include "bounddatasource.h"
#include "database.h"
#include "databasefile.h"
#include "endsignals.h"
#include "messages.h"
#include "programend.h"
#include "startup.h"

#include <QApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char *kRunAs = "TRAVELMGR_TEST_RUN_AS"; // "program" or "tool"
const char *kFolder = "TRAVELMGR_TEST_FOLDER";
const char *kTag = "TRAVELMGR_TEST_TAG";

void say(const QString &line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Messages of a copy go to its output; questions are declined.
class PrintedMessages : public MessageService {
public:
    bool show(const MessageRequest &request) override {
        say(QStringLiteral("message ") + QString(request.text).replace('\n', ' '));
        return false;
    }
};

// Saves one registration after another, saying "saved N" once the N-th is confirmed. A line
// "end" on the input calls 'end'.
class Saver : public QObject {
public:
    Saver(std::function<bool(int)> save, std::function<void()> end)
        : m_save(std::move(save)), m_input(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&m_input, &QSocketNotifier::activated, this, [end] {
            char line[16] = {};
            if (::read(STDIN_FILENO, line, sizeof line - 1) > 0 &&
                QByteArray(line).startsWith("end"))
                end();
        });
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_save(m_saved))
                say(QStringLiteral("saved %1").arg(++m_saved));
        });
        m_timer.start(0);
    }

private:
    std::function<bool(int)> m_save;
    QSocketNotifier m_input;
    QTimer m_timer;
    int m_saved = 0;
};

// A copy of the program: starts as main() does, then registers through the program's own
// write path; "end" ends it as 直接退出 does.
int runProgram(const QString &folder, const QString &tag) {
    endsignals::install();
    database::setDirectory(folder);
    messages::setService(std::make_unique<PrintedMessages>());
    if (!startup::openDatabase())
        return 1;
    BoundDataSource tourists;
    tourists.setRecordSource(RecordSource::table("T_tourist_data", Match::none()));
    if (!tourists.open())
        return 2;
    Saver saver(
        [&](int i) {
            return tourists.addNew() &&
                   tourists.setFieldValue("strName", QStringLiteral("%1-%2").arg(tag).arg(i)) &&
                   tourists.update();
        },
        [] { programend::end(); });
    return qApp->exec();
}

// Another program on the same file, as any SQLite tool: its saves go through the file's log.
int runTool(const QString &folder, const QString &tag) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tool");
    db.setDatabaseName(folder + "/TravelDB.mdb");
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open())
        return 1;
    Saver saver(
        [&](int i) {
            QSqlQuery insert(db);
            insert.prepare("INSERT INTO T_tourist_data(strName) VALUES (?)");
            insert.addBindValue(QStringLiteral("%1-%2").arg(tag).arg(i));
            return insert.exec();
        },
        [&] {
            db.close();
            qApp->quit();
        });
    return qApp->exec();
}

// One copy seen from the test: what it confirmed and what it said.
class Copy : public QProcess {
public:
    Copy(const QString &kind, const QString &folder, const QString &tag) : m_tag(tag) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kRunAs, kind);
        env.insert(kFolder, folder);
        env.insert(kTag, tag);
        setProcessEnvironment(env);
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        start(QCoreApplication::applicationFilePath(), {});
    }
    ~Copy() override {
        if (state() != NotRunning) {
            kill();
            waitForFinished();
        }
    }
    QString tag() const { return m_tag; }
    int saved() const { return m_saved; }
    QString messages() const { return m_messages.join('\n'); }

    // Waits for 'more' confirmed saves beyond those seen so far.
    bool saveMore(int more) {
        const int wanted = m_saved + more;
        while (m_saved < wanted && (canReadLine() || waitForReadyRead(20000)))
            readLines();
        return m_saved >= wanted;
    }
    void signal(int number) { ::kill(pid_t(processId()), number); }
    int finish() {
        waitForFinished(20000);
        readLines();
        return exitStatus() == NormalExit ? exitCode() : -1;
    }

private:
    void readLines() {
        while (canReadLine()) {
            const QString line = QString::fromUtf8(readLine()).trimmed();
            if (line.startsWith("saved "))
                m_saved = line.mid(6).toInt();
            else if (line.startsWith("message "))
                m_messages << line.mid(8);
        }
    }
    QString m_tag;
    int m_saved = 0;
    QStringList m_messages;
};

// Registrations of 'copy' in the file as the next start reads it, log included.
int savedIn(const QString &folder, const Copy &copy) {
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "count");
        db.setDatabaseName(folder + "/TravelDB.mdb");
        const bool open = db.open();
        QSqlQuery q(db);
        q.prepare("SELECT count(*) FROM T_tourist_data WHERE strName LIKE ?");
        q.addBindValue(copy.tag() + "-%");
        if (open && q.exec() && q.next())
            count = q.value(0).toInt();
        else
            qWarning() << q.lastError().text();
    }
    QSqlDatabase::removeDatabase("count");
    return count;
}

} // namespace

class RunningCopiesTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedAndKilledCopyKeepsItsSaves();
    void sameFileThroughAHardLinkIsRefused();
    void copyTakenWhileSavingHoldsEveryConfirmedSave();
    void endLeavesTheLogOfAnotherProgram_data();
    void endLeavesTheLogOfAnotherProgram();
    void threeProcessesEndingInTurn();
    void signalEndsThroughTheEndSeam_data();
    void signalEndsThroughTheEndSeam();
};

void RunningCopiesTest::secondCopyIsRefusedAndKilledCopyKeepsItsSaves() {
    QTemporaryDir folder;
    Copy a("program", folder.path(), "A");
    QVERIFY(a.saveMore(20));
    Copy b("program", folder.path(), "B");
    QCOMPARE(b.finish(), 1);
    QVERIFY2(b.messages().contains("另一个副本"), qPrintable(b.messages()));
    QCOMPARE(b.saved(), 0);
    QVERIFY(a.saveMore(20));
    a.kill();
    a.finish();

    Copy c("program", folder.path(), "C"); // the killed copy's claim went with it
    QVERIFY2(c.saveMore(10), qPrintable(c.messages()));
    c.write("end\n");
    QCOMPARE(c.finish(), 0);
    QVERIFY(savedIn(folder.path(), a) >= a.saved());
    QVERIFY(savedIn(folder.path(), c) >= c.saved());
    QCOMPARE(databasefile::besideDatabase(folder.path()), QStringList());
}

// The same file reached from another folder through a hard link is the same database.
void RunningCopiesTest::sameFileThroughAHardLinkIsRefused() {
    QTemporaryDir folder;
    QTemporaryDir other;
    Copy a("program", folder.path(), "A");
    QVERIFY(a.saveMore(5));
    QCOMPARE(::link(QFile::encodeName(folder.filePath("TravelDB.mdb")).constData(),
                    QFile::encodeName(other.filePath("TravelDB.mdb")).constData()),
             0);
    Copy b("program", other.path(), "B");
    QCOMPARE(b.finish(), 1);
    QVERIFY2(b.messages().contains("另一个副本"), qPrintable(b.messages()));
    QVERIFY(a.saveMore(5));
    a.write("end\n");
    QCOMPARE(a.finish(), 0);
    QCOMPARE(savedIn(folder.path(), b), 0);
}

// The file alone, copied to a stick while the program saves, holds every save confirmed before
// the copy began.
void RunningCopiesTest::copyTakenWhileSavingHoldsEveryConfirmedSave() {
    QTemporaryDir folder;
    Copy a("program", folder.path(), "A");
    for (int copy = 0; copy < 3; ++copy) {
        QVERIFY(a.saveMore(20));
        const int confirmed = a.saved();
        QTemporaryDir stick;
        QVERIFY(QFile::copy(folder.filePath("TravelDB.mdb"), stick.filePath("TravelDB.mdb")));
        const int held = savedIn(stick.path(), a);
        QVERIFY2(held >= confirmed,
                 qPrintable(QStringLiteral("%1 of %2").arg(held).arg(confirmed)));
    }
    a.write("end\n");
    QCOMPARE(a.finish(), 0);
}

void RunningCopiesTest::endLeavesTheLogOfAnotherProgram_data() {
    QTest::addColumn<int>("endBy"); // 0: 直接退出, else the signal
    QTest::newRow("直接退出") << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// The program ends while an SQLite tool writes to the same file; the tool is killed later.
void RunningCopiesTest::endLeavesTheLogOfAnotherProgram() {
    QFETCH(int, endBy);
    QTemporaryDir folder;
    Copy program("program", folder.path(), "P");
    QVERIFY(program.saveMore(10));
    Copy tool("tool", folder.path(), "T");
    QVERIFY(tool.saveMore(10) && program.saveMore(10));
    if (endBy == 0)
        program.write("end\n");
    else
        program.signal(endBy);
    QCOMPARE(program.finish(), 0);
    QVERIFY(tool.saveMore(30));
    tool.kill();
    tool.finish();
    QVERIFY(savedIn(folder.path(), program) >= program.saved());
    QVERIFY2(savedIn(folder.path(), tool) >= tool.saved(),
             qPrintable(QString::number(savedIn(folder.path(), tool))));
}

// A program, a tool and a second program refused; the tool ends first, the program last: the
// file alone then holds everything.
void RunningCopiesTest::threeProcessesEndingInTurn() {
    QTemporaryDir folder;
    Copy program("program", folder.path(), "P");
    QVERIFY(program.saveMore(10));
    Copy tool("tool", folder.path(), "T");
    QVERIFY(tool.saveMore(10));
    Copy second("program", folder.path(), "S");
    QCOMPARE(second.finish(), 1);
    QVERIFY(program.saveMore(10) && tool.saveMore(10));
    tool.write("end\n");
    QCOMPARE(tool.finish(), 0);
    QVERIFY(program.saveMore(10));
    program.write("end\n");
    QCOMPARE(program.finish(), 0);
    QCOMPARE(databasefile::besideDatabase(folder.path()), QStringList());
    const QString file = folder.path() + "/TravelDB.mdb";
    QVERIFY(databasefile::rowsInCopy(file, "T_tourist_data") >= program.saved() + tool.saved());
    QVERIFY(savedIn(folder.path(), program) >= program.saved());
    QVERIFY(savedIn(folder.path(), tool) >= tool.saved());
}

void RunningCopiesTest::signalEndsThroughTheEndSeam_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void RunningCopiesTest::signalEndsThroughTheEndSeam() {
    QFETCH(int, number);
    QTemporaryDir folder;
    Copy program("program", folder.path(), "P");
    QVERIFY(program.saveMore(30));
    program.signal(number);
    QCOMPARE(program.finish(), 0);
    QCOMPARE(databasefile::besideDatabase(folder.path()), QStringList());
    QVERIFY(databasefile::rowsInCopy(folder.path() + "/TravelDB.mdb", "T_tourist_data") >=
            program.saved());
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QString kind = qEnvironmentVariable(kRunAs);
    if (kind == "program")
        return runProgram(qEnvironmentVariable(kFolder), qEnvironmentVariable(kTag));
    if (kind == "tool")
        return runTool(qEnvironmentVariable(kFolder), qEnvironmentVariable(kTag));
    RunningCopiesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_runningcopies.moc"
