#include "codelists.h"

#include "database.h"
#include "dataerrors.h"
#include "schema.h"
#include "sharedconnection.h"
#include "typedtext.h"

#include <QSqlRecord>

namespace codelists {
namespace {

// Tables listed by a column other than strName.
struct ListedColumn {
    const char *table;
    const char *column;
};
const ListedColumn kListedColumns[] = {
    {"T_B_EatGrade", "strEatDesc"},
    {"T_Group_BaseInfor", "strGroupID"},
    {"T_Line_BaseInfor", "strLineName"},
    {"T_I_Department_Infor1", "strDepartment_Name"},
};

QString listedColumn(const QString &table) {
    for (const ListedColumn &listed : kListedColumns) {
        if (table.compare(QLatin1String(listed.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(listed.column);
    }
    return QStringLiteral("strName");
}

// Rows of 'sql': the key first, the caption second.
QVector<Node> readNodes(const QString &sql) {
    QVector<Node> read;
    TreeLoaderConnection::load(sql, [&](const QSqlRecord &row) {
        read.append({row.value(0).toString().trimmed(), row.value(1).toString()});
    });
    return read;
}

} // namespace

List codeList(const QString &table) {
    const schema::Table *t = schema::findTable(table);
    const schema::Column *c = t ? schema::findColumn(*t, listedColumn(table)) : nullptr;
    if (!c) { // the name stays, so that a test finds the misspelt one
        dataerrors::report(QStringLiteral("没有下拉列表 %1").arg(table));
        return {table, QString()};
    }
    return {t->name, c->name};
}

QStringList read(const List &list) {
    if (list.column.isEmpty())
        return {};
    const schema::Dialect dialect = database::dialect();
    return SharedConnection::readList(
        // In the table's order: a server returns rows in no order of its own, and would move a
        // group whose head count changed to the end of the list.
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
            .arg(schema::identifier(list.column, dialect), schema::identifier(list.table, dialect)),
        list.column);
}

QVector<Node> nodes(const List &list) {
    if (list.column.isEmpty())
        return {};
    const schema::Dialect dialect = database::dialect();
    return readNodes(QStringLiteral("SELECT lngid, %1 FROM %2 ORDER BY lngid")
                         .arg(schema::identifier(list.column, dialect),
                              schema::identifier(list.table, dialect)));
}

QVector<Node> trimmedNodes(const List &list) {
    if (list.column.isEmpty())
        return {};
    const schema::Dialect dialect = database::dialect();
    const QString trimmed = typedtext::trimSql(schema::identifier(list.column, dialect));
    return readNodes(QStringLiteral("SELECT min(lngid), %1 FROM %2 GROUP BY %1 ORDER BY 2")
                         .arg(trimmed, schema::identifier(list.table, dialect)));
}

} // namespace codelists
