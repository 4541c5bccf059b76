#pragma once

#include <QString>

// One copy of the program per application folder: two copies on one TravelDB.mdb each take the
// file's log for their own when they end. The claim is the kernel's lock on the folder, so a
// copy that was killed leaves nothing behind that blocks the next start.
namespace folderclaim {

// Claims 'dir' for this process until it ends; false when another process holds it.
bool claim(const QString &dir);

} // namespace folderclaim
