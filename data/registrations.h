#pragma once

#include "money.h"

#include <QString>

#include <optional>

// Tourists' registrations (T_tourist_data) as registering reads them.
namespace registrations {

// The group a registration goes into, as registering needs it.
struct Group {
    QString number;        // as stored, trimmed
    QString route;         // the group's route, trimmed
    QString state;         // 团队状态
    int capacity = 0;      // 允许最大人数; 0: none set
    int registrations = 0; // counted now, cancelled ones not
    // The route's 成人报价 and 儿童报价; empty where the route has none.
    std::optional<Money> adultPrice, childPrice;
};
// The group numbered 'number' (blanks and letter case ignored); empty when none is. 'read' is
// set false when the read failed (reported).
std::optional<Group> group(const QString &number, bool *read = nullptr);
// What a tourist of 'type' (成人 or 儿童) owes in 'group': the route's price, else the
// agency's standing 55 or 25; empty for another type.
std::optional<Money> due(const Group &group, const QString &type);
// Whether another registration of the group (not row 'exceptRowid', nor a cancelled one) holds
// the document number (blanks and letter case ignored); empty when the read failed (reported).
std::optional<bool> documentTaken(const QString &group, const QString &document,
                                  qint64 exceptRowid);

} // namespace registrations
