#pragma once

#include <QObject>
#include <QString>

// What the record writer has just committed: the table and row of every write and delete, so
// that whatever shows that table reads it again.
class RecordChanges : public QObject {
    Q_OBJECT
public:
    static RecordChanges *instance();

signals:
    // 'rowid' of 'table' (as the schema names it) was inserted, updated or deleted.
    void written(const QString &table, qint64 rowid);

private:
    RecordChanges() = default;
};

namespace recordchanges {
void announce(const QString &table, qint64 rowid);
} // namespace recordchanges
