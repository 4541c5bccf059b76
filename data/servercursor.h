#pragma once

#include "cursor.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

struct pg_result;

// The read on a PostgreSQL server, through libpq on the connection Qt's driver opened: one
// round trip per run, as libpq alone takes, and values converted straight from the server's
// text. A run fetches its whole result, so the statements read through it say how many rows
// they want (LIMIT).
class ServerCursor : public Cursor {
public:
    ServerCursor(const QSqlDatabase &db, const QString &sql);
    ~ServerCursor() override;
    ServerCursor(const ServerCursor &) = delete;
    ServerCursor &operator=(const ServerCursor &) = delete;

    bool exec(const QVariantList &bindValues) override;
    bool next() override;
    void finish() override;
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int column) const override { return m_names.value(column); }
    QString originTable(int column) const override;
    QString originColumn(int column) const override;
    QVariant value(int column) const override;

private:
    void learnColumns();
    void learnOrigins() const;

    QSqlDatabase m_db; // keeps the driver, and so its connection, while the cursor reads
    QByteArray m_sql;  // with libpq's $1, $2, ... for the '?' placeholders
    pg_result *m_result = nullptr;
    int m_row = -1;
    QStringList m_names;
    QVector<unsigned int> m_types;
    // Where each column is read from: the server's numbers, named only when asked for.
    QVector<unsigned int> m_tableOids;
    QVector<int> m_tableColumns;
    mutable bool m_originsKnown = false;
    mutable QStringList m_tables;
    mutable QStringList m_columns;
};
