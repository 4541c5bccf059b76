// Registration: amounts by type picks, the ordered checks of "保存", "添加" in new mode,
// edit mode, and a refused birthday that loses nothing.
#include "bounddatasource.h"
#include "currentuser.h"
#include "fieldwidgets.h"
#include "groupfixtures.h"
#include "idnumber.h"
#include "messagerecorder.h"
#include "registrationwindow.h"
#include "userinput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class RegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void amountByTypePicks_data();
    void amountByTypePicks();
    void typedTypeSetsTheAmount_data();
    void typedTypeSetsTheAmount();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void saveWritesRegistrationAndCloses();
    void addInNewModeLeavesExistingUnchanged();
    void editModeShowsAndSavesTheRegistration();
    void refusedBirthdayLosesNothing();
    void idNumberHintInformsAndASaveChecks();
    void amountFollowsTheGroupsRoute_data();
    void amountFollowsTheGroupsRoute();
    void discountOnlyWithTheAuditRight();
    void refusalsNameTheField_data();
    void refusalsNameTheField();
    void questionsAskBeforeSaving_data();
    void questionsAskBeforeSaving();
    void addKeepsTheGroupForTheNextTourist();
    void keyboardAloneRegistersThirtyTourists();

private:
    RegistrationWindow *open(const QString &id = QString());
    QLineEdit *edit(const QString &name) { return m_window->findChild<QLineEdit *>(name); }
    QComboBox *combo(const QString &name) { return m_window->findChild<QComboBox *>(name); }
    void press(const QString &button) { ui::press(m_window, button); }
    void fillRequired();
    // Group HD-001, a valid 身份证 number and a name, typed.
    void typeTourist(const QString &name = QStringLiteral("张三"),
                     const QString &document = QStringLiteral("11010519491231002X"));
    void setRoutePrices(const QString &route, const QVariant &adult, const QVariant &child);

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_rec = nullptr;
    QPointer<RegistrationWindow> m_window;
};

// QtTest runs init before every test function and every data row, so each case starts from a fresh
// database with HD-001 open for registration, HD-002 already returned, and two routes.
void RegistrationTest::init() {
    m_db = std::make_unique<TempDatabase>();
    addGroup(*m_db, "HD-001", "可报名");
    addGroup(*m_db, "HD-002", "已回团");
    // No prices are set on either route here, so unless a test calls setRoutePrices the window
    // falls back to 55 for an adult and 25 for a child, as the data rows expect.
    m_db->query("INSERT INTO T_Line_BaseInfor(strLineName) VALUES ('江南五日游'), ('桂林山水')");
    m_rec = MessageRecorder::install();
}

void RegistrationTest::cleanup() {
    // The current user is cleared so the audit right given in discountOnlyWithTheAuditRight does
    // not reach later cases, which expect the amount field to be disabled.
    CurrentUser::set({});
    // m_window is a QPointer, so it is already null if the window closed itself after a successful
    // save, and deleting null does nothing.
    delete m_window;
    MessageRecorder::uninstall();
    m_db.reset();
}

// Opens a new registration when id is empty, or the stored registration with that lngid, and keeps
// it in m_window for the findChild helpers.
RegistrationWindow *RegistrationTest::open(const QString &id) {
    m_window = editors::open<RegistrationWindow>(id);
    return m_window;
}

// Fills the two fields that saving requires: the name, with an apostrophe to exercise quoting, and
// an identity number. The group and route are left at the values the window chose on opening.
void RegistrationTest::fillRequired() {
    edit("Text1")->setText("O'Neil 张");
    edit("Text2")->setText("110101199001011237");
}

// Each row applies its picks in order, and only the last one decides the amount; "typed:" rows
// type over an earlier pick to show that typing prices a type as picking does.
void RegistrationTest::amountByTypePicks_data() {
    QTest::addColumn<QStringList>("picks"); // "typed:" entries are typed, not picked
    QTest::addColumn<QString>("due");
    QTest::newRow("adult") << QStringList{"成人"} << "55";
    QTest::newRow("child") << QStringList{"儿童"} << "25";
    QTest::newRow("child then adult") << QStringList{"儿童", "成人"} << "55";
    QTest::newRow("typed child") << QStringList{"成人", "typed:儿童"} << "25";
    QTest::newRow("typed adult") << QStringList{"儿童", "typed:成人"} << "55";
}

