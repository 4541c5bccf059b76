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

// The staff's last morning at work: today's once it is over, otherwise the day before's. The
// first change is made at five past nine, each next one some half an hour later.
class Morning {
public:
    Morning() {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate day = now.time() >= QTime(12, 0) ? now.date() : now.date().addDays(-1);
        m_at = QDateTime(day, QTime(9, 5));
    }
    QDateTime now() const { return m_at; }
    QDateTime next() {
        ++m_changes;
        if (m_changes > 1)
            m_at = m_at.addSecs((25 + 7 * (m_changes % 3)) * 60 + 17 * m_changes);
        return m_at;
    }

private:
    QDateTime m_at;
    int m_changes = 0;
};

bool write(const schema::Table &table, qint64 rowid, QVector<FieldValue> fields, QString *error) {
    if (recordwriter::write(table, rowid, fields))
        return true;
    *error = QStringLiteral("%1 的第 %2 行无法写入").arg(table.name).arg(rowid);
    return false;
}

// 张丽 at the front desk takes the rest of three registrations' fares.
bool paymentsReceived(Morning &morning, QString *error) {
    const schema::Table &tourists = *schema::findTable(QStringLiteral("T_tourist_data"));
    changelog::setAccount(QStringLiteral("zhangli"));
    const QVector<Found> owing =
        find(QStringLiteral("SELECT rowid, shouldpay, infactpay FROM T_tourist_data "
                            "WHERE infactpay < shouldpay ORDER BY rowid DESC LIMIT 3"),
             2);
    for (const Found &row : owing) {
        morning.next();
        if (!write(
                tourists, row.rowid,
                {field(tourists, "infactpay", amountOf(row.values.at(0)).text(), row.values.at(1))},
                error))
            return false;
    }
    return true;
}

// 陈静 in finance corrects one bill's amount, then audits it and the next one.
bool billsAudited(Morning &morning, QString *error) {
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
    morning.next();
    if (!write(bills, open.first().rowid, {field(bills, "curInfactCost", corrected.text(), cost)},
               error))
        return false;
    for (const Found &row : open) {
        const QString now = values::storedDateTime(morning.next());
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
    Morning morning;
    changelog::setClock([&morning] { return morning.now(); });
    const bool made = paymentsReceived(morning, error) && billsAudited(morning, error);
    changelog::setAccount({});
    changelog::setClock({});
    return made;
}

} // namespace demochanges
