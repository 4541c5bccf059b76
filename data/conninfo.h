#pragma once

#include <QSqlDatabase>
#include <QString>

// The server named in travelmgr.ini, as libpq's connection string. libpq itself reads the
// string; its values reach Qt's driver unchanged (a password may hold any character), and
// neither the string nor a piece of it is ever shown: it may hold the password.
namespace conninfo {

struct Settings {
    QString host;
    QString dbname;
    QString user;
    QString password;
    int port = -1;
    QString options; // every other keyword, quoted for libpq, with the client's limits
};

// False, with a message that quotes nothing of the string, when libpq cannot read it or Qt's
// driver could not pass a value on whole.
bool parse(const QString &conninfo, Settings *settings, QString *problem);

// The settings of the connection string 'db' is opened with, and whether 'db' was opened so.
void apply(QSqlDatabase &db, const Settings &settings);
bool appliedTo(const QSqlDatabase &db, const Settings &settings);

} // namespace conninfo
