/*
 * Answers two questions about departments through TreeLoaderConnection::load, which runs a query
 * with bound values and hands each row to a callback: whether a name is already in use, and what
 * one department holds.
 */
#include "departments.h"

#include "sharedconnection.h"
#include "typedtext.h"

#include <QSqlRecord>

namespace departments {

bool taken(const QString &name, const QString &exceptId) {
    const QString wanted = typedtext::trimmed(name);
    bool clash = false;
    const int read = TreeLoaderConnection::load(
        QStringLiteral("SELECT lngid, strDepartment_Name FROM T_I_Department_Infor1"),
        [&](const QSqlRecord &row) {
            // Names are compared here rather than in SQL, so both sides get the same trimming and
            // case folding: " Sales " and "sales" clash unless that row's lngid is exceptId. Once
            // set, clash stays true.
            clash =
                clash ||
                (row.value(0).toString() != exceptId &&
                 typedtext::trimmed(row.value(1).toString()).compare(wanted, Qt::CaseInsensitive) ==
                     0);
        });
    // A negative count from load is taken as a clash.
    return read < 0 || clash;
}

bool read(const QString &id, Stored *department) {
    if (id.isEmpty()) // a department not stored yet; an empty text is no number to the server
        return false;
    bool found = false;
    // The LEFT JOIN keeps a department with no staff as one row counting 0; staff are matched by
    // department name, not by lngid.
    TreeLoaderConnection::load(
        QStringLiteral("SELECT d.strDepartment_Name, count(u.lngid) FROM T_I_Department_Infor1 d "
                       "LEFT JOIN T_I_User_Infor u ON u.strDepartment_Name = d.strDepartment_Name "
                       "WHERE d.lngid = ? GROUP BY d.strDepartment_Name"),
        [&](const QSqlRecord &row) {
            *department = {row.value(0).toString(), row.value(1).toInt()};
            found = true;
        },
        {id});
    return found;
}

} // namespace departments
