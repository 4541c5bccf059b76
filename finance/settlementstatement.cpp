/*
 * Reads one group's settlement figures and, only if that succeeds, composes the statement signed
 * by the current user and dated today, then opens its print preview.
 */
#include "settlementstatement.h"

#include "currentuser.h"
#include "financelists.h"
#include "printing.h"
#include "settlement.h"

#include <QDate>

namespace settlementstatement {

ReportPreview *show(const QString &group) {
    settlement::Statement figures;
    if (!settlement::read(group, &figures))
        return nullptr;
    const ComposedList list =
        financelists::statement(figures, CurrentUser::signature(), QDate::currentDate());
    return printing::showPreview(list.definition, list.rows);
}

} // namespace settlementstatement
