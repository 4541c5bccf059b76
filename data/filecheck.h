#pragma once

#include <QString>

struct sqlite3;

// What a file must be before the program uses it as its database, restores from it or imports
// it: checked at start, by restore and by the import alike.
namespace filecheck {

enum class Verdict {
    Sound,
    Damaged, // pages or indexes do not read back whole
    Foreign, // no database of this program at all
    Newer,   // made by a newer program
    Altered, // ours, but with tables, columns or schema objects changed by another program
};

struct Finding {
    Verdict verdict = Verdict::Sound;
    QString detail; // for Altered: what differs, for the user
};

// Checks an open file. With 'olderMayLack', a file older than this program is not compared
// column by column: it gets its newer columns from the migration, and is checked after it.
Finding examine(sqlite3 *db, bool olderMayLack = false);

// "缺少本系统的数据（…）" for each table and column of ours missing; empty when all are there.
QString missingColumns(sqlite3 *db);

// The first stored value a column of ours cannot hold, naming table, row and column; empty
// when every value can be kept.
QString badValue(sqlite3 *db);

} // namespace filecheck
