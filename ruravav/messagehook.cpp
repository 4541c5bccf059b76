/*
 * Keeps one process-wide, replaceable handler for range messages, created on first use as a
 * beeping message box. showRangeMessage passes each message to whichever handler is installed at
 * that moment.
 */
#include "messagehook.h"

#include <QApplication>
#include <QMessageBox>

namespace ruravav {

namespace {

void showMessageBox(const QString &text, const QString &title) {
    QApplication::beep();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

MessageHook &currentHook() {
    static MessageHook hook = showMessageBox;
    return hook;
}

} // namespace

MessageHook setMessageHook(MessageHook hook) {
    MessageHook previous = currentHook();
    // An empty hook falls back to the message box, so showRangeMessage never calls an empty
    // function.
    currentHook() = hook ? std::move(hook) : MessageHook(showMessageBox);
    return previous;
}

void showRangeMessage(const QString &text) {
    currentHook()(text, QGuiApplication::applicationDisplayName());
}

} // namespace ruravav
