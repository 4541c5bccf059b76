/*
 * Decides whether an opened SQLite file is this program's database and whether it is whole.
 * examine() runs its checks in order: the page integrity check, then user_version and the
 * T_I_User_Infor table to tell ours from a foreign file, then the version against
 * schema::kVersion, then every schema object against those the schema code emits, then the
 * columns. The catalogue of our objects is built once from the schema's create, index and
 * migration statements. badValue() is a separate, slower scan of stored values, one row at a time.
 */
#include "filecheck.h"

#include "schema.h"
#include "sqlitefile.h"
#include "values.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

namespace filecheck {
namespace {

// Collapses blanks, lower-cases and drops the "if not exists " guard, so a stored trigger or view
// matches the schema's statement whatever its spacing, case or guard.
QString normalised(const QString &sql) {
    return sql.simplified().toLower().remove(QStringLiteral("if not exists "));
}

// Every schema object this program makes or ever made, and the code of its triggers and views:
// another program's trigger would run on our saves.
struct Ours {
    // A name seen in several statements keeps the type of the last one; drop statements register
    // their names too.
    QHash<QString, QString> types; // lower-case name → "table", "index", "trigger", "view"
    QSet<QString> code;
};

void addStatement(Ours &ours, const QString &statement) {
    // Group 1 is create or drop, group 3 the type, group 6 the name without quotes: "CREATE UNIQUE
    // INDEX IF NOT EXISTS "ix_a" ON …" gives index and ix_a.
    static const QRegularExpression object(
        QStringLiteral(R"re(^\s*(create|drop)\s+(unique\s+)?(table|index|trigger|view)\s+)re"
                       R"re((if\s+(not\s+)?exists\s+)?"?(\w+)"?)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = object.match(statement);
    if (!m.hasMatch())
        return;
    const QString type = m.captured(3).toLower();
    ours.types.insert(m.captured(6).toLower(), type);
    // Only created triggers and views keep their code; a drop registers the name alone.
    if (m.captured(1).toLower() == QLatin1String("create") &&
        (type == QLatin1String("trigger") || type == QLatin1String("view")))
        ours.code.insert(normalised(statement));
}

const Ours &ours() {
    // Built on the first call and kept for the rest of the process.
    static const Ours known = [] {
        Ours o;
        for (const schema::Table &t : schema::tables())
            addStatement(o, schema::createStatement(t));
        for (const QString &statement : schema::indexStatements() + schema::migrationStatements(0))
            addStatement(o, statement);
        return o;
    }();
    return known;
}

QString typeName(const QString &type) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("table"), QStringLiteral("表")},
        {QStringLiteral("index"), QStringLiteral("索引")},
        {QStringLiteral("trigger"), QStringLiteral("触发器")},
        {QStringLiteral("view"), QStringLiteral("视图")}};
    return names.value(type, type);
}

QString listed(const QStringList &items) {
    // At most three names, then "等": five items give "a、b、c等".
    return items.mid(0, 3).join(QStringLiteral("、")) +
           (items.size() > 3 ? QStringLiteral("等") : QString());
}

// "含有本系统以外的触发器“x”" for objects we never made, or made differently; empty when none.
QString foreignObjects(sqlite3 *db, bool *ok) {
    // Type, name and SQL come joined by tabs in one column; the SQL may hold tabs itself, so
    // everything after the name is joined back.
    const QStringList rows = sqlitefile::column(
        db, "SELECT type || char(9) || name || char(9) || ifnull(sql, '') FROM sqlite_master", ok);
    QStringList foreign;
    for (const QString &row : rows) {
        const QStringList parts = row.split(QLatin1Char('\t'));
        const QString type = parts.value(0), name = parts.value(1), sql = parts.mid(2).join('\t');
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue; // SQLite's own: no other name may start so
        const bool code = type == QLatin1String("trigger") || type == QLatin1String("view");
        // Foreign when the name is unknown, has another type, or is a trigger or view whose
        // normalised code differs from every one of ours.
        if (ours().types.value(name.toLower()) != type ||
            (code && !ours().code.contains(normalised(sql))))
            foreign << typeName(type) + QStringLiteral("“") + name + QStringLiteral("”");
    }
    return foreign.isEmpty() ? QString() : QStringLiteral("含有本系统以外的") + listed(foreign);
}

// The columns the file's table has, in lower case.
QStringList columnsOf(sqlite3 *db, const QString &table) {
    bool ok = false;
    const QByteArray sql =
        QStringLiteral("SELECT lower(name) FROM pragma_table_info('%1')").arg(table).toUtf8();
    return sqlitefile::column(db, sql.constData(), &ok);
}

// A column newer than the file is not there to check.
QString badValueIn(sqlite3 *db, const schema::Table &whole) {
    // Columns absent from the file are removed before the SELECT, so it names only columns the
    // file has.
    const QStringList present = columnsOf(db, whole.name);
    schema::Table table = whole;
    table.columns.removeIf(
        [&present](const schema::Column &c) { return !present.contains(c.name.toLower()); });
    QStringList columns;
    for (const schema::Column &c : table.columns)
        columns << schema::quoted(c.name);
    // rowid comes first, so the table's column i is read at index i + 1.
    const QByteArray sql = QStringLiteral("SELECT rowid, %1 FROM main.%2 ORDER BY rowid")
                               .arg(columns.join(QStringLiteral(", ")), schema::quoted(table.name))
                               .toUtf8();
    sqlite3_stmt *row = nullptr;
    QString found;
    // A failed prepare sets found, which ends the loop before the null statement is stepped;
    // finalizing a null statement does nothing.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &row, nullptr) != SQLITE_OK)
        found = QStringLiteral("表 %1 无法读出").arg(table.name);
    // Stops at the first refused value, naming the table, the rowid, the column's label and name,
    // and the reason.
    while (found.isEmpty() && sqlite3_step(row) == SQLITE_ROW) {
        for (int i = 0; i < table.columns.size() && found.isEmpty(); ++i) {
            const schema::Column &c = table.columns.at(i);
            const QString why = values::storedRefusal(c, sqlitefile::value(row, i + 1));
            if (!why.isEmpty())
                found = QStringLiteral("表 %1 第 %2 行的“%3”（%4）：%5")
                            .arg(table.name)
                            .arg(sqlite3_column_int64(row, 0))
                            .arg(c.label.isEmpty() ? c.name : c.label, c.name, why);
        }
    }
    sqlite3_finalize(row);
    return found;
}

} // namespace

