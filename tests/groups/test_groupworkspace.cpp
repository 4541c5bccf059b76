// Group workspace, group editor and group search: area filter, the editor's checks and
// modes, re-reading the workspace, delete, and contains-searches on group numbers.
#include "bounddatasource.h"
#include "datefield.h"
#include "groupeditor.h"
#include "groupfixtures.h"
#include "groupsearch.h"
#include "groupworkspace.h"
#include "keyedtree.h"
#include "messagerecorder.h"
#include "popupmenuhost.h"
#include "windowidentity.h"

#include "leftoverwindows.h"
#include "mainwindowhost.h"
#include "userinput.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// A shared fixture holds four groups. HD-01 is stored twice, with lngid 1 and 3; HN-10 has lngid
// 2; and X'100% lies in an area the tree does not offer. The workspace is shown inside the main
// window.
class GroupWorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void areaNodesFilterTheList();
    void confirmChecksInOrder_data();
    void confirmChecksInOrder();
    // Reuses the same rows, so 添加 must refuse exactly what 确定 refuses, with the same message and
    // the same focus.
    void addStoresNoGroupTheChecksRefuse_data() { confirmChecksInOrder_data(); }
    void addStoresNoGroupTheChecksRefuse();
    void newGroupIsSavedAndListed();
    void addInNewModeLeavesExistingUnchanged();
    void editModeListsStoredValuesFirst();
    void pickersShowWhatIsStored_data();
    void pickersShowWhatIsStored();
    void dateBoxesTakeEveryDateForm_data();
    void dateBoxesTakeEveryDateForm();
    void refusedNumberNamesItsField_data();
    void refusedNumberNamesItsField();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void searchContains_data();
    void searchContains();

private:
    // Clicks the centre of the node's visible rectangle in the viewport, so the tree handles a
    // real mouse click instead of a bare change of selection.
    void clickArea(const QString &key);
    QStringList listed(BoundDataSource *source) const;
    // An empty id opens the editor in new mode. Otherwise it opens the stored group with that
    // lngid.
    GroupEditor *openEditor(const QString &id = QString());

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_rec = nullptr;
    // Becomes null if the workspace is deleted.
    QPointer<GroupWorkspace> m_workspace;
};

void GroupWorkspaceTest::init() {
    m_db = std::make_unique<TempDatabase>();
    addGroup(*m_db, "HD-01", "可报名", "2024-05-01 00:00:00", "华东线");
    addGroup(*m_db, "HN-10", "可报名", {}, "华南线");
    addGroup(*m_db, "HD-01", "已出团", {}, "华东线"); // numbers may repeat
    // The apostrophe and the percent sign in this number test quoting and wildcard handling in the
    // searches.
    addGroup(*m_db, "X'100%", "已回团", {}, "无此区域");
    m_db->query("INSERT INTO T_Line_BaseInfor(strLineName) VALUES ('江南五日游')");
    m_rec = MessageRecorder::install();
    m_workspace = new GroupWorkspace;
    showInMainWindow(m_workspace);
}

void GroupWorkspaceTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    m_db.reset();
}

