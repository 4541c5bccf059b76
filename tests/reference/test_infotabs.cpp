// The thirteen reference-data tabs: what each shows and checks, their searches, which
// buttons come back after 保存, the key-field rule, refused writes and deletes.
#include "bounddatasource.h"
#include "infowindows.h"
#include "mainwindowhost.h"
#include "messages.h"
#include "recordpanel.h"
#include "referencefixture.h"
#include "referenceworkspace.h"
#include "savedrecord.h"
#include "screenreader.h"
#include "windowidentity.h"
#include "workspaces.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

using Checks = QList<QPair<QString, QString>>; // control, message
using Fixture = ReferenceFixture;

// One tab's expectations. checks lists the required fields with their messages, and its first
// entry is always the key field. focusToField says whether a refused save moves the focus to the
// field it names. addCaption is the add button's text, and saved is the confirmation after a good
// save.
struct TabRow {
    const char *window;
    const char *caption;
    const char *table;
    const char *grid;
    QStringList headers;
    Checks checks; // in order
    bool focusToField;
    const char *addCaption;
    const char *saved;
    // add, modify, delete, save
    QStringList buttons;
};

// The tabs as the users' manual describes them.
const QList<TabRow> kTabs = {
    {"Form8",
     "火车",
     "T_I_TrainLine_Infor",
     "DataGrid1",
     {"车型代码", "车次", "起始城市", "终点城市", "离站时间", "到站时间", "距离", "是否空调"},
     {{"Text3", "车次不能为空！"}},
     true,
     "增加",
     "信息已保存！",
     {"Command2", "Command3", "Command4", "Command5"}},
    {"Form8",
     "汽车",
     "T_I_Car_Infor",
     "DataGrid6",
     {"起始城市", "终点城市", "离站时间", "到站时间", "过夜数", "客车等级", "是否空调", "备注"},
     {{"Text14", "起始城市不能为空！"}, {"Text15", "终点城市不能为空"}},
     true,
     "增加",
     "信息已保存！",
     {"Command8", "Command9", "Command10", "Command11"}},
    {"Form8",
     "轮船",
     "T_I_Steam_Infor",
     "DataGrid7(1)",
     {"起始城市", "终点城市", "航次名称", "离港时间", "到港时间", "过夜数", "等级", "上下水"},
     {{"Text21", "船次不能为空"}, {"Text17", "起始城市不能为空！"}, {"Text19", "终点城市不能为空"}},
     true,
     "增加",
     "信息已保存！",
     {"Command15", "Command16", "Command17", "Command18"}},
    {"Form8",
     "飞机",
     "T_I_AirLine_Infor",
     "DataGrid4",
     {"起始城市", "终点城市", "航班号", "班期", "离港时间", "抵港时间", "过夜数", "机型",
      "航空公司名称"},
     {{"Text23", "起始城市不能为空！"},
      {"Text24", "终点城市不能为空"},
      {"Text25", "航班号不能为空"}},
     true,
     "增加",
     "信息已保存！",
     {"Command20", "Command21", "Command22", "Command23"}},
    {"Form75",
     "景点信息",
     "T_I_Sight_Infor",
     "DataGrid2",
     {"景点名称", "城市名称", "联系人", "旅游耗费时间", "联系电话", "补充说明"},
     {{"Text38", "请填写景点名称"}, {"Text39", "请填写所在城市"}},
     false,
     "添加",
     "信息已保存",
     {"Command26", "Command27", "Command28", "Command29"}},
    {"Form75",
     "酒店信息",
     "T_I_Hotel_Infor",
     "DataGrid7(0)",
     {"酒店名称", "城市名称", "酒店等级", "联系人", "房间数", "机场接送", "联系电话"},
     {{"Text51", "酒店名称不能为空"}, {"Text52", "所在城市不能为空"}, {"Text57", "联系人不能为空"}},
     false,
     "增加",
     "信息已添加",
     {"Command32", "Command33", "Command34", "Command35"}},
    {"Form75",
     "旅行社信息",
     "T_I_Travel_Infor",
     "DataGrid12",
     {"旅行社名称", "熟悉程度", "旅行社代码", "所在城市", "旅行社经理", "联系电话", "传真"},
     {{"Text62", "旅行社名称不能为空"},
      {"Text68", "所在城市不能为空"},
      {"Text63", "联系人不能为空"}},
     false,
     "增加",
     "信息已保存",
     {"Command38", "Command39", "Command40", "Command41"}},
    {"Form75",
     "特色餐饮",
     "T_I_Ground_Infor",
     "DataGrid13",
     {"场所名称", "所在城市", "联系人", "联系电话", "传真", "联系地址", "主页地址"},
     {{"Text75", "场所名称不能为空"}, {"Text76", "所在城市不能为空"}, {"Text77", "请填写联系人"}},
     false,
     "增加",
     "信息已保存",
     {"Command44", "Command45", "Command46", "Command47"}},
    {"Form75",
     "购物场所",
     "T_I_Sight_Infor",
     "DataGrid14",
     {"场所名称", "所在城市", "联系人", "耗费时间", "联系电话", "补充说明"},
     {{"Text1", "场所名称不能为空"}, {"Text2", "所在城市不能为空"}, {"Text3", "联系人不能为空"}},
     false,
     "增加",
     "信息已保存",
     {"Command1", "Command2", "Command3", "Command4"}},
    {"Form76",
     "订票点",
     "T_I_dingpiao",
     "DataGrid8(0)",
     {},
     {{"Text1", "单位名称不能为空！"}},
     true,
     "增加",
     "信息已保存！",
     {"Command1", "Command3", "Command4", "Command5"}},
    {"Form76",
     "签证公司",
     "T_I_qianzheng",
     "DataGrid11",
     {},
     {{"Text20", "单位名称不能为空！"}},
     true,
     "增加",
     "信息已保存！",
     {"Command7", "Command8", "Command9", "Command10"}},
    {"Form76",
     "导游公司",
     "T_I_daoyou",
     "DataGrid10",
     {},
     {{"Text29", "单位名称不能为空！"}},
     true,
     "增加",
     "信息已保存！",
     {"Command15", "Command16", "Command17", "Command18"}},
    {"Form76",
     "旅游车公司",
     "T_I_Other_Infor",
     "DataGrid9",
     {},
     {{"Text38", "单位名称不能为空"}},
     true,
     "增加",
     "信息已保存！",
     {"Command20", "Command21", "Command22", "Command23"}},
};

