#include "registrationwindow.h"

#include "accounts.h"
#include "bounddatasource.h"
#include "boundform.h"
#include "cancellations.h"
#include "defaultbutton.h"
#include "idnumber.h"
#include "idnumberhint.h"
#include "messages.h"
#include "named.h"
#include "namedcolumns.h"
#include "registrations.h"
#include "rights.h"
#include "twips.h"
#include "typedtext.h"
#include "values.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_tourist_data");

using F = FieldSpec;

const QString kAdult = QStringLiteral("成人");
const QString kChild = QStringLiteral("儿童");

// What 添加 keeps for the next tourist: 团队, 线路, 类型, 证件, 性别.
const QStringList kKeptForNext = {"Combo3", "Combo5", "Combo4", "Combo2", "Combo1"};

// An amount as typed; empty when none is or it cannot be read (the write then says why).
std::optional<Money> typedAmount(const QString &text) {
    QString reason;
    const QVariant stored = values::toStorage(schema::Kind::Currency, text, &reason);
    Money amount;
    if (stored.isNull() || !Money::fromStored(stored, database::dialect(), &amount))
        return std::nullopt;
    return amount;
}

QString yuan(const Money &amount) {
    return amount.shown() + QStringLiteral("元");
}

// A combo box's pick from its list and its typing, not a value shown on loading.
void onUserChange(QWidget *combo, QObject *context, const std::function<void()> &changed) {
    fieldwidgets::onListPick(combo, context, [changed](const QString &) { changed(); });
    QObject::connect(qobject_cast<QComboBox *>(combo)->lineEdit(), &QLineEdit::textEdited, context,
                     changed);
}

const QString kTitle = QStringLiteral("游客报名");

// What a cancellation settled: 团队, 线路, 类型, 应付款, 实付款.
const QStringList kSettledByCancelling = {"Combo3", "Combo5", "Combo4", "Text3", "Text4"};

// In this order "保存" checks the required fields.
const QVector<FieldSpec> kFields = {
    F::combo("   团队：", "Combo3", "strgroupid")
        .codeList("T_Group_BaseInfor")
        .required("请选择所属团队！")
        .keepsFocus(),
    F::combo("线路：", "Combo5", "strLineName")
        .codeList("T_Line_BaseInfor")
        .required("参团线路不能为空！"),
    F::line("姓名：", "Text1", "strName").whiteBox().required("请填写姓名！").keepsFocus(),
    F::combo("性别：", "Combo1", "strsex").listing({"男", "女"}).startingWith("男"),
    F::combo("证件：", "Combo2", "strver").codeList("T_B_Paper_Type").startingWith("身份证"),
    F::line("证件号码：", "Text2", "strver_num")
        .whiteBox()
        .required("证件号码不可为空！")
        .withNote("Label2"),
    F::line("电话：", "Text5", "strtel1"),
    F::line("工作单位：", "Text6", "str_company"),
    F::date("生日：", "Text10", "datbirth").undated(),
    F::line("住址：", "Text8", "str_addr").untrimmed(),
    // A tourist is an adult unless said otherwise, so that no one is stored without a type
    // and its price.
    F::combo("类型：", "Combo4", "str_type").listing({kAdult, kChild}).startingWith(kAdult),
    F::line("应付款：", "Text3", "shouldpay").withUnit("元"),
    F::line("实付款：", "Text4", "infactpay").withUnit("元"),
    F::line("业务员：", "Text9", "strwork").untrimmed(),
    F::line("邮编：", "Text7", "str_zip").untrimmed(),
};

} // namespace

