#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// Reads some columns of a whole table in its stored order, block by block, for lists that
// may be far larger than memory allows to keep. Each block takes a connection, reads and
// lets go: no read stays open between blocks, so a long print never holds the database.
// Values come as stored; failures are reported through dataerrors.h.
class TableReader {
public:
    // Table and column names are checked against the schema; unknown names read nothing.
    TableReader(const QString &table, const QStringList &columns);

    // Rows in the table now, or -1 on failure.
    qint64 count() const;

    // The next read starts at this row (counted from 0 in table order).
    void seek(qint64 row);
    // Reads up to 'limit' rows on from the last read (or the seek); false on failure.
    bool read(int limit, QVector<QVariantList> *rows);
    // The sum of each of these amount columns over the whole table (null where none is).
    bool sums(const QStringList &columns, QVariantList *totals) const;

private:
    bool run(const QString &sql, const QVariantList &bind, QVector<QVariantList> *rows) const;

    QString m_name;    // as the schema names it, for messages
    QString m_table;   // as the engine's SQL names it
    QString m_columns; // the select list, rowid last
    bool m_valid = false;
    qint64 m_skip = 0; // rows to skip before the next read, or -1 to go on after m_lastRowid
    qint64 m_lastRowid = 0;
};
