/*
 * Builds the four sheets of a year's analysis from an analysis::Year: monthly amounts as grouped
 * bars with two margin lines, routes ranked as horizontal bars, groups per month stacked by state,
 * and outstanding amounts as a doughnut by age. Each builder first fills the table side of the
 * ChartSheet (headings, a cell kind per column, rows, the bucket behind each row), then makes a
 * new QChart and a bucketOfBar function that maps a clicked bar or slice back to its bucket. Rows
 * keep amounts in money units, and only the chart converts them to yuan. routes and ages give an
 * empty sentence and no chart when there is nothing to draw.
 */
#include "analysischarts.h"

#include "money.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace analysischarts {
namespace {

using Cell = ChartSheet::Cell;
using analysis::Bucket;

// Okabe and Ito's colours: told apart by people who do not tell red from green, and of
// different lightness, so that they stay apart on a black-and-white printout.
const QColor kBlue(0x00, 0x72, 0xB2);
const QColor kSkyBlue(0x56, 0xB4, 0xE9);
const QColor kOrange(0xE6, 0x9F, 0x00);
const QColor kVermillion(0xD5, 0x5E, 0x00);
const QColor kGreen(0x00, 0x9E, 0x73);
const QColor kPurple(0xCC, 0x79, 0xA7);
const QColor kYellow(0xF0, 0xE4, 0x42);
const QVector<QColor> kSeriesColours = {kBlue,    kOrange, kGreen, kVermillion,
                                        kSkyBlue, kPurple, kYellow};

double yuan(qint64 units) {
    return double(units) / Money::kUnitsPerYuan;
}

// Animation is off, so a chart rendered to a picture right after it is built is already in its
// final state; the legend sits under the plot unless a builder moves it.
QChart *newChart(const QString &title) {
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QBarSet *barSet(const QString &name, const QColor &colour) {
    auto *set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour.darker(140));
    return set;
}

// A step of 1, 2 or 5 times a power of ten giving about five lines between 'low' and 'high'.
double niceStep(double low, double high) {
    // Aims at five intervals over the span, which is taken as at least 1. For a span of 3700, raw
    // is 740 and power is 100; 100, 200 and 500 all fall short, so the step is 1000.
    const double raw = std::max(high - low, 1.0) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw)
            return factor * power;
    }
    return 10 * power;
}

// An axis of yuan whose labels carry thousands separators, as every amount on screen does.
QCategoryAxis *moneyAxis(double low, double high) {
    const double step = niceStep(low, high);
    // Both ends fall on a multiple of the step, the lower at zero or below and the upper at least
    // one step up. With low -1200, high 3700 and step 1000, from is -2000 and to is 4000.
    const double from = std::floor(std::min(low, 0.0) / step) * step;
    const double to = std::ceil(std::max(high, step) / step) * step;
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(from);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Half a step of slack keeps the last label when repeated addition leaves 'value' a hair above
    // 'to'; labels use Chinese digit grouping and no decimals.
    for (double value = from; value <= to + step / 2; value += step)
        axis->append(chinese.toString(value, 'f', 0), value);
    axis->setRange(from, to);
    axis->setTitleText(QStringLiteral("金额（元）"));
    return axis;
}

QValueAxis *countAxis(const QString &title, int high) {
    auto *axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    // At least 4, so a year whose most is 0 or 1 still gets a readable axis; applyNiceNumbers may
    // then widen the top to a round tick.
    axis->setRange(0, std::max(high, 4));
    axis->applyNiceNumbers();
    axis->setTitleText(title);
    return axis;
}

// Twelve months, in a size that leaves "10月" whole on a narrow chart.
QBarCategoryAxis *monthAxis() {
    auto *axis = new QBarCategoryAxis;
    for (int m = 1; m <= 12; ++m)
        axis->append(QStringLiteral("%1月").arg(m));
    QFont font = axis->labelsFont();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    axis->setLabelsFont(font);
    return axis;
}

Bucket totalOf(const QVector<Bucket> &buckets) {
    // Sums every field of the buckets. The group lists are concatenated, so the total lists the
    // groups of all its inputs and its group count is their sum.
    Bucket total{QStringLiteral("合计")};
    for (const Bucket &b : buckets) {
        total.groups += b.groups;
        total.people += b.people;
        total.owing += b.owing;
        total.due += b.due;
        total.received += b.received;
        total.costs += b.costs;
        total.owed += b.owed;
    }
    return total;
}

} // namespace

QString cellText(ChartSheet::Cell cell, const QVariant &value) {
    // Amounts go through Money for their display form and counts get Chinese digit grouping; Text,
    // like any other kind, is the value's plain string.
    switch (cell) {
    case Cell::Amount:
        return Money::fromUnits(value.toLongLong()).shown();
    case Cell::Count:
        return QLocale(QLocale::Chinese, QLocale::China).toString(value.toLongLong());
    case Cell::Text:
        break;
    }
    return value.toString();
}

