/*
 * Builds the preview window around one ReportDocument: a scroll area holding a PageView, and a
 * tool bar for page navigation, zoom, printing and export. A page's rows are read only when
 * showPage asks for them; it clamps the page, reads its rows and sets the page box under a signal
 * blocker, so the box never calls showPage again. reload loads the document and sizes the page
 * box. Until then the document counts no rows. Each export goes through chooseFile, which asks for
 * a path and calls the chosen export member; showOutcome reports the result and remembers the
 * folder for later exports.
 */
#include "reportpreview.h"

#include "messages.h"
#include "pageview.h"
#include "workprogress.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

// PageView is built from m_doc, which is declared before m_view and so is constructed first;
// reordering those members would hand PageView an unbuilt document.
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
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("Pages"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_view);
    setCentralWidget(m_scroll);
    // Resizing the scroll area reapplies the zoom, so a fitting zoom keeps following the window.
    m_scroll->installEventFilter(this);
    // The tool bar must exist before applyZoom, which reads the current choice of m_zoom.
    buildToolBar();
    resize(900, 700);
    applyZoom();
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_scroll && event->type() == QEvent::Resize)
        applyZoom();
    return QMainWindow::eventFilter(watched, event);
}

// A fitting zoom follows the window's size; a percentage stays as chosen.
void ReportPreview::applyZoom() {
    // Positive data is a fixed factor, such as 1.25 for 125%; kFitWidth and kFitPage are negative.
    const double chosen = m_zoom->currentData().toDouble();
    if (chosen > 0) {
        m_view->setZoom(chosen);
        return;
    }
    // Worked example: contents of 800×600 less 8 leave 792×592. For fit width the vertical scroll
    // bar's extent (say 16) is taken off too, leaving 776. A page 794 wide at full size then zooms
    // to about 0.98. The floor of 0.1 keeps a tiny window from giving a zero or negative zoom.
    QSize room = m_scroll->contentsRect().size() - QSize(kPageSpacing, kPageSpacing);
    if (chosen == kFitWidth) // a page as wide as the window is taller than it
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSizeF atFull = m_view->pageSize(1.0);
    const double across = room.width() / atFull.width();
    const double down = room.height() / atFull.height();
    m_view->setZoom(std::max(0.1, chosen == kFitPage ? std::min(across, down) : across));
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
    // The previous and next actions need no bounds check, because showPage clamps the page.
    action(QStringLiteral("previousPage"), QStringLiteral("上一页"),
           [this] { showPage(currentPage() - 1); });
    m_pageBox = new QSpinBox;
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    m_pageBox->setAccessibleName(QStringLiteral("页码"));
    // With keyboard tracking off, typing "12" does not jump to page 1 on the way. The value is
    // taken on Enter or when focus leaves.
    m_pageBox->setKeyboardTracking(false);
    bar->addWidget(m_pageBox);
    m_pageTotal = new QLabel;
    bar->addWidget(m_pageTotal);
    // The box counts pages from 1, the document from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int n) { showPage(n - 1); });
    action(QStringLiteral("nextPage"), QStringLiteral("下一页"),
           [this] { showPage(currentPage() + 1); });
    action(QStringLiteral("lastPage"), QStringLiteral("末页"),
           [this] { showPage(m_doc.pageCount() - 1); });
    bar->addSeparator();

    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_zoom->setAccessibleName(QStringLiteral("缩放"));
    m_zoom->addItem(QStringLiteral("适合宽度"), kFitWidth);
    m_zoom->addItem(QStringLiteral("适合页面"), kFitPage);
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // The starting choice is set before the signal is connected, so it causes no extra applyZoom.
    m_zoom->setCurrentIndex(m_zoom->findData(kFitWidth));
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &ReportPreview::applyZoom);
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
    // Changing the range can move the box's value and emit valueChanged; blocking keeps that from
    // showing a page before the count is set. The page is shown explicitly below.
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
    // pageCount is at least 1, so the range is never inverted; an empty list shows page 0.
    page = std::clamp(page, 0, m_doc.pageCount() - 1);
    QVector<QStringList> rows;
    m_doc.readPage(page, &rows);
    m_view->setPage(page, rows);
    // Without the blocker, setting the value would emit valueChanged and call showPage a second
    // time.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(page + 1);
}

