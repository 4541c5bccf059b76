/*
 * Runs travelmgr-import as a child process under memory, CPU and wall-clock limits, so that a
 * damaged old file cannot take this program down, and reads its JSON report. survey only asks the
 * reader to describe an old file. replaceCurrent copies the current database into a work file, has
 * the reader fill that copy with --into, and then hands it to restore::run to take the current
 * file's place, keeping the safety copy it reports. Work files are removed before and after each
 * import. setLimits sets the limits every later run uses.
 */
#include "oldfilereader.h"

#include "backup.h"
#include "database.h"
#include "dataerrors.h"
#include "restore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <sys/resource.h>

namespace oldfilereader {
namespace {

// Holds default Limits until setLimits is called; every run copies the value current when it
// starts.
Limits &currentLimits() {
    static Limits limits;
    return limits;
}

// Beside the program when installed or built together, else on the path.
QString readerProgram() {
    // Tried in order: beside this program, the installed bin directory, the build-time path
    // IMPORT_READER, then the search path.
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         {here + QStringLiteral("/travelmgr-import"),
          here +
              QStringLiteral("/../../bin/travelmgr-import"), // /usr/libexec/travelmgr -> /usr/bin
          QStringLiteral(IMPORT_READER)}) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return QStandardPaths::findExecutable(QStringLiteral("travelmgr-import"));
}

// Runs in the child before the reader starts. The CPU limit is rounded up to whole seconds, so
// 1500 ms gives 2 s; the timer in runReader counts wall time instead.
void limitChild(const Limits &limits) {
    const rlim_t memory = rlim_t(limits.memoryBytes);
    const rlim_t seconds = rlim_t(std::chrono::ceil<std::chrono::seconds>(limits.time).count());
    const rlimit address{memory, memory};
    const rlimit cpu{seconds, seconds};
    const rlimit core{0, 0}; // a crash leaves no core file
    ::setrlimit(RLIMIT_AS, &address);
    ::setrlimit(RLIMIT_CPU, &cpu);
    ::setrlimit(RLIMIT_CORE, &core);
}

struct Outcome {
    bool ok = false;
    QByteArray output;
    QString message; // for the user, when not ok
};

// Runs the reader within the limits; the windows are painted meanwhile but take no input.
Outcome runReader(const QStringList &arguments) {
    const QString program = readerProgram();
    if (program.isEmpty())
        return {false,
                {},
                QStringLiteral("找不到读取旧文件的程序 travelmgr-import，请重新安装本程序。")};
    // A copy, so the child modifier captures its own values by value.
    const Limits limits = currentLimits();
    QProcess reader;
    reader.setChildProcessModifier([limits] { limitChild(limits); });
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool late = false;
    // Only this timer marks the run as late, which the message below depends on.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        late = true;
        reader.kill();
    });
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only a failure to start ends the loop here; other failures are left to the finished signal
    // or the deadline.
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    reader.start(program, arguments);
    deadline.start(limits.time);
    // When the start failed at once the loop is skipped, as no signal would come to end it.
    if (reader.state() != QProcess::NotRunning || reader.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A reader still running when the loop ends is killed and awaited so its output can be read
    // whole.
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished();
    }
    Outcome outcome;
    outcome.output = reader.readAllStandardOutput();
    // libmdb writes its own English lines there too; the reader's refusal comes last.
    const QString said =
        QString::fromUtf8(reader.readAllStandardError()).trimmed().section(QLatin1Char('\n'), -1);
    // Late is tested first because a reader killed by the timer also looks like a crash.
    if (late) {
        outcome.message = QStringLiteral("读取旧文件超过 %1 秒仍没有完成，文件可能已损坏，"
                                         "已停止读取。")
                              .arg(std::chrono::ceil<std::chrono::seconds>(limits.time).count());
    } else if (reader.error() == QProcess::FailedToStart) {
        outcome.message = QStringLiteral("无法启动读取旧文件的程序 travelmgr-import。");
    } else if (reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 1 &&
               !said.isEmpty()) {
        // The reader's own refusal, in Chinese; an engine's failure behind it goes to the log.
        outcome.message = dataerrors::carriesCode(said) ? dataerrors::explainedAfter(said) : said;
    } else if (reader.exitStatus() == QProcess::CrashExit || reader.exitCode() != 0) {
        outcome.message = QStringLiteral("读取旧文件的程序没有正常结束（文件可能已损坏，"
                                         "或内容多得超出了限度），已停止读取。");
    } else {
        outcome.ok = true;
    }
    return outcome;
}

// A killed import leaves its work file; the next import or start removes it.
void removeWorkFiles() {
    // The work file and each companion file the database or a partial copy may leave beside it.
    for (const char *suffix : {"", "-journal", "-wal", "-shm", ".part", ".part-journal"})
        QFile::remove(workFile() + QLatin1String(suffix));
}

} // namespace

void setLimits(const Limits &limits) {
    currentLimits() = limits;
}

QString workFile() {
    return database::filePath() + QStringLiteral(".import");
}

Survey survey(const QString &path) {
    const Outcome read = runReader({QStringLiteral("--survey"), path});
    Survey found;
    const QString unchanged = QStringLiteral("没有改动任何数据。");
    // The closing sentence about unchanged data is added only when the message does not already
    // end with it.
    if (!read.ok)
        found.refusal = read.message + (read.message.endsWith(unchanged) ? QString() : unchanged);
    else if (!importreport::Report::fromJson(read.output, &found.found))
        found.refusal = QStringLiteral("读取旧文件的程序给出的结果无法读懂。没有改动任何数据。");
    return found;
}

bool replaceCurrent(const QString &path, importreport::Report *report, QString *safetyCopy,
                    QString *error) {
    removeWorkFiles();
    const QString converted = workFile();
    // The current data is the base, so that tables the old file lacks keep their rows.
    bool ok = backup::snapshot(database::filePath(), converted, error);
    if (ok) {
        const Outcome read = runReader({QStringLiteral("--into"), converted, path});
        ok = read.ok && importreport::Report::fromJson(read.output, report);
        if (!ok)
            *error =
                read.ok ? QStringLiteral("读取旧文件的程序给出的结果无法读懂。") : read.message;
    }
    if (ok) {
        const restore::Result result = restore::run(converted, database::filePath(), 5000,
                                                    {QStringLiteral("导入旧数据"), path});
        ok = result.outcome == restore::Outcome::Restored;
        if (ok)
            *safetyCopy = result.safetyCopy;
        else
            *error = result.message;
    }
    // Done on success and on failure alike, so no work file outlives the import.
    removeWorkFiles();
    return ok;
}

} // namespace oldfilereader
