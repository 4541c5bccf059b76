#pragma once

#include "receivables.h"
#include "reportdefinition.h"
#include "settlement.h"

#include <QDate>
#include <QVariantList>
#include <QVector>

// The finance lists a window composes from what it read: a group's settlement statement,
// the receivables and the change log. Each is a definition and its rows, shown by
// printing::showPreview like every list.
struct ComposedList {
    ReportDefinition definition;
    QVector<QVariantList> rows;
};

namespace financelists {

// "团队结算单": the group, its registrations, every bill with a subtotal per direction, and
// the totals in figures and in words, signed by 'preparer' on 'date'.
ComposedList statement(const settlement::Statement &statement, const QString &preparer,
                       const QDate &date);
// "应收款一览": one row per group and a totals row.
ComposedList receivables(const QVector<receivables::Group> &groups);
// "修改记录": the rows of changelog::readAll.
ComposedList changeLog(const QVector<QVariantList> &rows);

} // namespace financelists
