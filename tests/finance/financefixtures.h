#pragma once

// Rows the finance tests start from, written straight into the test database, and what the
// tests read back.
#include "tempdatabase.h"

#include <QAbstractItemView>
#include <QVariant>

inline void addGroup(const TempDatabase &db, const QString &number) {
    db.query("INSERT INTO T_Group_BaseInfor(strGroupID, strLineName) VALUES (?, '江南五日游')",
             {number});
}

inline void addBill(const TempDatabase &db, const QString &group, const QString &subject,
                    const QString &amount = QStringLiteral("100")) {
    db.query("INSERT INTO T_Auditing_Bill(strGroupID, strAuditingType, bitDirection, "
             "curInfactCost, strBillInfactID, strEnterpriseName, bitConfirm, strConfirmPerson) "
             "VALUES (?, ?, '支', ?, 'NO-1', '西湖宾馆', '未审核', '李明')",
             {group, subject, db.amount(amount)});
}

// Every stored bill as "group|subject|amount|bill number|party|auditor|direction|audit state",
// in table order.
inline QStringList storedBills(const TempDatabase &db) {
    return db.query("SELECT strGroupID, strAuditingType, " + db.yuan("curInfactCost") +
                    ", strBillInfactID, strEnterpriseName, strConfirmPerson, bitDirection, "
                    "bitConfirm FROM T_Auditing_Bill ORDER BY rowid");
}

// Column 'column' of every listed row.
inline QStringList listed(const QAbstractItemView *grid, int column = 0) {
    QStringList values;
    for (int row = 0; grid->model() && row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}
