// travelmgr-bench: generates agency-sized databases and measures the program's operations on
// them beside the engine's own C API doing the same work: SQLite on the same file, or libpq
// on the same PostgreSQL server.
#include "changelog.h"
#include "commandline.h"
#include "database.h"
#include "generator.h"
#include "importbench.h"
#include "load.h"
#include "measure.h"
#include "messages.h"
#include "operations.h"
#include "restore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTextStream>
#include <cstdio>

namespace {

// The benchmark answers every message box with OK and keeps going.
class SilentMessages : public MessageService {
public:
    // Returning true lets any code that shows a message carry on as though OK was pressed, so no
    // dialog blocks a headless run.
    bool show(const MessageRequest &) override { return true; }
};

// Help and usage text shown by commandline; the defaults named here are only text, and the real
// defaults are set in main.
const commandline::Description kCommandLine = {
    QStringLiteral("travelmgr-bench"),
    QStringLiteral("命令 [选项] 参数"),
    QStringLiteral(
        "生成旅行社规模的数据库，并测量程序的各项操作，与数据库引擎自己的 C 接口做同样的工作"
        "相比较（开发人员使用）。"),
    {{QStringLiteral("--tourists N"), QStringLiteral("generate：报名人数（默认 10000）")},
     {QStringLiteral("--groups G"), QStringLiteral("generate：团队数（默认 20000）")},
     {QStringLiteral("--routes R"), QStringLiteral("generate：线路数（默认 200）")},
     {QStringLiteral("--repeat K"), QStringLiteral("run、import：每项操作重复的次数（默认 7）")},
     {QStringLiteral("--out 文件"), QStringLiteral("run：把结果表追加到文件")},
     {QStringLiteral("--server 连接串"),
      QStringLiteral("run、load：在这个 PostgreSQL 服务器上测量（libpq 连接串）；服务器数据库为空时"
                     "先载入文件夹中的数据库")},
     {QStringLiteral("--no-exports"),
      QStringLiteral("run：不测量整个列表导出 PDF 和 Excel（一百万行时需要几分钟）")},
     {QStringLiteral("--counters N"), QStringLiteral("load：同时工作的柜台数（默认 20）")},
     {QStringLiteral("--operations K"), QStringLiteral("load：每个柜台的操作数（默认 200）")}},
    {{QStringLiteral("命令 Commands:"),
      {{QStringLiteral("generate 文件夹"), QStringLiteral("在文件夹中生成数据库")},
       {QStringLiteral("run 文件夹"), QStringLiteral("测量文件夹中数据库上的各项操作")},
       {QStringLiteral("load 文件夹"),
        QStringLiteral("多个柜台同时工作在服务器上（需要 --server）")},
       {QStringLiteral("import 文件.mdb 表"),
        QStringLiteral("测量导入旧 Access 文件的一个表，与 mdb-export 比较")}}}}};

// Prints to stderr and returns 1, so each command can return it directly.
int fail(const QString &message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

int generateCommand(const QCommandLineParser &p) {
    // Two positional arguments: the command word itself and the directory.
    if (p.positionalArguments().size() != 2)
        return fail(QStringLiteral("usage: travelmgr-bench generate [--tourists N] [--groups G] "
                                   "[--routes R] DIR"));
    generator::Sizes sizes;
    // toInt of the parsed text; text that is not a number gives 0.
    sizes.tourists = p.value(QStringLiteral("tourists")).toInt();
    sizes.groups = p.value(QStringLiteral("groups")).toInt();
    sizes.routes = p.value(QStringLiteral("routes")).toInt();
    const QString dir = p.positionalArguments().at(1);
    // Creates the directory and any missing parents; generate refuses a directory that already
    // holds a database.
    QDir().mkpath(dir);
    QString error;
    if (!generator::generate(dir, sizes, &error))
        return fail(error);
    std::printf("%s: %d registrations, %d groups, %d routes\n", qPrintable(database::filePath()),
                sizes.tourists, sizes.groups, sizes.routes);
    return 0;
}

// Points the program at the server in DIR/server/travelmgr.ini. A new, empty server database
// is first loaded with DIR's generated file, through the program's own restore.
bool useServer(const QString &conninfo, const QString &dir, QString *error) {
    // DIR/server becomes the data layer's directory, and counterCommand later points the counters
    // at the same place.
    const QString appDir = QDir(dir).filePath(QStringLiteral("server"));
    QDir().mkpath(appDir);
    const QString settings = QDir(appDir).filePath(QStringLiteral("travelmgr.ini"));
    QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("database/server"), conninfo);
    // The connection string may carry a password, so the settings file is made readable and
    // writable by its owner only.
    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    database::setDirectory(appDir);
    const database::OpenResult opened = database::prepare(error);
    // Only a newly created database is loaded; an existing one is used as it is, and any other
    // result returns false.
    if (opened != database::OpenResult::Created)
        return opened == database::OpenResult::Opened;
    std::printf("loading %s into the server...\n", qPrintable(QDir(dir).filePath("TravelDB.mdb")));
    // The new database's first account, who may bring the file's accounts across.
    changelog::setAccount(QStringLiteral("admin"));
    const restore::Result loaded =
        restore::run(QDir(dir).filePath(QStringLiteral("TravelDB.mdb")), database::filePath());
    // The restore's safety copy is deleted, and error gets the restore's message even on success;
    // only the Restored outcome counts as success.
    QFile::remove(loaded.safetyCopy);
    *error = loaded.message;
    return loaded.outcome == restore::Outcome::Restored;
}

int runCommand(const QCommandLineParser &p) {
    if (p.positionalArguments().size() != 2)
        return fail(QStringLiteral(
            "usage: travelmgr-bench run [--repeat K] [--out FILE] [--server CONNINFO] "
            "[--no-exports] DIR"));
    const QString dir = p.positionalArguments().at(1);
    QString error;
    // With --server the data layer goes to PostgreSQL; otherwise the directory must already hold a
    // database, with prepare returning Opened.
    if (p.isSet(QStringLiteral("server"))) {
        if (!useServer(p.value(QStringLiteral("server")), dir, &error))
            return fail(error);
    } else {
        database::setDirectory(dir);
        if (database::prepare(&error) != database::OpenResult::Opened)
            return fail(error.isEmpty() ? QStringLiteral("no database in that directory") : error);
    }
    // Installed after the database is ready and before any operation, so message boxes raised by
    // the operations return at once.
    messages::setService(std::make_unique<SilentMessages>());

    // --repeat sets how many times each operation is timed; --no-exports leaves out the whole-list
    // PDF and Excel exports.
    const QVector<BenchRow> rows = runOperations(p.value(QStringLiteral("repeat")).toInt(),
                                                 !p.isSet(QStringLiteral("no-exports")));
    // The title names the server or the native file path, then the operating system and CPU
    // architecture.
    const QString title =
        QStringLiteral("%1 (%2, %3)")
            .arg(database::isServer() ? QStringLiteral("PostgreSQL server")
                                      : QDir::toNativeSeparators(database::filePath()),
                 QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
    const QString table = formatTable(
        title, database::isServer() ? QStringLiteral("libpq") : QStringLiteral("SQLite"), rows);
    std::printf("%s", table.toUtf8().constData());
    if (p.isSet(QStringLiteral("out"))) {
        QFile out(p.value(QStringLiteral("out")));
        // The table is appended, so several runs collect in one file; a file that cannot be opened
        // is skipped silently and the exit code stays 0.
        if (out.open(QIODevice::Append | QIODevice::Text))
            out.write(table.toUtf8());
    }
    return 0;
}

// Rows per second of the import reading one table of an Access file, beside mdb-export.
int importCommand(const QCommandLineParser &p) {
    if (p.positionalArguments().size() != 3)
        return fail(QStringLiteral("usage: travelmgr-bench import [--repeat K] FILE.mdb TABLE"));
    QString error;
    if (!importbench::run(p.positionalArguments().at(1), p.positionalArguments().at(2),
                          p.value(QStringLiteral("repeat")).toInt(), &error))
        return fail(error);
    return 0;
}

// Twenty counters at once: the server database is loaded with DIR's file first, as for run.
int loadCommand(const QCommandLineParser &p) {
    // Needs --server as well as DIR, because the counters have no file mode.
    if (p.positionalArguments().size() != 2 || !p.isSet(QStringLiteral("server")))
        return fail(QStringLiteral("usage: travelmgr-bench load --server CONNINFO [--counters N] "
                                   "[--operations K] DIR"));
    const QString dir = p.positionalArguments().at(1);
    QString error;
    if (!useServer(p.value(QStringLiteral("server")), dir, &error))
        return fail(error);
    load::Options options;
    options.conninfo = p.value(QStringLiteral("server"));
    options.counters = p.value(QStringLiteral("counters")).toInt();
    options.operations = p.value(QStringLiteral("operations")).toInt();
    // Passes this executable's path so run can start its counters as copies of this program.
    return load::run(options, QCoreApplication::applicationFilePath(), dir);
}

// One counter of a load run, started by it.
int counterCommand(const QCommandLineParser &p) {
    // DIR/server is where useServer in the parent wrote the settings, so prepare here must find an
    // existing database; value(1) yields an empty path when DIR is missing.
    const QString appDir =
        QDir(p.positionalArguments().value(1)).filePath(QStringLiteral("server"));
    database::setDirectory(appDir);
    QString error;
    if (database::prepare(&error) != database::OpenResult::Opened)
        return fail(error);
    messages::setService(std::make_unique<SilentMessages>());
    // index and operations come from the command line that runCounters in load builds for each
    // child.
    return load::counter(p.value(QStringLiteral("index")).toInt(),
                         p.value(QStringLiteral("operations")).toInt());
}

} // namespace

int main(int argc, char *argv[]) {
    // When commandline::answered reports it has handled the arguments itself, exit with 0 before
    // any Qt setup.
    if (commandline::answered(argc, argv, kCommandLine))
        return 0;
    // Set before QApplication is built, so no window system is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the table goes to the terminal: the offscreen platform's notices would bury it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        // Critical and fatal messages still reach stderr; debug, info and warning messages are
        // dropped.
        if (type >= QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    // What each option means is in kCommandLine; 'index' is the load run's own, for its counters.
    QCommandLineParser p;
    const QList<QPair<QString, QString>> valued = {
        {"tourists", "10000"}, {"groups", "20000"},   {"routes", "200"},
        {"repeat", "7"},       {"out", ""},           {"server", ""},
        {"counters", "20"},    {"operations", "200"}, {"index", "0"}};
    // Each valued option gets an empty description and its own name as its value name; out and
    // server default to empty and are tested with isSet.
    for (const auto &[name, byDefault] : valued)
        p.addOption({name, {}, name, byDefault});
    p.addOption({QStringLiteral("no-exports"), {}});
    // A parse error prints the help and exits with 2, apart from a command failure's 1.
    if (!p.parse(app.arguments())) {
        std::fprintf(stderr, "命令行有误 (%s)。\n\n%s", qPrintable(p.errorText()),
                     qPrintable(commandline::helpText(kCommandLine)));
        return 2;
    }
    // A missing command gives an empty string and falls through to the help text.
    const QString command = p.positionalArguments().value(0);
    if (command == QLatin1String("generate"))
        return generateCommand(p);
    if (command == QLatin1String("run"))
        return runCommand(p);
    if (command == QLatin1String("import"))
        return importCommand(p);
    if (command == QLatin1String("load"))
        return loadCommand(p);
    if (command == QLatin1String("counter"))
        return counterCommand(p);
    std::fprintf(stderr, "%s", qPrintable(commandline::helpText(kCommandLine)));
    return 1;
}
