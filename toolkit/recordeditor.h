#pragma once

#include "windowhost.h"

#include <QWidget>
#include <functional>

class BoundDataSource;
class BoundForm;
class FieldBinder;
class QBoxLayout;

// The editor of one record of a table, opened by a list window through editors::open, which
// hands the record to load() and leaves its lngid in SelectedRecordId for whoever looks. It owns
// the data source Adodc1, a FieldBinder on it and a BoundForm for its fields, and announces each
// "确定" that saved by saved().
//
// load(recordId) runs the load step:
//  - new mode (recordId empty): Adodc1 holds none of the table's stored rows and stands
//    on a fresh blank record, so list presets never fall on a stored record;
//  - edit mode: Adodc1 stands on the record with that lngid; a lngid that no longer exists
//    shows kRecordGone and load() fails with nothing written;
// then the form loads the record from its field table (BoundForm::load).
//
// addRecord() is "添加": save the current record (a record nobody has changed is not written),
// re-read, append a blank record. confirm() is "确定": save, savedMessage(), saved(), close.
// Every save runs the form's ordered checks first (BoundForm::check): a record they refuse is
// never stored, since no list could show it again.
// A save the data layer refuses keeps the window open with the typed values.
class RecordEditor : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRecordGone =
        QStringLiteral("要修改的记录已不存在，可能已被别人删除。");

    // Editors are separate windows beside the main window; one that opens inside it says so
    // with its own kPlacement.
    static constexpr windowhost::Placement kPlacement = windowhost::Placement::Separate;

    RecordEditor(const QString &windowName, const QString &table, QWidget *parent = nullptr);

    // Opens the editor window 'name' of class 'kind' for 'recordId' (empty: a new record),
    // placed as 'placement' says; use editors::open. An open window of that name already doing the
    // same brings its work to the front. One doing something else is closed first; when it holds
    // unsaved typing the user is asked, and on Cancel it comes to the front and nothing opens
    // (nullptr). nullptr too when loading fails.
    static RecordEditor *openFor(const QString &name, const QMetaObject &kind,
                                 const QString &recordId,
                                 const std::function<RecordEditor *()> &create,
                                 windowhost::Placement placement);
    bool load(const QString &recordId);

    // The lngid of the record being edited, empty while entering new records.
    const QString &recordId() const { return m_recordId; }
    bool isNewMode() const { return m_recordId.isEmpty(); }
    // Typing since the window loaded or last saved.
    bool hasUnsavedChanges() const { return !m_untouched; }
    BoundDataSource *source() const { return m_source; }
    FieldBinder *binder() const { return m_binder; }
    BoundForm *form() const { return m_form; }
    // The right (a column of accounts::rights()) the logged-in account must hold for the window
    // to save, when its area is not the one keeping the table: asked by the data source at every
    // save, since it may have been withdrawn after the window opened.
    void requireRight(const QString &column);

public slots:
    virtual void addRecord();
    bool confirm();
    // Writes what was typed into the current record after the form's checks; a record nobody
    // has changed is not written. False when a check or the data layer refused it.
    bool savePending();

signals:
    // A record was written: by "添加", the window then taking the next one, or by "确定", the
    // window closing right after. Lists showing the table read it again.
    void saved();

protected:
    virtual QString savedMessage() const = 0;

    // A new record's presets beyond the form's own, shown once the form has shown those: at
    // load in new mode and on every record "添加" starts.
    // Presets are no typing of the user's, so a record holding nothing else is neither saved
    // nor asked about.
    virtual void presetNewRecord() {}
    // Shows the presets again on the record shown now, when it is a new one nobody has typed
    // into: for presets that changed after the window loaded.
    void presetAgain();

    // The right-aligned row of "添加" (Command1) and "确定" (Command2, or 'confirmCaption'),
    // wired to addRecord() and confirm().
    QBoxLayout *addAndConfirmButtons(const QString &confirmCaption = QStringLiteral("确定"));

private:
    void startBlankRecord();

    QString m_table;
    QString m_recordId;
    BoundDataSource *m_source;
    FieldBinder *m_binder;
    BoundForm *m_form;
    bool m_untouched = false; // nobody has changed the current record since it was shown
};

namespace editors {
// Opens editor class E for the record 'recordId', or for a new record when it is empty.
template <class E> E *open(const QString &recordId = QString()) {
    return qobject_cast<E *>(RecordEditor::openFor(
        E::kName, E::staticMetaObject, recordId, [] { return new E; }, E::kPlacement));
}
} // namespace editors