void RegistrationTest::amountByTypePicks() {
    QFETCH(QStringList, picks);
    QFETCH(QString, due);
    open();
    for (const QString &p : picks) {
        if (p.startsWith("typed:")) {
            // mid(6) drops the six characters of "typed:", so "typed:儿童" types just "儿童" into the
            // type box.
            ui::type(m_window, "Combo4", p.mid(6));
        } else {
            pick(combo("Combo4"), p);
        }
    }
    // The amount due is checked twice: in the disabled field before saving, and in the stored
    // shouldpay after "保存", so both come from the same type.
    QCOMPARE(edit("Text3")->text(), due);
    QVERIFY(!edit("Text3")->isEnabled());
    fillRequired();
    press("Command2");
    QCOMPARE(m_db->query("SELECT " + m_db->yuan("shouldpay") + " FROM T_tourist_data").value(0),
             due);
}

// Chinese is typed through the input method; the box is then left as users leave it. A type
// typed whole prices as one picked; a part of one leaves the amount.
void RegistrationTest::typedTypeSetsTheAmount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leaveBy");
    QTest::addColumn<QString>("due");
    QTest::newRow("Enter") << "儿童"
                           << "enter"
                           << "25";
    QTest::newRow("Tab") << "儿童"
                         << "tab"
                         << "25";
    QTest::newRow("click elsewhere") << "儿童"
                                     << "click"
                                     << "25";
    QTest::newRow("part of a type") << "儿"
                                    << "tab"
                                    << "55";
    QTest::newRow("typed, then picked from the open list") << "儿"
                                                           << "list"
                                                           << "25";
}

void RegistrationTest::typedTypeSetsTheAmount() {
    QFETCH(QString, typed);
    QFETCH(QString, leaveBy);
    QFETCH(QString, due);
    open();
    QApplication::setActiveWindow(m_window);
    QComboBox *type = combo("Combo4");
    pick(type, "成人");
    QCOMPARE(edit("Text3")->text(), "55");
    // The box is given focus and emptied first, so the committed string replaces "成人" instead of
    // being appended to it.
    type->setFocus();
    type->lineEdit()->clear();
    // An input method event with a commit string inserts the Chinese text without key events, the
    // way an input method delivers it.
    QInputMethodEvent typing;
    typing.setCommitString(typed);
    QApplication::sendEvent(type->lineEdit(), &typing);
    if (leaveBy == "enter") {
        QTest::keyClick(type->lineEdit(), Qt::Key_Return);
    } else if (leaveBy == "tab") {
        QTest::keyClick(type->lineEdit(), Qt::Key_Tab);
        // After Tab the focus must have left the box; otherwise the test would pass without the
        // box ever being left.
        QVERIFY(!type->hasFocus());
    } else if (leaveBy == "click") {
        QTest::mouseClick(edit("Text5"), Qt::LeftButton);
        QVERIFY(edit("Text5")->hasFocus());
    } else {
        // In the "list" case the popup is opened, the 儿童 row is made current and Return picks it,
        // so the box ends with "儿童" even though only "儿" was typed.
        type->showPopup();
        QTRY_VERIFY(type->view()->isVisible());
        type->view()->setCurrentIndex(type->model()->index(type->findText("儿童"), 0));
        QTest::keyClick(type->view(), Qt::Key_Return);
    }
    // Except for the list case, the typed text stays in the box as it was; a partial type is not
    // completed or replaced.
    QCOMPARE(type->currentText(), leaveBy == "list" ? QStringLiteral("儿童") : typed);
    QCOMPARE(edit("Text3")->text(), due);
}

void RegistrationTest::saveChecksInOrder_data() {
    // Each row empties two controls, and the expected message names the one checked first: group
    // before name, route before document number, name before document number.
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // empty: the focus stays where it was
    QTest::newRow("group and name empty") << QStringList{"Combo3", "Text1"} << "请选择所属团队！"
                                          << "";
    QTest::newRow("route") << QStringList{"Combo5", "Text2"} << "参团线路不能为空！"
                           << "Combo5";
    QTest::newRow("name") << QStringList{"Text1", "Text2"} << "请填写姓名！"
                          << "";
    QTest::newRow("document number") << QStringList{"Text2"} << "证件号码不可为空！"
                                     << "Text2";
}

