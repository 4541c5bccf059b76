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
    bool insert(const TableRows &rows);
    QString error;

private:
    bool fail(const QSqlQuery &q);
    QSqlDatabase &m_db;
    QHash<QString, QSqlQuery> m_statements;
};
