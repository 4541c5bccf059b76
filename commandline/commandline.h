#pragma once

#include <QList>
#include <QString>

// The --help and --version every program answers, in Chinese, before it opens a window or a
// file: so that they also answer without a display, and help2man can write the manual pages.
namespace commandline {

struct Entry {
    QString term; // "-e, --encoding 名称", "TravelDB.mdb"
    QString text;
};

struct Section {
    QString heading; // "选项 Options:", the English beside for help2man and Qt's own words
    QList<Entry> entries;
};

struct Description {
    QString program;
    QString usage;        // what follows the program's name on the usage line
    QString summary;      // one paragraph
    QList<Entry> options; // besides -h/--help and -v/--version
    QList<Section> sections;
};

QString version(); // the package's version, "1.0"
QString helpText(const Description &description);
QString versionText(const QString &program);

// Prints help or version on stdout when argv asks for one of them; true when the program is
// then to end.
bool answered(int argc, char **argv, const Description &description);

} // namespace commandline
