// An editor window that is open when another record or mode is asked for.
#include "groupeditor.h"
#include "groupfixtures.h"
#include "leftoverwindows.h"
#include "messagerecorder.h"
#include "registrationwindow.h"
#include "userinput.h"
#include "windowidentity.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Each test row gets a fresh database with group G1, its route, and two tourists. 甲 is inserted
// before 乙, so ordering by lngid puts 甲 first and any new tourist third. A recorder gives the
// scripted answers to any question a window asks.
class EditorRequestTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registrationRequests_data();
    void registrationRequests();
    void stateChangeBesideUnsavedNewGroup_data();
    void stateChangeBesideUnsavedNewGroup();

private:
    // Returns the lngid of the tourist with this name. An empty name returns an empty id, and
    // opening an editor with an empty id starts it in new mode.
    QString idOf(const QString &name) const;

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_rec = nullptr;
};

// The tourists are inserted in one statement in the order 甲, 乙. The expected lists in the data
// rows depend on that order.
void EditorRequestTest::init() {
    m_db = std::make_unique<TempDatabase>();
    addGroup(*m_db, "G1", "可报名");
    m_db->query("INSERT INTO T_Line_BaseInfor(strLineName) VALUES ('江南五日游')");
    m_db->query("INSERT INTO T_tourist_data(strgroupid, strLineName, strName, strver_num) VALUES "
                "('G1', '江南五日游', '甲', 'E1'), ('G1', '江南五日游', '乙', 'E2')");
    m_rec = MessageRecorder::install();
}

// The windows are deleted while the recorder and database they were built on still exist. The
// database is dropped last.
void EditorRequestTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    m_db.reset();
}

QString EditorRequestTest::idOf(const QString &name) const {
    if (name.isEmpty())
        return {};
    return m_db->query("SELECT lngid FROM T_tourist_data WHERE strName=?", {name}).value(0);
}

// Each row checks whether a second request asks before throwing away typing, and what the single
// window shows afterwards. For example, in "new typed, edit 甲 asked, discard", the answer true
// drops the typing and loads 甲. Typing 丙 and saving then renames 甲, so the stored names are 丙, 乙.
void EditorRequestTest::registrationRequests_data() {
    QTest::addColumn<QString>("open");    // the tourist the open window shows; empty: new
    QTest::addColumn<bool>("added");      // "添加" pressed in it
    QTest::addColumn<bool>("typed");      // unsaved typing in it
    QTest::addColumn<QString>("request"); // the tourist asked for; empty: new
    QTest::addColumn<bool>("answer");     // to "discard the typing?"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("shown");      // 姓名 in the window on screen afterwards
    QTest::addColumn<QStringList>("stored"); // names after typing 丙 there and "保存"

    // A save in new mode appends 丙 as the third row, after the two tourists from init.
    const QStringList added{"甲", "乙", "丙"};
    QTest::newRow("edit 甲 untouched, new asked")
        << "甲" << false << false << "" << true << false << "" << added;
    QTest::newRow("edit 甲 typed, new asked, discard")
        << "甲" << false << true << "" << true << true << "" << added;
    // The answer false keeps 打字中 in the window, which is still editing 甲. Saving 丙 therefore
    // overwrites 甲 instead of adding a row.
    QTest::newRow("edit 甲 typed, new asked, keep typing")
        << "甲" << false << true << "" << false << true << "打字中" << QStringList{"丙", "乙"};
    QTest::newRow("new typed, edit 甲 asked, discard")
        << "" << false << true << "甲" << true << true << "甲" << QStringList{"丙", "乙"};
    QTest::newRow("new untouched, edit 乙 asked")
        << "" << false << false << "乙" << true << false << "乙" << QStringList{"甲", "丙"};
    QTest::newRow("edit 甲, edit 乙 asked")
        << "甲" << false << false << "乙" << true << false << "乙" << QStringList{"甲", "丙"};
    // Asking again for the record already shown asks nothing and keeps the typing, even though it
    // is unsaved.
    QTest::newRow("edit 甲 typed, edit 甲 asked again")
        << "甲" << false << true << "甲" << true << false << "打字中" << QStringList{"丙", "乙"};
    QTest::newRow("new typed, new asked again")
        << "" << false << true << "" << true << false << "打字中" << added;
    // After "添加" with nothing typed, asking for 甲 loads 甲 without a question. The save then
    // updates 甲.
    QTest::newRow("edit 甲 then 添加, edit 甲 asked again")
        << "甲" << true << false << "甲" << true << false << "甲" << QStringList{"丙", "乙"};
}

