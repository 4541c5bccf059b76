/*
 * Edits one record of a table through a BoundDataSource, a FieldBinder on it and a BoundForm over
 * both. m_untouched tells whether the user changed the current row since it was shown. openFor
 * reuses, replaces or creates the named window, then load places the source on a blank row or the
 * stored one before the form reads it. Each write path clears the flag only after update()
 * succeeds. Any dataChanged sets the flag again, so code that presets values resets it afterwards.
 */
#include "recordeditor.h"

#include "bounddatasource.h"
#include "boundform.h"
#include "commandbuttons.h"
#include "fieldbinder.h"
#include "messages.h"
#include "saverecord.h"
#include "selectedrecordid.h"
#include "unsavedtyping.h"
#include "windowhost.h"

#include <algorithm>

RecordEditor::RecordEditor(const QString &windowName, const QString &table, QWidget *parent)
    : QWidget(parent), m_table(table), m_source(new BoundDataSource(this)),
      m_binder(new FieldBinder(m_source, this)), m_form(new BoundForm(this, m_binder)) {
    setObjectName(windowName);
    m_source->setObjectName(QStringLiteral("Adodc1"));
    // Any change to the model marks the record as touched, presets included; load,
    // startBlankRecord and presetAgain set m_untouched back after presetting.
    connect(m_source, &QAbstractItemModel::dataChanged, this, [this] { m_untouched = false; });
    guardUnsavedTyping(this, [this] { return hasUnsavedChanges(); });
}

void RecordEditor::requireRight(const QString &column) {
    m_source->setRight(column);
}

RecordEditor *RecordEditor::openFor(const QString &name, const QMetaObject &kind,
                                    const QString &recordId,
                                    const std::function<RecordEditor *()> &create,
                                    windowhost::Placement placement) {
    if (auto *open = qobject_cast<RecordEditor *>(windowhost::find(name))) {
        if (open->metaObject() == &kind && open->recordId() == recordId) {
            windowhost::raise(open);
            return open;
        }
        if (!open->close()) { // kept by the user for its unsaved typing
            windowhost::raise(open);
            return nullptr;
        }
    }
    // Set before the editor is constructed, so the id is already in place while create() builds
    // it.
    SelectedRecordId::set(recordId);
    RecordEditor *editor = create();
    if (!editor->load(recordId)) {
        delete editor;
        return nullptr;
    }
    windowhost::show(editor, placement);
    return editor;
}

bool RecordEditor::load(const QString &recordId) {
    m_recordId = recordId;
    if (isNewMode()) {
        // A new record needs none of the stored ones: the rows start empty, so opening and
        // "添加" read nothing of a large table.
        m_source->setRecordSource(RecordSource::table(m_table, Match::none()));
        if (!m_source->open() || !m_source->addNew())
            return false;
    } else {
        const schema::Table *table = schema::findTable(m_table);
        // Tables with an AutoNumber column are matched by id, others by their numeric row id; e.g.
        // recordId "42" becomes Match::row(42). A table the schema does not know counts as not
        // numbered.
        const bool numbered = table && std::any_of(table->columns.cbegin(), table->columns.cend(),
                                                   [](const schema::Column &c) {
                                                       return c.kind == schema::Kind::AutoNumber;
                                                   });
        m_source->setRecordSource(RecordSource::table(
            m_table, numbered ? Match::id(m_recordId) : Match::row(m_recordId.toLongLong())));
        if (!m_source->open())
            return false;
        // A successful open at eof means no stored row matched the id.
        if (m_source->eof()) {
            messages::show(kRecordGone);
            return false;
        }
    }
    m_form->load(isNewMode());
    if (isNewMode())
        presetNewRecord();
    m_untouched = true; // the presets are no change of the user's
    return true;
}

void RecordEditor::startBlankRecord() {
    if (!m_source->addNew())
        return;
    m_form->startRecord();
    presetNewRecord();
    m_untouched = true;
}

void RecordEditor::presetAgain() {
    if (!m_source->isNewRow() || !m_untouched)
        return;
    presetNewRecord();
    m_untouched = true;
}

void RecordEditor::addRecord() {
    if (QWidget *first = m_form->firstControl())
        first->setFocus();
    // Taken before savePending() resets m_untouched, so saved() is emitted only when a changed
    // record was actually written.
    const bool typedInto = !m_untouched;
    if (!savePending())
        return; // refused by a check or the data layer: its message is shown, the typing stays
    if (typedInto)
        emit saved();
    m_source->refresh(); // drops an untouched new record too
    startBlankRecord();
    // After the first 添加 even an edit-mode window enters new records, since isNewMode() is now
    // true.
    m_recordId.clear(); // from here on the window enters new records
}

QBoxLayout *RecordEditor::addAndConfirmButtons(const QString &confirmCaption) {
    return commandButtons(
        this, {{QStringLiteral("Command1"), QStringLiteral("添加"), [this] { addRecord(); }},
               {QStringLiteral("Command2"), confirmCaption, [this] { confirm(); }}});
}

bool RecordEditor::savePending() {
    if (m_untouched)
        return true;
    if (!m_source->update())
        return false;
    m_untouched = true;
    return true;
}

bool RecordEditor::confirm() {
    SaveSteps steps{savedMessage()};
    steps.announce = [this] { emit saved(); };
    steps.closing = this;
    return saveRecord(
        [this] {
            if (!m_source->update()) // the form's checks, then the write
                return false;
            m_untouched = true;
            return true;
        },
        steps);
}
