/*
 * Shows one ChartSheet as a chart, or its empty sentence, beside a table of its figures, with a
 * list below of the groups behind whatever was last clicked. setSheet installs the sheet, takes
 * the year's groups and wires the chart's series. A click on a bar or slice goes through the
 * sheet's bucketOfBar and a click on a table row through rowBuckets; both end in listGroups. A
 * double-clicked group is passed on by its number. Printing and PNG export both render the chart
 * view into an image.
 */
#include "chartpanel.h"

#include "celldisplay.h"
#include "columnsizer.h"
#include "messages.h"
#include "named.h"
#include "printing.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Cell = ChartSheet::Cell;

const QStringList kGroupHeadings = {"团队编号", "线路名称", "出团日期", "回团日期", "状态", "人数",
                                    "应收",     "实收",     "成本",     "毛利",     "未收"};
constexpr int kPrintedPicture = 1600; // pixels across the printed chart

QStandardItem *cell(Cell kind, const QVariant &value) {
    auto *item = new QStandardItem(analysischarts::cellText(kind, value));
    item->setEditable(false);
    if (kind != Cell::Text)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Eleven cells in the order of kGroupHeadings. The group number must stay first, because a
// double-click reads column 0.
QList<QStandardItem *> groupRow(const analysis::Group &g) {
    const QString date = QStringLiteral("yyyy-MM-dd");
    return {cell(Cell::Text, g.number),
            cell(Cell::Text, g.line),
            cell(Cell::Text, g.departure.toString(date)),
            cell(Cell::Text, g.back.toString(date)),
            cell(Cell::Text, g.state),
            cell(Cell::Count, g.people),
            cell(Cell::Amount, g.due),
            cell(Cell::Amount, g.received),
            cell(Cell::Amount, g.costs),
            cell(Cell::Amount, g.margin()),
            cell(Cell::Amount, g.outstanding())};
}

QTableView *listView(const QString &name, QStandardItemModel *model, QWidget *parent) {
    auto *view = named<QTableView>(name, parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    return view;
}

} // namespace

ChartPanel::ChartPanel(QWidget *parent)
    : QWidget(parent), m_chartOrSentence(new QStackedWidget(this)),
      m_view(named<QChartView>("Chart1", this)), m_sentence(named<QLabel>("Label1", this)),
      m_figures(new QStandardItemModel(this)), m_figureView(listView("DataGrid1", m_figures, this)),
      m_behind(named<QLabel>("Label2", this)), m_listed(new QStandardItemModel(this)),
      m_groupView(listView("DataGrid2", m_listed, this)),
      m_figureSizer(new ColumnSizer(m_figureView)), m_groupSizer(new ColumnSizer(m_groupView)) {
    m_view->setRenderHint(QPainter::Antialiasing);
    m_sentence->setAlignment(Qt::AlignCenter);
    m_sentence->setWordWrap(true);
    m_chartOrSentence->addWidget(m_view);
    m_chartOrSentence->addWidget(m_sentence);
    m_figureView->setAccessibleName(QStringLiteral("图表数字"));
    m_groupView->setAccessibleName(QStringLiteral("所含团队"));
    m_listed->setHorizontalHeaderLabels(kGroupHeadings);
    connect(m_figureView, &QTableView::clicked, this, &ChartPanel::listRow);
    connect(m_groupView, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        emit groupOpened(m_listed->item(index.row(), 0)->text());
    });

    auto *print = named<QPushButton>("Command1", QStringLiteral("打印"), this);
    auto *png = named<QPushButton>("Command2", QStringLiteral("导出图片"), this);
    connect(print, &QPushButton::clicked, this, &ChartPanel::print);
    connect(png, &QPushButton::clicked, this, &ChartPanel::choosePng);

    // The chart keeps room enough for twelve months of three bars and their labels.
    m_chartOrSentence->setMinimumSize(560, 340);
    auto *top = new QHBoxLayout;
    top->addWidget(m_chartOrSentence, 3);
    top->addWidget(m_figureView, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_behind, 1);
    buttons->addWidget(print);
    buttons->addWidget(png);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addLayout(buttons);
    layout->addWidget(m_groupView, 1);
}

void ChartPanel::setSheet(ChartSheet sheet, const QVector<analysis::Group> &groups) {
    // The old chart is held until the new one is in the view. QChartView::setChart gives up
    // ownership of the previous chart without deleting it, so the panel deletes it itself.
    QChart *old = m_view->chart();
    m_sheet = std::move(sheet);
    m_groups = groups;
    if (m_sheet.chart) {
        m_view->setChart(m_sheet.chart);
        m_chartOrSentence->setCurrentWidget(m_view);
    } else {
        // With no chart an empty one is installed, so the view never holds the deleted chart and
        // connectClicks finds no series.
        m_view->setChart(new QChart);
        m_sentence->setText(m_sheet.emptySentence);
        m_chartOrSentence->setCurrentWidget(m_sentence);
    }
    delete old;
    m_view->setAccessibleName(m_sheet.title);
    connectClicks();

    m_figures->clear();
    m_figures->setHorizontalHeaderLabels(m_sheet.headings);
    for (const QVariantList &values : std::as_const(m_sheet.rows)) {
        QList<QStandardItem *> row;
        for (int c = 0; c < values.size(); ++c)
            row << cell(m_sheet.cells.value(c), values.at(c));
        m_figures->appendRow(row);
    }
    m_figureSizer->fit();
    // This clears the group list. The hint it writes is then cleared too, so the label stays empty
    // until the first click.
    listGroups(analysis::Bucket{});
    m_behind->clear();
}

