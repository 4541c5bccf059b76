#pragma once

#include <QString>

// What Chinese input methods type: the full-width blank U+3000, full-width digits and
// punctuation. One rule for every window and for the SQL of both engines.
namespace typedtext {

// Unicode white space, U+3000 included, is a blank.
bool isBlank(QChar c);
// Blanks removed from both ends.
QString trimmed(const QString &text);
// Full-width forms (U+FF01-U+FF5E, U+3000) read as the ASCII they stand for: "１，２００" is
// "1,200". Only for numbers, money, dates and times: names keep what was typed.
QString halfWidth(const QString &text);
// An SQL expression, the same on SQLite and PostgreSQL, trimming 'expression' by this rule.
QString trimSql(const QString &expression);

} // namespace typedtext
