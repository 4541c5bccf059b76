#include "reportpreview.h"

#include "messages.h"
#include "pageview.h"
#include "workprogress.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

ReportPreview::ReportPreview(ReportId id, QWidget *parent)
    : QMainWindow(parent), m_doc(id), m_view(new PageView(m_doc)) {
    build();
}

ReportPreview::ReportPreview(const ReportDefinition &definition, const QVector<QVariantList> &rows,
                             QWidget *parent)
    : QMainWindow(parent), m_doc(definition, rows), m_view(new PageView(m_doc)) {
    build();
}

void ReportPreview::build() {
    setObjectName(m_doc.definition().name);
    setWindowTitle(m_doc.definition().name);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("Pages"));
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setWidget(m_view);
    setCentralWidget(scroll);
    buildToolBar();
    resize(900, 700);
}

void ReportPreview::buildToolBar() {
    QToolBar *bar = addToolBar(QStringLiteral("预览"));
    bar->setObjectName(QStringLiteral("PreviewBar"));
    bar->setMovable(false);
    const auto action = [&](const QString &name, const QString &text, auto slot) {
        QAction *a = bar->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    action(QStringLiteral("firstPage"), QStringLiteral("首页"), [this] { showPage(0); });
    action(QStringLiteral("previousPage"), QStringLiteral("上一页"),
           [this] { showPage(currentPage() - 1); });
    m_pageBox = new QSpinBox;
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    m_pageBox->setAccessibleName(QStringLiteral("页码"));
    m_pageBox->setKeyboardTracking(false);
    bar->addWidget(m_pageBox);
    m_pageTotal = new QLabel;
    bar->addWidget(m_pageTotal);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int n) { showPage(n - 1); });
    action(QStringLiteral("nextPage"), QStringLiteral("下一页"),
           [this] { showPage(currentPage() + 1); });
    action(QStringLiteral("lastPage"), QStringLiteral("末页"),
           [this] { showPage(m_doc.pageCount() - 1); });
    bar->addSeparator();

    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_zoom->setAccessibleName(QStringLiteral("缩放"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoom->setCurrentIndex(m_zoom->findData(1.0));
    connect(m_zoom, &QComboBox::currentIndexChanged, this,
            [this] { m_view->setZoom(m_zoom->currentData().toDouble()); });
    bar->addWidget(m_zoom);
    bar->addSeparator();

    action(QStringLiteral("print"), QStringLiteral("打印…"), [this] { print(); });
    action(QStringLiteral("exportPdf"), QStringLiteral("导出PDF"), [this] {
        chooseFile(QStringLiteral("导出PDF"), QStringLiteral(".pdf"),
                   QStringLiteral("PDF 文件 (*.pdf)"), &ReportPreview::exportPdf);
    });
    action(QStringLiteral("exportExcel"), QStringLiteral("导出Excel"), [this] {
        chooseFile(QStringLiteral("导出Excel"), QStringLiteral(".xlsx"),
                   QStringLiteral("Excel 工作簿 (*.xlsx)"), &ReportPreview::exportExcel);
    });
}

bool ReportPreview::reload() {
    if (!m_doc.load())
        return false;
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setRange(1, m_doc.pageCount());
    m_pageTotal->setText(QStringLiteral(" / %1 ").arg(m_doc.pageCount()));
    statusBar()->showMessage(
        QStringLiteral("共%1行，%2页").arg(m_doc.rowCount()).arg(m_doc.pageCount()));
    showPage(0);
    return true;
}

int ReportPreview::currentPage() const {
    return m_view->page();
}

const QVector<QStringList> &ReportPreview::pageRows() const {
    return m_view->rows();
}

void ReportPreview::showPage(int page) {
    page = std::clamp(page, 0, m_doc.pageCount() - 1);
    QVector<QStringList> rows;
    m_doc.readPage(page, &rows);
    m_view->setPage(page, rows);
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(page + 1);
}

QString ReportPreview::suggestedPath(const QString &suffix) const {
    const QString title = m_doc.definition().title.simplified().remove(QLatin1Char(' '));
    return QDir::home().filePath(title + suffix);
}

bool ReportPreview::showOutcome(reportoutput::Outcome outcome, const QString &path,
                                const QString &error) {
    using reportoutput::Outcome;
    if (outcome == Outcome::Failed)
        messages::show(
            QStringLiteral("无法导出到 %1：%2").arg(QDir::toNativeSeparators(path), error),
            QString(), MessageRequest::Icon::Warning);
    else if (outcome == Outcome::Done)
        statusBar()->showMessage(QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(path)));
    return outcome == Outcome::Done;
}

bool ReportPreview::exportPdf(const QString &path) {
    QString error;
    return showOutcome(reportoutput::exportPdf(m_doc, path, this, &error), path, error);
}

bool ReportPreview::exportExcel(const QString &path) {
    QString error;
    return showOutcome(reportoutput::exportExcel(m_doc, path, this, &error), path, error);
}

void ReportPreview::chooseFile(const QString &title, const QString &suffix, const QString &filter,
                               bool (ReportPreview::*exportTo)(const QString &)) {
    const QString path = QFileDialog::getSaveFileName(this, title, suggestedPath(suffix), filter);
    if (!path.isEmpty())
        (this->*exportTo)(path);
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_doc.definition().name);
    printer.setPageLayout(m_doc.pageLayout());
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_doc.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool all = printer.printRange() != QPrinter::PageRange;
    const int from = all ? 0 : printer.fromPage() - 1;
    const int to = all ? m_doc.pageCount() - 1 : std::min(printer.toPage(), m_doc.pageCount()) - 1;
    WorkProgress progress(this, QStringLiteral("正在打印……"), to - from + 1);
    if (reportoutput::printPages(m_doc, printer, from, to, progress) ==
        reportoutput::Outcome::Failed)
        messages::show(QStringLiteral("打印失败：打印机没有接受这份列表。"), QString(),
                       MessageRequest::Icon::Warning);
}
