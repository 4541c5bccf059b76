/*
 * Builds a row condition from terms, each a test on a column, with the bound values kept in one
 * flat list in the order their placeholders appear. The && operator appends both lists together,
 * so each placeholder stays paired with its value. sql() looks up every named column in the
 * table's schema and spells it as the dialect needs. It then joins the terms' texts with AND.
 */
#include "match.h"

#include "likepattern.h"
#include "typedtext.h"

Match::Match(Test test, const QString &column, const QVariantList &values)
    : m_terms{{test, column}}, m_values(values) {}

Match Match::none() {
    // None writes the constant 0, so no row passes; it names no column and binds nothing.
    return Match(Test::None, {}, {});
}

Match Match::equal(const QString &column, const QVariant &value) {
    return Match(Test::Equal, column, {value});
}

Match Match::differs(const QString &column, const QVariant &value) {
    return Match(Test::Differs, column, {value});
}

Match Match::trimmedEqual(const QString &column, const QString &value) {
    return Match(Test::TrimmedEqual, column, {value});
}

Match Match::sameName(const QString &column, const QString &value) {
    return Match(Test::SameName, column, {value});
}

Match Match::range(const QString &column, const QVariant &first, const QVariant &afterLast) {
    return Match(Test::Range, column, {first, afterLast});
}

Match Match::containing(const QString &column, const QString &text) {
    // The bound value is the pattern likepattern makes from the text, not the raw text.
    return Match(Test::Containing, column, {likepattern::containing(text)});
}

Match Match::id(const QString &id) {
    // An empty id binds a null value, and "lngid=?" never holds against NULL, so no row matches.
    return equal(QStringLiteral("lngid"), id.isEmpty() ? QVariant() : QVariant(id));
}

Match Match::row(qint64 rowid) {
    // Row names no column: termSql writes rowid itself, columns() leaves it out and sql() skips
    // the schema lookup.
    return Match(Test::Row, {}, {rowid});
}

Match Match::operator&&(const Match &other) const {
    Match both = *this;
    // Terms and values are appended in the same order, so range(a, 1, 5) && equal(b, x) reads "a
    // >= ? AND a < ? AND b=?" bound to 1, 5 and x.
    both.m_terms += other.m_terms;
    both.m_values += other.m_values;
    return both;
}

QStringList Match::columns() const {
    QStringList named;
    for (const Term &term : m_terms) {
        if (!term.column.isEmpty())
            named << term.column;
    }
    return named;
}

QString Match::termSql(Test test, const QString &column) {
    switch (test) {
    case Test::None:
        return QStringLiteral("0");
    case Test::Equal:
        return column + QStringLiteral("=?");
    case Test::Differs:
        // A NULL compares as '', so it differs from any value but ''.
        return QStringLiteral("coalesce(%1, '') <> ?").arg(column);
    case Test::TrimmedEqual:
        return typedtext::trimSql(column) + QStringLiteral("=?");
    case Test::SameName:
        return QStringLiteral("lower(trim(%1))=lower(?)").arg(column);
    case Test::Range:
        // Range reads its column twice and takes two bound values, first then afterLast.
        return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
    case Test::Containing:
        return likepattern::condition(column);
    case Test::Row:
        return QStringLiteral("rowid=?");
    }
    return {};
}

QString Match::sql(const schema::Table &table, schema::Dialect dialect,
                   QString *unknownColumn) const {
    QStringList terms;
    for (const Term &term : m_terms) {
        QString column;
        if (!term.column.isEmpty()) {
            const schema::Column *known = schema::findColumn(table, term.column);
            if (!known) {
                *unknownColumn = term.column;
                return {};
            }
            column = schema::identifier(known->name, dialect);
        }
        terms << termSql(term.test, column);
    }
    // A default Match has no terms, which gives an empty condition.
    return terms.join(QStringLiteral(" AND "));
}
