// Tourist management: what is owed as the last save left it, an older backup restored included,
// reading that writes nothing, the group filter, the count, "还原", sorting and 退团.
#include "backup.h"
#include "bounddatasource.h"
#include "cancellations.h"
#include "cancelregistration.h"
#include "celldisplay.h"
#include "currentuser.h"
#include "databasefile.h"
#include "datacombo.h"
#include "datagrid.h"
#include "groupfixtures.h"
#include "mainwindowhost.h"
#include "messagerecorder.h"
#include "money.h"
#include "popupmenuhost.h"
#include "receivableswindow.h"
#include "registrationwindow.h"
#include "restore.h"
#include "rightclick.h"
#include "screenreader.h"
#include "touristmanagement.h"
#include "userinput.h"
#include "windowidentity.h"

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

namespace {

// Right-clicks the listed row 'row' and clicks 'item' in the menu that pops up.
void chooseFromMenu(TouristManagement &window, int row, const QString &item) {
    // Finds the grid by object name, right-clicks the centre of the row's first cell, and waits
    // with QTRY_VERIFY because the popup is not visible at once. It then clicks the centre of the
    // action that the popup host returns for the key 'item'.
    auto *grid = window.findChild<DataGrid *>("DataGrid1");
    rightClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 0)).center());
    QMenu *menu = window.popup()->menu();
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(window.popup()->item(item)).center());
}

// The key "tuituan" is the menu item that each 退团 test below uses to open CancelRegistration, so
// those tests go through the real popup rather than calling the window directly.
void chooseCancel(TouristManagement &window, int row) {
    chooseFromMenu(window, row, "tuituan");
}

// Reads a label by object name, so the checks compare what the window shows rather than what its
// source holds.
QString shown(QWidget *window, const char *label) {
    return window->findChild<QLabel *>(label)->text();
}

} // namespace

// QTest runs each private slot as one test function. A slot ending in _data fills the rows for the
// slot of the same name, which then runs once per row and reads it with QFETCH.
class TouristManagementTest : public QObject {
    Q_OBJECT
private slots:
    void outstandingFollowsTheSave_data();
    void outstandingFollowsTheSave();
    void readingWritesNothing();
    void restoredOlderBackupOwesWhatItsAmountsSay();
    void groupFilterCountAndRestore();
    void everyColumnReadsAtItsSize();
    void headingsSortTheWholeList();
    void readGroupListLeavesNothingBusy();
    void cancelledRegistrationStaysListedMarked();
    void cancellationRefusedOrWithdrawn_data();
    void cancellationRefusedOrWithdrawn();
    void cancelledRegistrationOpensLocked();
    void cancelledAtAnotherCounterIsRefusedOnSave();
    void cutCellReadWholeOnHovering();
};

// 'due' is a QVariant so that an invalid value can stand for no amount due. 'paid' is text as
// typed, and 'expected' is due minus paid. For example, 55 − 30.1 gives 24.9, an empty field pays
// nothing so 55 stays owed, and with no amount due, 10 paid gives −10.
void TouristManagementTest::outstandingFollowsTheSave_data() {
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("paid in full") << QVariant(25) << "25"
                                  << "0";
    QTest::newRow("exact currency") << QVariant(55) << "30.1"
                                    << "24.9";
    QTest::newRow("nothing paid yet") << QVariant(55) << ""
                                      << "55";
    QTest::newRow("no amount due") << QVariant() << "10"
                                   << "-10";
    QTest::newRow("overpaid") << QVariant(25) << "30"
                              << "-5";
}

