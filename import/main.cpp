// travelmgr-import OLD.mdb NEW.mdb: an old Access database of the agency, written as a new
// database file of this program, for administrators who move an agency over by hand. The
// program reads old files through it too, in a process of its own ("--survey", "--into"), so
// that a damaged file cannot take the program down; it then reads the report as JSON.
#include "commandline.h"
#include "importer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <sys/stat.h>

namespace {
const commandline::Description kCommandLine = {
    QStringLiteral("travelmgr-import"),
    QStringLiteral("[--encoding 名称] OLD.mdb NEW.mdb"),
    QStringLiteral("把旧的 Access 数据库（.mdb/.accdb，Jet 3、Jet 4 或 ACE）导入为本系统的新数据库"
                   "文件，不会替换已有的文件；报告每个表的行数和不能导入的值。拒绝时以 1 退出，"
                   "并用中文说明原因。"),
    {{QStringLiteral("-e, --encoding 名称"),
      QStringLiteral("Access 97 文件的文字编码（默认 GBK），例如 CP1252、BIG5")},
     {QStringLiteral("--survey"),
      QStringLiteral("只检查旧文件，以 JSON 报告其中的数据表（供本程序使用）")},
     {QStringLiteral("--into 文件"),
      QStringLiteral("导入到已有的本系统数据库文件，以 JSON 报告（供本程序使用）")},
     {QStringLiteral("OLD.mdb"), QStringLiteral("旧的 Access 数据库")},
     {QStringLiteral("NEW.mdb"), QStringLiteral("要建立的新数据库文件（不能已经存在）")}},
    {}};
} // namespace

int main(int argc, char *argv[]) {
    if (commandline::answered(argc, argv, kCommandLine))
        return 0;
    // The new file holds customers' ID numbers and password hashes: for this user only.
    ::umask(S_IRWXG | S_IRWXO);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption encoding({QStringLiteral("e"), QStringLiteral("encoding")}, {},
                                      QStringLiteral("名称"),
                                      QString::fromLatin1(jet::kDefaultJet3Encoding));
    parser.addOption(encoding);
    const QCommandLineOption survey(QStringLiteral("survey"));
    parser.addOption(survey);
    const QCommandLineOption into(QStringLiteral("into"), {}, QStringLiteral("文件"));
    parser.addOption(into);
    const bool parsed = parser.parse(app.arguments());
    const bool forProgram = parser.isSet(survey) || parser.isSet(into);
    // Qt's own message, in English, beside ours.
    if (!parsed || parser.positionalArguments().size() != (forProgram ? 1 : 2)) {
        std::fprintf(stderr, "命令行有误%s。\n\n%s",
                     parser.errorText().isEmpty() ? ""
                                                  : qPrintable(" (" + parser.errorText() + ")"),
                     qPrintable(commandline::helpText(kCommandLine)));
        return 2;
    }
    const QStringList files = parser.positionalArguments();

    jetimport::Source source(files.at(0), parser.value(encoding).toLatin1());
    if (!source.refusal().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(source.refusal()));
        return 1;
    }
    if (parser.isSet(survey)) {
        std::printf("%s", source.found().toJson().constData());
        return 0;
    }
    importreport::Report report;
    QString error;
    if (parser.isSet(into)) {
        if (!jetimport::intoFile(source, parser.value(into), &report, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s", report.toJson().constData());
        return 0;
    }
    if (!jetimport::toNewFile(source, files.at(1), &report, &error)) {
        std::fprintf(stderr, "导入失败：%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s", qPrintable(report.text()));
    return 0;
}