// Every supplier tab on Form76 has empty headers in kTabs and is compared against this shared list
// instead.
const QStringList kSupplierHeaders = {"单位名称", "联系人",   "电话",     "传真", "联系地址",
                                      "电子邮件", "邮政编码", "主页地址", "备注"};

// Reads the horizontal header text of each model column, in order, from the view named in the
// tab's description.
QStringList headers(RecordPanel *tab) {
    QAbstractItemModel *model =
        tab->findChild<QAbstractItemView *>(tab->description().grid)->model();
    QStringList list;
    for (int c = 0; c < model->columnCount(); ++c)
        list << model->headerData(c, Qt::Horizontal).toString();
    return list;
}

} // namespace

class InfoTabsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyTabChecksAndSavesAsDescribed_data();
    void everyTabChecksAndSavesAsDescribed();
    void searches_data();
    void searches();
    void refusedSaveGivesButtonsBackOnlyWhereDescribed_data();
    void refusedSaveGivesButtonsBackOnlyWhereDescribed();
    void refusedWriteSaysWhyAndTheTabStaysUsable();
    void failedSaveSpeaksChineseAndLogsTheEnginesText();
    void timesReadAsTypedAndRefusalsNameTheScreensCaption();
    void keyFieldEnablesSave();
    void ticketingSaveWaitsForTheNextNameChange();
    void deleteRemovesTheCurrentRecordOnly();
    void saveRereadsTheSearchedSubset();
    void savedRecordStaysTheOneEdited_data();
    void savedRecordStaysTheOneEdited();
    void savesThenAnotherWorkspaceUnderAScreenReader_data();
    void savesThenAnotherWorkspaceUnderAScreenReader();
    void listsShowTheRecordsOwnValuesAndWriteNothingOnOpening();
    void distanceAirConditioningAndCoachRemarksAreStored();
    void storedAirConditioningIsShownTicked_data();
    void storedAirConditioningIsShownTicked();
    void sightsAndShoppingListTheSameRecords();
    void onlyCheckedRowsAreStored_data();
    void onlyCheckedRowsAreStored();
    void gridsTakeNoTyping();
    void cancelClosesItsOwnWindow_data();
    void cancelClosesItsOwnWindow();
    void droppingTypingAsksFirst_data();
    void droppingTypingAsksFirst();

private:
    // Form8, opened on first use: tests store their rows before.
    ReferenceWorkspace *workspace();
    // The window named as the tab table names it, opened through Form8's list bar.
    QWidget *openWindow(const QString &name);

    // Recreated in init for every test function and data row, so each case starts with an empty
    // database and a fresh recorder.
    std::unique_ptr<ReferenceFixture> m_fx;
    // Reset together with the fixture, so workspace() never hands back a window from an earlier
    // case.
    ReferenceWorkspace *m_workspace = nullptr;
};

void InfoTabsTest::init() {
    m_fx = std::make_unique<ReferenceFixture>();
    m_workspace = nullptr;
}

void InfoTabsTest::cleanup() {
    // Destroying the fixture deletes the remaining windows and uninstalls the recorder.
    m_fx.reset();
}

ReferenceWorkspace *InfoTabsTest::workspace() {
    if (!m_workspace)
        m_workspace = m_fx->openWorkspace();
    return m_workspace;
}

QWidget *InfoTabsTest::openWindow(const QString &name) {
    // Form8 is the workspace itself. Any other window is opened through list-bar item 2 for
    // LocalInformation's name and item 3 for any other name, and is then looked up by name.
    if (name == ReferenceWorkspace::kName)
        return workspace();
    Fixture::clickBarItem(workspace(), name == LocalInformation::kName ? 2 : 3);
    return windowhost::find(name);
}

void InfoTabsTest::everyTabChecksAndSavesAsDescribed_data() {
    QTest::addColumn<int>("row");
    // Rows are named by caption and carry only an index into kTabs, so the two tests that call
    // this function share them.
    for (int i = 0; i < kTabs.size(); ++i)
        QTest::newRow(kTabs[i].caption) << i;
}

// Captions and columns; 增加 and where it puts the focus; each required field's message in
// order, with the focus moved or kept; then the record written with the tab's confirmation.
void InfoTabsTest::everyTabChecksAndSavesAsDescribed() {
    QFETCH(int, row);
    const TabRow &t = kTabs[row];
    QWidget *window = openWindow(t.window);
    QVERIFY(window);
    RecordPanel *tab = Fixture::showTab(window, t.caption);
    QVERIFY(tab);
    // Supplier tabs list no headers of their own and use kSupplierHeaders.
    QCOMPARE(headers(tab), t.headers.isEmpty() ? kSupplierHeaders : t.headers);
    auto *add = window->findChild<QPushButton *>(t.buttons[0]);
    QCOMPARE(add->text(), t.addCaption);
    // 保存 starts disabled before anything is typed.
    QVERIFY(!Fixture::enabled(window, t.buttons[3]));

    // After 增加 the focus is on the first checked field, which is the key, and 增加, 修改 and 删除 all
    // turn off.
    ui::click(window, t.buttons[0]);
    const QString firstField = t.checks.first().first;
    QCOMPARE(window->focusWidget(), window->findChild<QWidget *>(firstField));
    for (int b = 0; b < 3; ++b)
        QVERIFY(!Fixture::enabled(window, t.buttons[b]));
    QVERIFY(!Fixture::enabled(window, t.buttons[3])); // the key is empty

    // The first check is the key field's: 保存 stays disabled until it is typed. A blank key
    // counts as filled, so each further check is reached with the fields before it filled.
    const int before = m_fx->db().count(t.table);
    // Starts at check 1, because check 0 is enforced by 保存's enabled state, not by a message. For
    // check c, field c is cleared and every other non-key field gets 上海. With three checks, c = 1
    // clears field 1 and fills field 2, and c = 2 fills field 1 and clears field 2.
    for (int c = 1; c < t.checks.size(); ++c) {
        ui::type(window, firstField, " ");
        for (int filled = 1; filled < t.checks.size(); ++filled)
            ui::type(window, t.checks[filled].first, filled == c ? QString() : QString("上海"));
        // Cleared before each save so only that save's message is compared, and the row count must
        // not move.
        m_fx->messages()->clear();
        ui::click(window, t.buttons[3]);
        QCOMPARE(m_fx->messages()->texts(), QStringList{t.checks[c].second});
        QCOMPARE(m_fx->db().count(t.table), before);
        QWidget *field = window->findChild<QWidget *>(t.checks[c].first);
        // Compared with focusToField, so the tabs that keep the focus pass as well.
        QCOMPARE(window->focusWidget() == field, t.focusToField);
    }

    // Every field filled: one confirmation and exactly one new row.
    m_fx->messages()->clear();
    ui::type(window, firstField, "新记录");
    for (int c = 1; c < t.checks.size(); ++c)
        ui::type(window, t.checks[c].first, "上海");
    ui::click(window, t.buttons[3]);
    QCOMPARE(m_fx->messages()->texts(), QStringList{t.saved});
    QCOMPARE(m_fx->db().count(t.table), before + 1);
    // The three buttons that went off at 增加 come back after the write.
    for (int b = 0; b < 3; ++b)
        QVERIFY(Fixture::enabled(window, t.buttons[b]));
    // The grid is read again after the save, so the new row is listed along with every earlier
    // one.
    QVERIFY(Fixture::listed(tab).size() == before + 1);
    // No database error was logged at any point in the case.
    QCOMPARE(m_fx->db().errors(), QStringList{});
}

