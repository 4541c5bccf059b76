/*
 * Builds the SQL that sets a group's head count to the number of its registrations not cancelled.
 * Group numbers are compared with blanks trimmed and letter case folded.
 */
#include "headcounts.h"

#include "cancellations.h"
#include "typedtext.h"

namespace headcounts {

bool counted(const schema::Table &table) {
    return table.name.compare(QStringLiteral("T_tourist_data"), Qt::CaseInsensitive) == 0;
}

QString matchedGroup(const QString &column) {
    return QStringLiteral("lower(%1)").arg(typedtext::trimSql(column));
}

QString recountStatement() {
    const QString group = matchedGroup(QStringLiteral("T_Group_BaseInfor.strGroupID"));
    const QString sql = QStringLiteral("UPDATE T_Group_BaseInfor SET intTotalNum=(SELECT count(*) "
                                       "FROM T_tourist_data t WHERE %1=%2 AND %3)")
                            .arg(matchedGroup(QStringLiteral("t.strgroupid")), group,
                                 cancellations::notCancelled(QStringLiteral("t")));
    // Only the bound value is lowered here, not trimmed, so the number must be bound without
    // surrounding blanks to match.
    return sql + QStringLiteral(" WHERE %1=lower(?)").arg(group);
}

} // namespace headcounts
