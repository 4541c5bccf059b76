// The list kit every list window uses: a right click acts on the row it points at, and a cell
// edited in place (as code tables are) is written before the list is read again, or refused
// with one message and kept.
#include "bounddatasource.h"
#include "datagrid.h"
#include "messagerecorder.h"
#include "popupmenuhost.h"
#include "recordlist.h"
#include "rightclick.h"
#include "screenreader.h"
#include "tempdatabase.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

class RecordListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rightClickMakesItsRowCurrent_data();
    void rightClickMakesItsRowCurrent();
    void cellEditIsWrittenBeforeTheListIsRead_data();
    void cellEditIsWrittenBeforeTheListIsRead();
    void refusedRowOpensNoPopupElsewhere();
    void gridIsAListUnlessEditedInPlace();
    void gridColumnsAnnounceEveryChangeOfRows();
    void gridOutlivingItsSourceListsNothing();

private:
    QRect rowRect(int row) const { return m_grid->visualRect(m_grid->model()->index(row, 0)); }
    // Opens the editor of the cell at 'row', 'column' and types 'text' over what it holds; the
    // editor, or nullptr when none opened.
    QLineEdit *typeIntoCell(int row, int column, const QString &text) const;

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_rec = nullptr;
    QWidget *m_window = nullptr;
    DataGrid *m_grid = nullptr;
    BoundDataSource *m_source = nullptr;
    RecordList *m_list = nullptr;
    PopupMenuHost *m_popup = nullptr;
};

void RecordListTest::init() {
    m_db = std::make_unique<TempDatabase>();
    for (const char *group : {"A", "B", "C"})
        m_db->query("INSERT INTO T_Group_BaseInfor(strGroupID, intMaxNum) VALUES (?, 40)",
                    {QString::fromUtf8(group)});
    m_rec = MessageRecorder::install();
    m_window = new QWidget;
    m_source = new BoundDataSource(m_window);
    m_grid = new DataGrid(m_window);
    m_grid->editInPlace();
    (new QVBoxLayout(m_window))->addWidget(m_grid);
    m_list = new RecordList(m_source, m_grid, {{"团队编号", "strGroupID"}, {"人数", "intMaxNum"}},
                            RecordList::Grid::AtOnce, m_window);
    m_popup = new PopupMenuHost("FormX", m_window);
    m_popup->addItem("del", "删除");
    m_list->attachPopup(m_popup, {"del"});
    m_list->open(RecordSource::table("T_Group_BaseInfor", {}, "strGroupID"));
    m_window->resize(400, 300);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void RecordListTest::cleanup() {
    delete m_window;
    MessageRecorder::uninstall();
    m_db.reset();
}

void RecordListTest::rightClickMakesItsRowCurrent_data() {
    QTest::addColumn<bool>("onRowNumber");
    QTest::addColumn<int>("row");
    QTest::newRow("cell of the second row") << false << 1;
    QTest::newRow("cell of the last row") << false << 2;
    QTest::newRow("row number of the second row") << true << 1;
    QTest::newRow("row number of the last row") << true << 2;
}

void RecordListTest::rightClickMakesItsRowCurrent() {
    QFETCH(bool, onRowNumber);
    QFETCH(int, row);
    QCOMPARE(m_source->currentRow(), 0);
    const int y = rowRect(row).center().y();
    if (onRowNumber)
        rightClick(m_grid->verticalHeader(), QPoint(m_grid->verticalHeader()->width() / 2, y));
    else
        rightClick(m_grid->viewport(), QPoint(10, y));
    QTRY_VERIFY(m_popup->menu()->isVisible());
    QCOMPARE(m_source->currentRow(), row);
    QCOMPARE(m_grid->currentIndex().row(), row);
    QCOMPARE(m_source->fieldText("strGroupID"), QString(QChar('A' + row)));
    QVERIFY(m_popup->item("del")->isEnabled());
    m_popup->menu()->hide();
}

void RecordListTest::cellEditIsWrittenBeforeTheListIsRead_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressEnter"); // else the cell's editor is still open
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused"); // the typed value stays shown for correction
    QTest::newRow("editor still open") << "45" << false << "45" << false;
    QTest::newRow("cell left with Enter") << "46" << true << "46" << false;
    QTest::newRow("value the column cannot hold") << "x5" << true << "40" << true;
}

