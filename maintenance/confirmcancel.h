#pragma once

#include <functional>

class QHBoxLayout;
class QWidget;

// The right-aligned row of "确定" (Command1), which calls 'confirm', and "取消" (Command2),
// which closes 'window' with what was typed unwritten.
QHBoxLayout *confirmCancelButtons(QWidget *window, const std::function<void()> &confirm);
