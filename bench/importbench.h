#pragma once

#include <QString>

// Reading one table of an Access file through the import, beside mdb-export reading the same.
namespace importbench {

// Prints rows per second of both, each the median of 'repeats' runs; false with 'error' set
// when the file or table cannot be read.
bool run(const QString &file, const QString &table, int repeats, QString *error);

} // namespace importbench