void GroupWorkspaceTest::clickArea(const QString &key) {
    KeyedTree *tree = m_workspace->tree();
    QTreeWidgetItem *node = tree->node(key);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

QStringList GroupWorkspaceTest::listed(BoundDataSource *source) const {
    QStringList numbers;
    for (bool more = source->moveFirst(); more; more = source->moveNext())
        numbers << source->fieldText("strGroupID") + "/" + source->fieldText("intGroupState");
    return numbers;
}

GroupEditor *GroupWorkspaceTest::openEditor(const QString &id) {
    return editors::open<GroupEditor>(id);
}

void GroupWorkspaceTest::areaNodesFilterTheList() {
    KeyedTree *tree = m_workspace->tree();
    QCOMPARE(tree->topLevelItem(0)->text(0), "线路列表");
    // The root offers six area nodes, and 华东线 comes first.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 6);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), "华东线");
    clickArea(KeyedTree::keyOf(tree->topLevelItem(0)->child(0)));
    // The area filter matches both stored HD-01 rows, whatever their state, and copies the area
    // name into Text1.
    QCOMPARE(listed(m_workspace->source()), (QStringList{"HD-01/可报名", "HD-01/已出团"}));
    QCOMPARE(m_workspace->findChild<QLineEdit *>("Text1")->text(), "华东线");
    // Clicking the node keyed "a" leaves the list empty.
    clickArea("a");
    QCOMPARE(m_workspace->source()->recordCount(), 0);
}

// Each row empties fields that are adjacent in the check order: route, number, area, salesperson,
// capacity. Only the first failing check reports. For example, emptying Combo4 and Text10 gives
// the area message, because the area is checked before the salesperson.
void GroupWorkspaceTest::confirmChecksInOrder_data() {
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("message");
    QTest::newRow("route and number") << QStringList{"Combo5", "Text6"} << "请填写线路名称";
    QTest::newRow("number and area") << QStringList{"Text6", "Combo4"} << "团队编号不能为空";
    QTest::newRow("area and salesperson") << QStringList{"Combo4", "Text10"} << "线路区域不能为空";
    QTest::newRow("salesperson and capacity") << QStringList{"Text10", "Text13"} << "请填写业务员";
    QTest::newRow("capacity") << QStringList{"Text13"} << "请填写报名最大人数";
}

void GroupWorkspaceTest::confirmChecksInOrder() {
    QFETCH(QStringList, emptied);
    QFETCH(QString, message);
    GroupEditor *editor = openEditor();
    // The editor has to be the active window, or focusWidget would not report where the failed
    // check placed the focus.
    QApplication::setActiveWindow(editor);
    editor->findChild<QLineEdit *>("Text6")->setText("HD-09");
    editor->findChild<QLineEdit *>("Text10")->setText("李");
    editor->findChild<QLineEdit *>("Text13")->setText("30");
    for (const QString &name : emptied) {
        if (auto *box = editor->findChild<QComboBox *>(name))
            box->setCurrentText("");
        else
            editor->findChild<QLineEdit *>(name)->clear();
    }
    editor->findChild<QPushButton *>("Command2")->click();
    QCOMPARE(m_rec->texts(), QStringList{message});
    // Focus goes to the first emptied field, which is the one the message names.
    QCOMPARE(QApplication::focusWidget()->objectName(), emptied.first());
    // A refused save stores nothing, so the table still holds the four rows from init.
    QCOMPARE(m_db->count("T_Group_BaseInfor"), 4);
}

// "添加" saves without asking, but never a group no list could show again.
void GroupWorkspaceTest::addStoresNoGroupTheChecksRefuse() {
    QFETCH(QStringList, emptied);
    QFETCH(QString, message);
    GroupEditor *editor = openEditor();
    QApplication::setActiveWindow(editor);
    ui::type(editor, "Combo5", "江南五日游");
    ui::type(editor, "Text6", "HD-09");
    ui::type(editor, "Text10", "李");
    ui::type(editor, "Text13", "30");
    for (const QString &name : emptied)
        ui::type(editor, name, "");
    ui::click(editor, "Command1");
    // 添加 runs the same checks as 确定 and stops at the same first failure.
    QCOMPARE(m_rec->texts(), QStringList{message});
    QCOMPARE(QApplication::focusWidget()->objectName(), emptied.first());
    QCOMPARE(m_db->count("T_Group_BaseInfor"), 4);

    // Completed, the group is stored once and the next one starts blank.
    for (const QString &name : emptied)
        ui::type(editor, name, name == "Text13" ? "30" : "华东线");
    ui::click(editor, "Command1");
    // The completed group is stored once, and Text6 is cleared for the next one.
    QCOMPARE(m_db->count("T_Group_BaseInfor"), 5);
    QCOMPARE(editor->findChild<QLineEdit *>("Text6")->text(), "");
    // The recorder was not cleared, so this shows that the successful 添加 raised no message.
    QCOMPARE(m_rec->texts(), QStringList{message});
}

void GroupWorkspaceTest::newGroupIsSavedAndListed() {
    // After clicking node b1, a new group starts in state 可报名 with the area 华东线 filled in.
    clickArea("b1");
    m_workspace->popup()->item("add")->trigger();
    auto *editor = windows::find<GroupEditor>();
    QVERIFY(editor);
    QCOMPARE(editor->findChild<QComboBox *>("Combo6")->currentText(), "可报名");
    QCOMPARE(editor->findChild<QComboBox *>("Combo4")->currentText(), "华东线");
    editor->findChild<QLineEdit *>("Text6")->setText("HD-09");
    editor->findChild<QLineEdit *>("Text10")->setText("王芳");
    editor->findChild<QLineEdit *>("Text13")->setText("35");
    editor->findChild<DateField *>("DTPicker1")->setDate(QDate(2024, 6, 1));
    editor->findChild<DateField *>("DTPicker2")->setDate(QDate(2024, 6, 5));
    editor->findChild<QPushButton *>("Command2")->click();
    QCOMPARE(m_rec->texts(), QStringList{"信息已添加！"});
    // The new HD-09 joins the filtered list at once, below the two HD-01 rows.
    QCOMPARE(listed(m_workspace->source()),
             (QStringList{"HD-01/可报名", "HD-01/已出团", "HD-09/可报名"}));
    // The fifth row stores the route, both picked dates at midnight, and the typed capacity.
    QCOMPARE(m_db->query("SELECT strLineName || '|' || dtBeginTime || '|' || dtEndTime || '|' || "
                         "intMaxNum FROM T_Group_BaseInfor WHERE lngid=5"),
             QStringList{"江南五日游|2024-06-01 00:00:00|2024-06-05 00:00:00|35"});
}

// 添加 on an untouched new group stores nothing, changes no stored row, and leaves the route and
// state boxes blank.
void GroupWorkspaceTest::addInNewModeLeavesExistingUnchanged() {
    const QString all = "SELECT strGroupID, strLineName, strLineAreaName, strGroupDegree, "
                        "intGroupState FROM T_Group_BaseInfor ORDER BY lngid";
    const QStringList stored = m_db->query(all);
    QVERIFY(!stored.isEmpty());
    GroupEditor *editor = openEditor();
    editor->findChild<QPushButton *>("Command1")->click();
    QCOMPARE(m_db->query(all), stored);
    QCOMPARE(editor->findChild<QComboBox *>("Combo5")->currentText(), "");
    QCOMPARE(editor->findChild<QComboBox *>("Combo6")->currentText(), "");
}

void GroupWorkspaceTest::editModeListsStoredValuesFirst() {
    // The stored grade has spaces around it, yet the box must list it first without them.
    m_db->query("UPDATE T_Group_BaseInfor SET strGroupDegree=' 经济团 ' WHERE lngid=2");
    GroupEditor *editor = openEditor("2");
    auto entries = [editor](const char *name) {
        QStringList items;
        auto *box = editor->findChild<QComboBox *>(name);
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    QCOMPARE(editor->findChild<QLineEdit *>("Text6")->text(), "HN-10");
    QCOMPARE(entries("Combo1").first(), "经济团");
    QCOMPARE(entries("Combo4").first(), "华南线");
    // The stored state is not added again as a second 可报名 entry.
    QCOMPARE(entries("Combo6"), (QStringList{"可报名", "已出团", "已回团"})); // each once
    pick(editor->findChild<QComboBox *>("Combo6"), "已回团");
    editor->findChild<QPushButton *>("Command2")->click();
    QCOMPARE(m_db->query("SELECT intGroupState FROM T_Group_BaseInfor WHERE lngid=2"),
             QStringList{"已回团"});
}

// A new group after "添加" is stored with the dates its pickers show; a stored empty date shows
// as no date and stays empty.
void GroupWorkspaceTest::pickersShowWhatIsStored_data() {
    QTest::addColumn<QString>("id");   // empty: a second new group after "添加"
    QTest::addColumn<QDate>("picked"); // null: the departure picker is left as it shows
    QTest::newRow("after 添加, untouched") << QString() << QDate();
    QTest::newRow("after 添加, picked") << QString() << QDate(2024, 7, 1);
    QTest::newRow("stored without dates") << "2" << QDate();
    QTest::newRow("stored without dates, picked") << "2" << QDate(2024, 7, 1);
}

void GroupWorkspaceTest::pickersShowWhatIsStored() {
    QFETCH(QString, id);
    QFETCH(QDate, picked);
    GroupEditor *editor = openEditor(id);
    auto *departure = editor->findChild<DateField *>("DTPicker1");
    auto *back = editor->findChild<DateField *>("DTPicker2");
    auto fill = [editor](const QString &number) {
        editor->findChild<QLineEdit *>("Text6")->setText(number);
        editor->findChild<QLineEdit *>("Text10")->setText("王芳");
        editor->findChild<QLineEdit *>("Text13")->setText("30");
    };
    if (id.isEmpty()) {
        fill("G-1");
        departure->setDate(QDate(2024, 6, 1));
        editor->findChild<QPushButton *>("Command1")->click();
        // 添加 blanks the route and the area, so they are filled in again before the second group is
        // saved.
        editor->findChild<QComboBox *>("Combo5")->setCurrentText("江南五日游");
        editor->findChild<QComboBox *>("Combo4")->setCurrentText("华东线");
        fill("G-2");
        // After 添加 the departure picker shows the real current date, not a fixed test day, so the
        // expected text is built from QDate::currentDate.
        QCOMPARE(departure->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    } else {
        // Group 2 was added without a begin time, so both pickers open blank.
        QVERIFY(departure->text().trimmed().isEmpty());
        QVERIFY(back->text().trimmed().isEmpty());
    }
    if (picked.isValid())
        departure->setDate(picked);
    // Builds the expected stored value from the picker's text. For example, 2024-07-01 gives
    // "2024-07-01 00:00:00", and blank text gives an empty string.
    const auto stored = [](const DateField *picker) {
        return picker->text().trimmed().isEmpty() ? QString() : picker->text() + " 00:00:00";
    };
    const QString shown = stored(departure) + "|" + stored(back);
    editor->findChild<QPushButton *>("Command2")->click();
    QCOMPARE(m_rec->texts().last(), id.isEmpty() ? "信息已添加！" : "修改成功！");
    const QString which = id.isEmpty() ? "strGroupID='G-2'" : "lngid=" + id;
    QCOMPARE(m_db->query("SELECT ifnull(dtBeginTime, '') || '|' || ifnull(dtEndTime, '') FROM "
                         "T_Group_BaseInfor WHERE " +
                         which),
             QStringList{shown});
    // The first group saved through 添加 keeps the 1 June departure it showed at that moment.
    if (id.isEmpty())
        QCOMPARE(m_db->query("SELECT dtBeginTime FROM T_Group_BaseInfor WHERE strGroupID='G-1'"),
                 QStringList{"2024-06-01 00:00:00"});
}

// Slashes, Chinese date units, bare digits and dashes are all accepted. A time of day and 30
// February are refused.
void GroupWorkspaceTest::dateBoxesTakeEveryDateForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKeys");    // Ctrl+A, Backspace, then key by key
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("slashes") << "2027/1/6" << false << "2027-01-06 00:00:00";
    QTest::newRow("Chinese") << "2027年1月7日" << false << "2027-01-07 00:00:00";
    QTest::newRow("digits after Backspace") << "20270108" << true << "2027-01-08 00:00:00";
    QTest::newRow("dashes after Backspace") << "2027-1-9" << true << "2027-01-09 00:00:00";
    QTest::newRow("a time") << "8点30" << false << "";
    QTest::newRow("no such day") << "2027-02-30" << true << "";
}

// The departure box of a stored group takes a date as people type it, or says it took none and
// keeps what was typed for correction.
void GroupWorkspaceTest::dateBoxesTakeEveryDateForm() {
    QFETCH(QString, typed);
    QFETCH(bool, byKeys);
    QFETCH(QString, stored);
    GroupEditor *editor = openEditor("2");
    auto *departure = editor->findChild<DateField *>("DTPicker1");
    // Ctrl+A followed by Backspace empties the field first, so the keys typed afterwards are the
    // whole text.
    if (byKeys) {
        departure->setFocus();
        QTest::keyClick(departure, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(departure, Qt::Key_Backspace);
        QCOMPARE(departure->text(), QString());
        QTest::keyClicks(departure, typed);
    } else {
        ui::type(editor, "DTPicker1", typed);
    }
    QCOMPARE(departure->text(), typed);
    ui::click(editor, "Command2");
    const QString departs = "SELECT ifnull(dtBeginTime, '') FROM T_Group_BaseInfor WHERE lngid=2";
    // On a refusal, the message names the field and quotes the text. The stored date stays empty,
    // focus returns to the box, and the typed text is kept for correction.
    if (stored.isEmpty()) {
        QCOMPARE(m_rec->texts(),
                 QStringList{"“出团时间”不能保存“" + typed + "”：请输入日期，例如 2026-01-31。"});
        QCOMPARE(m_db->query(departs), QStringList{""});
        QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(departure));
        QCOMPARE(departure->text(), typed);
        return;
    }
    QCOMPARE(m_rec->texts(), QStringList{"修改成功！"});
    QCOMPARE(m_db->query(departs), QStringList{stored});
}

// Each row types a value the number fields refuse: a negative, a comma grouping or an exponent.
// The message must name the field through its caption.
void GroupWorkspaceTest::refusedNumberNamesItsField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("negative capacity") << "Text13"
                                       << "-5"
                                       << "报名最大人数";
    QTest::newRow("comma inside a group") << "Text13"
                                          << "5,5"
                                          << "报名最大人数";
    QTest::newRow("exponent") << "Text13"
                              << "1e3"
                              << "报名最大人数";
    QTest::newRow("negative guides") << "Text11"
                                     << "-1"
                                     << "导游人数";
}

// On a refusal, exactly one message appears and nothing is stored. The editor stays open, and the
// field still shows what was typed.
void GroupWorkspaceTest::refusedNumberNamesItsField() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    GroupEditor *editor = openEditor();
    editor->findChild<QLineEdit *>("Text6")->setText("G-9");
    editor->findChild<QLineEdit *>("Text10")->setText("王芳");
    editor->findChild<QLineEdit *>("Text13")->setText("30");
    editor->findChild<QLineEdit *>(field)->setText(typed);
    editor->findChild<QPushButton *>("Command2")->click();
    QCOMPARE(m_rec->texts().size(), 1);
    QVERIFY2(m_rec->texts().first().contains(caption), qPrintable(m_rec->texts().first()));
    QCOMPARE(m_db->count("T_Group_BaseInfor"), 4);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->findChild<QLineEdit *>(field)->text(), typed);
}