void RegistrationTest::saveChecksInOrder() {
    QFETCH(QStringList, emptied);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    open();
    QApplication::setActiveWindow(m_window);
    fillRequired();
    for (const QString &name : emptied) {
        // combo returns null for line-edit names such as Text1, so those fall through and are
        // cleared as line edits.
        if (auto *box = combo(name))
            box->setCurrentText("");
        else
            edit(name)->clear();
    }
    // The focus is parked on Text5 first, so the check at the end can tell whether a refusal moved
    // it; group and name refusals leave it there.
    edit("Text5")->setFocus();
    press("Command2");
    // Exactly one message is expected, with the window's caption as title, and no row may be
    // written; the window stays open for correction.
    QCOMPARE(m_rec->texts(), QStringList{message});
    QCOMPARE(m_rec->shown.first().title, QStringLiteral("旅行社管理系统"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus.isEmpty() ? "Text5" : focus);
    QCOMPARE(m_db->count("T_tourist_data"), 0);
    QVERIFY(m_window && m_window->isVisible());
}

void RegistrationTest::saveWritesRegistrationAndCloses() {
    open();
    // A new registration opens on the first open group, male, 身份证, the group's route and the adult
    // type.
    QCOMPARE(combo("Combo3")->currentText(), "HD-001");
    QCOMPARE(combo("Combo1")->currentText(), "男");
    QCOMPARE(combo("Combo2")->currentText(), "身份证");
    QCOMPARE(combo("Combo5")->currentText(), "江南五日游"); // the group's route
    QCOMPARE(combo("Combo4")->currentText(), "成人");
    // Picking another route than the group's is kept; the stored row shows 桂林山水 with the child
    // amount 25 and the typed paid amount 10.
    pick(combo("Combo5"), "桂林山水");
    pick(combo("Combo4"), "儿童");
    fillRequired();
    edit("Text4")->setText("10");
    press("Command2");
    QCOMPARE(m_rec->texts(), QStringList{"添加成功！"});
    // The QPointer becomes null once the window is deleted after the success message, which is how
    // closing is detected.
    QTRY_VERIFY(!m_window);
    QCOMPARE(m_db->query("SELECT strgroupid, strLineName, strName, str_type, " +
                         m_db->yuan("shouldpay") + ", " + m_db->yuan("infactpay") +
                         ", strver FROM T_tourist_data"),
             QStringList{"HD-001|桂林山水|O'Neil 张|儿童|25|10|身份证"});
}

// Opening empty and pressing "添加" writes nothing; entries then follow one another, each
// complete: "添加" stores no registration that "保存" would refuse.
void RegistrationTest::addInNewModeLeavesExistingUnchanged() {
    addRegistration(*m_db, "HD-001", "李明", 55, 55, 0);
    // The snapshot covers the existing row's group, name, route, amount and document type, so any
    // rewrite of it by "添加" would show up.
    const QString before = "SELECT strgroupid, strName, strLineName, shouldpay, strver "
                           "FROM T_tourist_data ORDER BY rowid";
    const QStringList stored = m_db->query(before);
    open();
    // "添加" on the untouched form stores nothing and clears the name, but the group stays chosen.
    press("Command1");
    QCOMPARE(m_db->query(before), stored);
    QCOMPARE(edit("Text1")->text(), "");
    QCOMPARE(combo("Combo3")->currentText(), "HD-001"); // kept for the next tourist
    // The group is emptied and the document type set to 护照, so the next "添加" must refuse for the
    // group and keep the typed name.
    combo("Combo3")->setCurrentText("");
    combo("Combo2")->setCurrentText("护照");

    edit("Text1")->setText("王五");
    press("Command1");
    QCOMPARE(m_rec->texts(), QStringList{"请选择所属团队！"});
    QCOMPARE(m_db->query(before), stored);
    QCOMPARE(edit("Text1")->text(), "王五");
    combo("Combo3")->setCurrentText("HD-001");
    combo("Combo5")->setCurrentText("桂林山水");
    // With group, route and a passport number filled, this "添加" stores 王五; the form it leaves
    // keeps 护照, so 赵六's passport number X1 is accepted by "保存".
    edit("Text2")->setText("X0");
    press("Command1");
    edit("Text1")->setText("赵六");
    combo("Combo3")->setCurrentText("HD-001");
    combo("Combo5")->setCurrentText("桂林山水");
    edit("Text2")->setText("X1");
    press("Command2");
    // Ordered by lngid, the three names show that each entry was stored once and in order, and the
    // driver logged no errors.
    QCOMPARE(m_db->query("SELECT strName FROM T_tourist_data ORDER BY lngid"),
             (QStringList{"李明", "王五", "赵六"}));
    QVERIFY(m_db->errors().isEmpty());
}

void RegistrationTest::editModeShowsAndSavesTheRegistration() {
    addRegistration(*m_db, "HD-001", "甲", 55, 55);
    // The stored name has surrounding spaces, and the window shows it trimmed; the UPDATE below
    // gives both rows the same sex, document type and type.
    addRegistration(*m_db, "HD-002", " 李明 ", 25, 20);
    m_db->query(
        "UPDATE T_tourist_data SET strsex='女', strver='护照', str_type='儿童', strver_num='E1'");
    open(m_db->query("SELECT lngid FROM T_tourist_data WHERE strgroupid='HD-002'").value(0));
    QCOMPARE(edit("Text1")->text(), "李明");
    QCOMPARE(edit("Text3")->text(), "25");
    QCOMPARE(combo("Combo3")->currentText(), "HD-002");
    // The stored group is offered first even though HD-002 is returned, and so is the stored
    // document type.
    QCOMPARE(combo("Combo3")->itemText(0), "HD-002");
    QCOMPARE(combo("Combo2")->itemText(0), "护照");
    QStringList sexes;
    for (int i = 0; i < combo("Combo1")->count(); ++i)
        sexes << combo("Combo1")->itemText(i);
    // The stored sex 女 already appears in the fixed list, so it is selected rather than added a
    // second time.
    QCOMPARE(sexes, (QStringList{"男", "女"})); // the stored sex is offered once
    QCOMPARE(combo("Combo1")->currentText(), "女");
    edit("Text4")->setText("25");
    press("Command2");
    QCOMPARE(m_rec->texts(), QStringList{"修改成功！"});
    // Only the opened registration gets the new paid amount 25; the other row, 甲, keeps 55.
    QCOMPARE(m_db->query("SELECT strName, " + m_db->yuan("infactpay") +
                         " FROM T_tourist_data ORDER BY lngid"),
             (QStringList{"甲|55", "李明|25"}));
}

void RegistrationTest::refusedBirthdayLosesNothing() {
    addRegistration(*m_db, "HD-001", "甲", 55, 55);
    const QString all = "SELECT strName, shouldpay FROM T_tourist_data ORDER BY rowid";
    const QStringList stored = m_db->query(all);
    open();
    fillRequired();
    // 30 February does not exist, so the birthday is refused with one message whose text contains
    // the field's caption 生日.
    edit("Text10")->setText("1990-02-30");
    press("Command2");
    QCOMPARE(m_rec->shown.size(), 1);
    QVERIFY(m_rec->texts().first().contains("生日")); // the caption on the screen
    QVERIFY(!m_rec->texts().contains("添加成功！"));
    QCOMPARE(m_db->query(all), stored);
    QVERIFY(m_window && m_window->isVisible());
    // The refused value and the other typed fields stay in the window, so nothing typed is lost.
    QCOMPARE(edit("Text10")->text(), "1990-02-30");
    QCOMPARE(edit("Text1")->text(), "O'Neil 张");

    // "添加" checks the same birthday and neither stores nor clears the form.
    press("Command1"); // "添加" refuses the same value and keeps the record current
    QCOMPARE(m_db->query(all), stored);
    QCOMPARE(edit("Text1")->text(), "O'Neil 张");

    m_rec->clear();
    edit("Text10")->setText("1990-02-28");
    press("Command2");
    QCOMPARE(m_rec->texts(), QStringList{"添加成功！"});
    // The corrected birthday is stored as a date with a zero time; the name is bound as a
    // parameter because it contains an apostrophe.
    QCOMPARE(m_db->query("SELECT datbirth FROM T_tourist_data WHERE strName=?", {"O'Neil 张"}),
             QStringList{"1990-02-28 00:00:00"});
}

void RegistrationTest::idNumberHintInformsAndASaveChecks() {
    addRegistration(*m_db, "HD-001", "甲", 55, 55);
    // The stored number has a wrong check character, which the label reports as soon as the window
    // shows it.
    m_db->query("UPDATE T_tourist_data SET strver='身份证', strver_num='510108200012290417'");
    open(m_db->query("SELECT lngid FROM T_tourist_data").value(0));
    auto *hint = m_window->findChild<QLabel *>("Label2");
    QVERIFY(hint);
    // A stored number is checked as soon as it is shown.
    QVERIFY(!hint->isHidden());
    QCOMPARE(hint->text(), "身份证号校验位不对");

    // Changing the last character to the right check character hides the hint; a birthday one day
    // off then brings back the mismatch hint.
    edit("Text2")->setText("510108200012290416"); // born 2000-12-29, male
    QVERIFY(hint->isHidden());
    edit("Text10")->setText("2000-12-30");
    QCOMPARE(hint->text(), "出生日期与身份证号不符");
    edit("Text10")->setText("2000-12-29");
    QVERIFY(hint->isHidden());
    // With 护照 as the document type the hint stays hidden, since only 身份证 numbers are checked.
    combo("Combo2")->setCurrentText("护照");
    edit("Text2")->setText("E12345678");
    QVERIFY(hint->isHidden());

    // A wrong number is refused when saved, naming the field, and stays for correction; an old
    // 15-digit number is accepted.
    combo("Combo2")->setCurrentText("身份证");
    edit("Text10")->setText("1990-12-29");
    // A 16-character number is not a valid 身份证 length, so the hint shows; "保存" then refuses it
    // with a message quoting the number, and the number is left in the field.
    edit("Text2")->setText("5101082000122904");
    QVERIFY(!hint->isHidden());
    press("Command2");
    QCOMPARE(m_rec->texts().size(), 1);
    QVERIFY(m_rec->texts().first().startsWith("证件号码：“5101082000122904”不是有效的身份证号"));
    QCOMPARE(edit("Text2")->text(), "5101082000122904");
    m_rec->clear();
    // A 15-digit number hides the hint and is saved as a change to the opened registration.
    edit("Text2")->setText("510108901229041");
    QVERIFY(hint->isHidden());
    press("Command2");
    QCOMPARE(m_rec->texts(), QStringList{"修改成功！"});
    QCOMPARE(m_db->query("SELECT strver_num FROM T_tourist_data"), QStringList{"510108901229041"});
}

// ui::type enters the text through the widget, unlike setText, so any handlers that react to
// typing also run.
void RegistrationTest::typeTourist(const QString &name, const QString &document) {
    ui::type(m_window, "Text1", name);
    ui::type(m_window, "Text2", document);
}

void RegistrationTest::setRoutePrices(const QString &route, const QVariant &adult,
                                      const QVariant &child) {
    // Prices go through m_db->amount before binding; rows passing invalid QVariants leave the
    // route without prices, and the window then falls back to 55 and 25.
    m_db->query("UPDATE T_Line_BaseInfor SET PersonCost=?, ChildCost=? WHERE strLineName=?",
                {m_db->amount(adult), m_db->amount(child), route});
}

// Steps: "pick:<type>", "type:<type>", "group:<number>" (typed).
void RegistrationTest::amountFollowsTheGroupsRoute_data() {
    QTest::addColumn<QVariant>("adult");
    QTest::addColumn<QVariant>("child");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("due");
    // A default-constructed QVariant is invalid and stands for a price that is not set.
    const QVariant none;
    QTest::newRow("adult at opening")
        << QVariant(1100) << QVariant(550) << QStringList{} << "江南五日游"
        << "1100";
    QTest::newRow("child picked") << QVariant(1100) << QVariant(550) << QStringList{"pick:儿童"}
                                  << "江南五日游"
                                  << "550";
    QTest::newRow("child typed") << QVariant(1100) << QVariant(550) << QStringList{"type:儿童"}
                                 << "江南五日游"
                                 << "550";
    QTest::newRow("adult typed after child")
        << QVariant(1100) << QVariant(550) << QStringList{"pick:儿童", "type:成人"} << "江南五日游"
        << "1100";
    QTest::newRow("route without prices: adult")
        << none << none << QStringList{"pick:成人"} << "江南五日游"
        << "55";
    QTest::newRow("route without prices: child")
        << none << none << QStringList{"type:儿童"} << "江南五日游"
        << "25";
    // Picking the child type and then typing group HD-003 switches the route to that group's 桂林山水
    // and charges its child price 1000.
    QTest::newRow("another group, its route's price")
        << QVariant(1100) << QVariant(550) << QStringList{"pick:儿童", "group:HD-003"} << "桂林山水"
        << "1000";
}

// The amount due comes from the group's route; the window without the audit right keeps it
// out of reach.
void RegistrationTest::amountFollowsTheGroupsRoute() {
    QFETCH(QVariant, adult);
    QFETCH(QVariant, child);
    QFETCH(QStringList, steps);
    QFETCH(QString, route);
    QFETCH(QString, due);
    setRoutePrices("江南五日游", adult, child);
    setRoutePrices("桂林山水", 2000, 1000);
    // HD-003 is added with route 桂林山水, priced 2000 and 1000 above, so switching groups must also
    // switch the price list.
    m_db->query("INSERT INTO T_Group_BaseInfor(strGroupID, strLineName, intGroupState, intMaxNum) "
                "VALUES ('HD-003', '桂林山水', '可报名', 40)");
    open();
    for (const QString &step : steps) {
        // section(':', 1) takes what follows the first colon, so "group:HD-003" yields "HD-003".
        const QString value = step.section(':', 1);
        if (step.startsWith("pick:"))
            pick(combo("Combo4"), value);
        else if (step.startsWith("type:"))
            ui::type(m_window, "Combo4", value);
        else
            ui::type(m_window, "Combo3", value);
    }
    QCOMPARE(combo("Combo5")->currentText(), route);
    QCOMPARE(edit("Text3")->text(), due);
    // No current user is set in this test, so the amount field stays disabled whatever the steps.
    QVERIFY(!edit("Text3")->isEnabled());
    typeTourist();
    press("Command2");
    QCOMPARE(m_rec->texts(), QStringList{"添加成功！"});
    QCOMPARE(m_db->query("SELECT strLineName, " + m_db->yuan("shouldpay") + " FROM T_tourist_data"),
             QStringList{route + "|" + due});
}

// A finance auditor may grant a discount, which the change log keeps; a right taken away
// before the save stops it.
void RegistrationTest::discountOnlyWithTheAuditRight() {
    setRoutePrices("江南五日游", 1100, 550);
    // With this user the amount field is enabled, and the typed discount 1000 is stored and
    // recorded in T_Change_Log.
    CurrentUser::set({"admin", "系统管理员"});
    open();
    QVERIFY(edit("Text3")->isEnabled());
    typeTourist();
    ui::type(m_window, "Text3", "1000");
    press("Command2");
    QCOMPARE(m_rec->texts(), QStringList{"添加成功！"});
    QCOMPARE(m_db->query("SELECT " + m_db->yuan("shouldpay") + " FROM T_tourist_data"),
             QStringList{"1000"});
    QCOMPARE(m_db->query("SELECT strNewValue FROM T_Change_Log WHERE strColumnName='shouldpay'"),
             QStringList{"1000"});

    m_rec->clear();
    open();
    typeTourist("李四", "440524188001010014");
    ui::type(m_window, "Text3", "900");
    // The right is removed in the database after the amount was typed, and "保存" is still refused;
    // the right is therefore read again when saving, not only when the window opens.
    m_db->query("UPDATE T_I_User_Infor SET caiwu=0 WHERE strUser_Identity='admin'");
    press("Command2");
    QCOMPARE(m_rec->texts(), QStringList{"只有拥有财务审核权的帐号才能修改应付款！"});
    QCOMPARE(m_db->count("T_tourist_data"), 1);
    QVERIFY(m_window && m_window->isVisible());
}

void RegistrationTest::refusalsNameTheField_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    // focus is the object name expected to hold the focus after the refusal.
    QTest::addColumn<QString>("message"); // its start; empty: the registration is stored
    QTest::addColumn<QString>("focus");
    QTest::newRow("unknown group") << "Combo3"
                                   << "HD-999"
                                   << "团队：没有编号为“HD-999”的团队"
                                   << "Combo3";
    QTest::newRow("returned group") << "Combo3"
                                    << "hd-002 "
                                    << "团队：团队“HD-002”已回团，不能再报名。"
                                    << "Combo3";
    // An ideographic space followed by an ASCII space counts as an empty name.
    QTest::newRow("name of blanks") << "Text1"
                                    << "\u3000 "
                                    << "请填写姓名！"
                                    << "Text1";
    QTest::newRow("identity number too short") << "Text2"
                                               << "123"
                                               << "证件号码：“123”不是有效的身份证号"
                                               << "Text2";
    QTest::newRow("identity number, wrong check digit")
        << "Text2"
        << "110105194912310021"
        << "证件号码：“110105194912310021”不是有效的身份证号"
        << "Text2";
    QTest::newRow("same document twice in a group")
        << "Text2"
        << "440524188001010014"
        << "证件号码：团队“HD-001”中已有证件号码为“440524188001010014”的游客。"
        << "Text2";
    QTest::newRow("paid below nothing") << "Text4"
                                        << "-500"
                                        << "实付款不能是负数。"
                                        << "Text4";
    QTest::newRow("a passport number is free") << "Combo2"
                                               << "护照"
                                               << ""
                                               << "";
}

