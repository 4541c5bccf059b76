// Form8 "资料录入": its window and list bar, switching to Form75 and Form76, and the coach cost
// dialog Form66 opened from the coach tab.
#include "coachcosts.h"
#include "datagrid.h"
#include "infowindows.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "recordpanel.h"
#include "referencefixture.h"
#include "referenceworkspace.h"
#include "windowidentity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

namespace {
using Fixture = ReferenceFixture;
// Column order of T_I_AntoCost used both for inserting and for reading rows back, so stored costs
// compare as "class|city|destination|total", e.g. "豪华大巴|上海|杭州|1200".
const QStringList kCostColumns = {"strAutoDegree", "strcityname", "strTarget", "curAutoCost"};
} // namespace

// Every test function, and every data row of a data-driven one, runs against a fresh
// ReferenceFixture, because init and cleanup build and drop m_fx around it.
class ReferenceWorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheTrainTabBesideItsListBar();
    void listBarSwitches_data();
    void listBarSwitches();
    void separateWindowsOutliveTheWorkspaceAndCloseByCancel();
    void tabsComeBackWhenTheSeparateWindowCloses_data();
    void tabsComeBackWhenTheSeparateWindowCloses();
    void coachCostIsAddedNeverOverwritten();
    void coachCostRefusesATotalThatIsNoNumber();
    void coachCostCancelAndEmptyClassList();
    void coachCostsAreListedCorrectedAndDeleted();
    void newcomerEntersFindsAndSwitches();

private:
    // Shows the 汽车 tab first, because Command25 sits on it, then clicks it and returns the
    // CoachCosts window found afterwards, or null if none opened.
    CoachCosts *openCoachCosts(ReferenceWorkspace *w);
    // Made in init and reset in cleanup, so inserted rows and recorded messages never carry over
    // from one test to the next.
    std::unique_ptr<ReferenceFixture> m_fx;
};

void ReferenceWorkspaceTest::init() {
    m_fx = std::make_unique<ReferenceFixture>();
}

void ReferenceWorkspaceTest::cleanup() {
    m_fx.reset();
}

CoachCosts *ReferenceWorkspaceTest::openCoachCosts(ReferenceWorkspace *w) {
    Fixture::showTab(w, "汽车");
    ui::click(w, "Command25");
    return windows::find<CoachCosts>();
}