ChartSheet monthly(const analysis::Year &year) {
    ChartSheet sheet;
    sheet.title = QStringLiteral("%1年 月度收支").arg(year.year);
    sheet.headings = {"月份", "团队数", "人数", "应收", "实收", "成本", "毛利", "去年毛利"};
    sheet.cells = {Cell::Text,   Cell::Count,  Cell::Count,  Cell::Amount,
                   Cell::Amount, Cell::Amount, Cell::Amount, Cell::Amount};
    // Thirteen rows: the twelve months, then their total. This loop and the chart loop below
    // expect year.months and year.lastMargin to hold at least twelve entries.
    sheet.rowBuckets = year.months;
    sheet.rowBuckets << totalOf(year.months);
    qint64 lastTotal = 0;
    for (int m = 0; m < sheet.rowBuckets.size(); ++m) {
        const Bucket &b = sheet.rowBuckets.at(m);
        // Month rows take last year's margin for that month. The total row comes after all twelve
        // have been added to lastTotal, so with a margin of 100 in every month it shows 1200.
        const qint64 last = m < 12 ? year.lastMargin.at(m) : lastTotal;
        lastTotal += last;
        sheet.rows << QVariantList{b.label,    b.groups.size(), b.people,   b.due,
                                   b.received, b.costs,         b.margin(), last};
    }
    // The set is ignored, so all three bars of a month lead to that month's bucket; an index
    // outside 0–11 gives an empty Bucket.
    sheet.bucketOfBar = [months = year.months](int, int index) { return months.value(index); };

    QChart *chart = newChart(sheet.title);
    QBarSet *due = barSet(QStringLiteral("应收"), kBlue);
    QBarSet *received = barSet(QStringLiteral("实收"), kSkyBlue);
    QBarSet *costs = barSet(QStringLiteral("成本"), kOrange);
    auto *margin = new QLineSeries;
    margin->setName(QStringLiteral("毛利"));
    margin->setPen(QPen(kVermillion, 3));
    auto *last = new QLineSeries;
    last->setName(QStringLiteral("去年毛利"));
    last->setPen(QPen(QColor(0x99, 0x99, 0x99), 2, Qt::DashLine));
    // Both start at zero, so the money axis always includes zero.
    double low = 0, high = 0;
    for (int m = 0; m < 12; ++m) {
        const Bucket &b = year.months.at(m);
        *due << yuan(b.due);
        *received << yuan(b.received);
        *costs << yuan(b.costs);
        // Line points sit at x = 0..11, the positions of the month categories, so each margin
        // point stands over its month's bars.
        margin->append(m, yuan(b.margin()));
        last->append(m, yuan(year.lastMargin.at(m)));
        for (const qint64 v : {b.due, b.received, b.costs, b.margin(), year.lastMargin.at(m)}) {
            low = std::min(low, yuan(v));
            high = std::max(high, yuan(v));
        }
    }
    auto *bars = new QBarSeries;
    bars->append({due, received, costs});
    chart->addSeries(bars);
    chart->addSeries(last);
    chart->addSeries(margin);
    chart->addAxis(monthAxis(), Qt::AlignBottom);
    chart->addAxis(moneyAxis(low, high), Qt::AlignLeft);
    // Every series is attached to both axes, so the bars and the lines share one scale.
    for (QAbstractSeries *series : chart->series()) {
        for (QAbstractAxis *axis : chart->axes())
            series->attachAxis(axis);
    }
    sheet.chart = chart;
    return sheet;
}

ChartSheet routes(const analysis::Year &year) {
    ChartSheet sheet;
    sheet.title = QStringLiteral("%1年 报名人数最多的线路").arg(year.year);
    sheet.headings = {"线路", "团队数", "人数", "应收", "实收", "毛利"};
    sheet.cells = {Cell::Text, Cell::Count, Cell::Count, Cell::Amount, Cell::Amount, Cell::Amount};
    sheet.rowBuckets = year.routes;
    for (const Bucket &b : year.routes)
        sheet.rows << QVariantList{b.label, b.groups.size(), b.people,
                                   b.due,   b.received,      b.margin()};
    // With no routes there is no chart and no bucketOfBar, and the table has no rows.
    if (year.routes.isEmpty()) {
        sheet.emptySentence = QStringLiteral("%1年还没有游客报名。").arg(year.year);
        return sheet;
    }
    // The first of the ranking stands at the top, where a horizontal chart starts reading.
    const int count = int(year.routes.size());
    // Bars are appended in reverse, so bar 0 is the last route. With five routes, bar 0 gives
    // routes[4] and bar 4, the top one, gives routes[0].
    sheet.bucketOfBar = [routes = year.routes, count](int, int index) {
        return routes.value(count - 1 - index);
    };
    QChart *chart = newChart(sheet.title);
    QBarSet *people = barSet(QStringLiteral("报名人数"), kBlue);
    QStringList names;
    int most = 0;
    for (int i = count - 1; i >= 0; --i) {
        *people << year.routes.at(i).people;
        names << year.routes.at(i).label;
        most = std::max(most, year.routes.at(i).people);
    }
    auto *bars = new QHorizontalBarSeries;
    bars->append(people);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    people->setLabelColor(Qt::white);
    chart->addSeries(bars);
    auto *lines = new QBarCategoryAxis;
    lines->append(names);
    chart->addAxis(lines, Qt::AlignLeft);
    bars->attachAxis(lines);
    QValueAxis *axis = countAxis(QStringLiteral("报名人数"), most);
    chart->addAxis(axis, Qt::AlignBottom);
    bars->attachAxis(axis);
    chart->legend()->hide();
    sheet.chart = chart;
    return sheet;
}

