#pragma once

#include <QString>

// What the first page of a Jet file says about it, read before libmdb is given the file:
// libmdb trusts a file's pages, and a cut-off or foreign file must be refused first.
namespace jet {

// Empty when 'path' starts as a Jet 3, Jet 4 or ACE file of whole pages within Access's size
// limit; otherwise why not, for the user.
QString headerProblem(const QString &path);

} // namespace jet
