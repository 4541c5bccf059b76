#pragma once

#include "analysis.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>

class QChart;

// One tab of 经营分析: a chart and the table of its numbers, and the groups behind each bar,
// slice and row. Amounts in the rows are 1/10000 yuan, shown with thousands separators.
struct ChartSheet {
    enum class Cell { Text, Count, Amount };

    QString title;           // over the chart and the printed list
    QChart *chart = nullptr; // null when there is nothing to draw
    QString emptySentence;   // said instead of the chart
    QStringList headings;
    QVector<Cell> cells; // what each column holds
    QVector<QVariantList> rows;
    QVector<analysis::Bucket> rowBuckets; // behind each row
    // The bucket behind the bar 'index' of bar set 'set', or the slice 'index'.
    std::function<analysis::Bucket(int set, int index)> bucketOfBar;
};

// The four sheets of a year, charts made new for each read.
namespace analysischarts {

ChartSheet monthly(const analysis::Year &year);
ChartSheet routes(const analysis::Year &year);
ChartSheet states(const analysis::Year &year);
ChartSheet ages(const analysis::Year &year);

// A cell as the table and the printed list show it.
QString cellText(ChartSheet::Cell cell, const QVariant &value);

} // namespace analysischarts
