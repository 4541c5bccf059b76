/*
 * Builds a box layout of named push buttons from a command list, with stretch or equal shares
 * placing them.
 */
#include "commandbuttons.h"

#include "named.h"

#include <QBoxLayout>
#include <QPushButton>

QBoxLayout *commandButtons(QWidget *owner, const QVector<Command> &commands, ButtonLine line) {
    auto *layout = new QBoxLayout(line == ButtonLine::Column ? QBoxLayout::TopToBottom
                                                             : QBoxLayout::LeftToRight);
    // For Row the stretch goes first so the buttons sit right; Column puts it last so they sit on
    // top.
    if (line == ButtonLine::Row)
        layout->addStretch();
    for (const Command &command : commands) {
        auto *button = named<QPushButton>(command.name, command.caption, owner);
        // An empty run leaves the button unconnected; owner is the connection's context.
        if (command.run)
            QObject::connect(button, &QPushButton::clicked, owner, command.run);
        // Across gives each button stretch factor 1, so they split the width equally.
        layout->addWidget(button, line == ButtonLine::Across ? 1 : 0);
    }
    if (line == ButtonLine::Column)
        layout->addStretch();
    return layout;
}

QBoxLayout *confirmCancelButtons(QWidget *window, const std::function<void()> &confirm,
                                 ButtonLine line) {
    return commandButtons(
        window,
        {{QStringLiteral("Command1"), QStringLiteral("确定"), confirm},
         {QStringLiteral("Command2"), QStringLiteral("取消"), [window] { window->close(); }}},
        line);
}
