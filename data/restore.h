#pragma once

#include <QString>

// Replacing the database with a chosen copy, safely: the copy is checked first, the current
// database is kept beside it, and the content is replaced in one write transaction so that
// open connections keep working and a crash leaves either the old or the new data.
namespace restore {

enum class Outcome {
    Restored,
    Refused,          // the chosen file is no sound travel database; nothing touched
    SafetyCopyFailed, // the current database could not be kept; nothing touched
    CopyFailed,       // the database is busy or could not be written; nothing changed
};

struct Result {
    Outcome outcome = Outcome::CopyFailed;
    QString message;           // why, for the user; empty when restored
    QString safetyCopy;        // where the replaced database was kept, when restored
    bool accountsKept = false; // the caller may not hand rights out: accounts stayed as they were
};

// What the change log names a restore by: the operation, and the file whose SHA-256 it keeps
// (the candidate itself when empty).
struct Origin {
    QString operation = QStringLiteral("数据恢复");
    QString file{};
};

// Why 'candidate' cannot replace the database at 'databasePath'; empty when it can.
QString refusal(const QString &candidate, const QString &databasePath);

// "<stem>yyyy-MM-dd-HHmmss.mdb" beside the database, never an existing file.
QString safetyCopyName(const QString &databasePath,
                       const QString &stem = QStringLiteral("TravelDB恢复前备份"));

// Checks 'candidate', keeps the current database as a safety copy, then copies the
// candidate's rows into the live database, whatever the page size either file was made with;
// on a server, into the server's database in one transaction.
// The change log is never replaced: it keeps every line, gains the backup's lines it lacks and
// a line naming this restore. An account without the maintenance right (checked now, in the
// live database) keeps every account and right as they are.
// 'busyTimeoutMs' is how long to wait for other connections to finish writing.
Result run(const QString &candidate, const QString &databasePath, int busyTimeoutMs = 5000,
           const Origin &origin = {});

// The newest sound backup beside the database: any "Travel*.mdb" (this covers the backup
// window's "Travel…", the exit's "TravelDB…" and the safety copies); empty when none.
QString newestBackup(const QString &databasePath);

// For a database the program cannot use at all (damaged, another program's file): moves it
// aside unchanged, with any log files of it, and puts a whole copy of 'candidate' in its place.
// On failure everything is put back as it was.
Result replaceUnusable(const QString &candidate, const QString &databasePath);

} // namespace restore
