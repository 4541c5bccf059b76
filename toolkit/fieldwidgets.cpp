#include "fieldwidgets.h"

#include "datefield.h"
#include "values.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fieldwidgets {
namespace {

// Clears the typed mark of a combo box when its list opens: what follows is a pick.
class ListOpenWatcher : public QObject {
public:
    ListOpenWatcher(QComboBox *box) : QObject(box), m_box(box) {}
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Show && m_box->lineEdit())
            m_box->lineEdit()->setModified(false);
        return false;
    }

private:
    QComboBox *m_box;
};

} // namespace

QWidget *create(Kind kind, const QString &caption, QWidget *parent) {
    switch (kind) {
    case Kind::Line:
        return new QLineEdit(parent);
    case Kind::Memo: {
        auto *memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        return memo;
    }
    case Kind::Combo: {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // Typed text is stored as typed: no completion turns part of a word into an entry.
        box->setCompleter(nullptr);
        return box;
    }
    case Kind::Date:
        return new DateField(parent);
    case Kind::Check:
        return new QCheckBox(caption, parent);
    case Kind::Label:
        return new QLabel(parent);
    }
    return nullptr;
}

QString text(const QWidget *control) {
    if (auto *d = qobject_cast<const DateField *>(control))
        return d->date().isValid() ? d->date().toString(QStringLiteral("yyyy-MM-dd")) : d->text();
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(control))
        return p->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    return {};
}

void show(QWidget *control, const QVariant &value, const QString &text) {
    if (auto *d = qobject_cast<DateField *>(control)) {
        // Typed text that is no date stays as typed, for the check to name and the user to mend.
        if (value.typeId() == QMetaType::QString && d->text() != value.toString())
            d->setText(value.toString());
        else if (value.typeId() != QMetaType::QString)
            d->setDate(value.toDateTime().date());
    } else if (auto *e = qobject_cast<QLineEdit *>(control)) {
        // A stored value longer than the box shows its start, not its end.
        if (e->text() != text) {
            e->setText(text);
            e->home(false);
        }
    } else if (auto *c = qobject_cast<QComboBox *>(control)) {
        if (c->currentText() != text) {
            c->setCurrentText(text);
            if (c->lineEdit())
                c->lineEdit()->home(false);
        }
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(control)) {
        if (p->toPlainText() != text)
            p->setPlainText(text);
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setText(text);
    } else if (auto *b = qobject_cast<QCheckBox *>(control)) {
        b->setChecked(values::readsAsYes(value));
    }
}

void onChange(QWidget *control, QObject *context, std::function<void(const QVariant &)> changed) {
    if (auto *d = qobject_cast<DateField *>(control))
        // Text that is no date goes on as typed: the form's check refuses it by name.
        QObject::connect(d, &QLineEdit::textChanged, context, [d, changed](const QString &typed) {
            const QDate date = d->date();
            changed(date.isValid()              ? QVariant(date)
                    : typed.trimmed().isEmpty() ? QVariant()
                                                : QVariant(typed));
        });
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        QObject::connect(e, &QLineEdit::textChanged, context, changed);
    else if (auto *c = qobject_cast<QComboBox *>(control))
        QObject::connect(c, &QComboBox::currentTextChanged, context, changed);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(control))
        QObject::connect(p, &QPlainTextEdit::textChanged, context,
                         [p, changed] { changed(p->toPlainText()); });
    else if (auto *b = qobject_cast<QCheckBox *>(control))
        QObject::connect(b, &QCheckBox::toggled, context, changed);
}

// Typing marks the box's line edit as modified; the box's own choice of an entry (a pick, or
// the arrow keys) sets the entry's text, which clears the mark. Leaving a box whose typed text
// equals an entry makes the box choose it without setting the text: the mark stays.
void onListPick(QWidget *combo, QObject *context, std::function<void(const QString &)> picked) {
    auto *box = qobject_cast<QComboBox *>(combo);
    if (!box)
        return;
    box->view()->installEventFilter(new ListOpenWatcher(box));
    QObject::connect(box, &QComboBox::activated, context, [box, picked](int index) {
        if (!box->lineEdit() || !box->lineEdit()->isModified())
            picked(box->itemText(index));
    });
}

} // namespace fieldwidgets
