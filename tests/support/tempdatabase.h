#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

// A fresh application directory with a newly created TravelDB.mdb, for one test; in a run
// against the server, with a settings file naming a new database on the test server instead.
// Database errors reported while it lives are collected in errors().
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    QString dir() const { return m_dir.path(); }
    QString path() const;
    bool isServer() const { return !m_server.isEmpty(); }
    // The connection string of the server database; empty for the file.
    QString server() const { return m_server; }
    const QStringList &errors() const { return m_errors; }
    void clearErrors() { m_errors.clear(); }
    // Runs one statement on a connection of its own; returns each row with its columns joined
    // by '|', NULL as an empty text, true/false as 1/0 and numbers without trailing zeros on
    // either engine.
    QStringList query(const QString &sql, const QVariantList &bind = {}) const;
    int count(const QString &table) const;
    // Writes 'rows' of 'columns' straight into 'table', amounts given in yuan and stored as
    // this engine keeps them.
    void insert(const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows) const;
    // An amount in yuan as this engine stores it, to bind into a statement.
    QVariant amount(const QVariant &yuan) const;
    // SQL reading an amount column in yuan, which query() shows without trailing zeros.
    QString yuan(const QString &column) const;

private:
    QTemporaryDir m_dir;
    QString m_server;
    QStringList m_errors;
};