void InfoTabsTest::searches_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("listed"); // column 0 of the grid

    const QStringList trainBoxes = {"Text1", "Text2"};
    // The four train rows are inserted with no train type, so column 0 shows four empty strings.
    QTest::newRow("train, nothing typed")
        << "Form8"
        << "火车" << trainBoxes << QStringList{"", ""} << QStringList{"", "", "", ""};
    // Column 0 of the train grid is the empty train type; the steamship rows follow.
    QTest::newRow("steamship, nothing typed") << "Form8"
                                              << "轮船" << QStringList{"Text7"} << QStringList{""}
                                              << QStringList{"重庆", "上海", "武汉", "宜昌"};
    // Search text made only of blanks counts as nothing typed.
    QTest::newRow("steamship, blanks show every row")
        << "Form8"
        << "轮船" << QStringList{"Text7"} << QStringList{"  "}
        << QStringList{"重庆", "上海", "武汉", "宜昌"};
    // Spaces around the text are trimmed. 江渝 then matches 江渝9号 and 江渝_1, whose start cities are 重庆
    // and 宜昌.
    QTest::newRow("steamship, trimmed text")
        << "Form8"
        << "轮船" << QStringList{"Text7"} << QStringList{" 江渝 "} << QStringList{"重庆", "宜昌"};
    // ', % and _ are matched as plain characters. O' finds only O'Neil号, 100% finds only 100%号,
    // and _ finds only 江渝_1, not every code.
    QTest::newRow("steamship, apostrophe matched literally")
        << "Form8"
        << "轮船" << QStringList{"Text7"} << QStringList{"O'"} << QStringList{"上海"};
    QTest::newRow("steamship, percent matched literally")
        << "Form8"
        << "轮船" << QStringList{"Text7"} << QStringList{"100%"} << QStringList{"武汉"};
    QTest::newRow("steamship, underscore matched literally")
        << "Form8"
        << "轮船" << QStringList{"Text7"} << QStringList{"_"} << QStringList{"宜昌"};
    // MU5 matches the stored MU5101 only, so only its start city 上海 is listed.
    QTest::newRow("flight number")
        << "Form8"
        << "飞机" << QStringList{"Text16"} << QStringList{"MU5"} << QStringList{"上海"};
    // A search that matches nothing leaves the list empty and shows no message.
    QTest::newRow("flight, nothing found")
        << "Form8"
        << "飞机" << QStringList{"Text16"} << QStringList{"ZZ"} << QStringList{};
    // 杭 lists both 杭州 rows, because an empty end-city box does not narrow the list.
    QTest::newRow("coach, start city") << "Form8"
                                       << "汽车" << QStringList{"Text12", "Text13"}
                                       << QStringList{"杭", ""} << QStringList{"杭州", "杭州"};
    // The end-city box narrows the list too.
    QTest::newRow("coach, start and end city") << "Form8"
                                               << "汽车" << QStringList{"Text12", "Text13"}
                                               << QStringList{"杭", "宁波"} << QStringList{"杭州"};
    // An end city alone lists the one row ending in 上海, whose start city is 南京.
    QTest::newRow("coach, end city only") << "Form8"
                                          << "汽车" << QStringList{"Text12", "Text13"}
                                          << QStringList{"", "上海"} << QStringList{"南京"};
    QTest::newRow("hotel name") << "Form75"
                                << "酒店信息" << QStringList{"Text50"} << QStringList{"如家"}
                                << QStringList{"如家快捷"};
    // A blank in the ticketing search box still lists its only row.
    QTest::newRow("ticketing, blanks")
        << "Form76"
        << "订票点" << QStringList{"Text3(0)"} << QStringList{" "} << QStringList{"火车票代售点"};
    // 导游 matches 金牌导游 but not 青年旅游.
    QTest::newRow("guide company")
        << "Form76"
        << "导游公司" << QStringList{"Text3(2)"} << QStringList{"导游"} << QStringList{"金牌导游"};
}

