// The preview window: opened not modal with the list's name, reading its table each time it
// is shown, paging through a long list, and exports that fail or are cancelled leave nothing;
// a finished export offers to open what it wrote, and the page fits the window.
#include "leftoverwindows.h"
#include "messagerecorder.h"
#include "money.h"
#include "printfixtures.h"
#include "printing.h"
#include "reportpreview.h"
#include "windowhost.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

// Opens previews through printing::showPreview and drives them by object name: page actions, the
// page spin box, the zoom box, and the progress, save and done dialogs.
class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void showsTheTableWhenShown();
    void pagesThroughALongList();
    void totalsRowFollowsAFullPage();
    void unreadableTableOpensNoWindow();
    void cancelledExportLeavesNothing_data();
    void cancelledExportLeavesNothing();
    void unwritableFileIsReported();
    void finishedExportOffersToOpen_data();
    void finishedExportOffersToOpen();
    void saveDialogStartsWhereTheLastExportWent();
    void pageFitsTheWindow_data();
    void pageFitsTheWindow();

public slots:
    // Installed with QDesktopServices::setUrlHandler and called by slot name, so opening a file or
    // folder only records its URL.
    void openUrl(const QUrl &url) { m_opened << url; }

private:
    QList<QUrl> m_opened;
};

namespace {
// Triggers the window's QAction with that object name; a missing action fails the check inside
// this helper.
void trigger(QWidget *window, const char *action) {
    QAction *a = window->findChild<QAction *>(action);
    QVERIFY2(a, action);
    a->trigger();
}
} // namespace

// Runs after every test: the message recorder is removed and all top-level windows deleted, so the
// next showPreview builds a fresh window.
void ReportPreviewTest::cleanup() {
    MessageRecorder::uninstall();
    deleteTopLevelWindows();
}

void ReportPreviewTest::showsTheTableWhenShown() {
    TempDatabase db;
    addRegistrations(db, 3);
    ReportPreview *preview = printing::showPreview(ReportId::GroupIncome);
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    // The title and the name windowhost finds the window by are both "DataReport5".
    QCOMPARE(preview->windowTitle(), "DataReport5");
    QCOMPARE(preview->windowModality(), Qt::NonModal);
    QCOMPARE(windowhost::find("DataReport5"), preview);
    // Three groups plus the totals row: 3 × 55 = 165.00, 3 × 30.10 = 90.30 and 3 × 24.90 = 74.70.
    QCOMPARE(preview->pageRows().size(), 4); // and the totals row
    QCOMPARE(preview->pageRows().first(),
             QStringList({"G001", "线路001", "55.00", "30.10", "24.90", "30.10"}));
    QCOMPARE(preview->pageRows().last(),
             QStringList({"合计", "", "165.00", "90.30", "74.70", "90.30"}));

    // Shown again: the same window, with the rows of now, one per group.
    addRegistrations(db, 2);
    // showPreview returns the same window and reloads it. The new registrations join existing
    // groups, so there are still four rows, and G001 now sums two: 110.00, 60.20, 49.80.
    QCOMPARE(printing::showPreview(ReportId::GroupIncome), preview);
    QCOMPARE(preview->pageRows().size(), 4);
    QCOMPARE(preview->pageRows().first(),
             QStringList({"G001", "线路001", "110.00", "60.20", "49.80", "60.20"}));
    // No second preview is created inside the first.
    QCOMPARE(preview->findChildren<ReportPreview *>().size(), 0);
}

void ReportPreviewTest::pagesThroughALongList() {
    TempDatabase db;
    addPeerAgencies(db, 120);
    ReportPreview *preview = printing::showPreview(ReportId::PeerAgencies);
    QVERIFY(preview);
    const ReportDocument &doc = preview->document();
    // last is the 0-based index of the last page.
    const int last = doc.pageCount() - 1;
    QVERIFY(last >= 2);

    trigger(preview, "lastPage");
    QCOMPARE(preview->currentPage(), last);
    // The last page holds the rows from firstRow(last) up to the 120th.
    QCOMPARE(preview->pageRows().size(), int(120 - doc.firstRow(last)));
    QCOMPARE(preview->pageRows().last().first(), "旅行社120");
    trigger(preview, "nextPage"); // stays on the last page
    QCOMPARE(preview->currentPage(), last);

    trigger(preview, "previousPage");
    QCOMPARE(preview->pageRows().first().first(),
             QStringLiteral("旅行社%1").arg(doc.firstRow(last - 1) + 1, 3, 10, QChar('0')));
    // The spin box counts pages from 1, so after stepping back to index last − 1 it shows last,
    // and setting it to 1 shows index 0.
    auto *number = preview->findChild<QSpinBox *>("pageNumber");
    QCOMPARE(number->value(), last);
    number->setValue(1);
    QCOMPARE(preview->currentPage(), 0);
    QCOMPARE(preview->pageRows().first().first(), "旅行社001");
    QCOMPARE(preview->pageRows().size(), doc.rowsOn(0));
}