// 修改游客信息 → 实付款 → 保存: the list open behind it shows what is still owed at once, as
// the database does.
void TouristManagementTest::outstandingFollowsTheSave() {
    QFETCH(QVariant, due);
    QFETCH(QString, paid);
    QFETCH(QString, expected);
    // Each data row gets its own database, so one row's save cannot feed the next row's numbers.
    TempDatabase db;
    addGroup(db, "T1", "可报名");
    // Stored owed starts equal to due and paid is 0, so any value other than 'due' in weishou
    // after the save can only come from the save.
    addRegistration(db, "T1", "李明", due, 0, due);
    db.query("UPDATE T_tourist_data SET strver_num = '350203198408010022'");
    MessageRecorder *rec = MessageRecorder::install();
    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Opens the editor on the lngid of the row the list's source is on, which ties the editor to
    // the same registration the open list is showing.
    auto *editor = editors::open<RegistrationWindow>(window.source()->fieldText("lngid"));
    QVERIFY(editor);
    // Text4 takes the amount paid and Command2 saves, which is the 实付款 → 保存 path that the test
    // name follows.
    ui::type(editor, "Text4", paid);
    ui::click(editor, "Command2");
    // Checked before the values so that a failing SQL statement shows its own text instead of a
    // wrong amount.
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));
    // db.yuan renders the column as yuan text, so the stored figure compares directly with
    // 'expected'.
    QCOMPARE(db.query("SELECT " + db.yuan("weishou") + " FROM T_tourist_data"),
             QStringList{expected});
    // The list's source must show the new amount without being reopened, and Label6 still counts
    // one registration.
    QCOMPARE(window.source()->fieldText("weishou"), expected);
    QCOMPARE(window.findChild<QLabel *>("Label6")->text(), "1");
    QVERIFY2(!rec->shown.isEmpty(), "saved without its message");
    MessageRecorder::uninstall();
}

// Opening the window, turning its pages and filtering write nothing, whatever is stored.
void TouristManagementTest::readingWritesNothing() {
    TempDatabase db;
    // 120 rows with 55 due, nothing paid and 7 stored as owed. Working the amount out anew would
    // give 55, so the 7 read back at the end shows the stored value was only read.
    for (int i = 0; i < 120; ++i)
        addRegistration(db, "T1", QStringLiteral("游客%1").arg(i), 55, QVariant(), QVariant(7));
    addGroup(db, "T1", "可报名");
    // Every UPDATE on T_tourist_data adds one row here through the trigger. PostgreSQL needs the
    // insert in a separate plpgsql function, while SQLite takes the trigger body inline.
    db.query("CREATE TABLE rewritten(name TEXT)");
    if (db.isServer()) {
        db.query("CREATE FUNCTION count_rewrite() RETURNS trigger LANGUAGE plpgsql AS $$ "
                 "BEGIN INSERT INTO rewritten VALUES (NEW.strName); RETURN NEW; END $$");
        db.query("CREATE TRIGGER count_rewrites AFTER UPDATE ON T_tourist_data "
                 "FOR EACH ROW EXECUTE FUNCTION count_rewrite()");
    } else {
        db.query("CREATE TRIGGER count_rewrites AFTER UPDATE ON T_tourist_data "
                 "BEGIN INSERT INTO rewritten VALUES (new.strName); END");
    }
    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *grid = window.findChild<DataGrid *>("DataGrid1");
    grid->setFocus();
    for (int page = 0; page < 4; ++page)
        QTest::keyClick(grid, Qt::Key_PageDown);
    QVERIFY(window.source()->fetchedCount() > BoundDataSource::kBlockSize);
    // Choosing a group re-reads the list, which is a third way of reading besides opening and
    // paging.
    pick(window.findChild<DataCombo *>("DataCombo1"), "T1");
    // Zero rows in 'rewritten' means no UPDATE ran on T_tourist_data during any of the reading
    // above.
    QCOMPARE(db.count("rewritten"), 0);
    QCOMPARE(window.source()->fieldText("weishou"), "7"); // as stored, not worked out anew
}