void InfoTabsTest::searches() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, listed);
    // Every search case is given the same rows in five tables, inserted before the window opens so
    // its first read sees them.
    const QStringList steam = {"strSteam_Code", "StrBeginCityName"};
    m_fx->insert("T_I_Steam_Infor", steam, {"江渝9号", "重庆"});
    m_fx->insert("T_I_Steam_Infor", steam, {"O'Neil号", "上海"});
    m_fx->insert("T_I_Steam_Infor", steam, {"100%号", "武汉"});
    m_fx->insert("T_I_Steam_Infor", steam, {"江渝_1", "宜昌"});
    const QStringList train = {"strTrainLine_Code", "StrBeginCityName"};
    for (const char *code : {"T31", "K8", "Z5", "D1"})
        m_fx->insert("T_I_TrainLine_Infor", train, {code, "北京"});
    const QStringList coach = {"StrBeginCityName", "StrEndCityName"};
    m_fx->insert("T_I_Car_Infor", coach, {"杭州", "宁波"});
    m_fx->insert("T_I_Car_Infor", coach, {"杭州", "绍兴"});
    m_fx->insert("T_I_Car_Infor", coach, {"南京", "上海"});
    m_fx->insert("T_I_AirLine_Infor", {"StrBeginCityName", "strAirLine_Code"}, {"上海", "MU5101"});
    m_fx->insert("T_I_AirLine_Infor", {"StrBeginCityName", "strAirLine_Code"}, {"北京", "CA1501"});
    m_fx->insert("T_I_Hotel_Infor", {"strHotel_Name"}, {"如家快捷"});
    m_fx->insert("T_I_Hotel_Infor", {"strHotel_Name"}, {"锦江之星"});
    m_fx->insert("T_I_dingpiao", {"strOtherCompany_name"}, {"火车票代售点"});
    m_fx->insert("T_I_daoyou", {"strOtherCompany_name"}, {"金牌导游"});
    m_fx->insert("T_I_daoyou", {"strOtherCompany_name"}, {"青年旅游"});

    QWidget *w = openWindow(window);
    RecordPanel *tab = Fixture::showTab(w, caption);
    for (int i = 0; i < boxes.size(); ++i)
        ui::type(w, boxes[i], typed[i]);
    // The tab's own search button, named in its description, runs the search after every box has
    // its text.
    ui::click(w, tab->description().searchButton);
    QCOMPARE(Fixture::listed(tab), listed);
    // A search must neither log a database error nor show a message, even when nothing is found.
    QCOMPARE(m_fx->db().errors(), QStringList{});
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void InfoTabsTest::refusedSaveGivesButtonsBackOnlyWhereDescribed_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // back is whether 增加, 修改 and 删除 are enabled again after the refusal.
    QTest::addColumn<bool>("back");
    QTest::newRow("coach") << "Form8"
                           << "汽车" << false;
    QTest::newRow("steamship") << "Form8"
                               << "轮船" << true;
    QTest::newRow("flight") << "Form8"
                            << "飞机" << false;
    QTest::newRow("hotels") << "Form75"
                            << "酒店信息" << false;
    QTest::newRow("restaurants") << "Form75"
                                 << "特色餐饮" << false;
}

// After 增加, a 保存 refused by a required field (the key typed, the next one empty) gives 增加,
// 修改 and 删除 back on the steamship tab only; the train tab's refused write does the same
// (see the next test).
void InfoTabsTest::refusedSaveGivesButtonsBackOnlyWhereDescribed() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(bool, back);
    QWidget *w = openWindow(window);
    RecordPanel *tab = Fixture::showTab(w, caption);
    const RecordPanelDescription::Buttons &b = tab->description().buttons;
    ui::click(w, b.add);
    // Only the key is typed, so the next required field refuses the save. Exactly one message is
    // expected and no row.
    ui::type(w, tab->description().keyField, "上海");
    ui::click(w, b.save);
    QCOMPARE(m_fx->messages()->texts().size(), 1);
    QCOMPARE(m_fx->db().count(tab->description().table), 0);
    // All three buttons must agree with back.
    for (const QString &name : {b.add, b.modify, b.remove})
        QCOMPARE(Fixture::enabled(w, name), back);
}

// A value the column cannot hold is refused with the field named; the steamship tab adds its
// own "操作出错！". Nothing is written and the typed value stays for correction.
void InfoTabsTest::refusedWriteSaysWhyAndTheTabStaysUsable() {
    // typed holds control and text pairs. nights is the box given the non-integer 两晚, messages are
    // the extra texts shown after the common refusal, and back is whether 增加 is enabled after it.
    const struct {
        const char *caption;
        QStringList typed; // control, text pairs
        const char *nights;
        QStringList messages;
        bool back;
    } cases[] = {
        {"火车", {"Text3", "T31"}, "Text6", {}, true},
        {"轮船",
         {"Text21", "江渝9号", "Text17", "重庆", "Text19", "宜昌"},
         "Text20",
         {"操作出错！"},
         false},
        {"飞机", {"Text23", "上海", "Text24", "北京", "Text25", "MU5101"}, "Text26", {}, false},
    };
    ReferenceWorkspace *w = workspace();
    // All three cases use one workspace. Each checks only its own table, so every count starts at
    // 0.
    for (const auto &c : cases) {
        RecordPanel *tab = Fixture::showTab(w, c.caption);
        const RecordPanelDescription::Buttons &b = tab->description().buttons;
        ui::click(w, b.add);
        // Read two at a time: typed[i] is the control and typed[i + 1] is its text.
        for (int i = 0; i < c.typed.size(); i += 2)
            ui::type(w, c.typed[i], c.typed[i + 1]);
        ui::type(w, c.nights, "两晚");
        m_fx->messages()->clear();
        ui::click(w, b.save);
        // The refusal names the field and the value and asks for an integer not below 0. The
        // steamship case then expects 操作出错！ as a second message.
        QCOMPARE(m_fx->messages()->texts(),
                 QStringList{"“过夜数”不能保存“两晚”：请输入不小于0的整数。"} + c.messages);
        QCOMPARE(m_fx->db().count(tab->description().table), 0);
        // The rejected text stays in its box for correction.
        QCOMPARE(Fixture::shown(w, c.nights), "两晚");
        QCOMPARE(Fixture::enabled(w, b.add), c.back);

        // Corrected, the same record is written once.
        ui::type(w, c.nights, "2");
        m_fx->messages()->clear();
        ui::click(w, b.save);
        QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已保存！"});
        QCOMPARE(m_fx->db().count(tab->description().table), 1);
        QVERIFY(Fixture::enabled(w, b.add));
    }
}

// A save the engine refuses (here by a rule added behind the program's back) is told in
// Chinese; the engine's own words go to the log file the message names.
void InfoTabsTest::failedSaveSpeaksChineseAndLogsTheEnginesText() {
    // A unique index added straight to the table makes the second identical T31 insert fail inside
    // the engine.
    m_fx->db().query("CREATE UNIQUE INDEX ix_train_once ON T_I_TrainLine_Infor(strTrainLine_Code)");
    messages::routeDataErrors();
    ReferenceWorkspace *w = workspace();
    RecordPanel *tab = Fixture::showTab(w, "火车");
    const RecordPanelDescription::Buttons &b = tab->description().buttons;
    // Two identical saves of T31: the first is written and the second breaks the index.
    for (int i = 0; i < 2; ++i) {
        ui::click(w, b.add);
        ui::type(w, "Text3", "T31");
        // Cleared inside the loop, so the messages read afterwards come from the second save only.
        m_fx->messages()->clear();
        ui::click(w, b.save);
    }
    QCOMPARE(m_fx->db().count("T_I_TrainLine_Infor"), 1);
    // The log sits in the temporary database's directory, under travelmgr.log.
    const QString log = QDir(m_fx->db().dir()).filePath("travelmgr.log");
    const QStringList shown = m_fx->messages()->texts();
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown.first().endsWith("\n\n详细情况已记入日志文件：" + log),
             qPrintable(shown.first()));
    // Once the log path is removed, no Latin letter may remain, so none of the engine's own
    // wording reaches the message box.
    for (QString text : shown)
        QVERIFY2(!text.remove(log).contains(QRegularExpression("[A-Za-z]")), qPrintable(text));
    QFile kept(log);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(kept.readAll());
    // The engine's wording, checked by the words unique and constraint, ends up in the log
    // instead.
    QVERIFY2(logged.contains("unique", Qt::CaseInsensitive) && logged.contains("constraint"),
             qPrintable(logged));
}

