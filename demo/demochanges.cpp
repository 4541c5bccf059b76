#include "demochanges.h"

#include "changelog.h"
#include "connectionpool.h"
#include "database.h"
#include "money.h"
#include "recordwriter.h"
#include "values.h"

#include <QDateTime>
#include <QSqlQuery>

namespace demochanges {
namespace {

using recordwriter::FieldValue;

// The rows a demo change starts from: each row's rowid, then 'columns' as stored.
struct Found {
    qint64 rowid;
    QVariantList values;
};

QVector<Found> find(const QString &sql, int columns) {
    database::Connection connection;
    QVector<Found> rows;
    {
        QSqlQuery query(connection.db());
        query.exec(sql);
        while (query.next()) {
            Found row{query.value(0).toLongLong(), {}};
            for (int i = 1; i <= columns; ++i)
                row.values << query.value(i);
            rows << row;
        }
    }
    return rows;
}

FieldValue field(const schema::Table &table, const char *column, const QVariant &value,
                 const QVariant &read) {
    return {schema::findColumn(table, QString::fromLatin1(column)), value, read, {}};
}

// A stored amount as a user would type it.
Money amountOf(const QVariant &stored) {
    Money amount;
    Money::fromStored(stored, database::dialect(), &amount);
    return amount;
}

bool write(const schema::Table &table, qint64 rowid, QVector<FieldValue> fields, QString *error) {
    if (recordwriter::write(table, rowid, fields))
        return true;
    *error = QStringLiteral("%1 的第 %2 行无法写入").arg(table.name).arg(rowid);
    return false;
}

// 张丽 at the front desk takes the rest of three registrations' fares.
bool paymentsReceived(QString *error) {
    const schema::Table &tourists = *schema::findTable(QStringLiteral("T_tourist_data"));
    changelog::setAccount(QStringLiteral("zhangli"));
    const QVector<Found> owing =
        find(QStringLiteral("SELECT rowid, shouldpay, infactpay FROM T_tourist_data "
                            "WHERE infactpay < shouldpay ORDER BY rowid DESC LIMIT 3"),
             2);
    for (const Found &row : owing) {
        if (!write(
                tourists, row.rowid,
                {field(tourists, "infactpay", amountOf(row.values.at(0)).text(), row.values.at(1))},
                error))
            return false;
    }
    return true;
}

// 陈静 in finance corrects one bill's amount, then audits it and the next one.
bool billsAudited(QString *error) {
    const schema::Table &bills = *schema::findTable(QStringLiteral("T_Auditing_Bill"));
    changelog::setAccount(QStringLiteral("chenjing"));
    const QVector<Found> open = find(
        QStringLiteral("SELECT rowid, curInfactCost, bitConfirm, strConfirmPerson, dtConfirmTime "
                       "FROM T_Auditing_Bill WHERE bitConfirm = '未审核' ORDER BY rowid LIMIT 2"),
        4);
    if (open.isEmpty())
        return true;
    const QVariant cost = open.first().values.at(0);
    const Money corrected = Money::fromUnits(amountOf(cost).units() + 120 * Money::kUnitsPerYuan);
    if (!write(bills, open.first().rowid, {field(bills, "curInfactCost", corrected.text(), cost)},
               error))
        return false;
    const QString now = values::storedDateTime(QDateTime::currentDateTime());
    for (const Found &row : open) {
        if (!write(bills, row.rowid,
                   {field(bills, "bitConfirm", QStringLiteral("已审核"), row.values.at(1)),
                    field(bills, "strConfirmPerson", QStringLiteral("陈静"), row.values.at(2)),
                    field(bills, "dtConfirmTime", now, row.values.at(3))},
                   error))
            return false;
    }
    return true;
}

} // namespace

bool make(QString *error) {
    const bool made = paymentsReceived(error) && billsAudited(error);
    changelog::setAccount({});
    return made;
}

} // namespace demochanges