void RegistrationTest::refusalsNameTheField() {
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    addRegistration(*m_db, "HD-001", "甲", 55, 55);
    // The existing row gets the identity number that the "same document twice" row types again in
    // the same group.
    m_db->query("UPDATE T_tourist_data SET strver_num='440524188001010014'");
    open();
    QApplication::setActiveWindow(m_window);
    // For the passport row the document number "123" is typed first and only then the type becomes
    // 护照, so the short number is accepted once it is no longer a 身份证.
    typeTourist("张三", control == "Combo2" ? "123" : "11010519491231002X");
    ui::type(m_window, control, value);
    press("Command2");
    if (message.isEmpty()) {
        QCOMPARE(m_rec->texts(), QStringList{"添加成功！"});
        QCOMPARE(m_db->count("T_tourist_data"), 2);
        return;
    }
    QCOMPARE(m_rec->texts().size(), 1);
    // Only the start of the message is compared, and the actual text is printed if it differs.
    QVERIFY2(m_rec->texts().first().startsWith(message), qPrintable(m_rec->texts().first()));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A refusal leaves just the fixture's row, and the window stays open.
    QCOMPARE(m_db->count("T_tourist_data"), 1);
    QVERIFY(m_window && m_window->isVisible());
}

void RegistrationTest::questionsAskBeforeSaving_data() {
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("answer");
    QTest::newRow("full group, kept out") << 1 << ""
                                          << "团队已满（1/1），仍要报名吗？" << false;
    QTest::newRow("full group, taken") << 1 << ""
                                       << "团队已满（1/1），仍要报名吗？" << true;
    QTest::newRow("paid more than due, corrected")
        << 40 << "500"
        << "实付款（500.00元）多于应付款（55.00元），仍要保存吗？" << false;
    QTest::newRow("paid more than due, kept")
        << 40 << "500"
        << "实付款（500.00元）多于应付款（55.00元），仍要保存吗？" << true;
}