// A time column takes a time as a Chinese keyboard types it and refuses a date, naming the
// field as this tab's caption does.
void InfoTabsTest::timesReadAsTypedAndRefusalsNameTheScreensCaption() {
    ReferenceWorkspace *w = workspace();
    RecordPanel *tab = Fixture::showTab(w, "轮船");
    const RecordPanelDescription::Buttons &b = tab->description().buttons;
    ui::click(w, b.add);
    for (const auto &[control, text] : {std::pair{"Text21", "江渝9号"},
                                        {"Text17", "重庆"},
                                        {"Text19", "宜昌"},
                                        {"Text34", "2026-01-31"}})
        ui::type(w, control, text);
    m_fx->messages()->clear();
    ui::click(w, b.save);
    // A date typed into a time field is refused, and the message gives an example time.
    QCOMPARE(m_fx->messages()->texts().value(0),
             "“离站时间”不能保存“2026-01-31”：请输入时间，例如 08:30。");
    QCOMPARE(m_fx->db().count(tab->description().table), 0);

    // Full-width digits with a full-width colon, and the 点/分 form, are both read as times. They
    // are stored on the 1899-12-30 date, and 08:30 is shown back in HH:mm form.
    ui::type(w, "Text34", "８：３０");
    ui::type(w, "Text35", "17点5分");
    m_fx->messages()->clear();
    ui::click(w, b.save);
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已保存！"});
    QCOMPARE(m_fx->db().query("SELECT timLeave_Time, timArrive_Time FROM T_I_Steam_Infor"),
             QStringList{"1899-12-30 08:30:00|1899-12-30 17:05:00"});
    QCOMPARE(Fixture::shown(w, "Text34"), "08:30");
}

// Typing or clearing the key, and the grid moving to a record, switch 保存 on and off; the
// coach tab's 保存 follows its start city.
void InfoTabsTest::keyFieldEnablesSave() {
    // The second row has a null start city and becomes grid row 1.
    m_fx->insert("T_I_Car_Infor", {"StrBeginCityName"}, {"杭州"});
    m_fx->insert("T_I_Car_Infor", {"StrBeginCityName"}, {QVariant()});
    ReferenceWorkspace *w = workspace();
    Fixture::showTab(w, "汽车");
    QVERIFY(!Fixture::enabled(w, "Command11")); // disabled at opening, though 杭州 is shown
    ui::type(w, "Text14", "");
    QVERIFY(!Fixture::enabled(w, "Command11"));
    ui::type(w, "Text14", "宁波");
    QVERIFY(Fixture::enabled(w, "Command11"));
    ui::type(w, "Text15", "上海"); // leaving the row runs the tab's checks
    // Moving to row 1 leaves the edited row, which is written with 宁波. The empty start city shown
    // there turns 保存 off.
    w->findChild<QAbstractItemView *>("DataGrid6")
        ->setCurrentIndex(w->findChild<QAbstractItemView *>("DataGrid6")->model()->index(1, 0));
    QCOMPARE(Fixture::shown(w, "Text14"), QString());
    QVERIFY(!Fixture::enabled(w, "Command11"));
    // The second row's null start city reads back as an empty string.
    QCOMPARE(m_fx->rows("T_I_Car_Infor", {"StrBeginCityName"}), (QStringList{"宁波", ""}));

    // The visa tab on Form76 keeps the same rule: clearing its key Text20 turns Command10 off, and
    // typing it again turns it back on.
    RecordPanel *visa = Fixture::showTab(openWindow("Form76"), "签证公司");
    QWidget *suppliers = visa->window();
    m_fx->insert("T_I_qianzheng", {"strOtherCompany_name"}, {"环球签证"});
    ui::click(suppliers, "Command13");
    ui::type(suppliers, "Text20", "");
    QVERIFY(!Fixture::enabled(suppliers, "Command10"));
    ui::type(suppliers, "Text20", "环球签证中心");
    QVERIFY(Fixture::enabled(suppliers, "Command10"));
}

void InfoTabsTest::ticketingSaveWaitsForTheNextNameChange() {
    QWidget *w = openWindow("Form76");
    Fixture::showTab(w, "订票点");
    ui::click(w, "Command3"); // 修改 starts at the name
    QCOMPARE(w->focusWidget(), w->findChild<QWidget *>("Text1"));
    // After 东站售票处 is added and saved, 保存 turns off. Only the next change to the name turns it on,
    // and that change is not written.
    ui::click(w, "Command1");
    ui::type(w, "Text1", "东站售票处");
    ui::click(w, "Command5");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已保存！"});
    QVERIFY(!Fixture::enabled(w, "Command5"));
    ui::type(w, "Text1", "东站售票处一");
    QVERIFY(Fixture::enabled(w, "Command5"));
    QCOMPARE(m_fx->rows("T_I_dingpiao", {"strOtherCompany_name"}), QStringList{"东站售票处"});

    // The guide tab keeps its 保存 after a write.
    Fixture::showTab(w, "导游公司");
    // On the guide tab 保存 stays enabled after the write.
    ui::click(w, "Command15");
    ui::type(w, "Text29", "金牌导游");
    ui::click(w, "Command18");
    QVERIFY(Fixture::enabled(w, "Command18"));
}

