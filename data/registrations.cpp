#include "registrations.h"

namespace registrations {

RecordSource withHeadCounts() {
    return RecordSource::query(
        QStringLiteral("select *, 1 as totalCount, "
                       "case when str_type = '成人' then 1 else 0 end as adultCount, "
                       "case when str_type = '儿童' then 1 else 0 end as childCount "
                       "from T_tourist_data"));
}

} // namespace registrations
