/*
 * Builds a window's form from a table of FieldSpec values, then loads, locks and checks it.
 * FieldSpec's builders and modifiers each return a changed copy, so a spec is written as one
 * chained expression. create() makes each control with its caption label and optional up-down,
 * records it by name and binds it to the binder's source; build() or framed() then lay the
 * controls out. load() reads the record the source already stands on. The constructor hands
 * check() to the source as its row check, so the required fields, dates and added checks run
 * before every write.
 */
#include "boundform.h"

#include "bounddatasource.h"
#include "datefield.h"
#include "fieldbinder.h"
#include "lists.h"
#include "messages.h"
#include "typedtext.h"
#include "updown.h"
#include "values.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

FieldSpec makeField(const QString &label, const QString &name, const QString &column,
                    FieldSpec::Kind kind) {
    FieldSpec f;
    f.label = label;
    f.name = name;
    f.column = column;
    f.kind = kind;
    return f;
}

// Takes the spec by value and returns the changed copy, so a modifier never alters the spec it is
// called on.
template <class T> FieldSpec with(FieldSpec f, T FieldSpec::*member, const T &value) {
    f.*member = value;
    return f;
}

// "离站时间：" names its field 离站时间 in a message.
QString fieldCaption(const FieldSpec &f) {
    QString caption = f.label;
    // Strips any number of trailing colons, full-width U+FF1A or ASCII, mixed in any order; a
    // label of colons alone yields an empty caption.
    while (caption.endsWith(QChar(0xFF1A)) || caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

bool showsStoredText(const FieldSpec &f) {
    return f.trimStored && (f.kind == FieldSpec::Kind::Line || f.kind == FieldSpec::Kind::Combo);
}

} // namespace

FieldSpec FieldSpec::line(const QString &label, const QString &name, const QString &column) {
    return makeField(label, name, column, Kind::Line);
}
FieldSpec FieldSpec::memo(const QString &label, const QString &name, const QString &column) {
    return makeField(label, name, column, Kind::Memo);
}
FieldSpec FieldSpec::combo(const QString &label, const QString &name, const QString &column) {
    return makeField(label, name, column, Kind::Combo);
}
FieldSpec FieldSpec::date(const QString &label, const QString &name, const QString &column) {
    return makeField(label, name, column, Kind::Date);
}
FieldSpec FieldSpec::check(const QString &label, const QString &name, const QString &column,
                           const QString &boxCaption) {
    FieldSpec f = makeField(label, name, column, Kind::Check);
    f.boxCaption = boxCaption;
    return f;
}
FieldSpec FieldSpec::spin(const QString &label, const QString &name, const QString &column,
                          const QString &spinnerName) {
    FieldSpec f = makeField(label, name, column, Kind::Line);
    f.spinner = spinnerName;
    return f;
}

FieldSpec FieldSpec::withUnit(const QString &text) const {
    return with(*this, &FieldSpec::unit, text);
}
FieldSpec FieldSpec::withNote(const QString &labelName) const {
    return with(*this, &FieldSpec::note, labelName);
}
FieldSpec FieldSpec::whiteBox() const {
    return with(*this, &FieldSpec::white, true);
}
FieldSpec FieldSpec::required(const QString &message, int order) const {
    return with(with(*this, &FieldSpec::requiredMessage, message), &FieldSpec::checkOrder, order);
}
FieldSpec FieldSpec::keepsFocus() const {
    return with(*this, &FieldSpec::focusOnFail, false);
}
FieldSpec FieldSpec::untrimmed() const {
    return with(*this, &FieldSpec::trimStored, false);
}
FieldSpec FieldSpec::password() const {
    return with(*this, &FieldSpec::secret, true);
}
FieldSpec FieldSpec::undated() const {
    return with(*this, &FieldSpec::today, false);
}
FieldSpec FieldSpec::listing(const QStringList &fixedEntries) const {
    return with(*this, &FieldSpec::entries, fixedEntries);
}
FieldSpec FieldSpec::codeList(const QString &table) const {
    return with(*this, &FieldSpec::list, codelists::codeList(table));
}
FieldSpec FieldSpec::startingWith(const QString &text) const {
    return with(*this, &FieldSpec::newText, text);
}

BoundForm::BoundForm(QWidget *host, FieldBinder *binder)
    : QObject(host), m_host(host), m_binder(binder) {
    // Without a binder no row check is registered, and check() runs only when the window calls it.
    if (m_binder)
        m_binder->source()->setRowCheck([this] { return check(); });
}

QWidget *BoundForm::create(const FieldSpec &f) {
    // A check box with a box caption shows that text on the box and gets the label as a separate
    // caption; one without it shows the label on the box and gets no caption label.
    const bool ownCaption = f.kind == FieldSpec::Kind::Check && !f.boxCaption.isEmpty();
    QWidget *w = fieldwidgets::create(f.kind, ownCaption ? f.boxCaption : f.label, m_host);
    w->setObjectName(f.name);
    w->setAccessibleName(f.label);
    if (f.white) {
        QPalette white = w->palette();
        white.setColor(QPalette::Base, Qt::white);
        w->setPalette(white);
    }
    // Fields are kept in creation order, which firstControl, controlFor, load and the checks walk.
    m_fields.push_back(f);
    m_controls.insert(f.name, w);
    if (f.kind != FieldSpec::Kind::Check || ownCaption) {
        auto *caption = new QLabel(f.label, m_host);
        caption->setBuddy(w);
        m_captions.insert(f.name, caption);
    }
    // The up-down is a host child under the spinner name, found again by that name when placed and
    // locked; spin() always makes a Line kind, which the cast relies on.
    if (!f.spinner.isEmpty())
        new UpDown(f.spinner, static_cast<QLineEdit *>(w), m_host);
    if (auto *line = qobject_cast<QLineEdit *>(w); line && f.secret)
        line->setEchoMode(QLineEdit::Password);
    if (auto *box = qobject_cast<QComboBox *>(w))
        box->addItems(f.entries); // before binding: the first entry is no value of a record
    // A field without a column, or any field on a form without a binder, is never bound; the
    // colon-less caption is what the source's messages name.
    if (m_binder && !f.column.isEmpty()) {
        m_binder->bind(w, f.column);
        m_binder->source()->setCaption(f.column, fieldCaption(f));
    }
    return w;
}

// The control with its up-down and its unit beside it, and its note under them.
QWidget *BoundForm::placed(const FieldSpec &f, QWidget *control) {
    // With a note, the control row and a hidden word-wrapping label named after the note stack in
    // a margin-free column; note() finds the label by that name.
    if (!f.note.isEmpty()) {
        auto *stack = new QWidget(m_host);
        auto *column = new QVBoxLayout(stack);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(placedInRow(f, control));
        auto *note = new QLabel(stack);
        note->setObjectName(f.note);
        note->setWordWrap(true);
        note->hide(); // shown while it has something to say
        column->addWidget(note);
        return stack;
    }
    return placedInRow(f, control);
}

QWidget *BoundForm::placedInRow(const FieldSpec &f, QWidget *control) {
    if (f.spinner.isEmpty() && f.unit.isEmpty())
        return control;
    auto *row = new QWidget(m_host);
    auto *pair = new QHBoxLayout(row);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(0);
    pair->addWidget(control);
    if (!f.spinner.isEmpty())
        pair->addWidget(m_host->findChild<UpDown *>(f.spinner));
    if (!f.unit.isEmpty())
        pair->addWidget(new QLabel(f.unit, row));
    return row;
}

QGroupBox *BoundForm::framed(const FieldSpec &f) {
    QWidget *w = create(f);
    // take() also drops the hash entry, so caption() returns nullptr for a framed field and no
    // stray label is left on the host.
    delete m_captions.take(f.name); // the frame's title is the caption
    auto *frame = new QGroupBox(f.label, m_host);
    auto *layout = new QVBoxLayout(frame);
    w->setParent(frame);
    layout->addWidget(w);
    return frame;
}

QLabel *BoundForm::note(const QString &labelName) const {
    return m_host->findChild<QLabel *>(labelName);
}

QWidget *BoundForm::firstControl() const {
    return m_fields.isEmpty() ? nullptr : control(m_fields.first().name);
}

QWidget *BoundForm::controlFor(const QString &column) const {
    // Column names match case-insensitively; the first field created wins, and no match gives
    // nullptr.
    for (const FieldSpec &f : m_fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return control(f.name);
    }
    return nullptr;
}

void BoundForm::build(QGridLayout *layout, const QVector<FieldSpec> &fields, int perRow) {
    // cell counts caption-plus-control pairs, perRow per grid row, each pair taking two grid
    // columns. With perRow 2 and fields A (line), M (memo), C: A sits on row 0, columns 0 and 1,
    // cell 1; M, at row 0, goes to row 1 spanning columns 1 to 3 and sets cell to 4; C lands on
    // row 2, column 0.
    int cell = 0;
    for (const FieldSpec &f : fields) {
        QWidget *w = create(f);
        const int row = cell / perRow;
        const bool wide = f.kind == FieldSpec::Kind::Memo;
        // A memo's caption starts the memo's own row, wherever the row before it ended.
        const int col = wide ? 0 : (cell % perRow) * 2;
        if (QWidget *caption = m_captions.value(f.name))
            layout->addWidget(caption, wide ? row + 1 : row, col, Qt::AlignRight | Qt::AlignTop);
        if (wide) {
            layout->addWidget(placed(f, w), row + 1, 1, 1, perRow * 2 - 1);
            cell = (row + 2) * perRow;
        } else {
            layout->addWidget(placed(f, w), row, col + 1);
            ++cell;
        }
    }
}

void BoundForm::load(bool newRecord) {
    const BoundDataSource *source = m_binder->source();
    // A form loaded again, on another record, offers its lists once, not once per load.
    for (const FieldSpec &f : m_fields) {
        auto *box = controlAs<QComboBox>(f.name);
        // The blocker accepts a null box and the loop guard skips other controls; removing items
        // emits no signals.
        const QSignalBlocker quiet(box);
        // Items beyond the fixed entries are the previous load's stored value and code-table
        // entries.
        while (box && box->count() > f.entries.size())
            box->removeItem(box->count() - 1);
    }
    for (const FieldSpec &f : m_fields) {
        QWidget *w = control(f.name);
        if (newRecord) {
            if (!f.newText.isEmpty())
                fieldwidgets::show(w, f.newText, f.newText);
        } else if (showsStoredText(f)) {
            const QString stored = source->fieldText(f.column).trimmed();
            // A list box gets the stored text as an extra item only when no item already reads it;
            // a text box shows the text directly.
            auto *box = qobject_cast<QComboBox *>(w);
            if (box && box->findText(stored) < 0) // a fixed entry is offered once
                box->addItem(stored);
            else if (!box)
                fieldwidgets::show(w, stored, stored);
        }
    }
    // Runs after the starting texts, so a bound, dated field of a new record shows today even if
    // it was given a starting text.
    if (newRecord)
        startRecord();
    for (const FieldSpec &f : m_fields) {
        if (!f.list.table.isEmpty())
            lists::fill(controlAs<QComboBox>(f.name), codelists::read(f.list));
    }
}

void BoundForm::startRecord() {
    const QDate today = QDate::currentDate();
    for (const FieldSpec &f : m_fields) {
        if (f.kind == FieldSpec::Kind::Date && f.today && !f.column.isEmpty())
            fieldwidgets::show(control(f.name), today.startOfDay(), {});
    }
}

void BoundForm::lockAllBut(const QStringList &columns) {
    for (const FieldSpec &f : m_fields) {
        // Columns match case-insensitively; a field without a column is locked unless the list
        // holds an empty string. Nothing here enables a field again.
        if (columns.contains(f.column, Qt::CaseInsensitive))
            continue;
        control(f.name)->setEnabled(false);
        // The up-down writes into its box, so it is locked with it.
        if (!f.spinner.isEmpty())
            m_host->findChild<QWidget *>(f.spinner)->setEnabled(false);
    }
}

// A key of blanks only is no key: it is stored empty.
QString BoundForm::typedForCheck(const FieldSpec &f, const QString &typed) const {
    // Only a field whose column the source reports as a key is trimmed; without a binder nothing
    // is.
    const BoundDataSource *source = m_binder ? m_binder->source() : nullptr;
    const bool key = source && source->fieldKind(source->fieldIndex(f.column)) == schema::Kind::Key;
    return key ? typedtext::trimmed(typed) : typed;
}

bool BoundForm::checkRequired() const {
    // Pointers into m_fields stay valid because this const method never changes the vector.
    QVector<const FieldSpec *> checks;
    for (const FieldSpec &f : m_fields) {
        if (!f.requiredMessage.isEmpty())
            checks.push_back(&f);
    }
    // The stable sort keeps creation order among equal orders: orders 0, -1, 0 for X, Y, Z check
    // Y, then X, then Z.
    std::stable_sort(checks.begin(), checks.end(), [](const FieldSpec *a, const FieldSpec *b) {
        return a->checkOrder < b->checkOrder;
    });
    for (const FieldSpec *f : checks) {
        QWidget *w = control(f->name);
        // Non-key text of blanks only has a nonzero length and passes.
        if (!typedForCheck(*f, fieldwidgets::text(w)).isEmpty())
            continue;
        messages::show(f->requiredMessage);
        if (f->focusOnFail)
            w->setFocus();
        return false;
    }
    return true;
}

void BoundForm::addCheck(std::function<bool()> check) {
    m_checks.push_back(std::move(check));
}

bool BoundForm::checkDates() const {
    for (const FieldSpec &f : m_fields) {
        auto *date = controlAs<DateField>(f.name);
        // Disabled date fields, such as those lockAllBut locked, and controls that are not date
        // fields are skipped.
        if (!date || !date->isEnabled() || date->holdsDate())
            continue;
        messages::show(values::refusedDate(fieldCaption(f), date->text()));
        date->setFocus();
        date->selectAll();
        return false;
    }
    return true;
}

bool BoundForm::check() const {
    // Stops at the first failing check; the later ones do not run.
    if (!checkRequired() || !checkDates())
        return false;
    for (const std::function<bool()> &ownCheck : m_checks) {
        if (!ownCheck())
            return false;
    }
    return true;
}
