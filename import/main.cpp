// travelmgr-import OLD.mdb NEW.mdb: an old Access database of the agency, written as a new
// database file of this program, for administrators who move an agency over by hand.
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
    parser.addPositionalArgument(QStringLiteral("OLD.mdb"), QStringLiteral("旧的 Access 数据库"));
    parser.addPositionalArgument(QStringLiteral("NEW.mdb"),
                                 QStringLiteral("要建立的新数据库文件（不能已经存在）"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return 2;
    }

    jetimport::Source source(files.at(0), parser.value(encoding).toLatin1());
    if (!source.refusal().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(source.refusal()));
        return 1;
    }
    importreport::Report report;
    QString error;
    if (!jetimport::toNewFile(source, files.at(1), &report, &error)) {
        std::fprintf(stderr, "导入失败：%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s", qPrintable(report.text()));
    return 0;
}
