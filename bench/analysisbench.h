#pragma once

#include "rawengine.h"
#include "report.h"

// 经营分析 on a year: opening the window (all four tabs' figures read and drawn) and switching
// the year, beside the raw engine running the same aggregate.
QVector<BenchRow> analysisRows(RawEngine &raw, int repeats);
