/*
 * Gathers the column names a window reads, grouped by record source, from its grid, detail, form
 * and search descriptions, so a test can look each one up and find misspelt names.
 */
#include "namedcolumns.h"

namespace namedcolumns {

NamedColumns ofGrid(const QString &owner, const RecordSource &source,
                    const QVector<GridColumn> &columns) {
    NamedColumns named{owner, source, {}};
    for (const GridColumn &column : columns) {
        if (!column.column.isEmpty()) // a column bound to no field stays empty on purpose
            named.columns << column.column;
    }
    return named;
}

NamedColumns ofDetails(const QString &owner, const RecordSource &source,
                       const QVector<DetailRow> &rows) {
    NamedColumns named{owner, source, {}};
    for (const DetailRow &row : rows)
        named.columns << row.column;
    return named;
}

QVector<NamedColumns> ofForm(const QString &owner, const QString &table,
                             const QVector<FieldSpec> &fields) {
    NamedColumns bound{owner, RecordSource::table(table), {}};
    QVector<NamedColumns> named;
    for (const FieldSpec &field : fields) {
        if (!field.column.isEmpty())
            bound.columns << field.column;
        if (!field.list.table.isEmpty())
            named << NamedColumns{owner + QStringLiteral(" ") + field.name,
                                  RecordSource::table(field.list.table),
                                  {field.list.column}};
    }
    // The form's own table always comes first, even with no bound columns. Each field with a code
    // list follows, owned by the window name, a space and the field name; e.g. owner "W" and field
    // "cbo" give "W cbo".
    return QVector<NamedColumns>{bound} + named;
}

QVector<NamedColumns> ofSearch(const QString &owner, const SearchWindowDescription &search) {
    const RecordSource source = RecordSource::table(search.table);
    // Two entries on the same table: the columns the grid lists, then, on its own, the one column
    // searched.
    return {ofGrid(owner, source, search.columns), NamedColumns{owner, source, {search.column}}};
}

} // namespace namedcolumns
