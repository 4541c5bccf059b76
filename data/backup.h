#pragma once

#include <QString>

// Consistent copies of the live database, safe while other connections are open.
namespace backup {

// Writes a snapshot of the database to 'target': first under a temporary name, checked,
// then renamed over any existing file of that name. On failure 'target' is left as it was.
// The live database (database::filePath()) is read wherever it is: a server's is written to
// the same kind of embedded file.
bool snapshot(const QString &databasePath, const QString &target, QString *error);

// "<prefix>yyyy-MM-dd.mdb" in 'directory', e.g. TravelDB2026-12-11.mdb; a later backup of the
// same day "<prefix>yyyy-MM-dd-2.mdb" and so on: no backup replaces another.
QString datedName(const QString &directory, const QString &prefix);

// "数据已备份完毕。" and where the backup went, for the user.
QString doneMessage(const QString &target);

// Removes what interrupted backups and first starts left in 'dir': the temporary files of this
// program's own naming ("Travel….mdb.part", "TravelDB.mdb.new"), never any other file.
// Only for the copy that claimed the folder: another copy's backup may be under way.
void removeLeftovers(const QString &dir);

} // namespace backup
