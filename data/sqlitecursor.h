#pragma once

#include "cursor.h"

struct sqlite3_stmt;

// The read through SQLite's C API: values straight from SQLite's UTF-8, which lists of many
// rows feel.
class SqliteCursor : public Cursor {
public:
    SqliteCursor(const QSqlDatabase &db, const QString &sql);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor &) = delete;
    SqliteCursor &operator=(const SqliteCursor &) = delete;

    bool exec(const QVariantList &bindValues) override;
    bool next() override;
    void finish() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    QString originTable(int column) const override;
    QString originColumn(int column) const override;
    QVariant value(int column) const override;

private:
    sqlite3_stmt *m_statement = nullptr;
};
