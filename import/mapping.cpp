/*
 * Matches the tables and columns libmdb found onto our schema by name, letter case ignored, and
 * converts single values for their target columns. plan keeps pointers into both vectors it is
 * given, so they must outlive the Plan unchanged. convert turns Unreadable values into a reason,
 * trims the text of key columns chosen by isKey, and hands the rest to values::toStorage for
 * SQLite.
 */
#include "mapping.h"

#include "values.h"

#include <algorithm>

namespace mapping {

// Tables are planned in the order of 'ours'; a file table of our name none of whose columns match
// is left out and so ends up in unknownTables.
Plan plan(const QVector<jet::Table> &found, const QVector<schema::Table> &ours) {
    Plan result;
    for (const schema::Table &target : ours) {
        for (const jet::Table &source : found) {
            if (source.name.compare(target.name, Qt::CaseInsensitive) != 0)
                continue;
            TablePlan table{&source, &target, {}};
            for (const schema::Column &column : target.columns) {
                int index = -1;
                // The first source column matching by name wins; a target column with no match
                // keeps -1.
                for (int i = 0; i < source.columns.size() && index < 0; ++i) {
                    if (source.columns.at(i).name.compare(column.name, Qt::CaseInsensitive) == 0)
                        index = i;
                }
                table.sourceColumn << index;
            }
            // A table of our name with none of our columns is another table.
            if (std::all_of(table.sourceColumn.cbegin(), table.sourceColumn.cend(),
                            [](int index) { return index < 0; }))
                continue;
            // Only tables that were accepted report their extra columns.
            for (const jet::Column &column : source.columns) {
                if (!schema::findColumn(target, column.name))
                    result.unknownColumns << source.name + QLatin1Char('.') + column.name;
            }
            result.tables << table;
        }
    }
    // A file table is known when some plan points at that very element of 'found', compared by
    // address.
    for (const jet::Table &source : found) {
        const bool known = std::any_of(result.tables.cbegin(), result.tables.cend(),
                                       [&](const TablePlan &t) { return t.source == &source; });
        if (!known)
            result.unknownTables << source.name;
    }
    return result;
}

// strName counts as a key only in tables whose name starts with T_B_; the other names are keys in
// any table.
bool isKey(const schema::Table &table, const schema::Column &column) {
    static const QStringList names = {"strGroupID",         "strLineName",     "strUser_Identity",
                                      "strDepartment_Name", "strLineAreaName", "strLineDegree",
                                      "strGroupDegree",     "strFoodDegree",   "strCiceCroneDegree",
                                      "strEatDesc"};
    const bool codeName = table.name.startsWith(QLatin1String("T_B_"), Qt::CaseInsensitive) &&
                          column.name.compare(QLatin1String("strName"), Qt::CaseInsensitive) == 0;
    return codeName || names.contains(column.name, Qt::CaseInsensitive);
}

QVariant convert(const schema::Table &table, const schema::Column &column, const QVariant &value,
                 QString *reason) {
    if (value.userType() == qMetaTypeId<jet::Unreadable>()) {
        *reason = value.value<jet::Unreadable>().reason;
        return {};
    }
    QVariant input = value;
    // Only text is trimmed: "  G001 " becomes "G001" in a key column, while numbers and dates pass
    // as they are.
    if (value.typeId() == QMetaType::QString && isKey(table, column))
        input = value.toString().trimmed();
    return values::toStorage(column.kind, input, reason, schema::Dialect::Sqlite); // into a file
}

} // namespace mapping