void ChartPanel::connectClicks() {
    QChart *chart = m_view->chart();
    for (QAbstractSeries *series : chart->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            connect(bars, &QAbstractBarSeries::clicked, this,
                    [this, bars](int index, QBarSet *set) {
                        // indexOf turns the clicked set into its position in the series, which is
                        // the 'set' argument bucketOfBar expects; a set not found gives -1.
                        listGroups(m_sheet.bucketOfBar(int(bars->barSets().indexOf(set)), index));
                    });
        } else if (auto *pie = qobject_cast<QPieSeries *>(series)) {
            connect(pie, &QPieSeries::clicked, this, [this](QPieSlice *slice) {
                // Slices carry the index of their bucket in a 'bucket' property, and the set
                // argument is 0.
                listGroups(m_sheet.bucketOfBar(0, slice->property("bucket").toInt()));
            });
        }
    }
}

void ChartPanel::listRow(const QModelIndex &index) {
    // Rows map to rowBuckets by position, so a totals row lists the groups of every bucket it
    // sums; a row beyond rowBuckets gives an empty Bucket.
    if (index.isValid())
        listGroups(m_sheet.rowBuckets.value(index.row()));
}

void ChartPanel::listGroups(const analysis::Bucket &bucket) {
    m_listed->removeRows(0, m_listed->rowCount());
    // The bucket's group entries are indexes into m_groups, the list given with the current sheet,
    // and at() requires them to be in range.
    for (const int i : bucket.groups)
        m_listed->appendRow(groupRow(m_groups.at(i)));
    m_groupSizer->fit();
    m_behind->setText(
        bucket.label.isEmpty()
            ? QStringLiteral("点击图中的柱形、扇形或表中的一行，列出其中的团队；"
                             "双击团队查看其结算单。")
            : QStringLiteral("%1：%2 个团队").arg(bucket.label).arg(bucket.groups.size()));
}

QImage ChartPanel::picture(const QSize &size) const {
    if (!m_sheet.chart)
        return {};
    // The image starts white, so any part the view leaves transparent comes out white; the whole
    // viewport is scaled to 'size'.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    m_view->render(&painter, QRectF(QPointF(), size), m_view->viewport()->rect());
    return image;
}

bool ChartPanel::exportPng(const QString &path) {
    // The picture is twice the on-screen size. A sheet with no chart gives a null image and so the
    // same message as a failed save.
    const QImage image = picture(m_view->viewport()->size() * 2);
    if (image.isNull() || !image.save(path, "PNG")) {
        messages::show(QStringLiteral("图片不能保存到 %1。").arg(path));
        return false;
    }
    return true;
}

void ChartPanel::choosePng() {
    if (!m_sheet.chart) {
        messages::show(m_sheet.emptySentence);
        return;
    }
    // The default path is the user's pictures folder plus the sheet title. An empty result means
    // the dialog was cancelled.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出图片"), folder + QLatin1Char('/') + m_sheet.title + ".png",
        QStringLiteral("PNG 图片 (*.png)"));
    if (!path.isEmpty())
        exportPng(path);
}

void ChartPanel::print() {
    using reports::cm;
    ReportDefinition list = reports::composed(m_sheet.title, m_sheet.title, cm(15.5));
    // 15.5 cm is split evenly over the columns, and max(1) keeps a sheet without headings from
    // dividing by zero. With eight headings, column c starts at c × 15.5/8 cm.
    const double width = cm(15.5) / std::max<qsizetype>(1, m_sheet.headings.size());
    for (int c = 0; c < m_sheet.headings.size(); ++c) {
        const Cell kind = m_sheet.cells.value(c);
        list.columns << ReportColumn{int(c * width), m_sheet.headings.at(c), QString(), false,
                                     kind == Cell::Amount  ? schema::Kind::Currency
                                     : kind == Cell::Count ? schema::Kind::Integer
                                                           : schema::Kind::Text};
    }
    // As the chart stands on screen, but never taller than wide, so the numbers still follow
    // on the first page.
    const QSize size = m_view->viewport()->size();
    // The height keeps the viewport's proportions at 1600 pixels wide, capped at 1600. An 800×500
    // view prints at 1600×1000; a 600×900 view would need 2400, so it stays at 1600.
    const int height =
        std::min(kPrintedPicture, kPrintedPicture * size.height() / std::max(1, size.width()));
    reports::addPicture(&list, picture(QSize(kPrintedPicture, height)));
    QVector<QVariantList> rows;
    for (const QVariantList &values : std::as_const(m_sheet.rows)) {
        QVariantList row;
        for (int c = 0; c < values.size(); ++c)
            row << (m_sheet.cells.value(c) == Cell::Amount
                        ? QVariant::fromValue(Money::fromUnits(values.at(c).toLongLong()))
                        : values.at(c));
        rows << row;
    }
    printing::showPreview(list, rows);
}
