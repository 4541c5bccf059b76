// Bill entry: the lists it offers, a new bill that never falls on a stored one and is never
// audited, the ordered checks of "确定", chains of "添加", and the group, amount and numbers
// a bill cannot have.
#include "billentry.h"
#include "currentuser.h"
#include "financefixtures.h"
#include "leftoverwindows.h"
#include "messagerecorder.h"
#include "userinput.h"
#include "windowhost.h"
#include "windowidentity.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// This lists every entry of the named combo box in order.
QStringList items(QWidget *window, const QString &combo) {
    auto *box = window->findChild<QComboBox *>(combo);
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// This reads what a control displays, by its type: a combo box gives its current text, a
// plain-text memo its contents, and anything else is read as a line edit.
QString shown(QWidget *window, const QString &control) {
    QWidget *w = window->findChild<QWidget *>(control);
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    return qobject_cast<QLineEdit *>(w)->text();
}

// The six required fields in the order "确定" checks them.
const QStringList kRequired = {"Combo1", "Text2", "Text3", "Text4", "Text5", "Text6"};

} // namespace

class BillEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnABlankBillWithItsLists();
    void confirmChecksInOrder_data();
    void confirmChecksInOrder();
    void addChainsStoreEveryBill();
    void addStoresNoBillTheChecksRefuse_data();
    void addStoresNoBillTheChecksRefuse();
    void amountThatIsNoNumberIsRefused_data();
    void amountThatIsNoNumberIsRefused();
    void groupAndAmountABillCannotHave_data();
    void groupAndAmountABillCannotHave();

private:
    BillEntry *openEntry();
    void fill(BillEntry *entry, const QStringList &values);

    // A fresh temporary database per test function; cleanup drops it after the windows are
    // deleted.
    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages = nullptr;
};

void BillEntryTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    CurrentUser::set({"admin", "系统管理员"}); // holds the audit right
    // The groups include a duplicate T2 and a number padded with blanks that contains an
    // apostrophe. The group list must keep their order and the duplicate, and trim the padded
    // number.
    for (const char *number : {"T2", " O'Brien-1 ", "T1", "T2"})
        addGroup(*m_db, number);
}

void BillEntryTest::cleanup() {
    deleteTopLevelWindows();
    CurrentUser::set({});
    MessageRecorder::uninstall();
    m_db.reset();
}

BillEntry *BillEntryTest::openEntry() {
    return editors::open<BillEntry>();
}

// Values go into the required fields in check order. A shorter list leaves the remaining fields
// untouched, and an empty list types nothing.
void BillEntryTest::fill(BillEntry *entry, const QStringList &values) {
    for (int i = 0; i < values.size(); ++i)
        ui::type(entry, kRequired.at(i), values.at(i));
}

