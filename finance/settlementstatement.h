#pragma once

#include <QString>

class ReportPreview;

// The settlement statement (团队结算单) of one group, shown in a list preview from which it is
// printed or exported; the logged-in user signs it as 制表人.
namespace settlementstatement {

// 'group' as the finance tree shows it. nullptr when the figures cannot be read (reported).
ReportPreview *show(const QString &group);

} // namespace settlementstatement