// Each question goes on only when confirmed; the group's head count is its registrations.
void RegistrationTest::questionsAskBeforeSaving() {
    QFETCH(int, capacity);
    QFETCH(QString, paid);
    QFETCH(QString, question);
    QFETCH(bool, answer);
    // The capacity is bound as a parameter; with 1, the tourist stored by "添加" fills HD-001 before
    // the second save.
    m_db->query("UPDATE T_Group_BaseInfor SET intMaxNum=? WHERE strGroupID='HD-001'", {capacity});
    open();
    typeTourist("甲", "440524188001010014");
    press("Command1"); // the first tourist fills the group
    m_rec->clear();
    typeTourist();
    ui::type(m_window, "Text4", paid);
    // The recorder answers the question with the row's answer, so false plays a user who declines.
    m_rec->answers = {answer};
    press("Command2");
    // The question must be the first message shown after clearing, with the amounts formatted to
    // two decimals in the paid-amount rows.
    QCOMPARE(m_rec->texts().value(0), question);
    QCOMPARE(m_db->count("T_tourist_data"), answer ? 2 : 1);
    // intTotalNum follows the stored registrations: 2 when the second tourist is accepted, 1 when
    // declined.
    QCOMPARE(m_db->query("SELECT intTotalNum FROM T_Group_BaseInfor WHERE strGroupID='HD-001'"),
             QStringList{answer ? "2" : "1"});
    // The window closes only when the save goes through; after a declined question it stays open.
    QTRY_COMPARE(bool(m_window), !answer);
}

