#pragma once

#include "match.h"

#include <QString>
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

    bool isTable() const { return !m_table.isEmpty(); }
    bool isEmpty() const { return m_read.isEmpty(); }
    QString tableName() const { return m_table; }
    const QVariantList &bindValues() const { return m_bind; }
    // Why the source cannot be read (a column its table lacks); empty when it can.
    QString error() const { return m_error; }

    // One page of rows, its size and offset bound after the source's own values; a table's
    // rowid comes first.
    QString readSql() const { return m_read; }
    QString countSql() const { return m_count; }

private:
    QString m_table;
    QString m_read;
    QString m_count;
    QVariantList m_bind;
    QString m_error;
};
