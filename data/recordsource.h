#pragma once

#include "match.h"
#include "schema.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What a data source reads, said by whoever sets it; never guessed from SQL text.
//  - a table, optionally the rows of a Match and in an order: its rows are written back
//    through the record writer, so the source is editable;
//  - a query (joins, aliases, GROUP BY, DISTINCT, sums): read-only.
// User values only ever travel as bind values.
class RecordSource {
public:
    RecordSource() = default;
    // order: "dtBeginTime, strGroupID".
    static RecordSource table(const QString &name, const Match &match = {},
                              const QString &order = {});
    static RecordSource query(const QString &sql, const QVariantList &bindValues = {});
    // A query's field it works out (a sum, a difference) holds values of 'column' of 'table':
    // a sum of amounts is read as an amount.
    RecordSource &readAs(const QString &field, const QString &table, const QString &column);
    // The tables a query reads, so that a write to one of them reads it again.
    RecordSource &reading(const QStringList &tables);
    // The same rows ordered by 'field' first (a column of the table, or a field of the query):
    // amounts and counts as numbers, dates as dates, empty values first going up. Every page
    // is read in that order, so a list sorts whole, not only its rows read so far. A field the
    // table lacks leaves the order as it was.
    RecordSource sortedBy(const QString &field, bool descending) const;

    bool isTable() const { return !m_table.isEmpty(); }
    bool isEmpty() const { return m_read.isEmpty(); }
    QString tableName() const { return m_table; }
    const QVariantList &bindValues() const { return m_bind; }
    // The schema column a worked-out field is read as; nullptr for others.
    const schema::Column *computedAs(const QString &field) const {
        return m_computed.value(field.toLower());
    }
    // The tables whose rows the source shows.
    QStringList tables() const { return isTable() ? QStringList{m_table} : m_reads; }
    // Why the source cannot be read (a column its table lacks); empty when it can.
    QString error() const { return m_error; }

    // One page of rows, its size and offset bound after the source's own values; a table's
    // rowid comes first.
    QString readSql() const { return m_read; }
    QString countSql() const { return m_count; }

private:
    QString m_table;
    QString m_where; // a table's condition, as read
    QString m_order; // a table's own order
    QString m_query; // a query's own SQL
    QString m_read;
    QString m_count;
    QVariantList m_bind;
    QString m_error;
    QHash<QString, const schema::Column *> m_computed; // lower-case field -> read as
    QStringList m_reads;
};
