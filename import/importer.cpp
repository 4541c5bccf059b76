/*
 * Imports an old Jet database into the program's SQLite schema. Source opens the file, maps its
 * tables onto ours and records what it found, or records a refusal when nothing can be imported.
 * toNewFile creates a fresh file under a side name, builds the schema and hands it to intoFile. In
 * one transaction, intoFile drops the registration time trigger, copies each mapped table through
 * Source::copyInto, migrates the accounts, recomputes the outstanding amounts and recreates the
 * trigger. A failure rolls the transaction back and removes the partial file.
 */
#include "importer.h"

#include "accountmigration.h"
#include "database.h"
#include "dataerrors.h"
#include "fileconnection.h"
#include "outstandingamounts.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace jetimport {
namespace {

// For the refusal report, dates are written in one fixed form and values read as jet::Unreadable
// show as empty.
QString shownValue(const QVariant &value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value.userType() == qMetaTypeId<jet::Unreadable>() ? QString() : value.toString();
}

bool hasAutoNumber(const schema::Table &table) {
    return std::any_of(table.columns.cbegin(), table.columns.cend(),
                       [](const schema::Column &c) { return c.kind == schema::Kind::AutoNumber; });
}

// The row's AutoNumber as the old program showed it; empty when the table has none.
QString autoNumber(const mapping::TablePlan &table, const jet::Row &row) {
    // The first AutoNumber column the plan fills from the file gives the id; an AutoNumber column
    // without a source column is passed over.
    for (int i = 0; i < table.target->columns.size(); ++i) {
        if (table.target->columns.at(i).kind == schema::Kind::AutoNumber &&
            table.sourceColumn.at(i) >= 0)
            return row.at(table.sourceColumn.at(i)).toString();
    }
    return {};
}

// Only target columns with a source column (index 0 or more) take part. They go in target order,
// which is the order writeRow binds its values in.
QString insertStatement(const mapping::TablePlan &table) {
    QStringList names, marks;
    for (int i = 0; i < table.target->columns.size(); ++i) {
        if (table.sourceColumn.at(i) < 0)
            continue;
        names << schema::quoted(table.target->columns.at(i).name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(schema::quoted(table.target->name), names.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

// On failure, the error carries the database's technical message.
bool exec(QSqlQuery &query, const QString &sql, QString *error) {
    if (query.exec(sql))
        return true;
    *error = dataerrors::technical(query.lastError());
    return false;
}

} // namespace

Source::Source(const QString &path, const QByteArray &jet3Encoding,
               const QVector<schema::Table> &ours)
    : m_path(path), m_ours(ours) {
    const QString shown = QDir::toNativeSeparators(path);
    QString why;
    // A file that cannot be opened leaves the plan empty and only the refusal set.
    if (!m_file.open(path, jet3Encoding, &why)) {
        m_refusal = why + QStringLiteral("不能导入，没有改动任何数据。");
        return;
    }
    m_plan = mapping::plan(m_file.tables(), m_ours);
    m_found.file = shown;
    m_found.version = m_file.version();
    m_found.encoding = m_file.encoding();
    m_found.unknownTables = m_plan.unknownTables;
    m_found.unknownColumns = m_plan.unknownColumns;
    for (const mapping::TablePlan &table : m_plan.tables)
        m_found.rows << qMakePair(table.target->name, table.source->rows);
    // Plan targets point into m_ours, so a table counts as replaced only when some plan entry
    // holds its very address.
    for (const schema::Table &table : m_ours) {
        const bool replaced =
            std::any_of(m_plan.tables.cbegin(), m_plan.tables.cend(),
                        [&](const mapping::TablePlan &t) { return t.target == &table; });
        if (!replaced)
            m_found.keptTables << table.name;
    }
    // The file opened, but no table maps onto ours: the refusal lists the file's own table names,
    // or says it has none.
    if (m_plan.tables.isEmpty()) {
        QStringList names;
        for (const jet::Table &table : m_file.tables())
            names << table.name;
        m_refusal = QStringLiteral("文件“%1”是 %2数据库，但其中没有本系统的数据表，找到的是：%3。"
                                   "不能导入，没有改动任何数据。")
                        .arg(shown, m_found.version,
                             names.isEmpty() ? QStringLiteral("没有任何表")
                                             : names.join(QStringLiteral("、")));
    }
}

bool Source::copyInto(QSqlDatabase &db, importreport::Report *report, QString *error) {
    *report = m_found;
    // The report starts from what the file was found to hold, but its row counts are refilled with
    // the rows actually written. The first failing table stops the copy, with its error set.
    report->rows.clear();
    for (const mapping::TablePlan &table : m_plan.tables) {
        if (!copyTable(db, table, report, error))
            return false;
    }
    return true;
}

bool Source::copyTable(QSqlDatabase &db, const mapping::TablePlan &table,
                       importreport::Report *report, QString *error) {
    const schema::Table &target = *table.target;
    QSqlQuery clear(db);
    // Every existing row of the target table goes first, so the import replaces the data rather
    // than adding to it.
    if (!exec(clear, QStringLiteral("DELETE FROM ") + schema::quoted(target.name), error))
        return false;
    // New rows go on numbering after the imported ones, not after the rows replaced.
    if (hasAutoNumber(target)) {
        clear.prepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"));
        clear.addBindValue(target.name);
        if (!clear.exec()) {
            *error = dataerrors::technical(clear.lastError());
            return false;
        }
    }
    QSqlQuery insert(db);
    if (!insert.prepare(insertStatement(table))) {
        *error = dataerrors::technical(insert.lastError());
        return false;
    }
    // Counts from 1, as the report and the error message number rows.
    qint64 rowNumber = 0;
    const auto writeRow = [&](const jet::Row &row) {
        ++rowNumber;
        const QString id = autoNumber(table, row);
        for (int i = 0; i < target.columns.size(); ++i) {
            const int from = table.sourceColumn.at(i);
            if (from < 0)
                continue;
            const schema::Column &column = target.columns.at(i);
            QString reason;
            QVariant value = mapping::convert(target, column, row.at(from), &reason);
            // A value that cannot be converted is reported with its row, id, column, shown value
            // and reason. The column is then stored as a null string instead of failing the row.
            if (!value.isValid()) {
                report->refused.append(
                    {target.name, rowNumber, id, column.name, shownValue(row.at(from)), reason});
                value = QVariant(QMetaType::fromType<QString>()); // left empty
            }
            insert.addBindValue(value);
        }
        if (insert.exec())
            return true;
        *error = QStringLiteral("表 %1 第 %2 行无法写入：%3")
                     .arg(target.name)
                     .arg(rowNumber)
                     .arg(dataerrors::technical(insert.lastError()));
        return false;
    };
    if (!m_file.readRows(*table.source, writeRow, error))
        return false;
    // The count is of the rows read from the file, each of them written.
    report->rows << qMakePair(target.name, rowNumber);
    return true;
}

bool toNewFile(Source &source, const QString &target, importreport::Report *report,
               QString *error) {
    if (QFileInfo::exists(target)) {
        *error = QStringLiteral("文件“%1”已经存在，不会覆盖它。请换一个文件名。")
                     .arg(QDir::toNativeSeparators(target));
        return false;
    }
    // The database is built under a side name, and only renamed to the target once every step has
    // succeeded. Any file left there by an earlier run is removed first.
    const QString partial = target + QStringLiteral(".importing");
    QFile::remove(partial);
    bool ok = false;
    {
        // The braces close this connection before intoFile opens its own on the same file.
        database::file::JobConnection file(partial, database::file::Access::Create);
        ok = file.db().isOpen() && database::createSchema(file.db(), true, error);
    }
    ok = ok && intoFile(source, partial, report, error);
    // rename() never replaces a file that appeared meanwhile.
    if (ok && !QFile::rename(partial, target)) {
        *error = QStringLiteral("无法建立文件“%1”。").arg(QDir::toNativeSeparators(target));
        ok = false;
    }
    // A failure removes the partial file, so no half-built database remains under either name.
    if (!ok)
        QFile::remove(partial);
    return ok;
}

bool intoFile(Source &source, const QString &path, importreport::Report *report, QString *error) {
    database::file::JobConnection file(path, database::file::Access::Write);
    QSqlDatabase &db = file.db();
    if (!db.isOpen() || !db.transaction()) {
        *error = dataerrors::technical(db.lastError());
        return false;
    }
    QSqlQuery query(db);
    // Imported rows keep their registration time, an empty one included.
    if (exec(query, QStringLiteral("DROP TRIGGER ") + schema::kRegistrationTimeTrigger, error) &&
        source.copyInto(db, report, error) &&
        // Old files keep passwords in clear: hashed before anything is stored. What each
        // tourist owes stands as the old program last worked it out: put right by the step
        // that brings an older database up to date.
        accountmigration::run(db, error) &&
        exec(query, outstandingamounts::recomputeStatement(schema::Dialect::Sqlite), error) &&
        exec(query, schema::registrationTimeTrigger(), error) && db.commit())
        return true;
    // A step that failed without setting the error, such as a failed commit, falls back to the
    // database's last error.
    if (error->isEmpty())
        *error = dataerrors::technical(db.lastError());
    // Rolling back undoes the dropped trigger and every copied table together.
    db.rollback();
    return false;
}

} // namespace jetimport
