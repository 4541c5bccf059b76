// The route editor: new and edit modes, list orders, the checks of "确定", chains of "添加"
// and values the table refuses.
#include "routeeditor.h"
#include "routefixture.h"
#include "updown.h"
#include "windowhost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Collects every entry of the named combo box in list order, so a test compares the whole list,
// including any entry the editor puts ahead of its fixed ones; the name must match a QComboBox
// child of the editor.
QStringList items(QWidget *editor, const QString &combo) {
    auto *box = editor->findChild<QComboBox *>(combo);
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Reads what a control shows, whatever its kind: a combo's current text, a plain-text edit's whole
// text, and otherwise a line edit's text, so any other control must be a QLineEdit.
QString shown(QWidget *editor, const QString &control) {
    QWidget *w = editor->findChild<QWidget *>(control);
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    return qobject_cast<QLineEdit *>(w)->text();
}

// The editor's fixed list entries. In edit mode a stored value is expected ahead of these, so the
// tests compare against them with that value prepended.
const QStringList kAreas = {"华东线", "华南线", "西南线", "东北线", "港澳线", "出境线"};
const QStringList kMeals = {"经济餐", "标准餐", "优质餐", "豪华餐"};
const QStringList kGrades = {"豪华团", "标准团", "经济团"};

} // namespace

// Each slot gets its own RouteFixture, made in init and dropped in cleanup, so the routes and
// recorded messages it checks are only those the slot itself produced.
class RouteEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newModeStandsOnABlankRecord();
    void editModeShowsTheRouteWithItsOwnValuesListed();
    void confirmChecksInOrder_data();
    void confirmChecksInOrder();
    void addChainsStoreEveryRoute();
    // Reuses the rows of confirmChecksInOrder, so "添加" meets the same begin, end and name
    // combinations and expects the same messages and focus fields as "确定".
    void addStoresNoRouteTheChecksRefuse_data() { confirmChecksInOrder_data(); }
    void addStoresNoRouteTheChecksRefuse();
    void refusedValueKeepsTheTypedText_data();
    void refusedValueKeepsTheTypedText();
    void spinnerStepsWithinTenTypedDaysAreKept();
    void vanishedRouteIsNeverWritten();

private:
    RouteEditor *openEditor(const QString &id);
    void fillRequired(RouteEditor *editor, const QString &name);
    // A new route with the row's begin, end and name typed; 'typed' gets them joined.
    RouteEditor *openTyped(QString *typed = nullptr);

    std::unique_ptr<RouteFixture> m_fx;
};

void RouteEditorTest::init() {
    m_fx = std::make_unique<RouteFixture>();
}

void RouteEditorTest::cleanup() {
    m_fx.reset();
}

// An empty id opens the editor in new mode and a stored lngid opens that route; when the id has no
// route the result is null, as vanishedRouteIsNeverWritten expects.
RouteEditor *RouteEditorTest::openEditor(const QString &id) {
    return editors::open<RouteEditor>(id);
}

// Reads begin, end and name from the current data row with QFETCH, so only a data-driven slot may
// call it. The joined text has no separator: the row "begin and name" gives "上海" + "" + "黄山游" =
// "上海黄山游", and it is empty only when all three fields are empty.
RouteEditor *RouteEditorTest::openTyped(QString *typed) {
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, name);
    RouteEditor *editor = openEditor({});
    ui::type(editor, "Text3", begin);
    ui::type(editor, "Text5", end);
    ui::type(editor, "Text1", name);
    if (typed)
        *typed = begin + end + name;
    return editor;
}

// Fills the three fields the checks of "确定" require with fixed cities, so only the route name
// differs between calls.
void RouteEditorTest::fillRequired(RouteEditor *editor, const QString &name) {
    ui::type(editor, "Text3", "北京");
    ui::type(editor, "Text5", "西安");
    ui::type(editor, "Text1", name);
}

