/*
 * Times one table of a Jet file in two ways: read through the program's own import into a fresh
 * SQLite file, and read by the external mdb-export tool with its output discarded. run opens the
 * Jet file once and describes the found table as a schema table. It then hands that description to
 * importOnce on each repeat. Both timings come from measure::medianMs and share one ok flag, so
 * any failed repeat turns the whole run into an error.
 */
#include "importbench.h"

#include "fileconnection.h"
#include "importer.h"
#include "measure.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace importbench {
namespace {

// Currency and Decimal both land on Currency; any Jet kind not listed here becomes Any.
schema::Kind ourKind(jet::Kind kind) {
    switch (kind) {
    case jet::Kind::YesNo:
        return schema::Kind::YesNo;
    case jet::Kind::Integer:
        return schema::Kind::Integer;
    case jet::Kind::Currency:
    case jet::Kind::Decimal:
        return schema::Kind::Currency;
    case jet::Kind::DateTime:
        return schema::Kind::DateTime;
    case jet::Kind::Text:
        return schema::Kind::Text;
    case jet::Kind::Memo:
        return schema::Kind::LongText;
    default:
        return schema::Kind::Any;
    }
}

// The Jet table described as one of ours, column for column.
schema::Table describe(const jet::Table &table) {
    // Columns keep the Jet order and name, and the Jet name is also passed as each column's third
    // field.
    schema::Table ours{table.name, {}};
    for (const jet::Column &column : table.columns)
        ours.columns.append({column.name, ourKind(column.kind), column.name});
    return ours;
}

// One whole import of the table into a new SQLite file, in one transaction.
bool importOnce(const QString &file, const schema::Table &ours, QString *error) {
    // The directory is declared before the connection, so the connection is destroyed first; the
    // directory then deletes itself, and each repeat starts on an empty file.
    QTemporaryDir dir;
    database::file::JobConnection bench(dir.filePath(QStringLiteral("bench.db")),
                                        database::file::Access::Create);
    QSqlDatabase &db = bench.db();
    jetimport::Source source(file, jet::kDefaultJet3Encoding, {ours});
    importreport::Report report;
    // The table is created outside the transaction, and the && chain stops at the first step that
    // fails.
    return db.isOpen() && QSqlQuery(db).exec(schema::createStatement(ours)) && db.transaction() &&
           source.copyInto(db, &report, error) && db.commit();
}

} // namespace

bool run(const QString &file, const QString &table, int repeats, QString *error) {
    jet::File jetFile;
    if (!jetFile.open(file, jet::kDefaultJet3Encoding, error))
        return false;
    const jet::Table *found = jetFile.findTable(table);
    if (!found) {
        *error = QStringLiteral("no table %1 in %2").arg(table, file);
        return false;
    }
    const schema::Table ours = describe(*found);
    bool ok = true;
    const double importMs =
        measure::medianMs(repeats, [&] { ok = ok && importOnce(file, ours, error); });
    const double exportMs = measure::medianMs(repeats, [&] {
        QProcess exporter;
        exporter.setStandardOutputFile(QProcess::nullDevice());
        exporter.start(QStringLiteral("mdb-export"), {file, table});
        ok = ok && exporter.waitForFinished(-1) && exporter.exitCode() == 0;
    });
    if (!ok) {
        if (error->isEmpty())
            *error = QStringLiteral("mdb-export failed");
        return false;
    }
    // For example, 50000 rows read in 250 ms give 200000 rows per second.
    const auto perSecond = [&](double ms) { return found->rows * 1000.0 / ms; };
    std::printf("| %s (%lld rows) | ms | rows/s |\n|---|---:|---:|\n", qPrintable(table),
                static_cast<long long>(found->rows));
    std::printf("| import into a new file | %.1f | %.0f |\n", importMs, perSecond(importMs));
    std::printf("| mdb-export to /dev/null | %.1f | %.0f |\n", exportMs, perSecond(exportMs));
    return true;
}

} // namespace importbench
