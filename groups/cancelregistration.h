#pragma once

#include "cancellations.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// "退团": one registration's tourist and amounts, the fee the agency keeps (none unless typed)
// and what goes back, asked once more before the registration is cancelled.
class CancelRegistration : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("CancelRegistration");
    explicit CancelRegistration(const cancellations::Registration &registration,
                                QWidget *parent = nullptr);
    // Opens it on the registration in row 'rowid', in place of one open on another; says why
    // and opens nothing when that registration cannot be cancelled.
    static void openFor(qint64 rowid, const QWidget *centredOn);

private:
    std::optional<Money> typedKept() const;
    std::optional<Money> keptOrRefused();
    QString question(Money kept) const;
    void showRefund();
    void confirm();

    cancellations::Registration m_registration;
    QLineEdit *m_kept;
    QLabel *m_refund;
};
