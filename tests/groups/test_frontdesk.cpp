// Front desk: query precedence and the remaining ticks, the inclusive date range, the date
// pickers, detail labels, and the locked group editor that changes a group's state.
#include "bounddatasource.h"
#include "datefield.h"
#include "frontdesk.h"
#include "groupeditor.h"
#include "groupfixtures.h"
#include "messagerecorder.h"
#include "popupmenuhost.h"
#include "registrationwindow.h"
#include "userinput.h"
#include "windowidentity.h"

#include "leftoverwindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The groups in init begin on 1 to 4 May 2024, so this day falls inside their range, and G2 begins
// later on this same day.
const QDate kToday(2024, 5, 2);
} // namespace

class FrontDeskTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void queryPrecedence_data();
    void queryPrecedence();
    void dateRange_data();
    void dateRange();
    void pickersStartAtTodayAndFlip();
    void detailsFollowTheCurrentRow();
    void stateChangeThroughLockedEditor();
    void touristManagementClosesTheListedWindows();
    void registrationStartsInTheListedGroupAndCounts();

private:
    QStringList listed() const;
    // Looks up a check box by object name.
    QCheckBox *box(const QString &name) const { return m_desk->findChild<QCheckBox *>(name); }
    // Clicking Command1 reruns the list query with the boxes as they are ticked now.
    void query() { m_desk->findChild<QPushButton *>("Command1")->click(); }

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_rec = nullptr;
    // The QPointer turns null once the desk is deleted, which lets a test see that a menu command
    // closed it.
    QPointer<FrontDesk> m_desk;
};

// G5 has no begin time, so no date range can list it. The desk is built after the rows and the
// recorder exist and is given kToday as its current day.
void FrontDeskTest::init() {
    m_db = std::make_unique<TempDatabase>();
    addGroup(*m_db, "G1", "可报名", "2024-05-01 00:00:00");
    addGroup(*m_db, "G2", "已出团", "2024-05-02 08:30:00");
    addGroup(*m_db, "G3", "已回团", "2024-05-03 00:00:00");
    addGroup(*m_db, "G4", "暂停", "2024-05-04 00:00:00");
    addGroup(*m_db, "G5", "可报名");
    m_rec = MessageRecorder::install();
    m_desk = new FrontDesk(kToday);
    windowhost::showSeparate(m_desk);
}

void FrontDeskTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    m_db.reset();
}

// Walks the desk's bound data source from the first record to the last and collects each
// strGroupID. The current row is moved as a side effect.
QStringList FrontDeskTest::listed() const {
    QStringList numbers;
    BoundDataSource *source = m_desk->source();
    for (bool more = source->moveFirst(); more; more = source->moveNext())
        numbers << source->fieldText("strGroupID");
    return numbers;
}

// Only one box survives a query, and it decides the list. Check1 wins over every other box, Check2
// over Check3 and Check4, Check3 over Check5, and Check4 clears Check5. For example, "every box"
// lists G1 and G5 and leaves only Check1 ticked. "dates only" uses pickers that still show kToday,
// so only G2, which begins at 08:30 that day, is listed.
void FrontDeskTest::queryPrecedence_data() {
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("stillTicked");
    const QStringList all{"G1", "G2", "G3", "G4", "G5"};
    QTest::newRow("none") << QStringList{} << all << QStringList{};
    QTest::newRow("open") << QStringList{"Check1"} << QStringList{"G1", "G5"}
                          << QStringList{"Check1"};
    QTest::newRow("open and returned")
        << QStringList{"Check1", "Check3"} << QStringList{"G1", "G5"} << QStringList{"Check1"};
    QTest::newRow("departed beats returned and all")
        << QStringList{"Check2", "Check3", "Check4"} << QStringList{"G2"} << QStringList{"Check2"};
    QTest::newRow("returned and dates")
        << QStringList{"Check3", "Check5"} << QStringList{"G3"} << QStringList{"Check3"};
    QTest::newRow("all and dates")
        << QStringList{"Check4", "Check5"} << all << QStringList{"Check4"};
    QTest::newRow("every box") << QStringList{"Check1", "Check2", "Check3", "Check4", "Check5"}
                               << QStringList{"G1", "G5"} << QStringList{"Check1"};
    QTest::newRow("dates only") << QStringList{"Check5"} << QStringList{"G2"}
                                << QStringList{"Check5"};
}

