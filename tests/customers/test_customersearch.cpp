// The three customer searches: their windows, the contains-match on the name as typed, and
// opening once.
#include "bounddatasource.h"
#include "customerfixture.h"
#include "customersearch.h"
#include "customerworkspace.h"
#include "datagrid.h"
#include "leftoverwindows.h"
#include "recordpanel.h"
#include "windowidentity.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Any name other than the agency and company names opens the individual search.
SearchWindow *openSearch(const QString &name) {
    if (name == AgencySearch::kName)
        return windows::open<AgencySearch>(windows::Placement::Separate);
    if (name == CompanySearch::kName)
        return windows::open<CompanySearch>(windows::Placement::Separate);
    return windows::open<IndividualSearch>(windows::Placement::Separate);
}

DataGrid *gridOf(SearchWindow *search) {
    return search->findChild<DataGrid *>();
}

} // namespace

class CustomerSearchTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windows_data();
    void windows();
    void containsTheTextAsTyped_data();
    void containsTheTextAsTyped();
    void enterSearchesAndReopeningKeepsTheLastSearch();
    void searchLeavesTheWorkspaceAlone();

private:
    // The same names in every register; one without a name at all.
    void addNames();
    std::unique_ptr<CustomerFixture> m_fx;
};

void CustomerSearchTest::init() {
    m_fx = std::make_unique<CustomerFixture>();
}

void CustomerSearchTest::cleanup() {
    m_fx.reset();
}

// Each of the six names goes into all three registers, along with one nameless row per register,
// so each list starts with seven rows. The names hold a blank, an apostrophe, a percent sign, an
// underscore and a leading blank, all characters that could be misread in a match pattern.
void CustomerSearchTest::addNames() {
    for (const QString name :
         {"西湖 国旅", "O'Brien 旅行", "百分之100%", "a_b 公司", "ab公司", " 前有空格"}) {
        m_fx->addAgency(name);
        m_fx->addCompany(name);
        m_fx->addPerson(name);
    }
    m_fx->db().query("INSERT INTO T_I_Travel_Infor (StrCityName) VALUES ('无名')");
    m_fx->db().query("INSERT INTO T_company_data (strCompany_city) VALUES ('无名')");
    m_fx->db().query("INSERT INTO T_tourist_data (strcity) VALUES ('无名')");
}

void CustomerSearchTest::windows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("gridCaption");
    QTest::addColumn<QStringList>("headings");
    // Each row gives the object name, window title, fixed size, field label, grid name, grid
    // caption and column headings.
    QTest::newRow("Form62") << "Form62"
                            << "旅行社查询" << QSize(485, 324) << "旅行社名称:"
                            << "DataGrid1"
                            << "旅行社客户列表"
                            << QStringList{"旅行社名称", "地区", "联系人", "联系电话"};
    QTest::newRow("Form63") << "Form63"
                            << "单位查询" << QSize(429, 316) << "单位名称："
                            << "DataGrid2"
                            << "单位客户列表" << QStringList{"单位名", "联系人", "联系电话"};
    QTest::newRow("Form64") << "Form64"
                            << "个人客户查询" << QSize(438, 341) << "客户姓名："
                            << "DataGrid3"
                            << "个人客户列表"
                            << QStringList{"姓名", "性别", "联系电话", "游客类型", "地址"};
}

void CustomerSearchTest::windows() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QString, label);
    QFETCH(QString, grid);
    QFETCH(QString, gridCaption);
    QFETCH(QStringList, headings);
    addNames();
    SearchWindow *search = openSearch(name);
    QCOMPARE(search->objectName(), name);
    QCOMPARE(search->windowTitle(), caption);
    QCOMPARE(search->size(), size);
    QVERIFY(search->isWindow());
    QVERIFY(!search->isModal());
    QVERIFY(!(search->windowFlags() & Qt::WindowMaximizeButtonHint));

    auto *text = search->findChild<QLineEdit *>("Text1");
    QVERIFY(text);
    QStringList buddies;
    // Each label is joined with its buddy's object name. Exactly two labels must exist, in this
    // order.
    for (QLabel *l : search->findChildren<QLabel *>())
        buddies << l->text() + ">" + (l->buddy() ? l->buddy()->objectName() : QString());
    QCOMPARE(buddies, (QStringList{label + ">Text1", gridCaption + ">" + grid}));
    QCOMPARE(search->findChild<QPushButton *>("Command1")->text(), "查询");

    DataGrid *g = search->findChild<DataGrid *>(grid);
    QVERIFY(g);
    QCOMPARE(search->source()->objectName(), "Adodc1");
    QStringList shown;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        shown << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shown, headings);
    // It opens listing every record, those without a name too.
    QCOMPARE(g->model()->rowCount(), 7);
}