RegistrationWindow::RegistrationWindow(QWidget *parent)
    : RecordEditor(kName, kTable, parent),
      m_cancelledNote(
          named<QLabel>("Label3",
                        QStringLiteral("该游客已退团：团队、线路、类型和金额不能再修改，"
                                       "只能更正个人资料。"),
                        this)) {
    setWindowTitle(kTitle);
    auto *fields = new QGridLayout;
    form()->build(fields, kFields, 2);
    m_due = form()->controlFor("shouldpay");
    showJoinState();
    connect(qobject_cast<QLineEdit *>(m_due), &QLineEdit::textEdited, this,
            [this] { m_dueTyped = true; });
    form()->addCheck([this] { return groupTakesRegistrations(); });
    form()->addCheck([this] { return nameNotBlank(); });
    form()->addCheck([this] { return documentSound(); });
    form()->addCheck([this] { return paidSound(); });
    form()->addCheck([this] { return dueChangedByRight(); });
    form()->addCheck([this] { return seatLeftOrConfirmed(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    m_cancelledNote->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_cancelledNote->setWordWrap(true);
    m_cancelledNote->hide();
    layout->addWidget(m_cancelledNote);
    layout->addLayout(addAndConfirmButtons(QStringLiteral("保存")));
    // By keyboard alone: Enter stores the tourist and takes the next, Esc closes (asking
    // first about typing).
    setDefaultButton(findChild<QPushButton *>(QStringLiteral("Command1")), this);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    setFixedTwips(this, 9000, 5400);

    auto *hint = new IdNumberHint(form()->controlAs<QLineEdit>("Text2"),
                                  form()->controlAs<QComboBox>("Combo2"), form()->note("Label2"));
    hint->setBirthDateField(form()->controlAs<QLineEdit>("Text10"));
    hint->setSexField(form()->controlAs<QComboBox>("Combo1"));

    connect(source(), &BoundDataSource::currentRowChanged, this,
            &RegistrationWindow::showJoinState);
    onUserChange(form()->controlFor("strgroupid"), this, [this] { followGroup(); });
    onUserChange(form()->controlFor("str_type"), this, [this] { priceByType(); });
}

QString RegistrationWindow::savedMessage() const {
    return isNewMode() ? QStringLiteral("添加成功！") : QStringLiteral("修改成功！");
}

void RegistrationWindow::startInGroup(const QString &group) {
    m_startGroup = group.trimmed();
    presetAgain();
}

void RegistrationWindow::addRecord() {
    for (const QString &name : kKeptForNext)
        m_kept << form()->text(name);
    RecordEditor::addRecord();
    m_kept.clear();
    if (source()->isNewRow() && !hasUnsavedChanges())
        form()->control(QStringLiteral("Text1"))->setFocus(); // the first field left to type
}

void RegistrationWindow::presetNewRecord() {
    if (m_kept.isEmpty()) {
        if (!m_startGroup.isEmpty())
            fieldwidgets::show(form()->controlFor("strgroupid"), m_startGroup, m_startGroup);
        followGroup();
        return;
    }
    for (int i = 0; i < kKeptForNext.size(); ++i)
        fieldwidgets::show(form()->control(kKeptForNext.at(i)), m_kept.at(i), m_kept.at(i));
    priceByType();
}

bool RegistrationWindow::shownCancelled() const {
    return typedtext::trimmed(source()->storedValue("strJoinState").toString()) ==
           cancellations::kCancelled;
}

void RegistrationWindow::showJoinState() {
    const bool cancelled = shownCancelled();
    for (const QString &name : kSettledByCancelling)
        form()->control(name)->setEnabled(!cancelled);
    // The route sets the amount due; only the finance auditors grant a discount.
    m_due->setEnabled(!cancelled && rights::held(accounts::kAuditRight));
    m_cancelledNote->setVisible(cancelled);
    setWindowTitle(cancelled ? kTitle + QStringLiteral("（已退团）") : kTitle);
}

void RegistrationWindow::followGroup() {
    const std::optional<registrations::Group> group =
        registrations::group(form()->text(QStringLiteral("Combo3")));
    if (!group)
        return;
    fieldwidgets::show(form()->controlFor("strLineName"), group->route, group->route);
    priceByType();
}

// A group nobody has, or none yet, prices by the agency's standing amounts.
void RegistrationWindow::priceByType() {
    const std::optional<Money> due =
        registrations::due(registrations::group(form()->text(QStringLiteral("Combo3")))
                               .value_or(registrations::Group{}),
                           form()->text(QStringLiteral("Combo4")));
    if (!due)
        return;
    fieldwidgets::show(m_due, due->text(), due->text());
    m_dueTyped = false;
}

// A new registration, or one moved to another group.
bool RegistrationWindow::joinsGroup() const {
    return source()->isNewRow() ||
           typedtext::trimmed(form()->text(QStringLiteral("Combo3")))
                   .compare(typedtext::trimmed(source()->storedValue("strgroupid").toString()),
                            Qt::CaseInsensitive) != 0;
}

// Only a registration joining the group is held to the group's state and seats: an old one is
// corrected whatever became of its group.
bool RegistrationWindow::groupTakesRegistrations() const {
    const QString number = form()->text(QStringLiteral("Combo3")).trimmed();
    bool read = false;
    const std::optional<registrations::Group> group = registrations::group(number, &read);
    if (!read)
        return false; // the failed read has said why
    QWidget *field = form()->control(QStringLiteral("Combo3"));
    if (!group) {
        messages::show(QStringLiteral("团队：没有编号为“%1”的团队，请从列表中选择。").arg(number));
        field->setFocus();
        return false;
    }
    if (!joinsGroup() ||
        (group->state != QStringLiteral("已出团") && group->state != QStringLiteral("已回团")))
        return true;
    messages::show(
        QStringLiteral("团队：团队“%1”%2，不能再报名。").arg(group->number, group->state));
    field->setFocus();
    return false;
}

// Asked last, once every refusal has passed.
bool RegistrationWindow::seatLeftOrConfirmed() const {
    if (!joinsGroup())
        return true;
    const std::optional<registrations::Group> group =
        registrations::group(form()->text(QStringLiteral("Combo3")));
    return !group || group->capacity <= 0 || group->registrations < group->capacity ||
           messages::ask(QStringLiteral("团队已满（%1/%2），仍要报名吗？")
                             .arg(group->registrations)
                             .arg(group->capacity));
}

bool RegistrationWindow::nameNotBlank() const {
    if (!typedtext::trimmed(form()->text(QStringLiteral("Text1"))).isEmpty())
        return true;
    messages::show(QStringLiteral("请填写姓名！"));
    form()->control(QStringLiteral("Text1"))->setFocus();
    return false;
}

// A 身份证 number must pass its check digit; other documents are taken as typed. One
// document number registers once in a group. An old registration whose document is left as
// it was is not held to it.
bool RegistrationWindow::documentSound() const {
    const QString number = typedtext::trimmed(form()->text(QStringLiteral("Text2")));
    QWidget *field = form()->control(QStringLiteral("Text2"));
    const bool asStored =
        !source()->isNewRow() &&
        number == typedtext::trimmed(source()->storedValue("strver_num").toString()) &&
        typedtext::trimmed(form()->text(QStringLiteral("Combo2"))) ==
            typedtext::trimmed(source()->storedValue("strver").toString());
    if (asStored && !joinsGroup())
        return true;
    if (typedtext::trimmed(form()->text(QStringLiteral("Combo2"))) == QStringLiteral("身份证")) {
        const QString problem = idnumber::read(number).problem;
        if (!problem.isEmpty()) {
            messages::show(
                QStringLiteral("证件号码：“%1”不是有效的身份证号（%2）。").arg(number, problem));
            field->setFocus();
            return false;
        }
    }
    const QString group = form()->text(QStringLiteral("Combo3"));
    const std::optional<bool> taken =
        registrations::documentTaken(group, number, source()->currentRowId());
    if (!taken)
        return false; // the failed read has said why
    if (!*taken)
        return true;
    messages::show(QStringLiteral("证件号码：团队“%1”中已有证件号码为“%2”的游客。")
                       .arg(group.trimmed(), number));
    field->setFocus();
    return false;
}

// A cancelled registration's amounts stay as the cancellation left them, owing or not.
bool RegistrationWindow::paidSound() const {
    if (shownCancelled())
        return true;
    const std::optional<Money> paid = typedAmount(form()->text(QStringLiteral("Text4")));
    if (!paid)
        return true;
    if (paid->units() < 0) {
        messages::show(QStringLiteral("实付款不能是负数。"));
        form()->control(QStringLiteral("Text4"))->setFocus();
        return false;
    }
    const Money due = typedAmount(form()->text(QStringLiteral("Text3"))).value_or(Money());
    return paid->units() <= due.units() ||
           messages::ask(QStringLiteral("实付款（%1）多于应付款（%2），仍要保存吗？")
                             .arg(yuan(*paid), yuan(due)));
}

// Rights count when the save runs: a right taken away since the window opened stops the
// discount typed.
bool RegistrationWindow::dueChangedByRight() const {
    if (!m_dueTyped || rights::held(accounts::kAuditRight))
        return true;
    messages::show(QStringLiteral("只有拥有财务审核权的帐号才能修改应付款！"));
    m_due->setFocus();
    return false;
}

QVector<NamedColumns> RegistrationWindow::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