ChartSheet states(const analysis::Year &year) {
    ChartSheet sheet;
    sheet.title = QStringLiteral("%1年 每月出团的团队及其状态").arg(year.year);
    // Columns are the month, one count per state in year.states order, then the month's total
    // group count.
    sheet.headings = {"月份"};
    sheet.cells = {Cell::Text};
    for (const analysis::StateMonths &s : year.states) {
        sheet.headings << s.state;
        sheet.cells << Cell::Count;
    }
    sheet.headings << QStringLiteral("出团数");
    sheet.cells << Cell::Count;
    sheet.rowBuckets = year.months;
    sheet.rowBuckets << totalOf(year.months);
    for (int m = 0; m < sheet.rowBuckets.size(); ++m) {
        QVariantList row = {sheet.rowBuckets.at(m).label};
        for (const analysis::StateMonths &s : year.states)
            row << (m < 12 ? s.months.at(m).groups.size() : s.total.groups.size());
        row << sheet.rowBuckets.at(m).groups.size();
        sheet.rows << row;
    }

    QChart *chart = newChart(sheet.title);
    auto *bars = new QStackedBarSeries;
    QVector<int> shownStates; // bar set → state; states without a group get no set
    for (int i = 0; i < year.states.size(); ++i) {
        const analysis::StateMonths &s = year.states.at(i);
        if (s.total.groups.isEmpty())
            continue;
        QBarSet *set =
            barSet(s.state, kSeriesColours.at(shownStates.size() % kSeriesColours.size()));
        for (const Bucket &month : s.months)
            *set << month.groups.size();
        bars->append(set);
        shownStates << i;
    }
    sheet.bucketOfBar = [states = year.states, shownStates](int set, int index) {
        // A set the chart did not make maps to -1, which is out of range, and so gives an empty
        // Bucket; so does a month index out of range.
        return states.value(shownStates.value(set, -1)).months.value(index);
    };
    chart->addSeries(bars);
    QBarCategoryAxis *months = monthAxis();
    chart->addAxis(months, Qt::AlignBottom);
    bars->attachAxis(months);
    int most = 0;
    for (const Bucket &month : year.months)
        most = std::max(most, int(month.groups.size()));
    QValueAxis *axis = countAxis(QStringLiteral("团队数"), most);
    chart->addAxis(axis, Qt::AlignLeft);
    bars->attachAxis(axis);
    sheet.chart = chart;
    return sheet;
}

ChartSheet ages(const analysis::Year &year) {
    ChartSheet sheet;
    sheet.title = QStringLiteral("%1年的团队尚未收回的款项（按回团至今的天数，截至%2）")
                      .arg(year.year)
                      .arg(year.today.toString(QStringLiteral("yyyy-MM-dd")));
    sheet.headings = {"账龄", "团队数", "欠款人数", "未收"};
    sheet.cells = {Cell::Text, Cell::Count, Cell::Count, Cell::Amount};
    sheet.rowBuckets = year.ages;
    sheet.rowBuckets << totalOf(year.ages);
    for (const Bucket &b : sheet.rowBuckets)
        sheet.rows << QVariantList{b.label, b.groups.size(), b.owing, b.outstanding()};
    // The totals row has no groups only when every age bucket is empty; the table is then kept,
    // but there is no chart.
    if (sheet.rowBuckets.last().groups.isEmpty()) {
        sheet.emptySentence = QStringLiteral("%1年出团的团队没有未收的款项。").arg(year.year);
        return sheet;
    }
    sheet.bucketOfBar = [buckets = year.ages](int, int index) { return buckets.value(index); };
    QChart *chart = newChart(sheet.title);
    auto *pie = new QPieSeries;
    pie->setHoleSize(0.35);
    // Colours go by age bucket index, so a bucket keeps its colour whether or not an earlier
    // bucket got a slice.
    const QVector<QColor> colours = {kSkyBlue, kGreen, kOrange, kVermillion};
    for (int i = 0; i < year.ages.size(); ++i) {
        const Bucket &b = year.ages.at(i);
        if (b.outstanding() <= 0)
            continue;
        QPieSlice *slice = pie->append(
            QStringLiteral("%1 %2").arg(b.label, Money::fromUnits(b.outstanding()).shown()),
            yuan(b.outstanding()));
        // Buckets with nothing outstanding get no slice, so slice positions stop matching bucket
        // indexes; each slice keeps its own bucket index for the click handler.
        slice->setProperty("bucket", i);
        slice->setColor(colours.at(i));
        slice->setBorderColor(Qt::white);
        slice->setLabelVisible(true);
    }
    chart->addSeries(pie);
    chart->legend()->setAlignment(Qt::AlignRight);
    sheet.chart = chart;
    return sheet;
}

} // namespace analysischarts