void InfoTabsTest::deleteRemovesTheCurrentRecordOnly() {
    for (const char *name : {"环球签证", "亚洲签证", "欧洲签证"})
        m_fx->insert("T_I_qianzheng", {"strOtherCompany_name"}, {name});
    QWidget *w = openWindow("Form76");
    RecordPanel *tab = Fixture::showTab(w, "签证公司");
    auto *grid = w->findChild<QAbstractItemView *>("DataGrid11");
    // Row 1, the middle record 亚洲签证, is made current before deleting.
    grid->setCurrentIndex(grid->model()->index(1, 0));

    // The first question is answered no. It is asked once with that text and title, and all three
    // rows remain.
    m_fx->messages()->answers = {false};
    ui::click(w, "Command9");
    QCOMPARE(m_fx->messages()->shown.size(), 1);
    QCOMPARE(m_fx->messages()->shown[0].text, "确定删除记录吗?");
    QCOMPARE(m_fx->messages()->shown[0].title, "删除！");
    QCOMPARE(m_fx->db().count("T_I_qianzheng"), 3);

    // The second click deletes: only 亚洲签证 goes, from both the table and the grid.
    ui::click(w, "Command9");
    QCOMPARE(m_fx->rows("T_I_qianzheng", {"strOtherCompany_name"}),
             (QStringList{"环球签证", "欧洲签证"}));
    QCOMPARE(Fixture::listed(tab), (QStringList{"环球签证", "欧洲签证"}));

    // Nothing listed: the tab says so and stays usable.
    Fixture::showTab(w, "导游公司");
    m_fx->messages()->clear();
    // With nothing listed, 删除 only shows a message, and adding and saving work afterwards.
    ui::click(w, "Command17");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"没有要删除的记录。"});
    ui::click(w, "Command15");
    ui::type(w, "Text29", "金牌导游");
    ui::click(w, "Command18");
    QCOMPARE(m_fx->rows("T_I_daoyou", {"strOtherCompany_name"}), QStringList{"金牌导游"});
}

void InfoTabsTest::saveRereadsTheSearchedSubset() {
    for (const char *name : {"如家快捷", "锦江之星", "如家精选"})
        m_fx->insert("T_I_Hotel_Infor", {"strHotel_Name", "StrCityName", "strLink_Name"},
                     {name, "上海", "王经理"});
    QWidget *w = openWindow("Form75");
    RecordPanel *tab = Fixture::showTab(w, "酒店信息");
    // After 如家 is typed and Command31 is clicked, the current record's city is changed and saved.
    // The list still holds only the two 如家 rows, and only 如家快捷 changed in the table.
    ui::type(w, "Text50", "如家");
    ui::click(w, "Command31");
    ui::type(w, "Text52", "杭州");
    ui::click(w, "Command35");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已添加"});
    QCOMPARE(Fixture::listed(tab), (QStringList{"如家快捷", "如家精选"}));
    QCOMPARE(m_fx->rows("T_I_Hotel_Infor", {"strHotel_Name", "StrCityName"}),
             (QStringList{"如家快捷|杭州", "锦江之星|上海", "如家精选|上海"}));
}

// Filling the lists at opening changes no record; the lists hold their entries.
void InfoTabsTest::listsShowTheRecordsOwnValuesAndWriteNothingOnOpening() {
    // 三等舱 is not among Combo2's items, yet it is shown as the current text, and the stored value
    // is kept.
    m_fx->insert("T_I_Steam_Infor", {"strSteam_Code", "StrSteam_up", "strSteam_type"},
                 {"江渝9号", "上中水", "三等舱"});
    m_fx->insert("T_I_Steam_Infor", {"strSteam_Code"}, {"长江2号"});
    ReferenceWorkspace *w = workspace();
    Fixture::showTab(w, "轮船");
    auto items = [w](const char *name) {
        auto *box = w->findChild<QComboBox *>(name);
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    QCOMPARE(items("Combo1"), (QStringList{"上水", "上中水", "中下水", "上下水", "下水"}));
    QCOMPARE(items("Combo2"), (QStringList{"豪华游轮", "一级客轮", "二级客轮", "普通客轮"}));
    QCOMPARE(Fixture::shown(w, "Combo1"), "上中水");
    QCOMPARE(Fixture::shown(w, "Combo2"), "三等舱");
    // Moving to the second row and closing must leave both records as stored. The second row's
    // unset columns stay empty instead of taking an item from a list.
    auto *grid = w->findChild<QAbstractItemView *>("DataGrid7(1)");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    w->close();
    QCOMPARE(m_fx->rows("T_I_Steam_Infor", {"strSteam_Code", "StrSteam_up", "strSteam_type"}),
             (QStringList{"江渝9号|上中水|三等舱", "长江2号||"}));
}

void InfoTabsTest::distanceAirConditioningAndCoachRemarksAreStored() {
    ReferenceWorkspace *w = workspace();
    RecordPanel *train = Fixture::showTab(w, "火车");
    ui::click(w, "Command2");
    ui::type(w, "Text3", "T31");
    // Distance 1600 and a ticked Check1 are stored as 1600 and 1.
    ui::type(w, "Text9", "1600");
    w->findChild<QCheckBox *>("Check1")->click();
    ui::click(w, "Command5");
    QCOMPARE(m_fx->rows("T_I_TrainLine_Infor",
                        {"strTrainLine_Code", "IntTrainLine_Distance", "BitAir_Conditing"}),
             QStringList{"T31|1600|1"});
    QCOMPARE(Fixture::listed(train).size(), 1);

    Fixture::showTab(w, "汽车");
    ui::click(w, "Command8");
    ui::type(w, "Text14", "杭州");
    ui::type(w, "Text15", "宁波");
    w->findChild<QCheckBox *>("Check2")->click();
    // The remarks are typed key by key into Text4 after it takes the focus.
    auto *remarks = w->findChild<QWidget *>("Text4");
    remarks->setFocus();
    QTest::keyClicks(remarks, "daily");
    ui::click(w, "Command11");
    QCOMPARE(
        m_fx->rows("T_I_Car_Infor", {"StrBeginCityName", "bitAir_Condition", "strCar_Explain"}),
        QStringList{"杭州|1|daily"});
}

// Older coach rows keep 空调 as a word: the box reads it, and opening the tab writes nothing.
void InfoTabsTest::storedAirConditioningIsShownTicked_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("ticked");
    // The words 有 and 是 tick the box and 无 does not. Any nonzero number, -1 included, ticks it,
    // while 0 and null do not.
    QTest::newRow("有") << QVariant("有") << true;
    QTest::newRow("是") << QVariant("是") << true;
    QTest::newRow("无") << QVariant("无") << false;
    QTest::newRow("-1") << QVariant(-1) << true;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("empty") << QVariant() << false;
}

