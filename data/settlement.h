#pragma once

#include "money.h"

#include <QString>
#include <QVector>

// The figures of one group's settlement statement (团队结算单), read at one moment, amounts
// exact. Bills are payment documents booked against the group: all of them,
// whatever their direction, are its costs; the tourists' payments are its income.
namespace settlement {

struct Bill {
    QString subject;   // 审核科目
    QString party;     // 核算对象
    QString number;    // 单据号
    QString direction; // 收付, trimmed
    QString audit;     // 确认
    Money amount;      // an empty amount counts as 0
};

struct Statement {
    QString agency; // the first row of the agency's own particulars
    QString group;  // as the tree shows it, trimmed
    QString line, departure, back, guide;
    int adults = 0, children = 0, people = 0;
    Money due, received, outstanding;
    QVector<Bill> bills; // by direction, then as entered
    Money costs;         // every bill

    Money income() const { return received; }
    Money margin() const { return income() - costs; }
};

// Reads the statement of the group whose number, trimmed, is 'group'; where several groups
// share that number, the first entered gives the route and dates. False on a database
// failure, which has been reported.
bool read(const QString &group, Statement *statement);

} // namespace settlement
