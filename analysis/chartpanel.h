#pragma once

#include "analysischarts.h"

#include <QWidget>

class ColumnSizer;
class QChartView;
class QLabel;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

// A tab of 经营分析: the chart beside the table of its numbers, and under them the groups
// behind the bar, slice or row last clicked. A double-clicked group is asked to be opened.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChartPanel(QWidget *parent = nullptr);

    // Shows 'sheet' of the year whose groups are 'groups'; the chart becomes the panel's.
    void setSheet(ChartSheet sheet, const QVector<analysis::Group> &groups);

    const ChartSheet &sheet() const { return m_sheet; }
    QChartView *chartView() const { return m_view; }
    // The chart as a picture of 'size' pixels; null when the sheet has no chart.
    QImage picture(const QSize &size) const;

public slots:
    // Lists the groups behind the bucket.
    void listGroups(const analysis::Bucket &bucket);
    // Writes the chart to a PNG file; false (and said) when it cannot be written.
    bool exportPng(const QString &path);
    // The chart and its numbers in a list preview, to print or export to PDF and Excel.
    void print();

signals:
    void groupOpened(const QString &number);

private:
    void connectClicks();
    void listRow(const QModelIndex &index);
    void choosePng();

    ChartSheet m_sheet;
    QVector<analysis::Group> m_groups;
    QStackedWidget *m_chartOrSentence;
    QChartView *m_view;
    QLabel *m_sentence;
    QStandardItemModel *m_figures;
    QTableView *m_figureView;
    QLabel *m_behind;
    QStandardItemModel *m_listed;
    QTableView *m_groupView;
    ColumnSizer *m_figureSizer;
    ColumnSizer *m_groupSizer;
};