// A route is stored first so that comparing against the list read beforehand can show that "添加" on
// the untouched form adds nothing.
void RouteEditorTest::newModeStandsOnABlankRecord() {
    m_fx->addRoute({"江南水乡", "上海", "苏州"});
    const QStringList before = m_fx->storedRoutes();
    RouteEditor *editor = openEditor({});
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), "线路行程安排");
    QVERIFY(editor->isWindow());
    QVERIFY(editor->isVisible());
    QVERIFY(!(editor->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Every text box and the two combos Combo3 and Combo5 start empty, while Combo1, Combo2 and
    // Combo4 show the first entry of their fixed lists.
    for (const char *text : {"Text3", "Text5", "Text1", "Text8", "Text6", "Text7", "Text2", "Text9",
                             "Text4", "Combo3", "Combo5"})
        QCOMPARE(shown(editor, text), QString());
    QCOMPARE(items(editor, "Combo1"), kAreas);
    QCOMPARE(items(editor, "Combo2"), kMeals);
    QCOMPARE(items(editor, "Combo3"), (QStringList{"可用线路", "不可用线路"}));
    QCOMPARE(items(editor, "Combo4"), kGrades);
    QCOMPARE(items(editor, "Combo5"), (QStringList{"常规线路", "临时线路"}));
    QCOMPARE(shown(editor, "Combo1"), "华东线");
    QCOMPARE(shown(editor, "Combo2"), "经济餐");
    QCOMPARE(shown(editor, "Combo4"), "豪华团");

    // "添加" right away: the presets fall on no stored route and no route is made of them.
    ui::click(editor, "Command1");
    QCOMPARE(m_fx->storedRoutes(), before);
    // After "添加" even the three preset combos are emptied, and focus goes back to the begin field
    // Text3.
    for (const char *box : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
        QCOMPARE(shown(editor, box), QString());
    QCOMPARE(editor->focusWidget(), editor->findChild<QWidget *>("Text3"));
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

// The UPDATE pads the begin city and the area with spaces and gives a meal and a grade. In the
// editor the city shows trimmed and each stored value is listed ahead of the fixed entries. For
// example, Combo4 becomes "特色团" followed by the three grades. Combo1 gets "港澳线" prepended even
// though kAreas already holds it, so that entry appears twice.
void RouteEditorTest::editModeShowsTheRouteWithItsOwnValuesListed() {
    m_fx->addRoute({"江南水乡", "上海", "苏州"});
    const QString id = m_fx->addRoute({"黄山游"});
    m_fx->db().query("UPDATE T_Line_BaseInfor SET strBeginCityName=' 上海 ', "
                     "strLineAreaName=' 港澳线 ', strFoodDegree='标准餐', strLineDegree='特色团', "
                     "BitlineState='可用线路', strLineType='临时线路', PersonCost=?, "
                     "intlineFate=3, LineDayAnPai='第一天：黄山', LineAddMemo='含门票' "
                     "WHERE lngid=?",
                     {m_fx->db().amount(1280.5), id});
    // The price was written through db().amount(1280.5), and Text6 is expected to show it as
    // "1280.5".
    RouteEditor *editor = openEditor(id);
    QVERIFY(editor);
    QVERIFY(!editor->isNewMode());
    QCOMPARE(shown(editor, "Text3"), "上海");
    QCOMPARE(shown(editor, "Text1"), "黄山游");
    QCOMPARE(shown(editor, "Text6"), "1280.5");
    QCOMPARE(shown(editor, "Text2"), "3");
    QCOMPARE(shown(editor, "Text9"), "第一天：黄山");
    QCOMPARE(shown(editor, "Text4"), "含门票");
    QCOMPARE(items(editor, "Combo1"), QStringList{"港澳线"} + kAreas);
    QCOMPARE(items(editor, "Combo2"), QStringList{"标准餐"} + kMeals);
    QCOMPARE(items(editor, "Combo4"), QStringList{"特色团"} + kGrades);
    QCOMPARE(items(editor, "Combo3"), (QStringList{"可用线路", "不可用线路"}));
    QCOMPARE(items(editor, "Combo5"), (QStringList{"常规线路", "临时线路"}));
    QCOMPARE(shown(editor, "Combo1"), "港澳线");
    QCOMPARE(shown(editor, "Combo3"), "可用线路");
    QCOMPARE(shown(editor, "Combo4"), "特色团");
    QCOMPARE(shown(editor, "Combo5"), "临时线路");

    // Changing only the end city and confirming rewrites this row in place: two routes are still
    // stored, the second now ends in 黄山市, and the message is "线路添加成功" even for an edit.
    ui::type(editor, "Text5", "黄山市");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"线路添加成功"});
    QCOMPARE(m_fx->storedRoutes(), (QStringList{"江南水乡|上海|苏州|华东线|常规线路|可用线路",
                                                "黄山游|上海|黄山市|港澳线|临时线路|可用线路"}));
    // No Form11 window is left, so a successful confirm closes the editor.
    QCOMPARE(windowhost::find("Form11"), nullptr);
}

// The rows follow the order of the checks: begin (Text3), then end (Text5), then name (Text1). The
// message and the focus come from the first field that fails. For example, "begin and name" still
// stops at the end city because the end check comes before the name.
void RouteEditorTest::confirmChecksInOrder_data() {
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "始发地不能为空"
                               << "Text3";
    QTest::newRow("only name") << ""
                               << ""
                               << "黄山游"
                               << "始发地不能为空"
                               << "Text3";
    QTest::newRow("begin") << "上海"
                           << ""
                           << ""
                           << "目的地不能为空"
                           << "Text5";
    QTest::newRow("begin and name") << "上海"
                                    << ""
                                    << "黄山游"
                                    << "目的地不能为空"
                                    << "Text5";
    QTest::newRow("begin and end") << "上海"
                                   << "黄山"
                                   << ""
                                   << "线路名称不能为空"
                                   << "Text1";
    // Cities of blanks pass; a route name is a key, and blanks alone are no name.
    QTest::newRow("blanks pass but in the name") << " "
                                                 << " "
                                                 << " "
                                                 << "线路名称不能为空"
                                                 << "Text1";
}

void RouteEditorTest::confirmChecksInOrder() {
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RouteEditor *editor = openTyped();
    ui::click(editor, "Command2");

    // Each refusal is one Ok-only box titled "旅行社管理系统" that carries the row's message.
    QCOMPARE(m_fx->messages()->texts(), QStringList{message});
    QCOMPARE(m_fx->messages()->shown.first().title, "旅行社管理系统");
    QCOMPARE(m_fx->messages()->shown.first().buttons, MessageRequest::Buttons::Ok);
    // With no focus named, the confirm is expected to store the padded route with the preset area
    // 华东线 and empty type and state, and to close the editor.
    if (focus.isEmpty()) {
        QCOMPARE(m_fx->storedRoutes(), QStringList{" | | |华东线||"});
        QCOMPARE(windowhost::find("Form11"), nullptr);
    } else {
        // A refused confirm stores nothing, keeps the editor open and moves focus to the field
        // that failed.
        QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), 0);
        QCOMPARE(windowhost::find("Form11"), editor);
        QCOMPARE(editor->focusWidget(), editor->findChild<QWidget *>(focus));
    }
}