void ReferenceWorkspaceTest::opensOnTheTrainTabBesideItsListBar() {
    // One stored train line gives the train tab a record to show: its code fills Text3 and the 1
    // in BitAir_Conditing ticks Check1.
    m_fx->insert("T_I_TrainLine_Infor", {"strTrainLine_Code", "BitAir_Conditing"}, {"T31", 1});
    ReferenceWorkspace *w = m_fx->openWorkspace();
    QCOMPARE(w->windowTitle(), "资料录入");
    // Sizes are given in twips and divided by 15 per pixel with integer division: 13365 / 15 = 891
    // and 8235 / 15 = 549.
    QCOMPARE(w->size(), QSize(13365 / 15, 8235 / 15));
    auto *bar = w->findChild<KX_ruravav *>("KX_ruravav1");
    QVERIFY(bar);
    // 1815 / 15 gives a bar 121 pixels wide.
    QCOMPARE(bar->width(), 1815 / 15);
    QCOMPARE(bar->MenuCaption(), "旅游信息维护");
    auto *tabs = w->findChild<QTabWidget *>("SSTab1");
    QVERIFY(tabs->isVisible());
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{"火车", "汽车", "轮船", "飞机"}));
    // Index 0 is 火车, the first caption.
    QCOMPARE(tabs->currentIndex(), 0);
    // None of the four tabs' save buttons is enabled right after opening.
    for (const char *save : {"Command5", "Command11", "Command18", "Command23"})
        QVERIFY(!Fixture::enabled(w, save));
    QCOMPARE(Fixture::shown(w, "Text3"), "T31");
    // Captions stand left of their fields, the remarks' too; the check box reads "有".
    for (const char *field : {"Text3", "Check1", "Text11"}) {
        auto *control = w->findChild<QWidget *>(field);
        QLabel *caption = nullptr;
        // Keeps the last label whose buddy is the field, or null if there is none, which QVERIFY2
        // then reports with the field's name.
        for (auto *label : w->findChildren<QLabel *>())
            caption = label->buddy() == control ? label : caption;
        QVERIFY2(caption, field);
        // A caption must share its field's top edge and start to the left of it.
        QCOMPARE(caption->mapTo(w, QPoint()).y(), control->mapTo(w, QPoint()).y());
        QVERIFY(caption->mapTo(w, QPoint()).x() < control->mapTo(w, QPoint()).x());
    }
    QCOMPARE(w->findChild<QCheckBox *>("Check1")->text(), "有");
    QVERIFY(w->findChild<QCheckBox *>("Check1")->isChecked());
    // Opening the workspace must pop up no message.
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void ReferenceWorkspaceTest::listBarSwitches_data() {
    // Each row gives the bar items clicked in order, whether the tabs are visible afterwards, how
    // many Form75 and Form76 windows are on screen, and which item is drawn pressed.
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<bool>("tabsShown");
    QTest::addColumn<int>("form75");
    QTest::addColumn<int>("form76");
    QTest::addColumn<int>("marked"); // the bar's item drawn pressed
    QTest::newRow("nothing clicked: the tabs' item") << QList<int>{} << true << 0 << 0 << 1;
    QTest::newRow("2") << QList<int>{2} << false << 1 << 0 << 2;
    QTest::newRow("3") << QList<int>{3} << false << 0 << 1 << 3;
    QTest::newRow("2 then 3 closes Form75") << QList<int>{2, 3} << false << 0 << 1 << 3;
    QTest::newRow("3 then 2 closes Form76") << QList<int>{3, 2} << false << 1 << 0 << 2;
    QTest::newRow("2, 3, 1 shows the tabs again") << QList<int>{2, 3, 1} << true << 0 << 0 << 1;
    QTest::newRow("2 twice opens one") << QList<int>{2, 2} << false << 1 << 0 << 2;
    QTest::newRow("1 with nothing open") << QList<int>{1} << true << 0 << 0 << 1;
    // 0: the open window's own 取消.
    QTest::newRow("2, closed") << QList<int>{2, 0} << true << 0 << 0 << 1;
    QTest::newRow("2, closed, 2 again") << QList<int>{2, 0, 2} << false << 1 << 0 << 2;
    QTest::newRow("3, closed, 1") << QList<int>{3, 0, 1} << true << 0 << 0 << 1;
    QTest::newRow("2, closed, 3") << QList<int>{2, 0, 3} << false << 0 << 1 << 3;
}

