/*
 * Maps a table name, compared in lower case, to the rights column that writes to it need. Each
 * listed table maps to its area's value, and the audit bill table maps to accounts::kAuditRight.
 * Every name not listed, unknown ones included, maps to accounts::kMaintenanceRight.
 */
#include "tablerights.h"

#include "accounts.h"

#include <QHash>

namespace tablerights {

QString of(const QString &table) {
    // Keys must be in lower case because the lookup lowers the name first. Several tables share
    // one area string, so a table added to an area must repeat that string exactly.
    static const QHash<QString, QString> areas = {
        {QStringLiteral("t_line_baseinfor"), QStringLiteral("xianlu")},
        {QStringLiteral("t_group_baseinfor"), QStringLiteral("jitiao")},
        {QStringLiteral("t_tourist_data"), QStringLiteral("qiantai")},
        {QStringLiteral("t_tourist_data2"), QStringLiteral("qiantai")},
        {QStringLiteral("t_auditing_bill"), accounts::kAuditRight},
        {QStringLiteral("t_i_travel_infor"), QStringLiteral("kehugx")},
        {QStringLiteral("t_company_data"), QStringLiteral("kehugx")},
        {QStringLiteral("t_i_trainline_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_car_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_steam_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_airline_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_sight_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_hotel_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_ground_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_dingpiao"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_qianzheng"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_daoyou"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_other_infor"), QStringLiteral("ziliao")},
        {QStringLiteral("t_i_antocost"), QStringLiteral("ziliao")},
    };
    // Example: "T_Tourist_Data" lowers to a key here and gets its area. A name found nowhere falls
    // back to maintenance rather than failing.
    return areas.value(table.toLower(), accounts::kMaintenanceRight);
}

} // namespace tablerights