// Each "添加" stores the route on the form and starts a blank one. The final "确定" stores the last
// route and closes the editor, and only that confirm reports, so a single message is expected.
void RouteEditorTest::addChainsStoreEveryRoute() {
    m_fx->addRoute({"江南水乡", "上海", "苏州"});
    RouteEditor *editor = openEditor({});
    fillRequired(editor, "长城一日游");
    ui::type(editor, "Text6", "1280.5");
    ui::click(editor, "Command1");

    fillRequired(editor, "O'Neil的港澳游");
    // The typed area keeps its apostrophe all the way to the stored row
    // "O'Neil的港澳游|北京|西安|港'澳线|临时线路|不可用线路", just as the name does.
    ui::type(editor, "Combo1", "港'澳线");
    // Index 1 still picks the second entry after "添加" emptied the shown text. Here that is "不可用线路"
    // and "临时线路", while the first route, saved before any choice, has empty type and state ("||").
    editor->findChild<QComboBox *>("Combo3")->setCurrentIndex(1);
    editor->findChild<QComboBox *>("Combo5")->setCurrentIndex(1);
    editor->findChild<QPlainTextEdit *>("Text9")->setPlainText("第一天：香港\n第二天：澳门");
    ui::click(editor, "Command1");

    fillRequired(editor, "兵马俑");
    // Index 5 of the emptied Combo1 is "出境线", the last of kAreas, which is the area of the stored
    // route 兵马俑.
    editor->findChild<QComboBox *>("Combo1")->setCurrentIndex(5);
    ui::click(editor, "Command2");

    QCOMPARE(m_fx->messages()->texts(), QStringList{"线路添加成功"});
    QCOMPARE(windowhost::find("Form11"), nullptr);
    QCOMPARE(
        m_fx->storedRoutes(),
        (QStringList{"江南水乡|上海|苏州|华东线|常规线路|可用线路", "长城一日游|北京|西安|华东线||",
                     "O'Neil的港澳游|北京|西安|港'澳线|临时线路|不可用线路",
                     "兵马俑|北京|西安|出境线||"}));
    // Reading PersonCost through db().yuan gives back "1280.5", the text typed into Text6.
    QCOMPARE(m_fx->db().query("SELECT " + m_fx->db().yuan("PersonCost") +
                                  " FROM T_Line_BaseInfor WHERE strLineName=?",
                              {"长城一日游"}),
             QStringList{"1280.5"});
    // The multi-line itinerary in Text9 is stored with its line break intact.
    QCOMPARE(m_fx->db().query("SELECT LineDayAnPai FROM T_Line_BaseInfor WHERE strLineName=?",
                              {"O'Neil的港澳游"}),
             QStringList{"第一天：香港\n第二天：澳门"});
}