void InfoTabsTest::storedAirConditioningIsShownTicked() {
    QFETCH(QVariant, stored);
    QFETCH(bool, ticked);
    m_fx->insert("T_I_Car_Infor", {"StrBeginCityName", "bitAir_Condition"}, {"杭州", stored});
    // Taken before opening, so closing the window must leave the stored value exactly as it was,
    // word or number.
    const QStringList before = m_fx->rows("T_I_Car_Infor", {"bitAir_Condition"});
    ReferenceWorkspace *w = workspace();
    Fixture::showTab(w, "汽车");
    QCOMPARE(w->findChild<QCheckBox *>("Check2")->isChecked(), ticked);
    w->close();
    QCOMPARE(m_fx->rows("T_I_Car_Infor", {"bitAir_Condition"}), before);
}

// The sights and shopping tabs both use T_I_Sight_Infor, so a sight saved on one is listed at once
// on the other. Command49 leaves that list unchanged, and Command3, shopping's delete, removes the
// record from the table.
void InfoTabsTest::sightsAndShoppingListTheSameRecords() {
    QWidget *w = openWindow("Form75");
    Fixture::showTab(w, "景点信息");
    ui::click(w, "Command26");
    ui::type(w, "Text38", "西湖");
    ui::type(w, "Text39", "杭州");
    ui::click(w, "Command29");
    RecordPanel *shops = Fixture::showTab(w, "购物场所");
    QCOMPARE(Fixture::listed(shops), QStringList{"西湖"}); // the save shows at once
    ui::click(w, "Command49");
    QCOMPARE(Fixture::listed(shops), QStringList{"西湖"});
    ui::click(w, "Command3");
    QCOMPARE(m_fx->db().count("T_I_Sight_Infor"), 0);
}

void InfoTabsTest::savedRecordStaysTheOneEdited_data() {
    // Reuses the kTabs rows so every tab is covered.
    everyTabChecksAndSavesAsDescribed_data();
}

// 保存 reads the list again; the next 修改 still edits the record saved, not the first row.
void InfoTabsTest::savedRecordStaysTheOneEdited() {
    QFETCH(int, row);
    showMainWindow();
    QWidget *w = openWindow(kTabs[row].window);
    RecordPanel *tab = Fixture::showTab(w, kTabs[row].caption);
    // Three rows are stored and the search makes the grid list them before the second one is
    // edited twice.
    savedrecord::storeThree(tab->description(), m_fx->db());
    ui::click(w, tab->description().searchButton);
    savedrecord::editTheSecondTwice(w, tab, m_fx->db());
}

void InfoTabsTest::savesThenAnotherWorkspaceUnderAScreenReader_data() {
    everyTabChecksAndSavesAsDescribed_data();
}

// Two saves with a screen reader connected and reading the screen after each step, then
// 前台处理: Form8 and the windows it opened go, and nothing read afterwards points into them;
// then 资料录入 again, and the front desk goes.
void InfoTabsTest::savesThenAnotherWorkspaceUnderAScreenReader() {
    QFETCH(int, row);
    // Listening lasts until the end of the test, so every readAll and the final event count happen
    // with the reader connected.
    const screenreader::Listening listening;
    showMainWindow();
    // QPointer turns null once the window is destroyed, which the checks after the switches rely
    // on.
    QPointer<QWidget> w = openWindow(kTabs[row].window);
    RecordPanel *tab = Fixture::showTab(w, kTabs[row].caption);
    savedrecord::storeThree(tab->description(), m_fx->db());
    ui::click(w, tab->description().searchButton);
    QVERIFY(screenreader::readAll() > 0);
    savedrecord::editTheSecondTwice(w, tab, m_fx->db());
    QVERIFY(screenreader::readAll() > 0);
    // Switching to Form4 closes Form8 later, so QTRY_VERIFY waits for it.
    QVERIFY(switchWorkspace("Form4"));
    QTRY_VERIFY(!windowhost::find("Form8"));
    QVERIFY(screenreader::readAll() > 0);
    // And back: the front desk goes, its list's source before its grid.
    QVERIFY(switchWorkspace("Form8"));
    QTRY_VERIFY(!windowhost::find("Form4"));
    QVERIFY(screenreader::readAll() > 0);
    // w may already have gone with Form8, so it is closed only if it still exists.
    if (w)
        w->close();
    QTRY_VERIFY(!w);
    QVERIFY(screenreader::readAll() > 0);
    QVERIFY(screenreader::Listening::eventsRead() > 0);
}

QTEST_MAIN(InfoTabsTest)
#include "test_infotabs.moc"

namespace {

// Maps the description's key field name to its column through the field list. The result is empty
// when no field has that name.
QString keyColumn(const RecordPanelDescription &d) {
    for (const FieldSpec &f : d.fields) {
        if (f.name == d.keyField)
            return f.column;
    }
    return {};
}

// One tab with one stored row, its window open and the tab in front.
RecordPanel *tabWithOneRow(ReferenceFixture &fx, QWidget *window, const QString &caption) {
    // The row is inserted after the tab is shown, and the search click makes the grid read it.
    RecordPanel *tab = ReferenceFixture::showTab(window, caption);
    const RecordPanelDescription &d = tab->description();
    fx.insert(d.table, {keyColumn(d)}, {"已存"});
    ui::click(window, d.searchButton);
    return tab;
}

} // namespace

// Steps: 增加, 保存, 行0 (a click on the grid's first row), 回车@<box> (Enter in a search
// box) and <control>=<text>.
void InfoTabsTest::onlyCheckedRowsAreStored_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("adding"); // the new record is still current: 增加 stays off
    // Leaving a new, empty record for another row writes nothing and shows nothing.
    QTest::newRow("train: 增加 then another row")
        << "Form8"
        << "火车" << QStringList{"增加", "行0"} << QStringList{} << false;
    // A typed train key with no message expected is written when the row is left, so T99 is stored
    // after 已存.
    QTest::newRow("train: a typed row left")
        << "Form8"
        << "火车" << QStringList{"增加", "Text3=T99", "行0"} << QStringList{} << false;
    // The steamship key alone fails the start-city check three times, once each on 保存, 增加 and the
    // move to row 0, and nothing is written.
    QTest::newRow("steamship: 增加 after a refused 保存")
        << "Form8"
        << "轮船" << QStringList{"增加", "Text21=江渝10号", "保存", "增加", "行0"}
        << QStringList(3, "起始城市不能为空！") << false;
    // Enter in the search box runs the checks on the unsaved record. Its name is empty, so the
    // record is refused and stays current, with 增加 off.
    QTest::newRow("ticketing: Enter in the search box")
        << "Form76"
        << "订票点" << QStringList{"增加", "Text5=0571-1234", "回车@Text3(0)"}
        << QStringList{"单位名称不能为空！"} << true;
}

