#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The five printed lists, each described once as data; one renderer draws them all.
// Positions are in twips from the left page margin (567 twips make one centimetre).
enum class ReportId { Staff = 1, PeerAgencies, IndividualCustomers, CompanyCustomers, GroupIncome };

struct ReportColumn {
    int left;            // left edge of caption and value
    QString caption;     // page header
    QString column;      // column of the table
    bool masked = false; // printed as a mask, never as stored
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
};

namespace reports {

constexpr int kTwipsPerCm = 567;

const QVector<ReportDefinition> &all();
const ReportDefinition &definition(ReportId id);

// A stored value as its list prints it.
QString cellText(const ReportDefinition &report, int column, const QVariant &stored);
// What a masked column prints instead of its value.
inline const QString kMask = QStringLiteral("******");

} // namespace reports
