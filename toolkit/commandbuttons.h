#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QBoxLayout;
class QWidget;

// One push button of a window's button row: its control name, caption and what a click runs
// (nothing: the window connects it itself).
struct Command {
    QString name;
    QString caption;
    std::function<void()> run{};
};

// How a window's buttons stand: a row kept to the right, a column kept to the top, or a row
// across the whole width, the buttons sharing it equally.
enum class ButtonLine { Row, Column, Across };

// The window's buttons in the order given, each a named QPushButton of 'owner' (the window, or
// the frame holding them).
QBoxLayout *commandButtons(QWidget *owner, const QVector<Command> &commands,
                           ButtonLine line = ButtonLine::Row);

// The row of "确定" (Command1), which calls 'confirm', and "取消" (Command2), which closes
// 'window' with what was typed unwritten.
QBoxLayout *confirmCancelButtons(QWidget *window, const std::function<void()> &confirm,
                                 ButtonLine line = ButtonLine::Row);
