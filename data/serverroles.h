#pragma once

#include <QString>

// The two roles of a server database: its owner, who runs the schema steps, and the role the
// program logs in as, which works on the rows but owns nothing, and may only add lines to the
// change log and read them.
namespace serverroles {

// As the owner ('ownerConninfo'): creates the schema of a new database, or brings an older one
// up to this version, then gives 'programRole' what the program needs and no more. Run again
// after each upgrade of the program. False, with the reason, when it could not.
bool setUp(const QString &ownerConninfo, const QString &programRole, QString *error);

} // namespace serverroles
