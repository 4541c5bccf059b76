#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// Rows of one table, written column by column in the given order.
struct TableRows {
    QString table;
    QStringList columns;
    QVector<QVariantList> rows;
};

// Runs the generator's statements on one connection, each prepared once and bound anew for
// every row. The first failure is kept in 'error'.
class StatementWriter {
public:
    explicit StatementWriter(QSqlDatabase &db) : m_db(db) {}
    bool run(const QString &sql, const QVariantList &values);
    // Amounts are written in the engine's own form.
    bool insert(const TableRows &rows);
    // An amount in yuan as the engine stores it.
    QVariant amount(const QVariant &yuan) const;
    QString error;

private:
    bool fail(const QSqlQuery &q);
    QSqlDatabase &m_db;
    QHash<QString, QSqlQuery> m_statements;
};
