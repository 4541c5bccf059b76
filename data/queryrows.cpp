/*
 * Runs one statement on a connection taken for the call and keeps each row as a list of its column
 * values. A failure goes back to the caller, or it is reported with a label. dateRange adds
 * half-open bounds with their bound values.
 */
#include "queryrows.h"

#include "connectionpool.h"
#include "cursor.h"
#include "database.h"
#include "dataerrors.h"
#include "values.h"

namespace queryrows {

bool read(const QString &sql, const QVariantList &bind, QVector<QVariantList> *rows,
          QString *error) {
    database::Connection connection;
    *error = connection.error();
    if (!connection.isOpen())
        return false;
    Cursor &cursor = connection.cursor(sql);
    if (cursor.exec(bind)) {
        const int columns = cursor.columnCount();
        while (cursor.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << cursor.value(c);
            rows->append(row);
        }
    }
    *error = cursor.error();
    return error->isEmpty();
}

bool read(const QString &sql, const QVariantList &bind, QVector<QVariantList> *rows,
          const QString &what) {
    QString error;
    if (read(sql, bind, rows, &error))
        return true;
    dataerrors::report(QStringLiteral("%1失败：%2").arg(what, error));
    return false;
}

void dateRange(const QString &column, const QDate &from, const QDate &to, QStringList *conditions,
               QVariantList *bind) {
    if (from.isValid()) {
        *conditions << column + QStringLiteral(" >= ?");
        *bind << values::storedDateTime(from.startOfDay());
    }
    if (to.isValid()) {
        *conditions << column + QStringLiteral(" < ?");
        *bind << values::storedDateTime(to.addDays(1).startOfDay());
    }
}

} // namespace queryrows