// Every list's export starts in the folder the last one went to.
QString ReportPreview::s_exportFolder;

QString ReportPreview::suggestedPath(const QString &suffix) const {
    // Blanks are dropped from the title: "  员工 名单" becomes "员工名单", so the suggestion is "员工名单.pdf"
    // in the last export folder or else the home folder.
    const QString title = m_doc.definition().title.simplified().remove(QLatin1Char(' '));
    const QDir folder(s_exportFolder.isEmpty() ? QDir::homePath() : s_exportFolder);
    return folder.filePath(title + suffix);
}

bool ReportPreview::showOutcome(reportoutput::Outcome outcome, const QString &path,
                                const QString &error) {
    using reportoutput::Outcome;
    const QString shown = QDir::toNativeSeparators(path);
    if (outcome == Outcome::Failed)
        messages::show(QStringLiteral("无法导出到 %1：%2").arg(shown, error), QString(),
                       MessageRequest::Icon::Warning);
    else if (outcome == Outcome::Cancelled)
        messages::show(QStringLiteral("导出已取消，没有写入 %1。").arg(shown));
    // Only a finished export returns true, moves the export folder and offers to open the file.
    if (outcome != Outcome::Done)
        return false;
    s_exportFolder = QFileInfo(path).absolutePath();
    statusBar()->showMessage(QStringLiteral("已导出到 %1").arg(shown));
    offerToOpen(path);
    return true;
}

void ReportPreview::offerToOpen(const QString &path) {
    auto *done =
        new QMessageBox(QMessageBox::Information, messages::kAppTitle,
                        QStringLiteral("已导出到 %1。").arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Close, this);
    done->setObjectName(QStringLiteral("ExportDone"));
    done->setAttribute(Qt::WA_DeleteOnClose);
    // Each button opens its target with the desktop's default handler. The connection uses the box
    // as its context, so it goes when the box is deleted on closing.
    const auto offer = [done](const QString &name, const QString &text, const QString &target) {
        QPushButton *button = done->addButton(text, QMessageBox::AcceptRole);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, done,
                [target] { QDesktopServices::openUrl(QUrl::fromLocalFile(target)); });
    };
    offer(QStringLiteral("openFile"), QStringLiteral("打开文件"), path);
    offer(QStringLiteral("openFolder"), QStringLiteral("打开所在文件夹"),
          QFileInfo(path).absolutePath());
    done->open(); // the preview stays usable behind it
}

bool ReportPreview::exportPdf(const QString &path) {
    QString error;
    return showOutcome(reportoutput::exportPdf(m_doc, path, this, &error), path, error);
}

bool ReportPreview::exportExcel(const QString &path) {
    QString error;
    return showOutcome(reportoutput::exportExcel(m_doc, path, this, &error), path, error);
}

// The export runs through a member pointer, so both export actions share this dialog step.
void ReportPreview::chooseFile(const QString &title, const QString &suffix, const QString &filter,
                               bool (ReportPreview::*exportTo)(const QString &)) {
    const QString path = QFileDialog::getSaveFileName(this, title, suggestedPath(suffix), filter);
    // An empty path means the dialog was cancelled; nothing is written.
    if (!path.isEmpty())
        (this->*exportTo)(path);
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_doc.definition().name);
    printer.setPageLayout(m_doc.pageLayout());
    // Full-page mode puts the painter origin at the paper's corner, as printPages expects. The
    // document draws its own margins.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_doc.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Anything but a page range prints every page. The dialog counts from 1: with 10 pages and a
    // range of 3 to 12, from is 2 and to is min(12, 10) − 1 = 9, so progress counts 8 pages.
    const bool all = printer.printRange() != QPrinter::PageRange;
    const int from = all ? 0 : printer.fromPage() - 1;
    const int to = all ? m_doc.pageCount() - 1 : std::min(printer.toPage(), m_doc.pageCount()) - 1;
    WorkProgress progress(this, QStringLiteral("正在打印……"), to - from + 1);
    // A cancelled print is silent; only a failure is reported.
    if (reportoutput::printPages(m_doc, printer, from, to, progress) ==
        reportoutput::Outcome::Failed)
        messages::show(QStringLiteral("打印失败：打印机没有接受这份列表。"), QString(),
                       MessageRequest::Icon::Warning);
}
