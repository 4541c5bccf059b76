#include "headcounts.h"

#include "cancellations.h"
#include "typedtext.h"

namespace headcounts {

bool counted(const schema::Table &table) {
    return table.name.compare(QStringLiteral("T_tourist_data"), Qt::CaseInsensitive) == 0;
}

QString recountStatement() {
    using typedtext::trimSql;
    const QString group = trimSql(QStringLiteral("T_Group_BaseInfor.strGroupID"));
    const QString sql = QStringLiteral("UPDATE T_Group_BaseInfor SET intTotalNum=(SELECT count(*) "
                                       "FROM T_tourist_data t WHERE lower(%1)=lower(%2) AND %3)")
                            .arg(trimSql(QStringLiteral("t.strgroupid")), group,
                                 cancellations::notCancelled(QStringLiteral("t")));
    return sql + QStringLiteral(" WHERE lower(%1)=lower(?)").arg(group);
}

} // namespace headcounts