void FrontDeskTest::queryPrecedence() {
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, stillTicked);
    // Each box is clicked in the order given before the single query runs.
    for (const QString &name : ticked)
        box(name)->click();
    query();
    QCOMPARE(this->listed(), listed);
    QStringList ticks;
    for (const char *name : {"Check1", "Check2", "Check3", "Check4", "Check5"}) {
        if (box(name)->isChecked())
            ticks << name;
    }
    QCOMPARE(ticks, stillTicked);
    // After a query, the date pickers are enabled exactly when Check5 is still ticked.
    const bool datesOn = box("Check5")->isChecked();
    QCOMPARE(m_desk->findChild<QDateEdit *>("begintime")->isEnabled(), datesOn);
    QCOMPARE(m_desk->findChild<QDateEdit *>("endtime")->isEnabled(), datesOn);
}

// The range includes both ends and any time of day on the last day, so 1 to 2 May includes G2 at
// 08:30. G4 has state 暂停, which no state box covers, yet a date range still lists it. A reversed
// range lists nothing.
void FrontDeskTest::dateRange_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("both ends included, time of day too")
        << QDate(2024, 5, 1) << QDate(2024, 5, 2) << QStringList{"G1", "G2"};
    QTest::newRow("one day") << QDate(2024, 5, 3) << QDate(2024, 5, 3) << QStringList{"G3"};
    QTest::newRow("typed state listed by date")
        << QDate(2024, 5, 4) << QDate(2024, 6, 1) << QStringList{"G4"};
    QTest::newRow("reversed") << QDate(2024, 5, 3) << QDate(2024, 5, 1) << QStringList{};
}

void FrontDeskTest::dateRange() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, listed);
    box("Check5")->click();
    m_desk->findChild<QDateEdit *>("begintime")->setDate(first);
    m_desk->findChild<QDateEdit *>("endtime")->setDate(last);
    query();
    QCOMPARE(this->listed(), listed);
    // Every range, including a reversed one, must run without a database error or a message box.
    QVERIFY(m_db->errors().isEmpty() && m_rec->shown.isEmpty());
}

void FrontDeskTest::pickersStartAtTodayAndFlip() {
    auto *begin = m_desk->findChild<QDateEdit *>("begintime");
    auto *end = m_desk->findChild<QDateEdit *>("endtime");
    QCOMPARE(begin->date(), kToday);
    QCOMPARE(end->date(), kToday);
    QVERIFY(!begin->isEnabled() && !end->isEnabled());
    box("Check5")->click();
    QVERIFY(begin->isEnabled() && end->isEnabled());
    box("Check4")->click();
    // Ticking Check4 has no effect until the query runs. Only then is Check5 cleared, and the
    // pickers are disabled again.
    query(); // "全部" clears "启用时间", which flips the pickers again
    QVERIFY(!box("Check5")->isChecked());
    QVERIFY(!begin->isEnabled() && !end->isEnabled());
}

// With no box ticked, the list follows insertion order, so row 1 is G2. The labels then show its
// intMaxNum of 40 from addGroup, followed by the values set here.
void FrontDeskTest::detailsFollowTheCurrentRow() {
    m_db->query("UPDATE T_Group_BaseInfor SET intTotalNum=12, strCiceCroneDegree='高级', "
                "strGroupDesc='含门票' WHERE strGroupID='G2'");
    query();
    m_desk->source()->moveTo(1);
    QCOMPARE(m_desk->findChild<QLabel *>("Label7")->text(), "40");
    QCOMPARE(m_desk->findChild<QLabel *>("Label8")->text(), "12");
    QCOMPARE(m_desk->findChild<QLabel *>("Label9")->text(), "高级");
    QCOMPARE(m_desk->findChild<QLabel *>("Label10")->text(), "含门票");
    const QFont caption = m_desk->findChild<QLabel *>("Label3")->font();
    QCOMPARE(caption.family(), QStringLiteral("黑体"));
    QCOMPARE(caption.pointSizeF(), 10.5);
}

