#pragma once

#include "rawsqlite.h"
#include "report.h"

// The group income list over every registration: its preview's first and last page, and
// the whole list as PDF and as Excel, beside raw SQLite reading the same rows.
QVector<BenchRow> printedLists(RawSqlite &raw, int repeats);
