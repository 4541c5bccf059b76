#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;

// Everything the toolkit knows about the kinds of field control: how each is made, what it
// shows, how it shows a stored value and how it reports a user's change. Other code treats
// field controls as plain widgets.
namespace fieldwidgets {

enum class Kind { Line, Memo, Combo, Date, Check, Label };

// An editable drop-down accepts typed text outside its list; a date field (DateField) is empty
// for "no date"; a check box carries its caption itself.
QWidget *create(Kind kind, const QString &caption, QWidget *parent);

// The text the control shows; a date field's date as yyyy-MM-dd, however it was typed.
QString text(const QWidget *control);

// Shows a stored value: 'text' in text controls, the value itself in check boxes and date
// fields (null: unticked, no date).
void show(QWidget *control, const QVariant &value, const QString &text);

// Calls 'changed' with the new value on every change of the control: text, ticked as bool,
// the date (null when none).
void onChange(QWidget *control, QObject *context, std::function<void(const QVariant &)> changed);

// Calls 'picked' with the entry's text when the user picks an entry of the combo box's list
// (mouse, keyboard or wheel), never for typed text, even when the typed text equals an entry
// and the box is left by Enter, Tab or a click elsewhere.
void onListPick(QWidget *combo, QObject *context, std::function<void(const QString &)> picked);

} // namespace fieldwidgets
