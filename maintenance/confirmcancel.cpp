/*
 * Builds the 确定/取消 button row; both connections use the window as context, so they end when it is
 * destroyed.
 */
#include "confirmcancel.h"

#include "named.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *confirmCancelButtons(QWidget *window, const std::function<void()> &confirm) {
    auto *ok = named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("确定"), window);
    auto *cancel = named<QPushButton>(QStringLiteral("Command2"), QStringLiteral("取消"), window);
    QObject::connect(ok, &QPushButton::clicked, window, confirm);
    QObject::connect(cancel, &QPushButton::clicked, window, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}
