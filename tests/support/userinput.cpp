/*
 * Finds controls by object name under a window and acts on them as a user would. A missing control
 * fails the running test through QVERIFY2, which returns only from the helper itself.
 */
#include "userinput.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace ui {

void click(QWidget *window, const QString &button) {
    auto *b = window->findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    QTest::mouseClick(b, Qt::LeftButton);
}

void press(QWidget *window, const QString &button) {
    auto *b = window->findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    // QAbstractButton::click emits the button's signals without mouse events, so the focus stays
    // where it was.
    b->click();
}

void type(QWidget *window, const QString &control, const QString &text) {
    QWidget *w = window->findChild<QWidget *>(control);
    QVERIFY2(w, qPrintable(control));
    QLineEdit *edit = qobject_cast<QLineEdit *>(w);
    if (auto *box = qobject_cast<QComboBox *>(w))
        edit = box->lineEdit();
    QVERIFY2(edit, qPrintable(control));
    // Selecting everything and deleting it first makes the committed text replace the old text
    // instead of adding to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QInputMethodEvent typing; // Chinese is typed through the input method
    typing.setCommitString(text);
    QApplication::sendEvent(edit, &typing);
    QCOMPARE(edit->text(), text);
}

} // namespace ui