// "添加" stores the tourist and starts the next in the same group, route, type, document type
// and sex, with the focus on the name.
void RegistrationTest::addKeepsTheGroupForTheNextTourist() {
    setRoutePrices("江南五日游", 1100, 550);
    open();
    QApplication::setActiveWindow(m_window);
    pick(combo("Combo4"), "儿童");
    pick(combo("Combo2"), "护照");
    pick(combo("Combo1"), "女");
    typeTourist("王小丫", "E12345");
    press("Command1");
    // "添加" succeeds silently, with no message, and the stored row carries the picked type,
    // document type, sex and the child price 550.
    QCOMPARE(m_rec->texts(), QStringList{});
    QCOMPARE(m_db->query("SELECT strgroupid, strLineName, str_type, strver, strsex, " +
                         m_db->yuan("shouldpay") + " FROM T_tourist_data"),
             QStringList{"HD-001|江南五日游|儿童|护照|女|550"});
    // fieldwidgets::text reads a combo box or a line edit alike, so one loop checks every kept
    // choice and the two cleared fields.
    for (const auto &[name, kept] : {std::pair{"Combo3", "HD-001"},
                                     {"Combo5", "江南五日游"},
                                     {"Combo4", "儿童"},
                                     {"Combo2", "护照"},
                                     {"Combo1", "女"},
                                     {"Text3", "550"},
                                     {"Text1", ""},
                                     {"Text2", ""}})
        QCOMPARE(fieldwidgets::text(m_window->findChild<QWidget *>(name)), QString(kept));
    QCOMPARE(QApplication::focusWidget(), edit("Text1"));
    // Closing the fresh form with nothing typed asks no question and shows no message.
    m_window->close(); // nothing typed into the next one: nothing asked
    QTRY_VERIFY(!m_window);
    QCOMPARE(m_rec->texts(), QStringList{});
}