void ReferenceWorkspaceTest::listBarSwitches() {
    QFETCH(QList<int>, items);
    QFETCH(bool, tabsShown);
    QFETCH(int, form75);
    QFETCH(int, form76);
    QFETCH(int, marked);
    ReferenceWorkspace *w = m_fx->openWorkspace();
    for (int item : items) {
        // A positive item clicks that bar entry; 0 cancels whichever separate window is open,
        // trying Form75 first and then Form76.
        if (item > 0)
            Fixture::clickBarItem(w, item);
        else if (QWidget *local = windows::find<LocalInformation>())
            ui::click(local, "Command30");
        else
            ui::click(windows::find<OtherSuppliers>(), "Command6");
    }
    // Runs pending deleteLater requests so that windows closed during the clicks are really gone
    // before they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w->findChild<QTabWidget *>("SSTab1")->isVisible(), tabsShown);
    QCOMPARE(windowsOnScreen("Form75"), form75);
    QCOMPARE(windowsOnScreen("Form76"), form76);
    auto *bar = w->findChild<KX_ruravav *>("KX_ruravav1");
    // The first part of the active item is 1 in every row; only the second part follows the
    // clicks.
    QCOMPARE(bar->activeItem(), qMakePair(1, marked));
    QVERIFY(!bar->surface()->activeMark().isEmpty());
    // Each separate window still open must be top level, owned by the workspace's window and
    // centred on it.
    for (QWidget *open : {static_cast<QWidget *>(windows::find<LocalInformation>()),
                          static_cast<QWidget *>(windows::find<OtherSuppliers>())}) {
        if (!open)
            continue;
        QVERIFY(open->isWindow());
        QCOMPARE(open->parentWidget(), w->window()); // owned: it stays in front of it
        QCOMPARE(open->frameGeometry().center(), w->window()->frameGeometry().center());
    }
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void ReferenceWorkspaceTest::separateWindowsOutliveTheWorkspaceAndCloseByCancel() {
    ReferenceWorkspace *w = m_fx->openWorkspace();
    Fixture::clickBarItem(w, 2);
    auto *local = windows::find<LocalInformation>();
    QCOMPARE(local->windowTitle(), "各地信息");
    QCOMPARE(local->size(), QSize(11415 / 15, 8250 / 15));
    // Closing the workspace leaves Form75 open, as the following count shows.
    w->close();
    QCOMPARE(windowsOnScreen("Form75"), 1);
    // Form75's 取消 is on the 酒店信息 tab, so that tab is shown before it is clicked.
    Fixture::showTab(local, "酒店信息");
    ui::click(local, "Command36");
    QCOMPARE(windowsOnScreen("Form75"), 0);

    // Two ticketing outlets, of which only one matches the search for "东站".
    m_fx->insert("T_I_dingpiao", {"strOtherCompany_name"}, {"西站代售点"});
    m_fx->insert("T_I_dingpiao", {"strOtherCompany_name"}, {"东站售票处"});
    // A new workspace is needed because the first one was closed above.
    w = m_fx->openWorkspace();
    Fixture::clickBarItem(w, 3);
    auto *suppliers = windows::find<OtherSuppliers>();
    // Enter in the ticketing search box searches.
    ui::type(suppliers, "Text3(0)", "东站");
    // Pressing Return alone must run the search; otherwise the 订票点 list would not narrow to the
    // single match.
    QTest::keyClick(suppliers->findChild<QWidget *>("Text3(0)"), Qt::Key_Return);
    QCOMPARE(Fixture::listed(Fixture::showTab(suppliers, "订票点")), QStringList{"东站售票处"});
    QCOMPARE(suppliers->windowTitle(), "其他信息");
    QCOMPARE(suppliers->size(), QSize(10980 / 15, 8190 / 15));
    // The supplier type comes preset to 旅游车公司 and cannot be changed.
    QCOMPARE(Fixture::shown(suppliers, "Combo4"), "旅游车公司");
    QVERIFY(!Fixture::enabled(suppliers, "Combo4"));
    ui::click(suppliers, "Command24");
    QCOMPARE(windowsOnScreen("Form76"), 0);

    // 取消 on a transport tab closes Form8 itself, once the tabs are back on screen.
    QTRY_VERIFY(Fixture::showTab(w, "飞机")->isVisible());
    ui::click(w, "Command24");
    QCOMPARE(windowsOnScreen("Form8"), 0);
}

void ReferenceWorkspaceTest::tabsComeBackWhenTheSeparateWindowCloses_data() {
    // Each row gives the bar item to click, the tab holding the separate window's cancel button
    // and that button's name.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Form75 by 取消") << 2 << "酒店信息"
                                    << "Command36";
    QTest::newRow("Form76 by 取消") << 3 << "订票点"
                                    << "Command24";
}

void ReferenceWorkspaceTest::tabsComeBackWhenTheSeparateWindowCloses() {
    QFETCH(int, item);
    QFETCH(QString, tab);
    QFETCH(QString, cancel);
    ReferenceWorkspace *w = m_fx->openWorkspace();
    auto *tabs = w->findChild<QTabWidget *>("SSTab1");
    Fixture::clickBarItem(w, item);
    QVERIFY(!tabs->isVisible());
    // Item 2 opens LocalInformation and item 3 opens OtherSuppliers.
    QWidget *separate = item == 2 ? static_cast<QWidget *>(windows::find<LocalInformation>())
                                  : windows::find<OtherSuppliers>();
    // showTab returns the tab; its window() is the separate window that holds the cancel button.
    ui::click(Fixture::showTab(separate, tab)->window(), cancel);
    // Runs pending deletions first, so the check sees the workspace after the separate window has
    // been destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(tabs->isVisible());
}

void ReferenceWorkspaceTest::coachCostIsAddedNeverOverwritten() {
    // One stored cost, so the test can show that the new cost is appended after it and does not
    // replace it.
    m_fx->insert("T_I_AntoCost", kCostColumns, {"豪华大巴", "上海", "杭州", 1200});
    ReferenceWorkspace *w = m_fx->openWorkspace();
    CoachCosts *costs = openCoachCosts(w);
    QVERIFY(costs);
    QCOMPARE(costs->windowTitle(), "旅游车成本维护");
    QCOMPARE(costs->size(), QSize(5475 / 15, 6240 / 15));
    auto *classes = costs->findChild<QComboBox *>("Combo1");
    // The four classes come from the code table, and the first one, 豪华大巴, is preselected.
    QCOMPARE(classes->count(), 4);
    QCOMPARE(classes->currentText(), "豪华大巴");
    // The text fields start empty even though a cost is already stored.
    for (const char *text : {"Text1", "Text2", "Text3"})
        QCOMPARE(Fixture::shown(costs, text), QString());

    ui::type(costs, "Combo1", "中巴");
    ui::type(costs, "Text2", "苏州");
    ui::type(costs, "Text3", "无锡");
    // A total with a fraction is accepted and stored as 650.5.
    ui::type(costs, "Text1", "650.5");
    ui::click(costs, "Command1");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已添加！"});
    // A successful save closes the dialog.
    QCOMPARE(windowsOnScreen("Form66"), 0);
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns),
             (QStringList{"豪华大巴|上海|杭州|1200", "中巴|苏州|无锡|650.5"}));

    // 确定 right away writes a further row of the preset class and empty values.
    costs = openCoachCosts(w);
    // Clears the first confirmation so that only the second save's message is compared.
    m_fx->messages()->clear();
    ui::click(costs, "Command1");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已添加！"});
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns).size(), 3);
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns).first(), "豪华大巴|上海|杭州|1200");
    // A save with nothing typed stores the preset class and leaves city, destination and total
    // empty.
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns).last(), "豪华大巴|||");
}

