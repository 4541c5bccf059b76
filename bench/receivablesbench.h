#pragma once

#include "rawengine.h"
#include "report.h"

// Opening "应收款一览" over every group: the one aggregate of what each group still owes and
// the first page of the most owing group's tourists, beside the raw engine doing the same.
BenchRow receivablesList(RawEngine &raw, int repeats);

// The first page of the per-group ledger (团队收支列表, 团队总帐表) as its data source reads it.
BenchRow ledgerFirstPage(RawEngine &raw, int repeats);