// A backup of the version before kept 尚欠 as windows last worked it out: stale after a payment,
// empty where nothing was paid. Restored, every tourist owes what the amounts say, in this list
// and in 应收款一览 alike.
void TouristManagementTest::restoredOlderBackupOwesWhatItsAmountsSay() {
    TempDatabase db;
    addGroup(db, "T1", "已出团", "2026-05-01 00:00:00");
    // A null 'paid' or 'staleOwed' is stored as NULL. 乙 therefore has an empty owed column, as a
    // backup taken before anything was paid would.
    struct Row {
        const char *name, *due, *paid, *staleOwed;
    };
    const QVector<Row> rows = {{"甲", "55", "30", "55"},           // paid since, never worked out
                               {"乙", "2500.5", nullptr, nullptr}, // nothing paid: left empty
                               {"丙", "25", "25", "25"}};
    // A missing amount counts as 0, so due minus paid can be worked out for every row. For 甲 that
    // gives 55 − 30 = 25 against the stale 55, and for 丙 25 − 25 = 0 against the stale 25.
    const auto amount = [](const char *yuan) {
        Money m;
        Money::parse(QString::fromLatin1(yuan ? yuan : "0"), &m);
        return m;
    };
    QStringList owed;
    Money due, paid;
    for (const Row &r : rows) {
        addRegistration(db, "T1", QString::fromUtf8(r.name), r.due,
                        r.paid ? QVariant(r.paid) : QVariant(),
                        r.staleOwed ? QVariant(r.staleOwed) : QVariant());
        owed << (amount(r.due) - amount(r.paid)).shown();
        // The totals feed the receivables label below: 55 + 2500.5 + 25 due and 30 + 0 + 25 paid.
        due += amount(r.due);
        paid += amount(r.paid);
    }
    const QString older = db.dir() + "/Travel2026-04-01.mdb";
    QString error;
    QVERIFY2(backup::snapshot(db.path(), older, &error), qPrintable(error));
    // Stamps the copy with SQLite user_version 6 so that the restore treats it as a file of the
    // version before and has to work the stale amounts out.
    QVERIFY(databasefile::change(older, {"PRAGMA user_version=6"}));
    // Emptying the live table means every row seen after the restore can only have come from the
    // backup.
    db.query("DELETE FROM T_tourist_data");
    QCOMPARE(restore::run(older, db.path()).outcome, restore::Outcome::Restored);

    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto *model =
        qobject_cast<GridColumnsModel *>(window.findChild<DataGrid *>("DataGrid1")->model());
    // The column is found by its heading rather than by position, so it stays correct if the
    // grid's column order changes.
    int column = 0;
    while (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() != "尚欠")
        ++column;
    QStringList shown;
    // celldisplay::text renders by column kind, the way the grid draws the cell, so the comparison
    // is with what a user reads.
    for (int row = 0; row < model->rowCount(); ++row)
        shown << celldisplay::text(model->kind(column), model->index(row, column));
    QCOMPARE(shown, owed);

    ReceivablesWindow receivables;
    receivables.show();
    QVERIFY(QTest::qWaitForWindowExposed(&receivables));
    // The receivables window reads the same restored rows. One group and three people, with the
    // totals worked out in the loop above, show it agrees with this list.
    QCOMPARE(receivables.findChild<QLabel *>("Label3")->text(),
             QStringLiteral("合计：1 个团队，3 人，应收 %1，实收 %2，未收 %3")
                 .arg(due.shown(), paid.shown(), (due - paid).shown()));
    QVERIFY(db.errors().isEmpty());
}

void TouristManagementTest::groupFilterCountAndRestore() {
    TempDatabase db;
    // A quote and a blank in the group names make the filter work with values that must be quoted
    // or escaped in a query.
    for (const char *name : {"甲", "乙", "丙"})
        addRegistration(db, "A'01", name, 55, 0);
    addRegistration(db, "B 02", "丁", 25, 0);
    // C 03 has no registrations, yet the list checked below must still offer it.
    for (const char *group : {"A'01", "B 02", "C 03"})
        addGroup(db, group, "可报名");
    MessageRecorder *rec = MessageRecorder::install();
    TouristManagement window;
    auto *groups = window.findChild<DataCombo *>("DataCombo1");
    auto *count = window.findChild<QLabel *>("Label6");
    // The count is read before the window is shown, so it must already be filled at construction:
    // 3 + 1 = 4 registrations.
    QCOMPARE(count->text(), "4");

    // Filtering to B 02 leaves one row. Label2 names the chosen group, and the source is on 丁, its
    // only tourist.
    pick(groups, "B 02");
    QCOMPARE(count->text(), "1");
    QCOMPARE(window.source()->fieldText("strName"), "丁");
    QCOMPARE(window.findChild<QLabel *>("Label2")->text(), "B 02");

    // Command1 clears the filter. The count returns to all four, and the combo must not gain
    // duplicates from the filtered re-read.
    window.findChild<QPushButton *>("Command1")->click();
    QCOMPARE(count->text(), "4");
    QStringList listed;
    for (int i = 0; i < groups->count(); ++i)
        listed << groups->itemText(i);
    // Every group, each once, whether registrations of it are listed or not.
    QCOMPARE(listed, (QStringList{"A'01", "B 02", "C 03"}));

    // Filtering works again after the reset, and the label agrees with the source's own record
    // count.
    pick(groups, "A'01");
    QCOMPARE(count->text(), "3");
    QCOMPARE(window.source()->recordCount(), 3);
    QVERIFY(rec->shown.isEmpty());
    MessageRecorder::uninstall();
}