// "添加" saves without asking, but never a route no list could show again.
void RouteEditorTest::addStoresNoRouteTheChecksRefuse() {
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QString typed;
    RouteEditor *editor = openTyped(&typed);
    ui::click(editor, "Command1");
    // An untouched form only starts the next route; blanks pass the checks and are stored.
    const bool untouched = typed.isEmpty();
    // A form counts as refused when something was typed and the row names a focus field. For
    // example, the "begin" row types "上海" and expects "目的地不能为空", while "all empty" types nothing
    // and only starts the next route without any message.
    const bool refused = !untouched && !focus.isEmpty();
    QCOMPARE(m_fx->messages()->texts(), refused ? QStringList{message} : QStringList{});
    // A row is stored only when the form was neither refused nor untouched.
    QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), refused || untouched ? 0 : 1);
    if (!refused) {
        QCOMPARE(shown(editor, "Text1"), QString());
        return;
    }
    QCOMPARE(editor->focusWidget(), editor->findChild<QWidget *>(focus));
    // The three fields still hold exactly what was typed, compared as the same joined string that
    // openTyped built.
    QCOMPARE(shown(editor, "Text3") + shown(editor, "Text5") + shown(editor, "Text1"), typed);

    // Completed, the same route is stored once and the next one starts blank.
    fillRequired(editor, "黄山游");
    ui::click(editor, "Command1");
    QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), 1);
    QCOMPARE(shown(editor, "Text1"), QString());
    QCOMPARE(m_fx->messages()->texts(), QStringList{message});
}