QLineEdit *RecordListTest::typeIntoCell(int row, int column, const QString &text) const {
    const QModelIndex cell = m_grid->model()->index(row, column);
    m_grid->setCurrentIndex(cell);
    m_grid->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(m_grid->indexWidget(cell));
    if (editor) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    return editor;
}

void RecordListTest::cellEditIsWrittenBeforeTheListIsRead() {
    QFETCH(QString, typed);
    QFETCH(bool, pressEnter);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    QLineEdit *editor = typeIntoCell(1, 1, typed);
    QVERIFY(editor);
    if (pressEnter)
        QTest::keyClick(editor, Qt::Key_Return);

    QCOMPARE(m_list->reread(), !refused);

    QCOMPARE(m_db->query("SELECT intMaxNum FROM T_Group_BaseInfor WHERE strGroupID='B'"),
             QStringList{stored});
    QCOMPARE(m_grid->model()->index(1, 1).data().toString(), refused ? typed : stored);
    QCOMPARE(m_source->currentRow(), refused ? 1 : 0);
    QCOMPARE(m_rec->texts().size(), refused ? 1 : 0);
    if (refused)
        QVERIFY(m_rec->texts().first().contains("报名最大人数"));
}

// A refused cell, then a right click on another row: one message, the refused row stays
// current, and no popup offers to act on a row the user did not point at.
void RecordListTest::refusedRowOpensNoPopupElsewhere() {
    QVERIFY(typeIntoCell(0, 1, "x5"));
    rightClick(m_grid->viewport(), rowRect(2).center());
    QCOMPARE(m_rec->texts().size(), 1);
    QCOMPARE(m_source->currentRow(), 0);
    QVERIFY(!m_popup->menu()->isVisible());
    QCOMPARE(m_db->query("SELECT intMaxNum FROM T_Group_BaseInfor"),
             (QStringList{"40", "40", "40"}));
}

// Without editInPlace a key on a cell starts no editor and changes no row.
void RecordListTest::gridIsAListUnlessEditedInPlace() {
    auto *list = new DataGrid(m_window);
    m_window->layout()->addWidget(list);
    list->setSource(m_source, {{"人数", "intMaxNum"}});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    QTest::keyClick(list, Qt::Key_7);
    QTest::keyClick(list, Qt::Key_F2);
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(!list->indexWidget(list->currentIndex())); // no editor opened
    QVERIFY(!m_source->isDirty());
    QCOMPARE(m_source->currentRow(), 2);
    QCOMPARE(m_db->query("SELECT intMaxNum FROM T_Group_BaseInfor"),
             (QStringList{"40", "40", "40"}));
    QVERIFY(m_rec->texts().isEmpty());
}

// The grid's own columns follow every change of the source's rows as it happens: re-reads, a
// heading's sort, a cell written, a filtered list, a row deleted.
void RecordListTest::gridColumnsAnnounceEveryChangeOfRows() {
    const QAbstractItemModelTester tester(m_grid->model(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(m_list->reread());
    for (int click = 0; click < 2; ++click) // going up, then down
        QTest::mouseClick(m_grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(m_grid->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(m_grid->model()->index(0, 0).data().toString(), QStringLiteral("C"));
    QLineEdit *editor = typeIntoCell(1, 1, "45");
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(m_list->reread());
    m_list->list(RecordSource::table("T_Group_BaseInfor", Match::differs("strGroupID", "A")));
    QCOMPARE(m_grid->model()->rowCount(), 2);
    QVERIFY(m_source->deleteCurrent());
    QCOMPARE(m_grid->model()->rowCount(), 1);
    QVERIFY(m_rec->texts().isEmpty());
}

// A window deletes its children in the order they were made, so a list's source made before its
// grid goes first; a screen reader reading the grid meanwhile finds an empty list, not the rows
// of a source that is gone.
void RecordListTest::gridOutlivingItsSourceListsNothing() {
    const screenreader::Listening listening;
    m_grid->setFocus();
    QTRY_VERIFY(m_grid->hasFocus());
    QVERIFY(screenreader::readAll() > 0);
    delete m_source;
    QCOMPARE(m_grid->model()->rowCount(), 0);
    QVERIFY(screenreader::readAll() > 0);
}

QTEST_MAIN(RecordListTest)
#include "test_recordlist.moc"
