#pragma once

#include "schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Which rows of a table a window wants, said as columns and values. The SQL is written here,
// with the columns as the schema spells them and the values bound, never pasted.
class Match {
public:
    Match() = default; // every row

    static Match none(); // no row: a new record's source
    static Match equal(const QString &column, const QVariant &value);
    // The stored text without the blanks around it (the full-width one too) equals 'value'.
    static Match trimmedEqual(const QString &column, const QString &value);
    // The stored text, without outer spaces and whatever its letter case, is 'value'.
    static Match sameName(const QString &column, const QString &value);
    // The column holds anything but 'value', no value included.
    static Match differs(const QString &column, const QVariant &value);
    // first <= column < afterLast.
    static Match range(const QString &column, const QVariant &first, const QVariant &afterLast);
    // The column holds 'text' anywhere; the user's % and _ match themselves.
    static Match containing(const QString &column, const QString &text);
    // The row whose lngid is 'id'; an empty id matches no row (it is no number to a server).
    static Match id(const QString &id);
    // The row the engine keeps as 'rowid'.
    static Match row(qint64 rowid);

    // Rows this match and 'other' both take.
    Match operator&&(const Match &other) const;

    // The columns named, as given.
    QStringList columns() const;
    const QVariantList &values() const { return m_values; }
    bool isEmpty() const { return m_terms.isEmpty(); }
    // The condition for 'table' in 'dialect'; empty with *unknownColumn set when the table has no
    // such column.
    QString sql(const schema::Table &table, schema::Dialect dialect, QString *unknownColumn) const;

private:
    enum class Test { None, Equal, Differs, TrimmedEqual, SameName, Range, Containing, Row };
    struct Term {
        Test test;
        QString column;
    };
    Match(Test test, const QString &column, const QVariantList &values);
    static QString termSql(Test test, const QString &column);

    QVector<Term> m_terms;
    QVariantList m_values;
};
