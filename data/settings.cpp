/*
 * Keeps the program's working directory and derives the database file, the settings file and the
 * backup folder from it. It also reads from travelmgr.ini whether a PostgreSQL server is used
 * instead of the file. The server's connection string is cached together with the directory it was
 * read for. Changing the directory, or calling rereadSettings, therefore makes the next call read
 * the file again.
 */
#include "database.h"

#include <QDir>
#include <QSettings>

// Where the database lives, and which engine serves it.
namespace database {
namespace {

QString &dirValue() {
    // Starts as the process's current directory and stays so until setDirectory changes it.
    static QString dir = QDir::currentPath();
    return dir;
}

// Read once per directory: every connection taken from the pool asks for it.
struct Settings {
    QString directory;
    QString server;
};

Settings &settings() {
    static Settings s;
    return s;
}

} // namespace

void rereadSettings() {
    // An empty cached directory never equals directory(), so the next serverConnection call reads
    // the file again.
    settings().directory.clear();
}

QString directory() {
    return dirValue();
}
void setDirectory(const QString &dir) {
    dirValue() = dir;
}
QString filePath() {
    return QDir(directory()).filePath(QStringLiteral("TravelDB.mdb"));
}

QString settingsPath() {
    return QDir(directory()).filePath(QStringLiteral("travelmgr.ini"));
}

QString backupDirectory() {
    const QSettings file(settingsPath(), QSettings::IniFormat);
    const QString chosen = file.value(QStringLiteral("backup/folder")).toString();
    return chosen.isEmpty() ? directory() : chosen;
}

void setBackupDirectory(const QString &dir) {
    QSettings file(settingsPath(), QSettings::IniFormat);
    // Choosing the database directory itself removes the key, so backupDirectory falls back to
    // that directory, and follows it if it moves.
    if (QDir(dir) == QDir(directory()))
        file.remove(QStringLiteral("backup/folder"));
    else
        file.setValue(QStringLiteral("backup/folder"), QDir(dir).absolutePath());
}

QString serverConnection() {
    Settings &s = settings();
    if (s.directory != directory()) {
        s.directory = directory();
        const QSettings file(settingsPath(), QSettings::IniFormat);
        // Blanks are trimmed, so a value of only spaces counts as no server and the file engine is
        // used.
        s.server = file.value(QStringLiteral("database/server")).toString().trimmed();
    }
    return s.server;
}

bool isServer() {
    return !serverConnection().isEmpty();
}

schema::Dialect dialect() {
    return isServer() ? schema::Dialect::Postgres : schema::Dialect::Sqlite;
}

schema::Dialect dialectOf(const QSqlDatabase &db) {
    // Any driver other than QPSQL is taken as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? schema::Dialect::Postgres
                                                     : schema::Dialect::Sqlite;
}

} // namespace database