void FrontDeskTest::stateChangeThroughLockedEditor() {
    // Row 0 is G1 because the query in init left the list in insertion order.
    m_desk->source()->moveTo(0); // G1, 可报名
    m_desk->popup()->item("editzt")->trigger();
    auto *editor = windows::find<GroupEditor>();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), "修改团队");
    QStringList disabled;
    // Only widgets that are disabled themselves and have an enabled parent are collected. Children
    // of a locked container therefore do not appear, and the list names just the fields the state
    // editor locks one by one.
    for (QWidget *w : editor->findChildren<QWidget *>()) {
        if (!w->isEnabled() && !w->objectName().isEmpty() && w->parentWidget()->isEnabled())
            disabled << w->objectName();
    }
    disabled.sort();
    QCOMPARE(disabled, (QStringList{"Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Command1",
                                    "Text1", "Text10", "Text11", "Text13", "Text6", "UpDown1"}));
    QStringList states;
    auto *state = editor->findChild<QComboBox *>("Combo6");
    for (int i = 0; i < state->count(); ++i)
        states << state->itemText(i);
    // The state box offers only these three states, in this order.
    QCOMPARE(states, (QStringList{"可报名", "已出团", "已回团"}));

    pick(state, "已出团");
    editor->findChild<DateField *>("DTPicker2")->setDate(QDate(2024, 5, 6));
    editor->findChild<QPushButton *>("Command2")->click();
    QCOMPARE(m_rec->texts(), QStringList{"修改成功！"});
    // The save writes the picked state and the end date at midnight, and leaves the stored
    // salesperson 王芳 unchanged.
    QCOMPARE(m_db->query("SELECT intGroupState || '|' || dtEndTime || '|' || strWork FROM "
                         "T_Group_BaseInfor WHERE strGroupID='G1'"),
             QStringList{"已出团|2024-05-06 00:00:00|王芳"});
    // The desk's current record shows the new state before any query. The requery afterwards
    // confirms it was stored.
    QCOMPARE(m_desk->source()->fieldText("intGroupState"), "已出团"); // the save shows at once
    query();
    QCOMPARE(m_desk->source()->fieldText("intGroupState"), "已出团");
}

void FrontDeskTest::touristManagementClosesTheListedWindows() {
    // A second top-level window marked exclusive stands for another workspace that tourist
    // management must also close.
    auto *other = new QWidget; // another workspace
    windowhost::markExclusive(other);
    windowhost::showSeparate(other);
    QPointer<QWidget> otherAlive = other;
    m_desk->popup()->item("ykgl")->trigger();
    QVERIFY(windowhost::find("Form77"));
    // QTRY_VERIFY runs the event loop until both QPointers are null, so the windows may be deleted
    // only after the trigger returns.
    QTRY_VERIFY(!m_desk && !otherAlive);
}

// 游客报名 opens on the group the list stands on, priced by its route; the group's head count
// is its registrations as soon as one is stored, however stale the figure was before.
void FrontDeskTest::registrationStartsInTheListedGroupAndCounts() {
    // The route's adult price of 1100 is what the registration window must show. G5 starts with a
    // head count of 7 that matches none of its registrations.
    m_db->query("INSERT INTO T_Line_BaseInfor(strLineName, PersonCost, ChildCost) VALUES "
                "('江南五日游', ?, ?)",
                {m_db->amount(1100), m_db->amount(550)});
    m_db->query("UPDATE T_Group_BaseInfor SET intTotalNum=7 WHERE strGroupID='G5'");
    query();
    // With no box ticked, G5 is the fifth row, index 4.
    QVERIFY(m_desk->source()->moveTo(4));
    QCOMPARE(m_desk->source()->fieldText("strGroupID"), "G5");
    m_desk->popup()->item("grbm")->trigger();
    auto *registration = windows::find<RegistrationWindow>();
    QVERIFY(registration);
    // The window opens on the listed group and its route, and Text3 carries the adult price.
    QCOMPARE(registration->findChild<QComboBox *>("Combo3")->currentText(), "G5");
    QCOMPARE(registration->findChild<QComboBox *>("Combo5")->currentText(), "江南五日游");
    QCOMPARE(registration->findChild<QLineEdit *>("Text3")->text(), "1100");
    ui::type(registration, "Text1", "张三");
    ui::type(registration, "Text2", "11010519491231002X");
    ui::click(registration, "Command2");
    QCOMPARE(m_rec->texts(), QStringList{"添加成功！"});
    QCOMPARE(m_desk->source()->fieldText("strGroupID"), "G5");
    // After one tourist is stored, the desk stays on G5 and its count label reads 1 instead of the
    // earlier 7.
    QCOMPARE(m_desk->findChild<QLabel *>("Label8")->text(), "1");
}

QTEST_MAIN(FrontDeskTest)
#include "test_frontdesk.moc"