// Each row types text the table refuses into a numeric field. "3.5" fails for the days even though
// Text6 accepts "1280.5" elsewhere, so the days must be a whole number.
void RouteEditorTest::refusedValueKeepsTheTypedText_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::newRow("adult price, 确定") << "Text6"
                                       << "abc"
                                       << "成人报价"
                                       << "Command2";
    QTest::newRow("child price, 添加") << "Text7"
                                       << "12元"
                                       << "儿童报价"
                                       << "Command1";
    QTest::newRow("days, 确定") << "Text2"
                                << "3.5"
                                << "行程天数"
                                << "Command2";
    QTest::newRow("days, 添加") << "Text2"
                                << "三"
                                << "行程天数"
                                << "Command1";
}

void RouteEditorTest::refusedValueKeepsTheTypedText() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, button);
    RouteEditor *editor = openEditor({});
    fillRequired(editor, "长城一日游");
    ui::type(editor, control, typed);
    ui::click(editor, button);

    // Exactly one message is shown, and its text must name the field's label. The message text is
    // printed if the check fails.
    QCOMPARE(m_fx->messages()->shown.size(), 1);
    QVERIFY2(m_fx->messages()->texts().first().contains(field),
             qPrintable(m_fx->messages()->texts().first()));
    QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), 0);
    QCOMPARE(windowhost::find("Form11"), editor);
    // The refused text is left in the control rather than cleared, and the name typed earlier
    // survives too.
    QCOMPARE(shown(editor, control), typed);
    QCOMPARE(shown(editor, "Text1"), "长城一日游");

    // Corrected, the same record saves.
    ui::type(editor, control, "5");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), 1);
}

// The arrows of UpDown1 set Text2. Twelve steps up from an empty box stop at "10" and one step
// down gives "9". After "3" is typed, a step up gives "4", so a step starts from the box's text.
void RouteEditorTest::spinnerStepsWithinTenTypedDaysAreKept() {
    RouteEditor *editor = openEditor({});
    auto *spinner = editor->findChild<UpDown *>("UpDown1");
    QVERIFY(spinner);
    const QList<QToolButton *> arrows = spinner->findChildren<QToolButton *>();
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(arrows.first(), Qt::LeftButton);
    QCOMPARE(shown(editor, "Text2"), "10");
    QTest::mouseClick(arrows.last(), Qt::LeftButton);
    QCOMPARE(shown(editor, "Text2"), "9");
    ui::type(editor, "Text2", "3"); // a step goes on from what the box shows
    QTest::mouseClick(arrows.first(), Qt::LeftButton);
    QCOMPARE(shown(editor, "Text2"), "4");

    fillRequired(editor, "长线游");
    // A typed 25 passes the ten-day limit the arrows keep and is still stored as 25, so the limit
    // holds only for the arrows.
    ui::type(editor, "Text2", "25");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->db().query("SELECT intlineFate FROM T_Line_BaseInfor"), QStringList{"25"});
}

void RouteEditorTest::vanishedRouteIsNeverWritten() {
    const QString id = m_fx->addRoute({"黄山游"});
    // Asking for "999" is expected to give no editor, the RecordEditor::kRecordGone message and no
    // Form11 window.
    QCOMPARE(openEditor("999"), nullptr);
    QCOMPARE(m_fx->messages()->texts(), QStringList{RecordEditor::kRecordGone});
    QCOMPARE(windowhost::find("Form11"), nullptr);

    // Deleted while the editor is open: the save is refused, not turned into a new route.
    m_fx->messages()->clear();
    RouteEditor *editor = openEditor(id);
    // The row is deleted after the editor has loaded it. The save must then show one message other
    // than the success text, store nothing, and leave the editor open.
    m_fx->db().query("DELETE FROM T_Line_BaseInfor WHERE lngid=?", {id});
    ui::type(editor, "Text1", "黄山二日游");
    ui::click(editor, "Command2");
    QCOMPARE(m_fx->messages()->shown.size(), 1);
    QVERIFY(m_fx->messages()->texts().first() != "线路添加成功");
    QCOMPARE(m_fx->db().count("T_Line_BaseInfor"), 0);
    QCOMPARE(windowhost::find("Form11"), editor);
}

QTEST_MAIN(RouteEditorTest)
#include "test_routeeditor.moc"
