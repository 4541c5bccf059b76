#pragma once

#include <QString>
#include <QVector>
#include <Qt>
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

// The window's buttons in the order given, each a named QPushButton of 'window': a row
// (Qt::Horizontal) keeps to the right, a column (Qt::Vertical) to the top.
QBoxLayout *commandButtons(QWidget *window, const QVector<Command> &commands,
                           Qt::Orientation orientation = Qt::Horizontal);

// The row of "确定" (Command1), which calls 'confirm', and "取消" (Command2), which closes
// 'window' with what was typed unwritten.
QBoxLayout *confirmCancelButtons(QWidget *window, const std::function<void()> &confirm);
