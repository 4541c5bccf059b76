// The identity-number hint beside a document number, driven as a user types.
#include "idnumberhint.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Each case builds its own Fields and IdNumberHint, so no widget or hint state carries from one
// row or test to the next.
class IdNumberHintTest : public QObject {
    Q_OBJECT
private slots:
    void showsWhatIsWrong_data();
    void showsWhatIsWrong();
    void followsTheDocumentTypeAndChangesNothing();
};

namespace {

// The one valid number the agreeing rows reuse; each failing row changes a single field against
// it, so each expects one hint.
const QString Sound = "510108200012290416"; // born 2000-12-29, male

// A document type, number, birth date and sex, with the hint's label.
struct Fields {
    // The combos get their entries here because setCurrentText on a non-editable QComboBox only
    // selects an item that already exists.
    Fields() {
        type->addItems({"身份证", "护照"});
        sex->addItems({"男", "女"});
    }
    // Declared before the child pointers, so it is constructed first and can parent them; its
    // destructor deletes every child.
    QWidget window;
    QComboBox *type = new QComboBox(&window);
    QLineEdit *number = new QLineEdit(&window);
    QLineEdit *birthDate = new QLineEdit(&window);
    QComboBox *sex = new QComboBox(&window);
    QLabel *label = new QLabel(&window);
};

} // namespace

void IdNumberHintTest::showsWhatIsWrong_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("hint");

    // An empty hint column means the label must read nothing and stay hidden.
    QTest::newRow("all agree") << "身份证" << Sound << "2000-12-29"
                               << "男"
                               << "";
    QTest::newRow("date typed another way") << "身份证" << Sound << "2000/12/29"
                                            << "男"
                                            << "";
    // Differs from Sound only in its last digit, so only the check-digit rule can fire.
    QTest::newRow("wrong check digit") << "身份证"
                                       << "510108200012290417"
                                       << "2000-12-29"
                                       << "男"
                                       << "身份证号校验位不对";
    QTest::newRow("other birth date") << "身份证" << Sound << "2000-12-28"
                                      << "男"
                                      << "出生日期与身份证号不符";
    QTest::newRow("other sex") << "身份证" << Sound << "2000-12-29"
                               << "女"
                               << "性别与身份证号不符";
    QTest::newRow("unreadable birth date is not compared") << "身份证" << Sound << "明年"
                                                           << "男"
                                                           << "";
    QTest::newRow("empty number is left to the required check") << "身份证"
                                                                << ""
                                                                << ""
                                                                << "男"
                                                                << "";
    QTest::newRow("passport number is not checked") << "护照"
                                                    << "E12345678"
                                                    << ""
                                                    << "女"
                                                    << "";
}

void IdNumberHintTest::showsWhatIsWrong() {
    QFETCH(QString, type);
    QFETCH(QString, number);
    QFETCH(QString, birthDate);
    QFETCH(QString, sex);
    QFETCH(QString, hint);

    Fields f;
    // The birth date and sex fields are attached after construction, before any field is given a
    // value.
    auto *checker = new IdNumberHint(f.number, f.type, f.label);
    checker->setBirthDateField(f.birthDate);
    checker->setSexField(f.sex);
    // Every other field is set first and the number is typed last, so the label is read after the
    // final keystroke with all its inputs in place.
    f.type->setCurrentText(type);
    f.sex->setCurrentText(sex);
    f.birthDate->insert(birthDate); // as an input method commits it: key clicks are ASCII only
    QTest::keyClicks(f.number, number);
    QCOMPARE(f.label->text(), hint);
    QCOMPARE(f.label->isHidden(), hint.isEmpty()); // the label takes room only with a hint
}

void IdNumberHintTest::followsTheDocumentTypeAndChangesNothing() {
    Fields f;
    f.type->setCurrentText("护照");
    // With no birth date or sex field attached, only the number's own form is judged.
    new IdNumberHint(f.number, f.type, f.label); // no birth date or sex fields
    QTest::keyClicks(f.number, "11010519491231002y");
    QCOMPARE(f.label->text(), "");

    // A change of document type alone, with no keystroke, must re-evaluate the number already
    // typed.
    f.type->setCurrentText("身份证");
    QCOMPARE(f.label->text(), "身份证号只能是数字，末位可为X");
    // Backspace drops the trailing y, so the x typed next takes its place.
    QTest::keyClick(f.number, Qt::Key_Backspace);
    QTest::keyClicks(f.number, "x");
    QCOMPARE(f.label->text(), "");
    // The hint only writes the label: the lowercase x stays as typed and is not changed to upper
    // case.
    QCOMPARE(f.number->text(), "11010519491231002x");

    // Back on the passport type, the digits-only hint is cleared again.
    f.type->setCurrentText("护照");
    QCOMPARE(f.label->text(), "");
}

QTEST_MAIN(IdNumberHintTest)
#include "test_idnumberhint.moc"