// Registrations that fill the first page exactly leave the totals row to a page of its own.
void ReportPreviewTest::totalsRowFollowsAFullPage() {
    // A throwaway database with 200 registrations measures how many rows fit on page 1 before the
    // real database is built.
    int fullPage = 0;
    {
        TempDatabase probe;
        addRegistrations(probe, 200);
        ReportDocument doc(ReportId::GroupIncome);
        QVERIFY(doc.load());
        fullPage = doc.rowsOn(0);
    }
    TempDatabase db;
    addRegistrations(db, fullPage);
    ReportPreview *preview = printing::showPreview(ReportId::GroupIncome);
    QVERIFY(preview);
    // fullPage group rows fill page 1 exactly, pushing the totals onto a second page that holds
    // nothing else.
    QCOMPARE(preview->document().pageCount(), 2);
    QCOMPARE(preview->pageRows().size(), fullPage);
    QCOMPARE(preview->pageRows().last().first(),
             QStringLiteral("G%1").arg(fullPage, 3, 10, QChar('0')));
    trigger(preview, "lastPage");
    // In ten-thousandths of a yuan: 55, 30.1 and 24.9 a row.
    const auto money = [](qint64 units) { return Money::fromUnits(units).shown(); };
    QCOMPARE(preview->pageRows(),
             QVector<QStringList>({{"合计", "", money(550000 * fullPage), money(301000 * fullPage),
                                    money(249000 * fullPage), money(301000 * fullPage)}}));
}

void ReportPreviewTest::unreadableTableOpensNoWindow() {
    TempDatabase db;
    // Dropping the company table makes the list fail to load.
    db.query("DROP TABLE T_company_data");
    QVERIFY(!printing::showPreview(ReportId::CompanyCustomers));
    QVERIFY(!windowhost::find("DataReport4"));
    // Exactly one error is logged.
    QCOMPARE(db.errors().size(), 1);
    // A server names the cause by its code; the table's name is in the log.
    QVERIFY2(db.errors().first().contains(db.isServer() ? "缺少本系统的数据表" : "T_company_data"),
             qPrintable(db.errors().first()));
}

void ReportPreviewTest::cancelledExportLeavesNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("pdf") << "income.pdf";
    QTest::newRow("xlsx") << "income.xlsx";
}

void ReportPreviewTest::cancelledExportLeavesNothing() {
    QFETCH(QString, file);
    TempDatabase db;
    addRegistrations(db, 1500); // several pages and several blocks of rows
    MessageRecorder *messages = MessageRecorder::install();
    ReportPreview *preview = printing::showPreview(ReportId::GroupIncome);
    QVERIFY(preview);
    QTemporaryDir out;
    const QString path = out.filePath(file);

    // The user presses "取消" as soon as the first step is done.
    bool cancelled = false;
    // The zero-delay timer fires at the first event processing during the export; it finds the
    // progress dialog named WorkProgress and clicks its first push button.
    QTimer::singleShot(0, preview, [&] {
        auto *progress = preview->findChild<QProgressDialog *>("WorkProgress");
        QVERIFY(progress);
        progress->findChild<QPushButton *>()->click();
        cancelled = true;
    });
    const bool done = file.endsWith(".pdf") ? preview->exportPdf(path) : preview->exportExcel(path);
    QVERIFY(cancelled);
    QVERIFY(!done);
    // A cancelled export leaves no file and no progress dialog, shows one message with the path in
    // native separators, and keeps the window open.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
    QVERIFY(!preview->findChild<QProgressDialog *>());
    QCOMPARE(messages->texts(),
             QStringList({"导出已取消，没有写入 " + QDir::toNativeSeparators(path) + "。"}));
    QVERIFY(preview->isVisible());

    // Not cancelled, the same export completes.
    QVERIFY(file.endsWith(".pdf") ? preview->exportPdf(path) : preview->exportExcel(path));
    // The timer has already fired, so this export runs to the end and writes exactly the one file.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({file}));
}