// At the window's own size no column needs scrolling to, and numbers, amounts and times read
// whole.
void TouristManagementTest::everyColumnReadsAtItsSize() {
    TempDatabase db;
    // A long group number, a four-character name and amounts with decimals give the widest values
    // these columns hold.
    addRegistration(db, "T20260811-00003", "欧阳晓雯", "12345.5", "2345.5");
    db.query("UPDATE T_tourist_data SET str_type='成人', strsex='女', datbirth=?, datReg_time=?",
             {"1984-08-01 00:00:00", "2026-07-28 15:40:13"});
    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *grid = window.findChild<DataGrid *>("DataGrid1");
    // A horizontal scroll bar maximum of 0 means every column fits inside the grid at the window's
    // own size.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    const auto *model = qobject_cast<GridColumnsModel *>(grid->model());
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!QStringList{"团队编号", "出生日期", "参团价格", "已付", "尚欠", "报名时间"}.contains(
                heading))
            continue;
        // The section must be strictly wider than the drawn text, so text that exactly fills the
        // column also counts as cut.
        const QString drawn = celldisplay::text(model->kind(c), model->index(0, c));
        QVERIFY2(grid->horizontalHeader()->sectionSize(c) > metrics.horizontalAdvance(drawn),
                 qPrintable(drawn + " cut"));
    }
}

// A click on a heading sorts every registration, not only those read so far: amounts as
// numbers, dates as dates; a second click sorts going down.
void TouristManagementTest::headingsSortTheWholeList() {
    TempDatabase db;
    QVector<int> dues;
    for (int i = 0; i < 120; ++i) {
        // Because 37 and 120 share no factor, i * 37 % 120 visits every value from 0 to 119 once,
        // so each due from 5 to 1195 in steps of 10 occurs exactly once. For example, i = 1 gives
        // 375.
        dues << (i * 37 % 120) * 10 + 5; // 5 .. 1195, stored in no order
        addRegistration(db, "T1", QStringLiteral("游客%1").arg(i), dues.last(), 0);
        // 53 is also coprime with 120, so the birth dates are 1950-01-01 plus 0, 100, …, 11900
        // days, each used once.
        db.query("UPDATE T_tourist_data SET datbirth=? WHERE strName=?",
                 {QDate(1950, 1, 1).addDays(i * 53 % 120 * 100).toString("yyyy-MM-dd 00:00:00"),
                  QStringLiteral("游客%1").arg(i)});
    }
    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *grid = window.findChild<DataGrid *>("DataGrid1");
    QHeaderView *headings = grid->horizontalHeader();
    // Clicks the middle of the section whose caption matches and returns its index, or −1 if no
    // heading has that caption.
    const auto clickHeading = [headings](const QString &caption) {
        for (int c = 0; c < headings->count(); ++c) {
            if (headings->model()->headerData(c, Qt::Horizontal).toString() == caption) {
                const int x = headings->sectionViewportPosition(c) + headings->sectionSize(c) / 2;
                QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                                  QPoint(x, headings->height() / 2));
                return c;
            }
        }
        return -1;
    };
    // The first rows as the source holds them, field by field.
    BoundDataSource *source = window.source();
    // Moves the source's cursor over rows 0 to 4. left(10) cuts a date-time down to its yyyy-MM-dd
    // part.
    const auto firstRows = [source](const QString &column) {
        QStringList shown;
        for (int row = 0; row < 5; ++row) {
            source->moveTo(row);
            shown << source->fieldText(column).left(10);
        }
        return shown;
    };

    std::sort(dues.begin(), dues.end());
    QVERIFY(clickHeading("参团价格") >= 0);
    // Only one block has been fetched, yet the lowest five dues of all 120 come first. The sort
    // therefore covers rows not yet read, rather than only the fetched block.
    QCOMPARE(source->fetchedCount(), BoundDataSource::kBlockSize);
    QStringList lowest, highest;
    for (int i = 0; i < 5; ++i) {
        lowest << QString::number(dues.at(i));
        highest << QString::number(dues.at(dues.size() - 1 - i));
    }
    // Amounts sorted as text would put "1005" before "15". The sorted integers make sure the
    // comparison is numeric.
    QCOMPARE(firstRows("shouldpay"), lowest);
    // A second click on the same heading reverses the order, so the highest dues come first.
    clickHeading("参团价格");
    QCOMPARE(firstRows("shouldpay"), highest);

    // Another heading sorts going up again; the days lie 100 apart, so no two share one.
    clickHeading("出生日期");
    QStringList earliest;
    for (int i = 0; i < 5; ++i)
        earliest << QDate(1950, 1, 1).addDays(i * 100).toString("yyyy-MM-dd");
    QCOMPARE(firstRows("datbirth"), earliest);
}

