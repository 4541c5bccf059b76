#pragma once

#include <QString>

// The engines' own texts (libpq's, SQLite's, the driver's) are kept in one log file for whoever
// looks after the program; message boxes speak Chinese only. The file is travelmgr.log in the
// data folder, beside travelmgr.ini; past 1 MB it is moved to travelmgr.log.1 and begun anew.
namespace technicallog {
QString path();
// Appends one line stamped with the date and time; false when the file cannot be written.
bool write(const QString &text);
// Writes 'text' and returns what a message box adds to point to it: a blank line and the file's
// path, or nothing when the file cannot be written.
QString keep(const QString &text);
} // namespace technicallog
