#pragma once

#include "cursor.h"

#include <QSqlQuery>
#include <QStringList>

// The read on a PostgreSQL server. A run fetches its whole result, so the statements read
// through it say how many rows they want (LIMIT). Where each result column comes from is asked
// of the server's catalogue once per column and kept for the process.
class ServerCursor : public Cursor {
public:
    ServerCursor(const QSqlDatabase &db, const QString &sql);

    bool exec(const QVariantList &bindValues) override;
    bool next() override;
    void finish() override;
    int columnCount() const override { return m_names.size(); }
    QString columnName(int column) const override { return m_names.value(column); }
    QString originTable(int column) const override { return m_tables.value(column); }
    QString originColumn(int column) const override { return m_columns.value(column); }
    QVariant value(int column) const override;

private:
    void learnColumns();

    QSqlDatabase m_db;
    QSqlQuery m_query;
    bool m_prepared = false;
    QStringList m_names;
    QStringList m_tables;
    QStringList m_columns;
};