// A screen reader reads the group filter's list, entry by entry; once the window is closed
// the program comes to rest: no timer or re-read keeps going.
void TouristManagementTest::readGroupListLeavesNothingBusy() {
    const screenreader::Listening listening;
    TempDatabase db;
    for (int i = 0; i < 120; ++i) {
        // Three-digit zero padding (G000 … G119) gives 120 distinct groups for the combo to list.
        const QString group = QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'));
        addGroup(db, group, "可报名");
        addRegistration(db, group, QStringLiteral("游客%1").arg(i), 55, 0);
    }
    QPointer<TouristManagement> window = new TouristManagement;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *groups = window->findChild<DataCombo *>("DataCombo1");
    groups->setFocus();
    // Alt+Down opens a combo box's list, and readAll returns how many entries the reader
    // announced.
    QTest::keyClick(groups, Qt::Key_Down, Qt::AltModifier); // the list opens
    QVERIFY(screenreader::readAll() > 0);
    QTest::keyClick(groups->view(), Qt::Key_Escape);
    QVERIFY(screenreader::readAll() > 0);
    window->close();
    QTRY_VERIFY(!window);
    QVERIFY(screenreader::Listening::eventsRead() > 0);
    // processEvents returns false only when a pass found nothing to handle. QTRY repeats it until
    // that happens, so a timer that keeps firing or a repeated re-read would fail the test.
    QTRY_VERIFY(!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents));
}

// 退团 from the list by mouse, the fee typed and Enter pressed: the question names the tourist
// and every amount, the row stays listed marked 已退团 and owing the fee, and the seat is free
// in the list's count and the group's.
void TouristManagementTest::cancelledRegistrationStaysListedMarked() {
    TempDatabase db;
    addGroup(db, "T1", "可报名");
    // 张三 has 1000 due and 800 paid, leaving 200 owed. 李四 has paid in full, so two seats are taken.
    addRegistration(db, "T1", "张三", 1000, 800, 200);
    addRegistration(db, "T1", "李四", 500, 500, 0);
    CurrentUser::set({"admin", "系统管理员"}); // the front-desk right is asked at 确定
    MessageRecorder *rec = MessageRecorder::install();
    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(shown(&window, "Label6"), "2");

    chooseCancel(window, 0);
    auto *cancel = windows::find<CancelRegistration>();
    QVERIFY(cancel);
    QVERIFY(QTest::qWaitForWindowExposed(cancel));
    // Before any fee is typed, the refund in Label12 equals the whole 800 paid.
    QCOMPARE((QStringList{shown(cancel, "Label6"), shown(cancel, "Label7"), shown(cancel, "Label8"),
                          shown(cancel, "Label9"), shown(cancel, "Label12")}),
             (QStringList{"张三", "T1", "1,000.00 元", "800.00 元", "800.00 元"}));
    // The refund follows the typed fee at once: 800 − 200 = 600.
    ui::type(cancel, "Text1", "200");
    QCOMPARE(shown(cancel, "Label12"), "600.00 元");
    // Enter in the fee field confirms, the same as the button.
    QTest::keyClick(cancel->findChild<QLineEdit *>("Text1"), Qt::Key_Return);

    // Two messages are recorded: the question naming every amount, and then the confirmation.
    QCOMPARE(rec->texts(), (QStringList{"确定为游客“张三”（团队“T1”）办理退团吗？\n"
                                        "应付款1,000.00元，已付800.00元，扣留200.00元，"
                                        "退款600.00元记为团队“T1”的单据（未审核）。",
                                        "游客“张三”已退团。"}));
    QCOMPARE(rec->shown.first().title, "退团");
    QTRY_COMPARE(windows::find<CancelRegistration>(), nullptr);
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));
    // The group's count, now 1, shows the seat was freed in the group's own record.
    QCOMPARE(db.query("SELECT intTotalNum FROM T_Group_BaseInfor"), QStringList{"1"});
    // The 600 refund is stored as a bill with the tourist's name and 600 as its amount.
    QCOMPARE(
        db.query("SELECT strEnterpriseName, " + db.yuan("curInfactCost") + " FROM T_Auditing_Bill"),
        QStringList{"张三|600"});

    // Both registrations stay in the source, and 张三's due drops to the 200 kept as the fee.
    QCOMPARE(window.source()->recordCount(), 2);
    window.source()->moveFirst();
    QCOMPARE(window.source()->fieldText("strJoinState"), "已退团");
    QCOMPARE(window.source()->fieldText("shouldpay"), "200");
    // The 600 back is the group's bill: 张三 owes nothing, and nothing below it.
    QCOMPARE(window.source()->fieldText("weishou"), "0");
    const auto *model =
        qobject_cast<GridColumnsModel *>(window.findChild<DataGrid *>("DataGrid1")->model());
    int owed = 0;
    while (model->headerData(owed, Qt::Horizontal, Qt::DisplayRole).toString() != "尚欠")
        ++owed;
    // The drawn cell must read 0.00, not the −600 that 200 due minus 800 paid would give.
    QCOMPARE(celldisplay::text(model->kind(owed), model->index(0, owed)), "0.00");
    // The count shows 1 while two rows are listed, so a cancelled registration is shown but not
    // counted.
    QCOMPARE(shown(&window, "Label6"), "1");

    // Choosing 退团 again on a cancelled row only gives a message and opens no window.
    rec->clear();
    chooseCancel(window, 0);
    QCOMPARE(rec->texts(), QStringList{"游客“张三”已经退团。"});
    QCOMPARE(windows::find<CancelRegistration>(), nullptr);
    // Clears the user so later tests start without the admin right set here.
    CurrentUser::set({});
    MessageRecorder::uninstall();
}

