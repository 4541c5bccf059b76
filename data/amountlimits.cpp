/*
 * Refuses a record that would store a negative sum in any amount field of a short fixed list of
 * table and column pairs. The refusal message names the offending field.
 */
#include "amountlimits.h"

#include "money.h"
#include "values.h"

#include <algorithm>

namespace amountlimits {
namespace {

bool neverNegative(const schema::Table &table, const schema::Column &column) {
    static const QVector<QPair<QString, QString>> columns = {
        {QStringLiteral("T_Line_BaseInfor"), QStringLiteral("PersonCost")},
        {QStringLiteral("T_Line_BaseInfor"), QStringLiteral("ChildCost")},
        {QStringLiteral("T_I_AntoCost"), QStringLiteral("curAutoCost")},
    };
    return std::any_of(columns.cbegin(), columns.cend(), [&](const QPair<QString, QString> &c) {
        return c.first.compare(table.name, Qt::CaseInsensitive) == 0 &&
               c.second.compare(column.name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QString refusal(const schema::Table &table, const QVector<recordwriter::FieldValue> &fields) {
    for (const recordwriter::FieldValue &field : fields) {
        if (!neverNegative(table, *field.column))
            continue;
        QString reason;
        // The value goes through the same storage conversion as a write. A value that fails it is
        // not refused here.
        const QVariant stored = values::toStorage(field.column->kind, field.value, &reason);
        Money amount;
        if (stored.isValid() && !stored.isNull() &&
            Money::fromStored(stored, database::dialect(), &amount) && amount.units() < 0)
            return QStringLiteral("%1不能是负数。")
                .arg(field.caption.isEmpty() ? field.column->label
                                             : field.caption.section(QChar(0xFF1A), 0, 0));
    }
    return {};
}

} // namespace amountlimits
