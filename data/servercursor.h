#pragma once

#include "cursor.h"

#include <QSqlQuery>
#include <QStringList>

// The read on a PostgreSQL server, through Qt's driver. A run fetches its whole result, so the
// statements read through it say how many rows they want (LIMIT).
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

    QSqlQuery m_query;
    bool m_prepared = false;
    QStringList m_names;
    QStringList m_tables;
    QStringList m_columns;
};
