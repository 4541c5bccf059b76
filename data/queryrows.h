#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// A read-only statement of ours run once on a lent connection, every row kept: for sums and
// lists as short as a group's bills or one row per group.
namespace queryrows {

// Appends the rows of 'sql' with 'bind' to 'rows'; false with the engine's message in 'error'.
bool read(const QString &sql, const QVariantList &bind, QVector<QVariantList> *rows,
          QString *error);

// The same, with a failure reported through dataerrors.h as "'what'失败：…".
bool read(const QString &sql, const QVariantList &bind, QVector<QVariantList> *rows,
          const QString &what);

// Adds the conditions of a date range on a date/time column: from 'from' to 'to', both days
// whole, a null date leaving that end open; the dates are bound.
void dateRange(const QString &column, const QDate &from, const QDate &to, QStringList *conditions,
               QVariantList *bind);

} // namespace queryrows
