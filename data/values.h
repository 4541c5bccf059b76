#pragma once

#include "database.h"
#include "schema.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Conversions between what users type, what the file stores and what screens show.
namespace values {

// A typed or picked value made ready for storage in a column of the given kind.
// Empty text becomes NULL for every kind but text; a key is stored without outer blanks.
// Numbers, amounts, dates and times may be typed in full-width forms. Numbers are plain
// decimals with commas only as thousands separators; currency may start with a yuan sign and
// is stored exactly, in the engine's form (Money::stored); whole numbers are never below zero.
// On a value the column cannot hold, returns an invalid QVariant and sets 'reason' to a short
// Chinese explanation.
QVariant toStorage(schema::Kind kind, const QVariant &input, QString *reason,
                   schema::Dialect dialect = database::dialect());

// Why a value already stored in 'column' (read from this program's file, a backup or an old
// file brought across) cannot be kept there; empty when it can. The one rule every stored row
// passes at start, restore and import: whatever the writer stores passes it, a time of day on
// 1899-12-30 included.
QString storedRefusal(const schema::Column &column, const QVariant &stored,
                      schema::Dialect dialect = schema::Dialect::Sqlite);

// The role under which a model gives a cell's value as fromStorage() reads it, an amount as a
// Money, for whoever shows or exports it; the display role holds the text an editor starts from.
inline constexpr int kValueRole = Qt::UserRole + 0x100;

// A stored value as screens read it: currency as a Money (an amount already carried as one
// stays as it is), yes/no as -1/0, dates and times as QDateTime, integers as qlonglong, text as
// QString; NULL stays null.
QVariant fromStorage(schema::Kind kind, const QVariant &stored,
                     schema::Dialect dialect = database::dialect());

// The text a text box or grid cell shows for a stored value.
QString displayText(schema::Kind kind, const QVariant &stored,
                    schema::Dialect dialect = database::dialect());

// Whether a stored value means yes to a check box: a number other than zero, or a word for yes
// ("是", "有", "true"), as older files keep some yes/no columns as text.
bool readsAsYes(const QVariant &stored);

// The program's own rows (the seed, generated demo data) for these columns of 'table' as the
// engine stores them: amounts in its own form, every other value as given.
QVariantList storedRow(const QString &table, const QStringList &columns, const QVariantList &row,
                       schema::Dialect dialect);

// Message shown when a value is refused, naming the field by the caption its screen shows
// (the column's own when empty) and repeating the start of what was typed, except into a
// password.
QString refusedMessage(const schema::Column &column, const QString &caption, const QString &typed,
                       const QString &reason);

// A date as a date field takes it, in any form toStorage reads for one ("2027-1-6", "2027/1/6",
// "2027.1.6", "2027年1月7日", "20270106", full-width digits too); invalid for anything else,
// a time of day included.
QDate typedDate(const QString &text);

// Message refusing 'typed' in the date field whose screen caption is 'caption'.
QString refusedDate(const QString &caption, const QString &typed);

// Storage form of a date/time value.
QString storedDateTime(const QDateTime &dt);

} // namespace values