void TouristManagementTest::cancellationRefusedOrWithdrawn_data() {
    // 'answer' is the reply queued for the confirmation question. In the first three rows the fee
    // is refused before any question, so the answer is never used and exactly one message appears.
    // An empty fee counts as 0.00, so the whole 800 is refunded.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("answer"); // to the question, where it is asked
    QTest::addColumn<QString>("message");
    QTest::newRow("negative") << "-1" << true << "扣留金额不能为负数！";
    QTest::newRow("more than due") << "1000.01" << true << "扣留金额不能超过应付款（1,000.00元）！";
    QTest::newRow("no amount") << "二百" << true << "扣留金额：“二百”不是金额，请输入数字。";
    QTest::newRow("withdrawn at the question")
        << "" << false
        << "确定为游客“张三”（团队“T1”）办理退团吗？\n应付款1,000.00元，已付800.00元，"
           "扣留0.00元，退款800.00元记为团队“T1”的单据（未审核）。";
}

// A fee refused or a question answered 取消 changes nothing and leaves the window open for
// another fee.
void TouristManagementTest::cancellationRefusedOrWithdrawn() {
    QFETCH(QString, kept);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    TempDatabase db;
    addGroup(db, "T1", "可报名");
    addRegistration(db, "T1", "张三", 1000, 800, 200);
    MessageRecorder *rec = MessageRecorder::install();
    // The recorder hands out queued answers to the questions it records.
    rec->answers << answer;
    TouristManagement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    chooseCancel(window, 0);
    auto *cancel = windows::find<CancelRegistration>();
    QVERIFY(cancel);
    ui::type(cancel, "Text1", kept);
    // Command1 confirms the fee, and exactly one message must result.
    ui::click(cancel, "Command1");
    QCOMPARE(rec->texts(), QStringList{message});
    QCOMPARE(windows::find<CancelRegistration>(), cancel);
    // coalesce turns a NULL join state into an empty string, so "|1000" means the state is unset
    // and the due is unchanged.
    QCOMPARE(db.query("SELECT coalesce(strJoinState, ''), " + db.yuan("shouldpay") +
                      " FROM T_tourist_data"),
             QStringList{"|1000"});
    QCOMPARE(db.count("T_Auditing_Bill"), 0);
    ui::click(cancel, "Command2");
    QTRY_COMPARE(windows::find<CancelRegistration>(), nullptr);
    MessageRecorder::uninstall();
}

