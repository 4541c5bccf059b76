// The own-company window: the first row of T_I_Company_Infor shown and saved, the
// international flag copied by the window, and a row made on the first save of an empty table.
#include "companywindow.h"
#include "maintenancefixture.h"
#include "maintenanceworkspace.h"
#include "windowidentity.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

namespace {
// kRow reads the three checked columns of every row in rowid order, one text per row with the
// columns joined by "|" and a NULL shown empty. For example, a row with no count number and the
// flag cleared reads "第二行||0".
const QString kRow =
    "SELECT strTravel_Name, strCount_Num, bitInterNational FROM T_I_Company_Infor ORDER BY rowid";
}

// Each slot gets a fresh MaintenanceFixture from init and loses it in cleanup, so database changes
// and recorded messages never carry from one test into the next.
class CompanyTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsAndSavesTheFirstRow();
    void emptyTableGetsItsRowOnSave();
    void cancelDiscards();
    void nullFlagShowsClearAndSavesFalse();
    void saveChecksTheRightWhenItRuns();

private:
    CompanyWindow *open();
    std::unique_ptr<MaintenanceFixture> m_fx;
};

void CompanyTest::init() {
    m_fx = std::make_unique<MaintenanceFixture>();
}

void CompanyTest::cleanup() {
    m_fx.reset();
}

// Opens the window the way a user does, by clicking entry (1, 2) of the workspace bar, and then
// looks it up by type. If the click opened nothing, the result is null.
CompanyWindow *CompanyTest::open() {
    MaintenanceWorkspace *workspace = m_fx->openWorkspace();
    MaintenanceFixture::clickBar(workspace, 1, 2);
    return windows::find<CompanyWindow>();
}

void CompanyTest::showsAndSavesTheFirstRow() {
    // A second row makes the test prove that only the first row by rowid is shown and saved. The
    // second row must read back unchanged as "第二行||0".
    m_fx->db().query("INSERT INTO T_I_Company_Infor (strTravel_Name, bitInterNational) "
                     "VALUES ('第二行', 0)");
    CompanyWindow *w = open();
    QVERIFY(w);
    QVERIFY(w->isWindow());
    QCOMPARE(w->windowTitle(), "本单位信息维护");
    QCOMPARE(w->findChild<QLineEdit *>("Text1")->text(), "澄岚国际旅行社");
    QCOMPARE(w->findChild<QLineEdit *>("Text10")->text(), "0571-12345679");
    QCOMPARE(w->findChild<QLineEdit *>("Text13")->text(), "示例银行杭州分行");
    auto *flag = w->findChild<QCheckBox *>("Check1");
    QCOMPARE(flag->text(), "是");
    // The seeded first row has bitInterNational set, so the box opens ticked. The click below
    // clears it, which is why the saved flag is 0.
    QVERIFY(flag->isChecked());

    ui::type(w, "Text1", "澄岚旅行社");
    ui::type(w, "Text12", "6200000000000001");
    flag->click();
    ui::click(w, "Command1");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已保存！"});
    // The first row takes the typed name and count number and the cleared flag, while the second
    // row is untouched. The save also closes the window, as the next check shows.
    QCOMPARE(m_fx->db().query(kRow), (QStringList{"澄岚旅行社|6200000000000001|0", "第二行||0"}));
    QCOMPARE(windows::find<CompanyWindow>(), nullptr);
}

void CompanyTest::emptyTableGetsItsRowOnSave() {
    // With no row at all, the window must open blank and must not insert a row until Command1 is
    // clicked.
    m_fx->db().query("DELETE FROM T_I_Company_Infor");
    CompanyWindow *w = open();
    QCOMPARE(w->findChild<QLineEdit *>("Text1")->text(), QString());
    QVERIFY(!w->findChild<QCheckBox *>("Check1")->isChecked());
    QCOMPARE(m_fx->db().count("T_I_Company_Infor"), 0); // opening writes nothing
    ui::type(w, "Text1", "新旅行社");
    w->findChild<QCheckBox *>("Check1")->click();
    ui::click(w, "Command1");
    QCOMPARE(m_fx->messages()->texts(), QStringList{"信息已保存！"});
    // Only the name was typed, so the count number reads back empty while the ticked flag is saved
    // as 1.
    QCOMPARE(m_fx->db().query(kRow), QStringList{"新旅行社||1"});
}

void CompanyTest::cancelDiscards() {
    CompanyWindow *w = open();
    ui::type(w, "Text1", "不保存");
    ui::click(w, "Command2");
    QCOMPARE(windows::find<CompanyWindow>(), nullptr);
    // Cancelling closes the window without a write or a message, so the seeded row keeps its name,
    // count number and flag.
    QCOMPARE(m_fx->db().query(kRow), QStringList{"澄岚国际旅行社|6200000000000000|1"});
    QCOMPARE(m_fx->messages()->texts(), QStringList{});
}

void CompanyTest::nullFlagShowsClearAndSavesFalse() {
    // A NULL flag must show as an unticked box, not fail the load.
    m_fx->db().query("UPDATE T_I_Company_Infor SET bitInterNational=NULL");
    CompanyWindow *w = open();
    QVERIFY(!w->findChild<QCheckBox *>("Check1")->isChecked());
    ui::click(w, "Command1");
    // Saving without touching the box writes 0 where NULL stood, so the flag column is no longer
    // NULL after a save.
    QCOMPARE(m_fx->db().query(kRow), QStringList{"澄岚国际旅行社|6200000000000000|0"});
}

// The right was withdrawn at another counter after the window opened.
void CompanyTest::saveChecksTheRightWhenItRuns() {
    CompanyWindow *w = open();
    // The right is taken from every account only after the window is open, so the refusal can come
    // only from a check made at save time.
    m_fx->db().query("UPDATE T_I_User_Infor SET xtwh=0");
    ui::type(w, "Text1", "不该保存");
    ui::click(w, "Command1");
    QCOMPARE(m_fx->messages()->texts(),
             QStringList{"当前登录的帐号没有“系统维护权”，不能进行此操作。"});
    QCOMPARE(m_fx->db().query(kRow), QStringList{"澄岚国际旅行社|6200000000000000|1"});
    // A refused save leaves the window open and the same instance is still found.
    QCOMPARE(windows::find<CompanyWindow>(), w);
}

QTEST_MAIN(CompanyTest)
#include "test_company.moc"