// Damaged unless the integrity check returns exactly one "ok"; Foreign when user_version is below
// 1 or no T_I_User_Infor table exists, in any case; Newer above schema::kVersion.
Finding examine(sqlite3 *db, bool olderMayLack) {
    bool ok = false;
    const QStringList check = sqlitefile::column(db, "PRAGMA integrity_check", &ok);
    if (!ok || check != QStringList{QStringLiteral("ok")})
        return {Verdict::Damaged, {}};
    const int version = sqlitefile::column(db, "PRAGMA user_version", &ok).value(0).toInt();
    const QStringList accounts = sqlitefile::column(
        db, "SELECT name FROM sqlite_master WHERE name='T_I_User_Infor' COLLATE NOCASE", &ok);
    if (!ok || version < 1 || accounts.isEmpty())
        return {Verdict::Foreign, {}};
    if (version > schema::kVersion)
        return {Verdict::Newer, {}};
    QString detail = foreignObjects(db, &ok);
    // Columns are checked only when no foreign object was found, and not at all for an older file
    // when olderMayLack, since migration will add them.
    if (detail.isEmpty() && !(olderMayLack && version < schema::kVersion))
        detail = missingColumns(db);
    // ok here reflects the sqlite_master read in foreignObjects.
    if (!ok)
        return {Verdict::Foreign, {}};
    return {detail.isEmpty() ? Verdict::Sound : Verdict::Altered, detail};
}

// Only tables and columns whose since is at most the file's version are required: at version 3, a
// column added in 4 is not missing. A table with no columns at all is reported whole.
QString missingColumns(sqlite3 *db) {
    QStringList missing;
    bool read = false;
    // An unreadable user_version gives no row, which reads as 0.
    const int version = sqlitefile::column(db, "PRAGMA user_version", &read).value(0).toInt();
    for (const schema::Table &t : schema::tables()) {
        if (t.since > version) // an older file never had it; restore leaves it empty
            continue;
        const QStringList present = columnsOf(db, t.name);
        if (present.isEmpty()) {
            missing << t.name;
            continue;
        }
        for (const schema::Column &c : t.columns) {
            if (c.since <= version && !present.contains(c.name.toLower()))
                missing << t.name + QLatin1Char('.') + c.name;
        }
    }
    return missing.isEmpty() ? QString()
                             : QStringLiteral("缺少本系统的数据（%1）").arg(listed(missing));
}

// Tables are scanned in schema order, and the first refused value is returned; empty when every
// value passes.
QString badValue(sqlite3 *db) {
    bool read = false;
    const int version = sqlitefile::column(db, "PRAGMA user_version", &read).value(0).toInt();
    for (const schema::Table &t : schema::tables()) {
        if (t.since > version)
            continue;
        const QString found = badValueIn(db, t);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace filecheck
