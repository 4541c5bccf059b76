#pragma once

#include <QString>

// The agency's departments (T_I_Department_Infor1). Staff name theirs by its name, so two
// departments never share one.
namespace departments {

// Whether a department other than lngid 'exceptId' is already called 'name', blanks around
// it and letter case aside. An unreadable table counts as taken, so nothing is written on a
// guess.
bool taken(const QString &name, const QString &exceptId);

struct Stored {
    QString name;
    int staff = 0; // rows of T_I_User_Infor naming it
};
// Department lngid 'id' as stored; false when there is none or it cannot be read.
bool read(const QString &id, Stored *department);

} // namespace departments