void ReferenceWorkspaceTest::coachCostRefusesATotalThatIsNoNumber() {
    ReferenceWorkspace *w = m_fx->openWorkspace();
    CoachCosts *costs = openCoachCosts(w);
    ui::type(costs, "Text2", "苏州");
    // "六百" is written in words rather than digits, so it cannot be saved as an amount.
    ui::type(costs, "Text1", "六百");
    ui::click(costs, "Command1");
    QCOMPARE(m_fx->messages()->texts(),
             QStringList{"“总成本”不能保存“六百”：请输入金额数字，例如 1234.56。"});
    // After the refusal nothing is stored, the dialog stays open and the typed total is kept for
    // correcting.
    QCOMPARE(m_fx->db().count("T_I_AntoCost"), 0);
    QCOMPARE(windowsOnScreen("Form66"), 1);
    QCOMPARE(Fixture::shown(costs, "Text1"), "六百");

    ui::type(costs, "Text1", "600");
    ui::click(costs, "Command1");
    // Destination stays empty because it was never typed, and the class is the preset 豪华大巴.
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns), QStringList{"豪华大巴|苏州||600"});
}

void ReferenceWorkspaceTest::coachCostCancelAndEmptyClassList() {
    // Emptying the class code table leaves the combo with no items and no text.
    m_fx->db().query("DELETE FROM T_B_TravelAuto_Degrea");
    ReferenceWorkspace *w = m_fx->openWorkspace();
    CoachCosts *costs = openCoachCosts(w);
    QCOMPARE(costs->findChild<QComboBox *>("Combo1")->count(), 0);
    QCOMPARE(Fixture::shown(costs, "Combo1"), QString());
    ui::type(costs, "Text2", "苏州");
    // 取消 drops the typing only when the user agrees.
    const QString question = "“旅游车成本维护”中有尚未保存的内容，放弃这些内容吗？";
    // Answers are used in order: the first question is answered no and the second yes.
    m_fx->messages()->answers = {false, true};
    ui::click(costs, "Command2");
    // After the no, the dialog and the typed city both remain.
    QCOMPARE(windowsOnScreen("Form66"), 1);
    QCOMPARE(Fixture::shown(costs, "Text2"), "苏州");
    ui::click(costs, "Command2");
    QCOMPARE(windowsOnScreen("Form66"), 0);
    QCOMPARE(m_fx->db().count("T_I_AntoCost"), 0);
    // The same question is asked on both clicks.
    QCOMPARE(m_fx->messages()->texts(), QStringList(2, question));
}

