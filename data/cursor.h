#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

// A forward-only read of one statement on one of our connections, run again with new values
// for its '?' placeholders (a write runs the same way and reads no rows). Values come out as
// the QVariants a data source keeps: text, integer (qlonglong), real (double), or null.
class Cursor {
public:
    // The cursor for the connection's engine.
    static std::unique_ptr<Cursor> open(const QSqlDatabase &db, const QString &sql);
    virtual ~Cursor() = default;

    // Starts the read again with these values for the '?' placeholders.
    virtual bool exec(const QVariantList &bindValues) = 0;
    // The next row; false at the end, which also ends the read.
    virtual bool next() = 0;
    // Ends the read before the last row.
    virtual void finish() = 0;

    // Known once prepared (file) or once run (server).
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // The table and column a result column is read from; empty for computed ones.
    virtual QString originTable(int column) const = 0;
    virtual QString originColumn(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    QString error() const { return m_error; }

protected:
    QString m_error;
};
