#include "commandbuttons.h"

#include "named.h"

#include <QBoxLayout>
#include <QPushButton>

QBoxLayout *commandButtons(QWidget *window, const QVector<Command> &commands,
                           Qt::Orientation orientation) {
    const bool row = orientation == Qt::Horizontal;
    auto *layout = new QBoxLayout(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (row)
        layout->addStretch();
    for (const Command &command : commands) {
        auto *button = named<QPushButton>(command.name, command.caption, window);
        if (command.run)
            QObject::connect(button, &QPushButton::clicked, window, command.run);
        layout->addWidget(button);
    }
    if (!row)
        layout->addStretch();
    return layout;
}

QBoxLayout *confirmCancelButtons(QWidget *window, const std::function<void()> &confirm) {
    return commandButtons(window, {{QStringLiteral("Command1"), QStringLiteral("确定"), confirm},
                                   {QStringLiteral("Command2"), QStringLiteral("取消"),
                                    [window] { window->close(); }}});
}
