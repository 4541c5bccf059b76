#pragma once

#include <QString>

// One copy of the program per database file: two copies on one TravelDB.mdb each take the
// file's log for their own when they end. The claim is the kernel's lock on the folder and on
// the file itself, so that the same file reached through a hard link or another path is
// refused as well, and a copy that was killed leaves nothing behind that blocks the next start.
namespace folderclaim {

// Claims 'dir' and the file at 'file' (when it exists) for this process until it ends; false
// when another process holds either.
bool claim(const QString &dir, const QString &file);

} // namespace folderclaim
