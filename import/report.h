#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// What an import found and did, told to the user in Chinese.
namespace importreport {

struct Refusal {
    QString table;
    qint64 row = 0; // counted from 1 in the file's order
    QString id;     // the row's AutoNumber, when it has one
    QString column;
    QString value;
    QString reason;
};

struct Report {
    QString file;
    QString version;
    QString encoding;
    QVector<QPair<QString, qint64>>
        rows;               // per table of ours the file holds: rows found or imported
    QStringList keptTables; // tables of ours the file lacks: their rows stay
    QStringList unknownTables;
    QStringList unknownColumns;
    QVector<Refusal> refused;

    // What the file holds, asked before importing.
    QString survey() const;
    // Everything, as the command line prints it and the program saves it.
    QString text() const;
    // The counts only, for a message box.
    QString summary() const;

    // The whole report as the reader process hands it to the program, and back.
    QByteArray toJson() const;
    static bool fromJson(const QByteArray &json, Report *report);
};

} // namespace importreport
