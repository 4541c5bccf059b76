#pragma once

#include "jetfile.h"
#include "mapping.h"
#include "report.h"

#include <QSqlDatabase>

// Bringing an old Access database of our schema across: checked first, converted into a file
// of ours, and only then put in place, so that a failure anywhere leaves the data as it was.
namespace jetimport {

class Source {
public:
    // Opens and checks 'path'; 'ours' is the description its tables are matched onto.
    Source(const QString &path, const QByteArray &jet3Encoding = jet::kDefaultJet3Encoding,
           const QVector<schema::Table> &ours = schema::tables());

    // Why the file cannot be imported, for the user; empty when it can. Nothing was changed.
    QString refusal() const { return m_refusal; }
    QString path() const { return m_path; }
    // What the file holds: its format, encoding and the row counts of our tables.
    const importreport::Report &found() const { return m_found; }

    // Replaces the rows of each of our tables the file holds by the file's, on 'db', inside
    // the transaction the caller opened. AutoNumbers are kept.
    bool copyInto(QSqlDatabase &db, importreport::Report *report, QString *error);

private:
    bool copyTable(QSqlDatabase &db, const mapping::TablePlan &table, importreport::Report *report,
                   QString *error);

    const QString m_path;
    jet::File m_file;
    const QVector<schema::Table> m_ours; // the plan points into it: never detached
    mapping::Plan m_plan;
    importreport::Report m_found;
    QString m_refusal;
};

// Writes a new database file at 'target', which must not exist: a fresh database of ours
// whose tables the old file holds are filled from it. On failure no file is left there.
bool toNewFile(Source &source, const QString &target, importreport::Report *report, QString *error);

// Fills the database file of ours at 'path' from the old file: the rows of each of our tables
// the old file holds are replaced, in one transaction; the other tables keep theirs.
bool intoFile(Source &source, const QString &path, importreport::Report *report, QString *error);

} // namespace jetimport