void BillEntryTest::opensOnABlankBillWithItsLists() {
    addBill(*m_db, "T1", "门票");
    const QStringList before = storedBills(*m_db);
    BillEntry *entry = openEntry();
    QVERIFY(entry);
    QCOMPARE(entry->objectName(), "Form26");
    QCOMPARE(entry->windowTitle(), "新建单据");
    QVERIFY(entry->isWindow());
    // The entry window is a window of its own, with no maximize button.
    QVERIFY(!(entry->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(items(entry, "Combo1"), (QStringList{"T2", "O'Brien-1", "T1", "T2"}));
    // The first group in the list is preselected.
    QCOMPARE(shown(entry, "Combo1"), "T2");
    QCOMPARE(items(entry, "Combo2"), (QStringList{"支", "付"}));
    // Audited only through the workspace's 审核单据, by who is logged in.
    QCOMPARE(items(entry, "Combo3"), QStringList{"未审核"});
    QCOMPARE(shown(entry, "Combo3"), "未审核");
    QVERIFY(!entry->findChild<QComboBox *>("Combo3")->isEnabled());
    // Every other field, the direction box included, opens empty.
    for (const char *control : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Combo2"})
        QCOMPARE(shown(entry, control), QString());

    // Pressing 添加 twice on an untouched blank bill stores nothing and shows no message, but it
    // clears the group box.
    ui::click(entry, "Command1");
    ui::click(entry, "Command1");
    QCOMPARE(storedBills(*m_db), before);
    QCOMPARE(shown(entry, "Combo1"), QString());
    QCOMPARE(shown(entry, "Combo3"), "未审核");
    QCOMPARE(m_messages->texts(), QStringList{});
}

// Each row fills the six fields, names the message of the first check that fails, and names where
// focus should land. An empty focus means the bill should save.
void BillEntryTest::confirmChecksInOrder_data() {
    QTest::addColumn<QStringList>("values"); // typed into the required fields, in check order
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "团队编号不能为空"
                               << "Combo1";
    QTest::newRow("only the group empty")
        << QStringList{"", "门票", "NO-1", "西湖", "10", "李明"} << "团队编号不能为空"
        << "Combo1";
    QTest::newRow("subject") << QStringList{"T1", "", "NO-1", "西湖", "10", "李明"}
                             << "审核科目不能为空"
                             << "Text2";
    QTest::newRow("bill number") << QStringList{"T1", "门票", "", "", "", ""} << "单据号不能为空"
                                 << "Text3";
    QTest::newRow("party") << QStringList{"T1", "门票", "NO-1", "", "10", ""} << "核算对象不能为空"
                           << "Text4";
    QTest::newRow("amount") << QStringList{"T1", "门票", "NO-1", "西湖", "", "李明"}
                            << "金额不能为空"
                            << "Text5";
    QTest::newRow("auditor of an unaudited bill")
        << QStringList{"T1", "门票", "NO-1", "西湖", "10", ""} << "请填写审核人"
        << "Text6";
    // Fields holding only a blank count as filled for every check except the group number.
    QTest::newRow("blanks pass") << QStringList{"T1", " ", " ", " ", "10", " "} << "信息已添加！"
                                 << "";
    // A group number is a key: of blanks only, full-width ones too, it is no number.
    QTest::newRow("group number of blanks")
        << QStringList{" \u3000", "门票", "NO-1", "西湖", "10", "李明"} << "团队编号不能为空"
        << "Combo1";
}

void BillEntryTest::confirmChecksInOrder() {
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    BillEntry *entry = openEntry();
    fill(entry, values);
    ui::click(entry, "Command2");

    QCOMPARE(m_messages->texts(), QStringList{message});
    // Every message shows under the application's title with a single OK button.
    QCOMPARE(m_messages->shown.first().title, "旅行社管理系统");
    QCOMPARE(m_messages->shown.first().buttons, MessageRequest::Buttons::Ok);
    if (focus.isEmpty()) {
        // The saved row keeps the single blanks, and the direction is empty because Combo2 was
        // never chosen; the window closes on success.
        QCOMPARE(storedBills(*m_db), QStringList{"T1| |10| | | ||未审核"});
        QCOMPARE(windows::find<BillEntry>(), nullptr);
    } else {
        // On a failed check nothing is stored, the window stays open and focus moves to the
        // failing field.
        QCOMPARE(m_db->count("T_Auditing_Bill"), 0);
        QCOMPARE(windows::find<BillEntry>(), entry);
        QCOMPARE(entry->focusWidget(), entry->findChild<QWidget *>(focus));
    }
}

void BillEntryTest::addChainsStoreEveryBill() {
    BillEntry *entry = openEntry();
    fill(entry, {"T1", "门票", "NO-1", "西湖景区", "50.25", "李明"});
    // Index 1 of the direction box is 付.
    entry->findChild<QComboBox *>("Combo2")->setCurrentIndex(1);
    // 添加 saves the bill and keeps the window open for the next one.
    ui::click(entry, "Command1");

    // Index 1 is the padded group with an apostrophe, which must be stored trimmed.
    entry->findChild<QComboBox *>("Combo1")->setCurrentIndex(1);
    fill(entry, {}); // the picked group stays
    for (const auto &[control, text] : {std::pair{"Text2", "住宿费"},
                                        {"Text3", "O'Brien#2"},
                                        {"Text4", "O'Brien's Inn"},
                                        {"Text5", "880.5"},
                                        {"Text6", "王芳"}})
        ui::type(entry, control, text);
    entry->findChild<QComboBox *>("Combo2")->setCurrentIndex(0);
    // A memo of two lines is stored as typed, with its line break.
    entry->findChild<QPlainTextEdit *>("Text7")->setPlainText("发票后补\n第二行");
    ui::click(entry, "Command2");

    // Only 确定 shows the added message; the earlier 添加 showed none.
    QCOMPARE(m_messages->texts(), QStringList{"信息已添加！"});
    QCOMPARE(storedBills(*m_db),
             (QStringList{"T1|门票|50.25|NO-1|西湖景区|李明|付|未审核",
                          "O'Brien-1|住宿费|880.5|O'Brien#2|O'Brien's Inn|王芳|支|未审核"}));
    QCOMPARE(m_db->query("SELECT strothermsg FROM T_Auditing_Bill WHERE strothermsg IS NOT NULL"),
             QStringList{"发票后补\n第二行"});
    // A newly entered bill never gets a confirm time, since it is never audited.
    QCOMPARE(m_db->query("SELECT count(*) FROM T_Auditing_Bill WHERE dtConfirmTime IS NOT NULL"),
             QStringList{"0"});
}

void BillEntryTest::addStoresNoBillTheChecksRefuse_data() {
    QTest::addColumn<QStringList>("values"); // typed into the required fields, in check order
    QTest::addColumn<QString>("message");
    QTest::newRow("no group, no amount")
        << QStringList{"", "门票", "NO-1", "西湖", "", "李明"} << "团队编号不能为空";
    QTest::newRow("no amount") << QStringList{"T1", "门票", "NO-1", "西湖", "", "李明"}
                               << "金额不能为空";
}

// A bill no node of the finance tree would list could never be seen or deleted again: 添加
// keeps it in the window with the first failing check's message, as 确定 does.
void BillEntryTest::addStoresNoBillTheChecksRefuse() {
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    BillEntry *entry = openEntry();
    fill(entry, values);
    ui::click(entry, "Command1");
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_db->count("T_Auditing_Bill"), 0);
    // A refused 添加 keeps what was typed.
    QCOMPARE(shown(entry, "Text2"), "门票");
}

void BillEntryTest::amountThatIsNoNumberIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::newRow("letters, 确定") << "abc"
                                   << "Command2";
    QTest::newRow("with a unit, 确定") << "12元"
                                       << "Command2";
    QTest::newRow("Chinese numeral, 添加") << "一百"
                                           << "Command1";
}

void BillEntryTest::amountThatIsNoNumberIsRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    BillEntry *entry = openEntry();
    fill(entry, {"T1", "门票", "NO-1", "西湖景区", typed, "李明"});
    ui::click(entry, button);

    // Exactly one message is shown, and it names the amount field.
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY2(m_messages->texts().first().contains("金额"), qPrintable(m_messages->texts().first()));
    QCOMPARE(m_db->count("T_Auditing_Bill"), 0);
    QCOMPARE(windows::find<BillEntry>(), entry);
    QCOMPARE(shown(entry, "Text5"), typed);
    QCOMPARE(shown(entry, "Text2"), "门票");

    // Corrected, the same bill saves once.
    ui::type(entry, "Text5", "100");
    ui::click(entry, "Command2");
    QCOMPARE(storedBills(*m_db), QStringList{"T1|门票|100|NO-1|西湖景区|李明||未审核"});
}

