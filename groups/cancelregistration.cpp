/*
 * Cancels one tourist's registration. The window shows the tourist, group, amount due and amount
 * paid, takes the fee kept, and shows the refund again each time the fee text changes. typedKept
 * parses the box; showRefund uses it quietly, while keptOrRefused reports why a fee cannot be
 * used. confirm then chains the fee check, a last question built by question, a rights check and
 * cancellations::cancel, stopping at the first that fails. openFor reads the registration by row
 * and replaces any cancel window already open.
 */
#include "cancelregistration.h"

#include "commandbuttons.h"
#include "currentuser.h"
#include "defaultbutton.h"
#include "messages.h"
#include "named.h"
#include "rights.h"
#include "twips.h"
#include "values.h"
#include "windowidentity.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("退团");

} // namespace

CancelRegistration::CancelRegistration(const cancellations::Registration &registration,
                                       QWidget *parent)
    : QWidget(parent), m_registration(registration),
      m_kept(named<QLineEdit>("Text1", QStringLiteral("0"), this)),
      m_refund(named<QLabel>("Label12", this)) {
    setObjectName(kName);
    setWindowTitle(kTitle);
    auto *grid = new QGridLayout;
    const QStringList values = {registration.name, registration.group,
                                registration.due.shown() + QStringLiteral(" 元"),
                                registration.paid.shown() + QStringLiteral(" 元")};
    const QStringList captions = {QStringLiteral("游客："), QStringLiteral("团队："),
                                  QStringLiteral("应付款："), QStringLiteral("实付款：")};
    // Captions take Label1 to Label4 and values take Label6 to Label9 (i + 6), leaving Label5 for
    // the caption of the fee box.
    for (int i = 0; i < captions.size(); ++i) {
        grid->addWidget(named<QLabel>(QStringLiteral("Label%1").arg(i + 1), captions.at(i), this),
                        i, 0);
        grid->addWidget(named<QLabel>(QStringLiteral("Label%1").arg(i + 6), values.at(i), this), i,
                        1);
    }
    auto *keptCaption = named<QLabel>("Label5", QStringLiteral("扣留金额："), this);
    keptCaption->setBuddy(m_kept);
    grid->addWidget(keptCaption, 4, 0);
    grid->addWidget(m_kept, 4, 1);
    grid->addWidget(named<QLabel>("Label10", QStringLiteral("元"), this), 4, 2);
    grid->addWidget(named<QLabel>("Label11", QStringLiteral("退款："), this), 5, 0);
    grid->addWidget(m_refund, 5, 1);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(confirmCancelButtons(this, [this] { confirm(); }));
    // This runs after confirmCancelButtons has added its buttons to the window, so the lookup has
    // them to search.
    setDefaultButton(findChild<QPushButton *>(QStringLiteral("Command1")), this);
    setFixedTwips(this, 4800, 3600);

    connect(m_kept, &QLineEdit::textChanged, this, &CancelRegistration::showRefund);
    // Called once by hand because textChanged does not fire for the starting "0"; the refund shows
    // before anything is typed.
    showRefund();
    // With the starting "0" selected, the first key typed replaces it.
    m_kept->selectAll();
    setFocusProxy(m_kept);
}

void CancelRegistration::openFor(qint64 rowid, const QWidget *centredOn) {
    // When the read gives no registration, nothing opens and nothing more is said here.
    const std::optional<cancellations::Registration> registration = cancellations::read(rowid);
    if (!registration)
        return;
    if (registration->cancelled) {
        messages::show(QStringLiteral("游客“%1”已经退团。").arg(registration->name), kTitle);
        return;
    }
    // When an open cancel window does not close, nothing new opens.
    if (!windows::close<CancelRegistration>())
        return;
    windows::open<CancelRegistration>(windows::Placement::Separate,
                                      std::function<CancelRegistration *()>([&registration] {
                                          return new CancelRegistration(*registration);
                                      }),
                                      centredOn);
}

// The fee as typed, an empty box keeping nothing; empty when it is no amount.
std::optional<Money> CancelRegistration::typedKept() const {
    QString reason;
    // An invalid result means the text is not a currency amount. A null result (empty box) leaves
    // 'kept' at its default Money, so fromStored is asked only about a non-null value.
    const QVariant stored = values::toStorage(schema::Kind::Currency, m_kept->text(), &reason);
    Money kept;
    if (!stored.isValid() ||
        (!stored.isNull() && !Money::fromStored(stored, database::dialect(), &kept)))
        return std::nullopt;
    return kept;
}

void CancelRegistration::showRefund() {
    const std::optional<Money> kept = typedKept();
    // The label is cleared while the text is not an amount, instead of showing a stale refund.
    m_refund->setText(kept ? cancellations::refund(m_registration, *kept).shown() +
                                 QStringLiteral(" 元")
                           : QString());
}

// The fee, or empty after saying why it cannot be kept.
std::optional<Money> CancelRegistration::keptOrRefused() {
    // The checks run in order: not an amount, then negative, then above what is due. Example: with
    // 1000 due, a fee of 1000 passes and 1001 is refused.
    const std::optional<Money> kept = typedKept();
    QString refusal;
    if (!kept)
        refusal = QStringLiteral("扣留金额：“%1”不是金额，请输入数字。").arg(m_kept->text());
    else if (kept->units() < 0)
        refusal = QStringLiteral("扣留金额不能为负数！");
    else if (kept->units() > m_registration.due.units())
        refusal =
            QStringLiteral("扣留金额不能超过应付款（%1元）！").arg(m_registration.due.shown());
    if (refusal.isEmpty())
        return kept;
    messages::show(refusal, kTitle);
    // Focus goes back with the text selected so the user can type over it.
    m_kept->setFocus();
    m_kept->selectAll();
    return std::nullopt;
}

QString CancelRegistration::question(Money kept) const {
    const Money back = cancellations::refund(m_registration, kept);
    // Example: a fee of 500 units against 300 paid gives owed = 200. That is reported only when no
    // refund is due.
    const qint64 owed = kept.units() - m_registration.paid.units();
    QString after;
    if (back.units() > 0)
        after = QStringLiteral("退款%1元记为团队“%2”的单据（未审核）。")
                    .arg(back.shown(), m_registration.group);
    else if (owed > 0)
        after = QStringLiteral("不退款，游客尚欠%1元。").arg(Money::fromUnits(owed).shown());
    else
        after = QStringLiteral("不退款。");
    return QStringLiteral(
               "确定为游客“%1”（团队“%2”）办理退团吗？\n应付款%3元，已付%4元，扣留%5元，%6")
        .arg(m_registration.name, m_registration.group, m_registration.due.shown(),
             m_registration.paid.shown(), kept.shown(), after);
}

void CancelRegistration::confirm() {
    const std::optional<Money> kept = keptOrRefused();
    // Short-circuits in order: a valid fee, the user agreeing, then the right (checked only when
    // someone is logged in), then the cancellation itself. Any failure returns and leaves the
    // window open with its fee.
    if (!kept || !messages::ask(question(*kept), kTitle) ||
        !(CurrentUser::get().account.isEmpty() || rights::allowed(QStringLiteral("qiantai"))) ||
        !cancellations::cancel(m_registration, *kept))
        return;
    messages::show(QStringLiteral("游客“%1”已退团。").arg(m_registration.name), kTitle);
    close();
}