void GroupWorkspaceTest::deleteAsksFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("remaining");
    QTest::newRow("cancel") << false << 4;
    QTest::newRow("ok") << true << 3;
}

void GroupWorkspaceTest::deleteAsksFirst() {
    QFETCH(bool, answer);
    QFETCH(int, remaining);
    // The registration belongs to XX-99, which no group carries. Its row count confirms that
    // deleting a group leaves T_tourist_data untouched.
    addRegistration(*m_db, "XX-99", "李明", 55, 0);
    clickArea("b2");
    m_rec->answers = {answer};
    m_workspace->popup()->item("del")->trigger();
    QCOMPARE(m_rec->shown.size(), 1);
    QCOMPARE(m_rec->shown.first().text, "确定删除记录吗?");
    QCOMPARE(m_rec->shown.first().title, "删除！");
    QCOMPARE(m_db->count("T_Group_BaseInfor"), remaining);
    // The list under node b2 shows one group. Cancel keeps it (4 − 3 = 1), and OK removes it (3 −
    // 3 = 0).
    QCOMPARE(m_workspace->source()->recordCount(), remaining - 3);
    QCOMPARE(m_db->count("T_tourist_data"), 1);
}

void GroupWorkspaceTest::searchContains_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed");
    // The search matches any group number that contains the text. The digit 0 therefore matches
    // all four rows, and the match ignores case.
    QTest::newRow("empty lists all") << "" << QStringList{"HD-01", "HN-10", "HD-01", "X'100%"};
    QTest::newRow("digit 0") << "0" << QStringList{"HD-01", "HN-10", "HD-01", "X'100%"};
    QTest::newRow("case ignored") << "hd" << QStringList{"HD-01", "HD-01"};
    QTest::newRow("apostrophe") << "X'1" << QStringList{"X'100%"};
    // % and _ are matched as literal characters, not as wildcards, so % finds only X'100% and _
    // finds nothing.
    QTest::newRow("percent matches itself") << "%" << QStringList{"X'100%"};
    QTest::newRow("underscore matches itself") << "_" << QStringList{};
}

void GroupWorkspaceTest::searchContains() {
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    m_workspace->popup()->item("find")->trigger();
    auto *search = windows::find<GroupSearch>();
    QVERIFY(search);
    // The search window starts by listing all four groups.
    QCOMPARE(search->source()->recordCount(), 4);
    QTest::keyClicks(search->findChild<QLineEdit *>("Text1"), text);
    // Pressing Return in the text box runs the search. No row may cause a database error or a
    // message box.
    QTest::keyClick(search->findChild<QLineEdit *>("Text1"), Qt::Key_Return);
    QStringList numbers;
    for (bool more = search->source()->moveFirst(); more; more = search->source()->moveNext())
        numbers << search->source()->fieldText("strGroupID");
    QCOMPARE(numbers, listed);
    QVERIFY(m_db->errors().isEmpty() && m_rec->shown.isEmpty());
}

QTEST_MAIN(GroupWorkspaceTest)
#include "test_groupworkspace.moc"