void EditorRequestTest::registrationRequests() {
    QFETCH(QString, open);
    QFETCH(bool, added);
    QFETCH(bool, typed);
    QFETCH(QString, request);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(QString, shown);
    QFETCH(QStringList, stored);

    QVERIFY(editors::open<RegistrationWindow>(idOf(open)));
    if (added)
        ui::click(windows::find<RegistrationWindow>(), "Command1");
    if (typed)
        ui::type(windows::find<RegistrationWindow>(), "Text1", "打字中");
    // The answer must be queued before the second request, because the question is asked while
    // that call runs.
    m_rec->answers = {answer};
    editors::open<RegistrationWindow>(idOf(request));
    // A question appears only when unsaved typing would be replaced. When it appears, it must
    // offer OK and Cancel.
    QCOMPARE(!m_rec->shown.isEmpty(), asked);
    if (asked)
        QCOMPARE(m_rec->shown.first().buttons, MessageRequest::Buttons::OkCancel);

    // The request reuses the one open Form23 window instead of opening a second one.
    QCOMPARE(windowsOnScreen("Form23"), 1);
    RegistrationWindow *window = windows::find<RegistrationWindow>();
    QCOMPARE(window->findChild<QLineEdit *>("Text1")->text(), shown);
    ui::type(window, "Text1", "丙");
    // A name, a document type and a number are filled in so that the save goes through.
    ui::type(window, "Combo2", "护照");
    ui::type(window, "Text2", "E3");
    // Earlier messages are cleared, so only the save's own message is compared.
    m_rec->clear();
    ui::click(window, "Command2");
    // The expected text depends on the mode the window ended in: "添加成功！" when the save inserts a
    // row, "修改成功！" when it updates the tourist shown.
    QCOMPARE(m_rec->texts(), QStringList{window->isNewMode() ? "添加成功！" : "修改成功！"});
    QCOMPARE(m_db->query("SELECT strName FROM T_tourist_data ORDER BY lngid"), stored);
}

void EditorRequestTest::stateChangeBesideUnsavedNewGroup_data() {
    QTest::addColumn<bool>("discard");
    QTest::newRow("discard the new group") << true;
    QTest::newRow("keep the new group") << false;
}

// The front desk asks for a group's state while a new group is being typed in.
void EditorRequestTest::stateChangeBesideUnsavedNewGroup() {
    // The new group has only its number typed, so asking for another editor counts as losing
    // unsaved work and raises exactly one question.
    QFETCH(bool, discard);
    QVERIFY(editors::open<GroupEditor>());
    ui::type(windows::find<GroupEditor>(), "Text6", "G9");
    m_rec->answers = {discard};
    // G1 is the only group, so the first lngid in the table is its id.
    const QString g1 = m_db->query("SELECT lngid FROM T_Group_BaseInfor").value(0);
    editors::open<GroupStateEditor>(g1);
    QCOMPARE(m_rec->shown.size(), 1);

    GroupEditor *window = windows::find<GroupEditor>();
    QCOMPARE(windowsOnScreen("Form73"), 1);
    // Discarding replaces the open new-group window with a state editor on G1, so the cast
    // succeeds only when discard is true. Keeping the typing leaves a plain GroupEditor.
    QCOMPARE(qobject_cast<GroupStateEditor *>(window) != nullptr, discard);
    QCOMPARE(window->findChild<QLineEdit *>("Text6")->text(), discard ? "G1" : "G9");
    // The state editor locks "添加", while the kept new-group window leaves it usable.
    QCOMPARE(window->findChild<QPushButton *>("Command1")->isEnabled(), !discard);
    if (discard)
        return;
    // The kept new group is not locked: it can be finished.
    ui::type(window, "Text10", "王芳");
    ui::type(window, "Text13", "30");
    m_rec->clear();
    ui::click(window, "Command2");
    QCOMPARE(m_rec->texts(), QStringList{"信息已添加！"});
    // G9 is stored after G1, so ordering by lngid gives G1, G9.
    QCOMPARE(m_db->query("SELECT strGroupID FROM T_Group_BaseInfor ORDER BY lngid"),
             (QStringList{"G1", "G9"}));
}

QTEST_MAIN(EditorRequestTest)
#include "test_editorrequests.moc"