// Thirty tourists by keyboard alone: each a name, three Tabs, the document number and Enter.
// Besides the typed values a tourist takes four keys.
void RegistrationTest::keyboardAloneRegistersThirtyTourists() {
    setRoutePrices("江南五日游", 1100, 550);
    open();
    QApplication::setActiveWindow(m_window);
    edit("Text1")->setFocus();
    int keys = 0;
    // Only keys sent through hit are counted; the committed names and the typed document numbers
    // are not.
    const auto hit = [&keys](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        ++keys;
    };
    QStringList expected;
    for (int i = 0; i < 30; ++i) {
        const QString name = QStringLiteral("游客%1").arg(i + 1);
        // The first 17 characters come from the tourist's index, for example "33010619900101100"
        // for the first, and checkCharacter adds the 18th so each number passes the identity
        // check.
        QString number = QStringLiteral("33010619900101%1").arg(100 + i);
        number += idnumber::checkCharacter(number);
        QInputMethodEvent typing; // the name through the input method
        typing.setCommitString(name);
        QApplication::sendEvent(QApplication::focusWidget(), &typing);
        // Three Tabs lead from the name field to the document number field, which the next check
        // confirms.
        hit(Qt::Key_Tab);
        hit(Qt::Key_Tab);
        hit(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit("Text2"));
        QTest::keyClicks(QApplication::focusWidget(), number);
        // Return stores the tourist and leaves the form ready for the next one, without a message,
        // so the loop can go on typing.
        hit(Qt::Key_Return);
        expected << name + "|" + number + "|男|身份证|成人|1100";
    }
    // Four counted keys per tourist (three Tabs and Return) over thirty tourists gives 120.
    QCOMPARE(keys, 30 * 4);
    QCOMPARE(m_rec->texts(), QStringList{});
    QCOMPARE(m_db->query("SELECT strName, strver_num, strsex, strver, str_type, " +
                         m_db->yuan("shouldpay") + " FROM T_tourist_data ORDER BY lngid"),
             expected);
    QCOMPARE(m_db->query("SELECT intTotalNum FROM T_Group_BaseInfor WHERE strGroupID='HD-001'"),
             QStringList{"30"});
    // Escape closes the window with the empty next form without asking anything.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window);
    QCOMPARE(m_rec->texts(), QStringList{});
}

// QTEST_MAIN builds the application and runs every private slot as a test, calling init and
// cleanup around each function and each data row.
QTEST_MAIN(RegistrationTest)
#include "test_registration.moc"