void ReportPreviewTest::unwritableFileIsReported() {
    TempDatabase db;
    MessageRecorder *messages = MessageRecorder::install();
    ReportPreview *preview = printing::showPreview(ReportId::Staff);
    QVERIFY(preview);
    // A folder that does not exist under the database's directory makes the write fail.
    const QString path = QDir(db.dir()).filePath("no such folder/staff.pdf");
    QVERIFY(!preview->exportPdf(path));
    // Exactly one message is shown, starting with the path in native separators.
    QCOMPARE(messages->shown.size(), 1);
    QVERIFY(
        messages->shown.first().text.startsWith("无法导出到 " + QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(path));
}

void ReportPreviewTest::finishedExportOffersToOpen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("folder");
    QTest::newRow("the file") << "openFile" << false;
    QTest::newRow("its folder") << "openFolder" << true;
}

void ReportPreviewTest::finishedExportOffersToOpen() {
    QFETCH(QString, button);
    QFETCH(bool, folder);
    TempDatabase db;
    MessageRecorder::install();
    // File URLs go to openUrl here; the handler is removed right after the click so later tests
    // open nothing through it.
    QDesktopServices::setUrlHandler("file", this, "openUrl");
    m_opened.clear();
    ReportPreview *preview = printing::showPreview(ReportId::PeerAgencies);
    QVERIFY(preview);
    QTemporaryDir out;
    const QString path = out.filePath("peers.xlsx");
    // After the export, the ExportDone box stays visible and names the file; the button is found
    // by the object name in the data row.
    QVERIFY(preview->exportExcel(path));
    auto *done = preview->findChild<QMessageBox *>("ExportDone");
    QVERIFY(done);
    QVERIFY(done->isVisible());
    QVERIFY(done->text().contains(QDir::toNativeSeparators(path)));
    QTest::mouseClick(done->findChild<QPushButton *>(button), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    // openFolder opens the temporary directory and openFile opens the exported file.
    QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(folder ? out.path() : path)}));
    QVERIFY(done->isHidden());
}

void ReportPreviewTest::saveDialogStartsWhereTheLastExportWent() {
    TempDatabase db;
    MessageRecorder::install();
    ReportPreview *preview = printing::showPreview(ReportId::Staff);
    QVERIFY(preview);
    QTemporaryDir out;
    QVERIFY(preview->exportPdf(out.filePath("first.pdf")));
    // The done box is closed so that the next modal widget is the save dialog.
    preview->findChild<QMessageBox *>("ExportDone")->close();

    QString shownFolder;
    // Fires while the exportExcel action's save dialog is modal, records the folder it starts in
    // and rejects it, so nothing is written.
    QTimer::singleShot(0, preview, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    trigger(preview, "exportExcel");
    // The dialog must start in the folder where first.pdf went.
    QCOMPARE(shownFolder, QDir(out.path()).absolutePath());
}

void ReportPreviewTest::pageFitsTheWindow_data() {
    QTest::addColumn<int>("id");
    QTest::newRow("landscape staff list") << int(ReportId::Staff);
    QTest::newRow("portrait agency list") << int(ReportId::PeerAgencies);
}

// It opens with the page as wide as the window; "适合页面" shows all of it.
void ReportPreviewTest::pageFitsTheWindow() {
    QFETCH(int, id);
    TempDatabase db;
    ReportPreview *preview = printing::showPreview(ReportId(id));
    QVERIFY(preview);
    // Waits until the window is exposed so the scroll area has real sizes before anything is
    // measured.
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    auto *scroll = preview->findChild<QScrollArea *>("Pages");
    QWidget *page = preview->findChild<QWidget *>("PageView");
    auto *zoom = preview->findChild<QComboBox *>("zoom");
    // The default zoom fits the width: no horizontal scrolling, and the page spans more than 90%
    // of the viewport's width.
    QCOMPARE(zoom->currentText(), "适合宽度");
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QVERIFY(page->width() > scroll->viewport()->width() * 0.9);

    // Fitting the whole page removes both scroll bars, and the page still spans more than 90% of
    // the viewport in at least one direction.
    zoom->setCurrentIndex(zoom->findText("适合页面"));
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QVERIFY(page->height() > scroll->viewport()->height() * 0.9 ||
            page->width() > scroll->viewport()->width() * 0.9);
}

QTEST_MAIN(ReportPreviewTest)
#include "test_reportpreview.moc"
