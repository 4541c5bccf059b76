/*
 * Decides, before a write or delete, whether it would break the name links listed in
 * namedTables(); a table not listed there is never refused. Each check takes the stored or typed
 * name, trims it, and counts matching rows on the writer connection, comparing trimmed names in
 * lower case through same(). A non-empty result is the message to show.
 */
#include "references.h"

#include "database.h"
#include "typedtext.h"

#include <QSqlQuery>

namespace references {
namespace {

// A name held by a table's rows, and the rows of other tables that refer to it by that name.
struct NamedTable {
    QString table;
    QString column;
    QString what;  // what users call the name
    QString owner; // what users call the row
    // A table whose 'column' stores the name; its 'what' takes that table's count of such rows as
    // %1.
    struct User {
        QString table, column, what;
    };
    QVector<User> users;
};

const QVector<NamedTable> &namedTables() {
    static const QVector<NamedTable> tables = {
        {QStringLiteral("T_Line_BaseInfor"),
         QStringLiteral("strLineName"),
         QStringLiteral("线路名称"),
         QStringLiteral("线路"),
         {{QStringLiteral("T_Group_BaseInfor"), QStringLiteral("strLineName"),
           QStringLiteral("%1个团队在用")}}},
        {QStringLiteral("T_Group_BaseInfor"),
         QStringLiteral("strGroupID"),
         QStringLiteral("团队编号"),
         QStringLiteral("团队"),
         {{QStringLiteral("T_tourist_data"), QStringLiteral("strgroupid"),
           QStringLiteral("%1名游客的报名")},
          {QStringLiteral("T_Auditing_Bill"), QStringLiteral("strGroupID"),
           QStringLiteral("%1张单据")}}},
    };
    return tables;
}

const NamedTable *find(const schema::Table &table) {
    for (const NamedTable &t : namedTables()) {
        // Matches the table name ignoring letter case; null for a table that is not listed.
        if (t.table.compare(table.name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// Trims and lowers the column, and lowers the bound value; callers bind a name they have already
// trimmed, so both sides are compared alike.
QString same(const QString &column) {
    return QStringLiteral("lower(%1)=lower(?)").arg(typedtext::trimSql(column));
}

int count(const QString &sql, const QVariantList &bind) {
    QSqlQuery &q = database::writeStatement(sql);
    for (int i = 0; i < bind.size(); ++i)
        q.bindValue(i, bind.at(i));
    const int n = q.exec() && q.next() ? q.value(0).toInt() : 0;
    // finish() frees the shared writer statement for its next use.
    q.finish();
    return n;
}

QString storedName(const NamedTable &t, qint64 rowid) {
    QSqlQuery &q = database::writeStatement(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(t.column, t.table));
    q.bindValue(0, rowid);
    const QString name = q.exec() && q.next() ? q.value(0).toString() : QString();
    q.finish();
    return typedtext::trimmed(name);
}

// Example: two rows in the first user table and none in the second yield one item, its format
// filled with 2; a blank or missing stored name refuses nothing.
QString usedRefusal(const NamedTable &t, qint64 rowid) {
    const QString name = storedName(t, rowid);
    if (name.isEmpty())
        return {};
    QStringList uses;
    for (const NamedTable::User &user : t.users) {
        const int n = count(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(user.table, same(user.column)),
            {name});
        if (n > 0)
            uses << user.what.arg(n);
    }
    if (uses.isEmpty())
        return {};
    return QStringLiteral("%1“%2”还有%3，不能删除。")
        .arg(t.owner, name, uses.join(QStringLiteral("、")));
}

// Leaves row 'rowid' out of the count, so an update that keeps its own name is not a duplicate; a
// blank typed name is not checked.
QString duplicateRefusal(const NamedTable &t, qint64 rowid, const QString &typed) {
    const QString name = typedtext::trimmed(typed);
    if (name.isEmpty())
        return {};
    const int n = count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND rowid<>?")
                            .arg(t.table, same(t.column)),
                        {name, rowid});
    return n > 0 ? QStringLiteral("%1“%2”已经有了，请换一个。").arg(t.what, name) : QString();
}

} // namespace

QString writeRefusal(const schema::Table &table, qint64 rowid,
                     const QVector<recordwriter::FieldValue> &fields) {
    const NamedTable *t = find(table);
    if (!t)
        return {};
    for (const recordwriter::FieldValue &field : fields) {
        // Only the first field on the name column is checked; a write that does not set the name
        // is never refused.
        if (field.column->name.compare(t->column, Qt::CaseInsensitive) == 0)
            return duplicateRefusal(*t, rowid, field.value.toString());
    }
    return {};
}

QString deleteRefusal(const schema::Table &table, qint64 rowid) {
    const NamedTable *t = find(table);
    return t ? usedRefusal(*t, rowid) : QString();
}

} // namespace references
