#pragma once

#include "report.h"

// Every benchmarked operation on the database in the current application directory; the
// whole-list exports, which take minutes at a million rows, only with 'exports'.
QVector<BenchRow> runOperations(int repeats, bool exports);