// Enters and finds a train, a flight and a ship, switches to 各地信息 and 其他信息 and back,
// adds a hotel and a visa company.
void ReferenceWorkspaceTest::newcomerEntersFindsAndSwitches() {
    ReferenceWorkspace *w = m_fx->openWorkspace();
    // Each entry names a tab, the fields to fill given as name/value pairs, and a search box with
    // its search term.
    const struct {
        const char *caption;
        QStringList typed;
        const char *searchBox;
        const char *search;
    } entries[] = {
        {"火车", {"Text3", "T31", "Text5", "北京", "Text8", "杭州"}, "Text1", "北京"},
        {"飞机", {"Text23", "上海", "Text24", "成都", "Text25", "MU5401"}, "Text16", "5401"},
        {"轮船", {"Text21", "江渝9号", "Text17", "重庆", "Text19", "宜昌"}, "Text7", "江渝"},
    };
    for (const auto &e : entries) {
        RecordPanel *tab = Fixture::showTab(w, e.caption);
        // Button names come from the tab's RecordPanel description, so one loop serves tabs whose
        // buttons are named differently.
        ui::click(w, tab->description().buttons.add);
        // typed alternates field name and value, so it steps by two and needs an even length.
        for (int i = 0; i < e.typed.size(); i += 2)
            ui::type(w, e.typed[i], e.typed[i + 1]);
        ui::click(w, tab->description().buttons.save);
        ui::type(w, e.searchBox, e.search);
        ui::click(w, tab->description().searchButton);
        // The search finds exactly the one record that was just saved.
        QCOMPARE(Fixture::listed(tab).size(), 1);
    }
    // Each of the three saves is confirmed once.
    QCOMPARE(m_fx->messages()->texts(), QStringList(3, "信息已保存！"));

    Fixture::clickBarItem(w, 2);
    auto *local = windows::find<LocalInformation>();
    Fixture::showTab(local, "酒店信息");
    ui::click(local, "Command32");
    ui::type(local, "Text51", "西湖国宾馆");
    ui::type(local, "Text52", "杭州");
    ui::type(local, "Text57", "李经理");
    // The class typed into Combo3 is stored as the text 五星级 in intHotelDegree_ID, as the row check
    // below shows.
    ui::type(local, "Combo3", "五星级");
    ui::click(local, "Command35");

    // Clicking item 3 while Form75 is open leaves only Form76, as in the list bar test's data.
    Fixture::clickBarItem(w, 3);
    auto *suppliers = windows::find<OtherSuppliers>();
    Fixture::showTab(suppliers, "签证公司");
    ui::click(suppliers, "Command7");
    ui::type(suppliers, "Text20", "环球签证");
    ui::type(suppliers, "Text19", "张先生");
    ui::click(suppliers, "Command10");

    // Item 1 brings the tabs back; the hotel and the visa company must already be stored by then.
    Fixture::clickBarItem(w, 1);
    QVERIFY(w->findChild<QTabWidget *>("SSTab1")->isVisible());
    QCOMPARE(m_fx->rows("T_I_Hotel_Infor", {"strHotel_Name", "intHotelDegree_ID", "strLink_Name"}),
             QStringList{"西湖国宾馆|五星级|李经理"});
    QCOMPARE(m_fx->rows("T_I_qianzheng", {"strOtherCompany_name", "strLink_Name"}),
             QStringList{"环球签证|张先生"});
    // No database error occurred at any point in the walk-through.
    QCOMPARE(m_fx->db().errors(), QStringList{});
}

