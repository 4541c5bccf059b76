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
    const CurrentUser::User &user = CurrentUser::get();
    const QString preparer = user.name.trimmed().isEmpty() ? user.account : user.name;
    const ComposedList list = financelists::statement(figures, preparer, QDate::currentDate());
    return printing::showPreview(list.definition, list.rows);
}

} // namespace settlementstatement
