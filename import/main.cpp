// travelmgr-import OLD.mdb NEW.mdb: an old Access database of the agency, written as a new
// database file of this program, for administrators who move an agency over by hand. The
// program reads old files through it too, in a process of its own ("--survey", "--into"), so
// that a damaged file cannot take the program down; it then reads the report as JSON.
#include "importer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("把旧的 Access 数据库（.mdb/.accdb）导入为本系统的新数据库文件。"));
    parser.addHelpOption();
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QStringLiteral("Access 97 文件的文字编码（默认 GBK），例如 CP1252、BIG5。"),
        QStringLiteral("名称"), QString::fromLatin1(jet::kDefaultJet3Encoding));
    parser.addOption(encoding);
    const QCommandLineOption survey(QStringLiteral("survey"),
                                    QStringLiteral("只检查旧文件，以 JSON 报告其中的数据表。"));
    parser.addOption(survey);
    const QCommandLineOption into(
        QStringLiteral("into"),
        QStringLiteral("导入到已有的本系统数据库文件（替换旧文件中有的表），以 JSON 报告。"),
        QStringLiteral("文件"));
    parser.addOption(into);
    parser.addPositionalArgument(QStringLiteral("OLD.mdb"), QStringLiteral("旧的 Access 数据库"));
    parser.addPositionalArgument(QStringLiteral("NEW.mdb"),
                                 QStringLiteral("要建立的新数据库文件（不能已经存在）"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    const bool forProgram = parser.isSet(survey) || parser.isSet(into);
    if (files.size() != (forProgram ? 1 : 2)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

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
