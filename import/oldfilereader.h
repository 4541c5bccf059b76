#pragma once

#include "report.h"

#include <QString>
#include <chrono>

// The program reads an old Access file only through travelmgr-import, in a process of its own
// with limits on memory and time: a damaged file that crashes the reader, hangs it or makes it
// swell ends in one message, and the program, its windows and its data stay as they were.
namespace oldfilereader {

struct Limits {
    std::chrono::milliseconds time{std::chrono::minutes(10)};
    qint64 memoryBytes = qint64(2) << 30; // address space, libraries included
};
void setLimits(const Limits &limits); // for tests

// What the old file holds, or why it cannot be imported ('refusal' non-empty).
struct Survey {
    QString refusal;
    importreport::Report found;
};
Survey survey(const QString &path);

// Replaces the current data (file or server) by the old file's through the restore and its
// safety copy; tables the old file lacks keep their rows. 'safetyCopy' receives where the
// replaced data was kept. The work file beside the database goes however it ends.
bool replaceCurrent(const QString &path, importreport::Report *report, QString *safetyCopy,
                    QString *error);

// The work file's name, beside the database, for the start to remove what a killed import left.
QString workFile();

} // namespace oldfilereader