namespace {

// Every listed cost as "class|city|destination|total".
QStringList listedCosts(CoachCosts *costs) {
    // The grid's column order decides the order of the joined fields; an empty model yields an
    // empty list.
    const QAbstractItemModel *model = costs->findChild<DataGrid *>("DataGrid1")->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

void clickListed(CoachCosts *costs, int row) {
    auto *grid = costs->findChild<DataGrid *>("DataGrid1");
    // Clicks the centre of the row's first cell, which makes that row the one 修改 and 删除 act on.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
}

} // namespace

// The costs stored are listed; 修改 takes the clicked one into the fields for 确定 to correct,
// 删除 deletes the clicked one after asking.
void ReferenceWorkspaceTest::coachCostsAreListedCorrectedAndDeleted() {
    m_fx->insert("T_I_AntoCost", kCostColumns, {"豪华大巴", "上海", "杭州", 1200});
    m_fx->insert("T_I_AntoCost", kCostColumns, {"中巴", "苏州", "无锡", 650});
    ReferenceWorkspace *w = m_fx->openWorkspace();
    CoachCosts *costs = openCoachCosts(w);
    QCOMPARE(listedCosts(costs), (QStringList{"豪华大巴|上海|杭州|1200", "中巴|苏州|无锡|650"}));

    // Selects the second row, 中巴, before 修改 loads it into the fields.
    clickListed(costs, 1);
    ui::click(costs, "Command3");
    QCOMPARE(Fixture::shown(costs, "Combo1"), "中巴");
    QCOMPARE(Fixture::shown(costs, "Text2"), "苏州");
    QCOMPARE(Fixture::shown(costs, "Text1"), "650");
    // The stored class first, then the code table's four, once.
    QCOMPARE(costs->findChild<QComboBox *>("Combo1")->count(), 5);
    ui::type(costs, "Text1", "680.5");
    // With a loaded cost, 确定 updates that row in place instead of appending one, and reports 修改成功.
    ui::click(costs, "Command1");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"修改成功！"});
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns),
             (QStringList{"豪华大巴|上海|杭州|1200", "中巴|苏州|无锡|680.5"}));

    // The dialog is opened again so the delete runs on a fresh list.
    costs = openCoachCosts(w);
    m_fx->messages()->clear();
    // The first delete question is declined and the second accepted.
    m_fx->messages()->answers = {false, true};
    clickListed(costs, 0);
    ui::click(costs, "Command4");
    // After the declined question both rows are still stored.
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns).size(), 2);
    ui::click(costs, "Command4");
    QCOMPARE(m_fx->messages()->texts(), (QStringList{"确定删除记录吗?", "确定删除记录吗?"}));
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns), QStringList{"中巴|苏州|无锡|680.5"});
    // The list is refreshed after the delete and shows only the remaining cost.
    QCOMPARE(listedCosts(costs), QStringList{"中巴|苏州|无锡|680.5"});
    // The fields still take a new cost.
    ui::type(costs, "Text2", "南京");
    ui::click(costs, "Command1");
    // The new cost is added to the one row left, giving two again.
    QCOMPARE(m_fx->rows("T_I_AntoCost", kCostColumns).size(), 2);
}

QTEST_MAIN(ReferenceWorkspaceTest)
#include "test_referenceworkspace.moc"