void InfoTabsTest::onlyCheckedRowsAreStored() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, texts);
    QFETCH(bool, adding);
    QWidget *w = openWindow(window);
    RecordPanel *tab = tabWithOneRow(*m_fx, w, caption);
    const RecordPanelDescription &d = tab->description();
    m_fx->messages()->clear();
    QString typedKey;
    // Steps run in order. Anything that is neither a keyword nor 回车@ is split at its first = into
    // control and text, and the text keeps any later =.
    for (const QString &step : steps) {
        if (step == "增加" || step == "保存") {
            ui::click(w, step == "增加" ? d.buttons.add : d.buttons.save);
        } else if (step == "行0") {
            auto *grid = w->findChild<QAbstractItemView *>(d.grid);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, 0)).center());
        } else if (step.startsWith("回车@")) {
            // mid(3) drops the three characters of 回车@, leaving the control name.
            QTest::keyClick(w->findChild<QWidget *>(step.mid(3)), Qt::Key_Return);
        } else {
            ui::type(w, step.section('=', 0, 0), step.section('=', 1));
            // Only a key typed in a case that expects no messages counts as written.
            if (step.section('=', 0, 0) == d.keyField && texts.isEmpty())
                typedKey = step.section('=', 1);
        }
    }
    QCOMPARE(m_fx->messages()->texts(), texts);
    QStringList stored = {"已存"};
    if (!typedKey.isEmpty())
        stored << typedKey; // left with its checks passed: written, as leaving a row does
    QCOMPARE(m_fx->rows(d.table, {keyColumn(d)}), stored);
    // 增加 is disabled exactly when adding is true.
    QCOMPARE(w->findChild<QPushButton *>(d.buttons.add)->isEnabled(), !adding);
}

// 火车: a click on a cell and typing, or clearing it, changes nothing stored.
void InfoTabsTest::gridsTakeNoTyping() {
    QWidget *w = openWindow("Form8");
    RecordPanel *tab = tabWithOneRow(*m_fx, w, "火车");
    auto *grid = w->findChild<QAbstractItemView *>(tab->description().grid);
    // Column 1, not the key column, is clicked, double-clicked and typed into.
    const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Z);
    QTest::keyClick(grid, Qt::Key_Down);
    // The search reads the table again, so any edit the grid had taken would show in the rows.
    ui::click(w, tab->description().searchButton);
    QCOMPARE(m_fx->rows("T_I_TrainLine_Infor", {"strTrainLine_Code"}), QStringList{"已存"});
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void InfoTabsTest::cancelClosesItsOwnWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("资料录入, 火车") << "Form8"
                                    << "火车";
    QTest::newRow("资料录入, 飞机") << "Form8"
                                    << "飞机";
    QTest::newRow("各地信息") << "Form75"
                              << "酒店信息";
    QTest::newRow("其他信息") << "Form76"
                              << "订票点";
}

// Form8 sits inside the main window; its 取消 closes Form8, never the main window.
void InfoTabsTest::cancelClosesItsOwnWindow() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    // Kept to confirm the main window is still visible after 取消.
    QWidget *main = showMainWindow();
    QWidget *w = openWindow(window);
    RecordPanel *tab = Fixture::showTab(w, caption);
    ui::click(w, tab->description().buttons.cancel);
    // 取消 closes its window later, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(!windowhost::find(window));
    QVERIFY(main->isVisible());
    QVERIFY(!windowhost::find("Form12")); // the exit window
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

// How typing would be dropped: 取消, the list bar moving on, or another workspace.
void InfoTabsTest::droppingTypingAsksFirst_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    // The list bar only hides Form8's tabs, and another workspace leaves Form75 and Form76
    // open: neither drops their typing.
    QTest::newRow("资料录入, 取消") << "Form8"
                                    << "汽车"
                                    << "取消"
                                    << "资料录入";
    QTest::newRow("资料录入, workspace") << "Form8"
                                         << "汽车"
                                         << "workspace"
                                         << "资料录入";
    QTest::newRow("各地信息, 取消") << "Form75"
                                    << "酒店信息"
                                    << "取消"
                                    << "各地信息";
    QTest::newRow("各地信息, list bar") << "Form75"
                                        << "酒店信息"
                                        << "list bar"
                                        << "各地信息";
    QTest::newRow("其他信息, 取消") << "Form76"
                                    << "订票点"
                                    << "取消"
                                    << "其他信息";
    QTest::newRow("其他信息, list bar") << "Form76"
                                        << "订票点"
                                        << "list bar"
                                        << "其他信息";
}

void InfoTabsTest::droppingTypingAsksFirst() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, how);
    QFETCH(QString, title);
    showMainWindow();
    QWidget *w = openWindow(window);
    RecordPanel *tab = tabWithOneRow(*m_fx, w, caption);
    const RecordPanelDescription &d = tab->description();
    ui::type(w, d.keyField, "改过");
    // Drops the typing the way the data row names: 取消, list-bar item 3 from Form75 and item 2
    // otherwise, or a switch to Form3.
    const auto drop = [&] {
        if (how == "取消")
            ui::click(w, d.buttons.cancel);
        else if (how == "list bar")
            Fixture::clickBarItem(workspace(), window == "Form75" ? 3 : 2);
        else
            switchWorkspace("Form3");
    };
    // The question names the window by the title given in the data row.
    const QString question = "“" + title + "”中有尚未保存的内容，放弃这些内容吗？";
    // Answered no: the question is asked once, the window stays and the typed key is kept.
    m_fx->messages()->answers = {false};
    drop();
    QCOMPARE(m_fx->messages()->texts(), QStringList{question});
    QCOMPARE(windowhost::find(window), w);
    QCOMPARE(Fixture::shown(w, d.keyField), "改过");
    m_fx->messages()->clear();
    // Answered yes: the same question is asked, the window closes and the stored row still reads
    // 已存.
    m_fx->messages()->answers = {true};
    drop();
    QCOMPARE(m_fx->messages()->texts(), QStringList{question});
    QTRY_VERIFY(!windowhost::find(window));
    QCOMPARE(m_fx->rows(d.table, {keyColumn(d)}), QStringList{"已存"});
}
