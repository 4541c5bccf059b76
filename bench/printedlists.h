#pragma once

#include "rawengine.h"
#include "report.h"

// The group income list over every registration: its preview's first and last page, and
// (with 'exports') the whole list as PDF and as Excel, beside the raw engine reading the same
// rows.
QVector<BenchRow> printedLists(RawEngine &raw, int repeats, bool exports);