// 修改游客信息 on a cancelled registration: what the cancellation settled is locked and the
// window says why, the particulars are corrected by typing and saved without a question about
// the money paid. Another registration, and 添加's next tourist, open unlocked.
void TouristManagementTest::cancelledRegistrationOpensLocked() {
    TempDatabase db;
    addGroup(db, "T1", "可报名");
    // 张三 is stored as a cancellation leaves it: due cut to the 200 fee, 800 paid, −600 in the owed
    // column, and 已退团 set just below.
    addRegistration(db, "T1", "张三", 200, 800, -600);
    addRegistration(db, "T1", "李四", 500, 500, 0);
    db.query("UPDATE T_tourist_data SET strJoinState = '已退团', str_type = '成人', "
             "strver = '护照', strver_num = 'E1234567' WHERE strName = '张三'");
    CurrentUser::set({"admin", "系统管理员"}); // the front-desk right is asked at 保存
    MessageRecorder *rec = MessageRecorder::install();
    // The list is opened as a separate window through windows::open, after the main window is
    // shown.
    showMainWindow();
    auto *window = windows::open<TouristManagement>(windows::Placement::Separate);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The five fields expected to be locked on a cancelled registration. Text5 and Text8 are added
    // to the check below as fields that must stay editable.
    const QStringList settled = {"Combo3", "Combo5", "Combo4", "Text3", "Text4"};
    // Turns each field into "name+" or "name-", so one comparison reports every field's enabled
    // state.
    const auto enabled = [](QWidget *editor, const QStringList &names) {
        QStringList shown;
        for (const QString &name : names)
            shown << name + (editor->findChild<QWidget *>(name)->isEnabled() ? "+" : "-");
        return shown.join(' ');
    };

    chooseFromMenu(*window, 0, "edit");
    QPointer<RegistrationWindow> editor = windows::find<RegistrationWindow>();
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCOMPARE(editor->windowTitle(), "游客报名（已退团）");
    auto *note = editor->findChild<QLabel *>("Label3");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), "该游客已退团：团队、线路、类型和金额不能再修改，只能更正个人资料。");
    QCOMPARE(enabled(editor, settled + QStringList{"Text5", "Text8"}),
             "Combo3- Combo5- Combo4- Text3- Text4- Text5+ Text8+");
    ui::type(editor, "Text5", "13900002222");
    ui::click(editor, "Command2");
    // A single 修改成功！ shows that the save asked nothing about the money paid.
    QCOMPARE(rec->texts(), QStringList{"修改成功！"});
    QTRY_VERIFY(!editor);
    QCOMPARE(db.query("SELECT strtel1, strJoinState, " + db.yuan("shouldpay") + ", " +
                      db.yuan("infactpay") + " FROM T_tourist_data WHERE strName = '张三'"),
             QStringList{"13900002222|已退团|200|800"});

    rec->clear();
    chooseFromMenu(*window, 1, "edit");
    editor = windows::find<RegistrationWindow>();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), "游客报名");
    QVERIFY(!editor->findChild<QLabel *>("Label3")->isVisible());
    // mid(0, 3) keeps Combo3, Combo5 and Combo4. Together with Text4, these must be editable for a
    // registration that is not cancelled.
    QCOMPARE(enabled(editor, settled.mid(0, 3) + QStringList{"Text4"}),
             "Combo3+ Combo5+ Combo4+ Text4+");

    chooseFromMenu(*window, 0, "edit");
    editor = windows::find<RegistrationWindow>();
    QCOMPARE(editor->windowTitle(), "游客报名（已退团）");
    // Command1 (添加) switches the same editor to a new registration, which must drop the lock and
    // the note.
    ui::click(editor, "Command1"); // 添加: the next tourist is a new registration
    QCOMPARE(editor->windowTitle(), "游客报名");
    QVERIFY(!editor->findChild<QLabel *>("Label3")->isVisible());
    QCOMPARE(enabled(editor, settled.mid(0, 3) + QStringList{"Text4"}),
             "Combo3+ Combo5+ Combo4+ Text4+");
    QCOMPARE(rec->texts(), QStringList{});
    QVERIFY2(db.errors().isEmpty(), qPrintable(db.errors().join('\n')));
    // These windows came from windows::open rather than the stack, so the test deletes them
    // itself. The QPointer is null if the editor is already gone, and deleting null does nothing.
    delete editor;
    delete window;
    CurrentUser::set({});
    MessageRecorder::uninstall();
}