void CustomerSearchTest::containsTheTextAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    const QStringList named = {"西湖 国旅", "O'Brien 旅行", "百分之100%",
                               "a_b 公司",  "ab公司",       " 前有空格"};
    // An empty search leaves out the nameless row, unlike the list shown on opening.
    QTest::newRow("empty: every record with a name") << "" << named;
    QTest::newRow("part of a name") << "公司" << QStringList{"a_b 公司", "ab公司"};
    QTest::newRow("case-insensitive") << "o'b" << QStringList{"O'Brien 旅行"};
    QTest::newRow("apostrophe") << "'" << QStringList{"O'Brien 旅行"};
    QTest::newRow("percent matches itself") << "%" << QStringList{"百分之100%"};
    QTest::newRow("underscore matches itself") << "a_b" << QStringList{"a_b 公司"};
    QTest::newRow("a blank inside") << "湖 国" << QStringList{"西湖 国旅"};
    QTest::newRow("a leading blank is kept") << " 前" << QStringList{" 前有空格"};
    QTest::newRow("a trailing blank is kept") << "西湖 " << QStringList{"西湖 国旅"};
    // The four names containing a blank match. 百分之100% and ab公司 have none.
    QTest::newRow("blanks only") << " "
                                 << QStringList{"西湖 国旅", "O'Brien 旅行", "a_b 公司",
                                                " 前有空格"};
    QTest::newRow("no hit") << "不存在" << QStringList{};
    // No name has 公司 followed by a blank, so the trailing blank is kept and nothing matches.
    QTest::newRow("no hit with a trailing blank") << "公司 " << QStringList{};
}

void CustomerSearchTest::containsTheTextAsTyped() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    addNames();
    // All three windows must give the same result. The first row becomes current when something is
    // found, and none (-1) otherwise.
    for (const QString name : {"Form62", "Form63", "Form64"}) {
        SearchWindow *search = openSearch(name);
        ui::type(search, "Text1", text);
        ui::click(search, "Command1");
        QCOMPARE(CustomerFixture::listed(gridOf(search)), found);
        QCOMPARE(search->source()->currentRow(), found.isEmpty() ? -1 : 0);
    }
    // No search may raise a message or a database error, whatever characters the text holds.
    QVERIFY(m_fx->messages()->texts().isEmpty());
    QVERIFY(m_fx->db().errors().isEmpty());
}

void CustomerSearchTest::enterSearchesAndReopeningKeepsTheLastSearch() {
    addNames();
    // The individual search also finds tourists registered into groups.
    m_fx->db().query("INSERT INTO T_tourist_data (strName, strgroupid) VALUES ('团员王五', 'G1')");
    SearchWindow *search = openSearch("Form64");
    ui::type(search, "Text1", "王五");
    QTest::keyClick(search->findChild<QLineEdit *>("Text1"), Qt::Key_Return);
    QCOMPARE(CustomerFixture::listed(gridOf(search)), QStringList{"团员王五"});

    // Opening again returns the same window, shown once, with its text and result kept.
    QCOMPARE(openSearch("Form64"), search);
    QCOMPARE(windowsOnScreen("Form64"), 1);
    QCOMPARE(search->findChild<QLineEdit *>("Text1")->text(), "王五");
    QCOMPARE(CustomerFixture::listed(gridOf(search)), QStringList{"团员王五"});
}

void CustomerSearchTest::searchLeavesTheWorkspaceAlone() {
    addNames();
    CustomerWorkspace *workspace = m_fx->openWorkspace();
    // Row 2 of the workspace's agency list becomes current before the search.
    CustomerFixture::pressBarItem(workspace->listBar(), "旅行社客户");
    CustomerFixture::clickRow(workspace->findChild<DataGrid *>("DataGrid1"), 2);
    SearchWindow *search = openSearch("Form62");
    ui::type(search, "Text1", "公司");
    ui::click(search, "Command1");
    QCOMPARE(CustomerFixture::listed(gridOf(search)), (QStringList{"a_b 公司", "ab公司"}));
    // The search must not move the workspace's current row or cut down its seven-row list.
    QCOMPARE(workspace->agencies()->source()->currentRow(), 2);
    QCOMPARE(CustomerFixture::listed(workspace->findChild<DataGrid *>("DataGrid1")).size(), 7);
}

QTEST_MAIN(CustomerSearchTest)
#include "test_customersearch.moc"
