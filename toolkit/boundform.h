#pragma once

#include "codelists.h"
#include "fieldwidgets.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

class FieldBinder;
class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// One field of a form, described as data and written with the named builders:
//   FieldSpec::line("始发地：", "Text3", "strBeginCityName").white().required("始发地不能为空")
struct FieldSpec {
    using Kind = fieldwidgets::Kind;

    QString label;
    QString name;   // the control's objectName
    QString column; // empty: not bound
    Kind kind = Kind::Line;
    QString spinner; // an up-down of that name steps the text box
    QString unit;    // shown after the control, e.g. "元"
    QString note;    // a label of that name under the control, for hints the window writes
    bool white = false;
    QString requiredMessage;
    int checkOrder = 0; // required checks run by this order, then by table order
    bool focusOnFail = true;
    bool trimStored = true; // an edited record's value is shown with its blanks trimmed
    QStringList entries;    // fixed list entries, before the stored value
    codelists::List list;   // code-table entries appended after the stored value
    QString newText;        // what the field shows for a new record before the lists are filled
    QString boxCaption;     // a check box's own text beside it; the label is then its caption
    bool secret = false;    // a password: masked on screen and to assistive tools
    bool today = true;      // a date field of a new record starts at today's date

    static FieldSpec line(const QString &label, const QString &name, const QString &column);
    static FieldSpec memo(const QString &label, const QString &name, const QString &column);
    static FieldSpec combo(const QString &label, const QString &name, const QString &column);
    static FieldSpec date(const QString &label, const QString &name, const QString &column);
    // A check box reading 'boxCaption' after the caption 'label': "空调：" [x] "有".
    static FieldSpec check(const QString &label, const QString &name, const QString &column,
                           const QString &boxCaption);
    // A text box stepped by the up-down 'spinner'.
    static FieldSpec spin(const QString &label, const QString &name, const QString &column,
                          const QString &spinner);

    FieldSpec withUnit(const QString &text) const;
    FieldSpec withNote(const QString &labelName) const;
    FieldSpec whiteBox() const;
    // Empty (length zero) fails "确定" with 'message'; 'order' places the check among the
    // form's others when the command's order is not the table's.
    FieldSpec required(const QString &message, int order = 0) const;
    FieldSpec keepsFocus() const; // a failed check leaves the focus where it was
    FieldSpec untrimmed() const;  // an edited record's value is shown as stored
    FieldSpec password() const;   // typed masked
    FieldSpec undated() const;    // a date field a new record leaves empty (a birthday)
    FieldSpec listing(const QStringList &fixedEntries) const;
    // The entries of the list named by its table, e.g. codeList("T_B_Paper_Type").
    FieldSpec codeList(const QString &table) const;
    FieldSpec startingWith(const QString &text) const;
};

// A form built from its field table: captions (each its control's buddy), controls named
// and bound to the data source, their lists, the stored values of an edited record, locks
// and the ordered checks. check() is the one place a window's checks run: the data source
// runs it before every write of its current row, whatever asked for the write.
class BoundForm : public QObject {
    Q_OBJECT
public:
    BoundForm(QWidget *host, FieldBinder *binder);

    // Places each field as caption + control, 'perRow' fields on a grid row; a memo takes
    // a row of its own.
    void build(QGridLayout *layout, const QVector<FieldSpec> &fields, int perRow = 2);
    // The control inside a frame titled with the field's label, for memos that fill a frame.
    QGroupBox *framed(const FieldSpec &field);

    QWidget *control(const QString &name) const { return m_controls.value(name); }
    QWidget *controlFor(const QString &column) const;
    template <class W> W *controlAs(const QString &name) const {
        return qobject_cast<W *>(control(name));
    }
    QWidget *caption(const QString &name) const { return m_captions.value(name); }
    // The note label a field was built with (withNote), by the label's name.
    QLabel *note(const QString &labelName) const;
    QWidget *firstControl() const;
    QString text(const QString &name) const { return fieldwidgets::text(control(name)); }

    // The load of a record once the source stands on it, in this order: for an edited
    // record the stored values of text and list boxes (blanks trimmed; list boxes append
    // it to the fixed entries they were made with); for a new one the starting texts and
    // startRecord(); then the code-table entries, each list showing its first entry.
    void load(bool newRecord);
    // A new record's date fields start at today's date, shown and stored, unless undated.
    void startRecord();

    // Disables every field (and its up-down) but those bound to 'columns'.
    void lockAllBut(const QStringList &columns);

    // In check order: the first required field whose text has length zero (a key's once
    // trimmed) shows its message (OK only), takes the focus unless it keeps it, and the
    // check fails.
    bool checkRequired() const;
    // A check of the window's own, run after the required ones; it shows its own message.
    void addCheck(std::function<bool()> check);
    // A date field holding text that is no date names the field, takes the focus and fails.
    bool checkDates() const;
    // The required checks, the dates, then the window's own, up to the first that fails.
    bool check() const;

private:
    QString typedForCheck(const FieldSpec &f, const QString &typed) const;
    QWidget *create(const FieldSpec &field);
    QWidget *placed(const FieldSpec &field, QWidget *control);
    QWidget *placedInRow(const FieldSpec &field, QWidget *control);

    QWidget *m_host;
    FieldBinder *m_binder;
    QVector<FieldSpec> m_fields;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QWidget *> m_captions;
    QVector<std::function<bool()>> m_checks;
};