// The registration window opened before another counter cancelled the registration: a new
// type is refused naming the tourist, nothing is written, and the typing stays on screen.
void TouristManagementTest::cancelledAtAnotherCounterIsRefusedOnSave() {
    TempDatabase db;
    addGroup(db, "T1", "可报名");
    addRegistration(db, "T1", "张三", 1000, 800, 200);
    db.query(
        "UPDATE T_tourist_data SET str_type = '成人', strver = '护照', strver_num = 'E1234567'");
    CurrentUser::set({"admin", "系统管理员"});
    MessageRecorder *rec = MessageRecorder::install();
    showMainWindow();
    auto *window = windows::open<TouristManagement>(windows::Placement::Separate);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    chooseFromMenu(*window, 0, "edit");
    QPointer<RegistrationWindow> editor = windows::find<RegistrationWindow>();
    QVERIFY(editor);
    // Combo4 is editable when the editor opens, so the later refusal can only come from the check
    // made on save.
    QVERIFY(editor->findChild<QWidget *>("Combo4")->isEnabled());

    // Cancels the same registration directly through cancellations, as another counter would,
    // while the editor stays open with the old data.
    const qint64 rowid = window->source()->currentRowid();
    const std::optional<cancellations::Registration> read = cancellations::read(rowid);
    QVERIFY(read);
    // The fee is given in money units: 200 × kUnitsPerYuan is 200 yuan.
    QVERIFY(cancellations::cancel(*read, Money::fromUnits(200 * Money::kUnitsPerYuan)));
    const QString stored =
        "SELECT str_type, strJoinState, " + db.yuan("shouldpay") + " FROM T_tourist_data";
    QCOMPARE(db.query(stored), QStringList{"成人|已退团|200"});

    // Two messages are expected: this question, answered yes, and then the refusal naming the
    // tourist.
    rec->answers << true; // to the question about paying more than the child's price
    ui::type(editor, "Combo4", "儿童");
    ui::click(editor, "Command2");
    QCOMPARE(rec->texts().size(), 2);
    QCOMPARE(rec->texts().last(),
             "游客“张三”已退团，不能再修改其团队、线路、类型、金额或参团状态。");
    // The stored type, state and due are as the other counter left them.
    QCOMPARE(db.query(stored), QStringList{"成人|已退团|200"});
    QVERIFY(editor);
    // The typed type is still in the combo after the refusal, so the user's entry is not lost.
    QCOMPARE(editor->findChild<QComboBox *>("Combo4")->currentText(), "儿童");
    delete editor;
    delete window;
    CurrentUser::set({});
    MessageRecorder::uninstall();
}

// A route name too long for its column is cut; resting the mouse on it shows it whole. A cell
// shown whole gets no tip.
void TouristManagementTest::cutCellReadWholeOnHovering() {
    TempDatabase db;
    const QString route = "江南水乡豪华五日游（杭州·苏州·乌镇·西塘·周庄·同里·南浔·千岛湖）";
    addRegistration(db, "T20270212-00001", "欧阳晓雯", "12345.5", "2345.5", "10000");
    db.query("UPDATE T_tourist_data SET strLineName = ?, str_type = '成人', strsex = '女', "
             "datbirth = ?, datReg_time = ?",
             {route, "1984-08-01 00:00:00", "2026-07-28 15:40:13"});
    showMainWindow();
    auto *window = windows::open<TouristManagement>(windows::Placement::Separate);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *grid = window->findChild<DataGrid *>("DataGrid1");
    // Sends a ToolTip help event straight to the viewport at the cell's centre, which is what Qt
    // delivers once the mouse has rested there.
    const auto hover = [grid](int column) {
        const QPoint at = grid->visualRect(grid->model()->index(0, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
    };
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), "线路名称");
    // The column is narrower than the route's full text, so the cell is drawn cut.
    QVERIFY(grid->columnWidth(1) < grid->fontMetrics().horizontalAdvance(route));
    hover(1);
    QTRY_COMPARE(QToolTip::text(), route);
    hover(4); // 姓名
    // The 姓名 cell fits, so no tip is shown and QToolTip::text() becomes empty.
    QTRY_COMPARE(QToolTip::text(), QString());
    delete window;
}

// QTEST_MAIN creates a QApplication, which these tests need for widgets, menus and tooltips.
QTEST_MAIN(TouristManagementTest)
#include "test_touristmanagement.moc"
