/*
 * Builds the Chinese texts in which an import report is shown, and carries a Report between
 * processes as compact JSON. survey, text and summary share the same helpers: header gives file,
 * format and encoding, rowCounts lists each table with its count, and listed adds a titled list
 * only when it holds names. toJson writes each row count as a [table, count] pair and each refusal
 * as a six-element array in field order. fromJson reads those same positions back, so the two
 * orders must change together.
 */
#include "report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace importreport {
namespace {

// Joins the names of one list in listed.
const QString kSeparator = QStringLiteral("、");

QString header(const Report &r) {
    return QStringLiteral("文件：%1\n格式：%2，文字编码：%3\n").arg(r.file, r.version, r.encoding);
}

// Gives one indented line per table, in the order of r.rows; with no rows only the title line is
// left.
QString rowCounts(const Report &r, const QString &title) {
    QString text = title + QLatin1Char('\n');
    for (const auto &table : r.rows)
        text += QStringLiteral("  %1　%2 行\n").arg(table.first).arg(table.second);
    return text;
}

// An empty list gives an empty string, so its heading drops out of the text; names a and b give
// the title, the count 2 and "a、b" on one line.
QString listed(const QString &title, const QStringList &names) {
    return names.isEmpty() ? QString()
                           : QStringLiteral("%1（%2 个）：%3\n")
                                 .arg(title)
                                 .arg(names.size())
                                 .arg(names.join(kSeparator));
}

QString refusalLine(const Refusal &f) {
    // The bracketed AutoNumber appears only when the row has one; otherwise the row number runs
    // straight on to the column.
    const QString id = f.id.isEmpty() ? QString() : QStringLiteral("（编号 %1）").arg(f.id);
    // The last four strings go into one multi-argument arg call, so a marker such as %1 inside a
    // value is not replaced again.
    return QStringLiteral("  %1 第 %2 行%3 字段 %4 “%5”：%6\n")
        .arg(f.table)
        .arg(f.row)
        .arg(id, f.column, f.value, f.reason);
}

QJsonArray toArray(const QStringList &list) {
    return QJsonArray::fromStringList(list);
}

// A value that is not an array gives an empty list, and items that are not strings become empty
// strings.
QStringList toList(const QJsonValue &value) {
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list << item.toString();
    return list;
}

} // namespace

// Asked before importing, so it carries no refusals or unknown columns, only what was found.
QString Report::survey() const {
    return header(*this) + rowCounts(*this, QStringLiteral("本系统的数据表：")) +
           listed(QStringLiteral("文件中没有、将保留现有数据的表"), keptTables) +
           listed(QStringLiteral("不认识、不导入的表"), unknownTables);
}

QString Report::text() const {
    QString text = header(*this) + rowCounts(*this, QStringLiteral("导入的行数："));
    // The refusal block, with its count, appears only when some value was refused.
    if (!refused.isEmpty()) {
        text += QStringLiteral("未能导入的值（%1 个，已留空）：\n").arg(refused.size());
        for (const Refusal &f : refused)
            text += refusalLine(f);
    }
    return text + listed(QStringLiteral("文件中没有、保留了原有数据的表"), keptTables) +
           listed(QStringLiteral("不认识、未导入的表"), unknownTables) +
           listed(QStringLiteral("不认识、未导入的字段"), unknownColumns);
}

QString Report::summary() const {
    // Sums over every table; rows {A,3} and {B,4} give 2 tables and 7 rows.
    qint64 total = 0;
    for (const auto &table : rows)
        total += table.second;
    return QStringLiteral("旧数据已导入：%1 个表，共 %2 行。\n未能导入的值 %3 个，"
                          "不认识的表 %4 个、字段 %5 个。")
        .arg(rows.size())
        .arg(total)
        .arg(refused.size())
        .arg(unknownTables.size())
        .arg(unknownColumns.size());
}

QByteArray Report::toJson() const {
    QJsonArray counts;
    for (const auto &table : rows)
        counts.append(QJsonArray{table.first, table.second});
    QJsonArray values;
    for (const Refusal &f : refused)
        values.append(QJsonArray{f.table, f.row, f.id, f.column, f.value, f.reason});
    // These keys are the ones fromJson looks up, so a rename must be made in both.
    const QJsonObject object{{"file", file},
                             {"version", version},
                             {"encoding", encoding},
                             {"rows", counts},
                             {"keptTables", toArray(keptTables)},
                             {"unknownTables", toArray(unknownTables)},
                             {"unknownColumns", toArray(unknownColumns)},
                             {"refused", values}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Returns false only when the bytes are not a JSON object. The report is reset first, so keys
// missing from the JSON leave empty or zero fields rather than old values.
bool Report::fromJson(const QByteArray &json, Report *report) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    *report = Report{};
    report->file = object.value("file").toString();
    report->version = object.value("version").toString();
    report->encoding = object.value("encoding").toString();
    for (const QJsonValue &table : object.value("rows").toArray())
        report->rows.append({table[0].toString(), table[1].toInteger()});
    report->keptTables = toList(object.value("keptTables"));
    report->unknownTables = toList(object.value("unknownTables"));
    report->unknownColumns = toList(object.value("unknownColumns"));
    for (const QJsonValue &f : object.value("refused").toArray())
        report->refused.append({f[0].toString(), f[1].toInteger(), f[2].toString(), f[3].toString(),
                                f[4].toString(), f[5].toString()});
    return true;
}

} // namespace importreport