void BillEntryTest::groupAndAmountABillCannotHave_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A group missing from the list is refused with its number quoted in the message, and focus
    // returns to the group box.
    QTest::newRow("no such group, 确定") << "T9"
                                         << "100"
                                         << "Command2"
                                         << "没有团队编号为“T9”的团队，请从列表中选择团队编号！"
                                         << "Combo1";
    // T1' differs from a real group only by a trailing quote, and it must not match T1.
    QTest::newRow("no such group, 添加") << "T1'"
                                         << "100"
                                         << "Command1"
                                         << "没有团队编号为“T1'”的团队，请从列表中选择团队编号！"
                                         << "Combo1";
    QTest::newRow("negative amount") << "T1"
                                     << "-50.25"
                                     << "Command2"
                                     << "金额不能为负数！"
                                     << "Text5";
    // A full-width minus and digit are still read as the number −1 and refused as negative, rather
    // than as something that is not a number.
    QTest::newRow("negative in full width") << "T1"
                                            << "－１"
                                            << "Command1"
                                            << "金额不能为负数！"
                                            << "Text5";
}

void BillEntryTest::groupAndAmountABillCannotHave() {
    QFETCH(QString, group);
    QFETCH(QString, amount);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    BillEntry *entry = openEntry();
    fill(entry, {group, "门票", "NO-1", "西湖景区", amount, "李明"});
    ui::click(entry, button);
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_db->count("T_Auditing_Bill"), 0);
    QCOMPARE(windows::find<BillEntry>(), entry);
    QCOMPARE(entry->focusWidget(), entry->findChild<QWidget *>(focus));

    // A group entered since the window opened is one.
    addGroup(*m_db, "T9");
    fill(entry, {"T9", "门票", "NO-1", "西湖景区", "0", "李明"});
    ui::click(entry, "Command2");
    // Zero passes, since only negative amounts are refused, and the group added after the window
    // opened is accepted.
    QCOMPARE(storedBills(*m_db), QStringList{"T9|门票|0|NO-1|西湖景区|李明||未审核"});
}

// QTEST_MAIN creates a full QApplication, which the entry window needs.
QTEST_MAIN(BillEntryTest)
#include "test_billentry.moc"
