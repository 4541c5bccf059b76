#pragma once

#include "blockreader.h"
#include "recordsource.h"
#include "rowcache.h"
#include "schema.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The record set of a window: a record source, a current row and an edit buffer for it, and
// a table model over its rows. Rows are read in blocks as they are needed (a source over a
// large table opens with its first rows and an exact count only), and no read of the file is
// held between two blocks.
//
// A table source is editable: changes typed into the current row wait in the edit buffer and
// are written through the record writer by update() or when the current row is left, and
// only after the window's row check passed; a new row nobody typed into is dropped instead.
// writeEdits() is the one place a row is written. A field
// changed by another counter since it was read is not overwritten: the write is refused and
// the current row shows what is stored now. A query
// source is read-only: its cells are not editable, typed values are not taken, and adding,
// updating or deleting a row is refused with a message.
//
// As a table model it offers every column of the source; grids map their own columns on it.
// Every failure is reported through dataerrors.h, the one sink of the data layer's errors,
// once, and the call returns false. (User-started maintenance - initialise, backup, restore -
// reports nothing there: it returns its reason to the window that asked.)
class BoundDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kBlockSize = 50;

    explicit BoundDataSource(QObject *parent = nullptr);
    ~BoundDataSource() override;

    // Takes effect at the next open() or refresh().
    void setRecordSource(const RecordSource &source) { m_source = source; }
    bool isReadOnly() const { return !m_table; }

    // open() and refresh() run the record source and make the first row current.
    bool open();
    bool refresh();
    // Reads the source again after a write elsewhere and stands on the row it stood on (or
    // the last, when fewer are left).
    bool rereadInPlace();
    bool isOpen() const { return m_open; }
    const RecordSource &recordSource() const { return m_source; }
    // Orders the rows by 'column' (RecordSource::sortedBy) from now on, whatever record source
    // is set later; read again at once, the current record staying current. False when the
    // current row could not be left.
    bool sortBy(const QString &column, bool descending);
    // A write of this source's own is under way.
    bool isWriting() const { return m_writing; }

    // The exact number of rows of the record set, fetched or not.
    int recordCount() const;
    // Rows read so far (the model's rows).
    int fetchedCount() const { return m_rows.size(); }

    int currentRow() const { return m_current; }
    // The stored row the current row is, 0 for none or a row not written yet.
    qint64 currentRowid() const;
    bool eof() const { return m_current < 0; }
    bool moveTo(int row);
    bool moveFirst();
    bool moveNext();
    // The stored identity of the current row; 0 for none or one not written yet.
    qint64 currentRowId() const;
    // Makes the row stored under 'rowid' current, reading on until it is met; false when the
    // record set does not hold it, the current row then unchanged.
    bool moveToRowId(qint64 rowid);
    // Forward from the current row to the first row whose column equals value
    // (text compared without regard to case); eof() when none.
    bool find(const QString &column, const QVariant &value);

    // The right (a column of accounts::rights()) the logged-in account must hold, when a row is
    // written or deleted, for this source to do it: the right of its window's area, asked afresh
    // at every write before any other check. Unset: the right of the area keeping the table
    // (tablerights.h); empty: any account. With nobody logged in (tools, tests) nothing is asked.
    void setRight(const QString &column) { m_right = column; }

    // The window's checks of the current row, run before every write of it. A failing check
    // has shown its message; nothing is written and the row stays current.
    void setRowCheck(std::function<bool()> check) { m_rowCheck = std::move(check); }

    bool addNew();
    bool update();
    // A row never written leaves the record set without a write; typed values go unwritten.
    bool deleteCurrent();
    bool isDirty() const { return !m_edits.isEmpty(); }
    // The current row was added and not written yet.
    bool isNewRow() const;
    // Before the current row is left: a new row nobody typed into is dropped, typed values
    // are checked and written. False when they were refused: the row stays current.
    bool leaveCurrentRow();
    // Forgets what was typed into the current row; a row never written is dropped.
    void discard();

    int fieldIndex(const QString &column) const; // case-insensitive; -1 if unknown
    schema::Kind fieldKind(int index) const;
    // Current row, edit buffer included; typed values read back as typed until written.
    QVariant fieldValue(const QString &column) const;
    QString fieldText(const QString &column) const;
    // The current row's value as it was read, without what was typed into it; null for a new
    // row.
    QVariant storedValue(const QString &column) const;
    bool setFieldValue(const QString &column, const QVariant &value);
    // The caption a screen shows for the column, naming it when a typed value is refused.
    void setCaption(const QString &column, const QString &caption);

    // Table model
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    void currentRowChanged(int row);
    // Bound editors hand over what they hold before the source writes or moves.
    void aboutToWrite();

private:
    bool runSource();
    BlockReader *readerFor(const RecordSource &source);
    bool fetchRows(int wanted);
    void fetchUntil(int row);
    SourceRow *rowAt(int row) { return m_rows.at(row); }
    const SourceRow *rowAt(int row) const { return m_rows.at(row); }
    bool writeEdits();
    bool rightHeld() const;
    void dropCurrentRow();
    void removeRow(int at);
    void rereadCurrent();
    bool fail(const QString &message);
    bool refuseReadOnly(const QString &action);
    void setCurrent(int row);

    RecordSource m_source;
    QString m_sortColumn; // empty: the record source's own order
    bool m_sortDescending = false;
    const schema::Table *m_table = nullptr; // null: read-only
    bool m_open = false;

    std::map<QString, std::unique_ptr<BlockReader>> m_readers; // by statement
    BlockReader *m_blocks = nullptr;                           // the open source's
    RowCache m_rows;
    int m_current = -1;
    QHash<int, QVariant> m_edits;       // field -> typed value for the current row
    QHash<QString, QString> m_captions; // lower-case column -> screen caption
    std::function<bool()> m_rowCheck;
    std::optional<QString> m_right;
    bool m_removing = false; // views follow a removal by moving; that is no move of the user's
    bool m_writing = false;
};
