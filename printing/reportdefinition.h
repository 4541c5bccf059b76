#pragma once

#include "money.h"
#include "schema.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

// The five printed lists, each described once as data; one renderer draws them all.
// Positions are in twips from the left page margin (567 twips make one centimetre).
// Composed: a list a window makes at run time from rows it read (statements, receivables).
enum class ReportId {
    Staff = 1,
    PeerAgencies,
    IndividualCustomers,
    CompanyCustomers,
    GroupIncome,
    GroupLedger,
    Composed
};

struct ReportColumn {
    int left;                              // left edge of caption and value
    QString caption;                       // page header
    QString column;                        // column of the table
    bool masked = false;                   // printed as a mask, never as stored
    schema::Kind kind = schema::Kind::Any; // of a composed list's values; a table's are known
};

struct ReportDefinition {
    ReportId id;
    QString name;  // "DataReport1": window title of the preview
    QString table; // the whole table is read, in stored order
    QString title; // leading blanks included: they move it towards the middle
    // Where the title's label starts; the title itself is drawn centred on the page.
    int titleLeft;
    int ruleFrom, ruleTo; // the rule under the title
    int reportHeaderHeight;
    int bodyWidth;
    bool printDate = false;   // "打印时间：" and today's long date at the left of the header
    bool bannerTitle = false; // the title in white on a blue band
    QVector<ReportColumn> columns = {};
    QStringList headerLines = {}; // under the title's rule, across the body
    bool totalsRow = false;       // a last row "合计" with the sum of every amount column
    QImage picture = {};          // under the header lines, across the body (a chart)
    int pictureHeight = 0;        // its room in the report header
    // A list worked out from its table rather than its rows: reads the named fields of every
    // row, the totals row included; false on a failure (reported).
    std::function<bool(const QStringList &fields, QVector<QVariantList> *rows)> rowsOf = {};
};

namespace reports {

constexpr int kTwipsPerCm = 567;

constexpr int cm(double c) {
    return int(c * kTwipsPerCm + 0.5);
}

// A list of our own: the title over a rule across the body. A body of up to 15.9 cm leaves
// the page standing.
ReportDefinition composed(const QString &name, const QString &title, int bodyWidth);
// Room for 'picture' under the header of 'list', scaled to the body's width.
void addPicture(ReportDefinition *list, const QImage &picture);

const QVector<ReportDefinition> &all();
// The stored list of that id; an empty one for a list a window composes.
const ReportDefinition &definition(ReportId id);

// The kind of value a column of the list holds.
schema::Kind kindOf(const ReportDefinition &report, int column);
// A stored value as its list prints it.
QString cellText(const ReportDefinition &report, int column, const QVariant &stored);
// The amount a money column's cell holds, read from the database or carried as a Money;
// none for an empty cell or another column.
std::optional<Money> amount(const ReportDefinition &report, int column, const QVariant &stored);
// The page footer of every list: "第 n 页 共 m 页", 'page' counted from 0.
QString pageFooter(int page, int pageCount);
// What a masked column prints instead of its value.
inline const QString kMask = QStringLiteral("******");

} // namespace reports
