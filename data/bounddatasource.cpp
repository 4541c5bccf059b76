/*
 * A table model over a record source that reads rows in blocks through cached BlockReaders. It
 * keeps one current row and holds that row's typed but unsaved values in m_edits, by column. Edits
 * reach the database only through writeEdits, called by update() or by leaveCurrentRow before a
 * move, sort or new row. setCurrent drops pending edits, so every path that changes the current
 * row writes first. A new row has rowid 0 until written, and query sources have no m_table and are
 * read-only.
 */
#include "bounddatasource.h"

#include "accounts.h"
#include "changelog.h"
#include "database.h"
#include "dataerrors.h"
#include "outstandingamounts.h"
#include "recordwriter.h"
#include "tablerights.h"
#include "values.h"

#include <QSqlError>

BoundDataSource::BoundDataSource(QObject *parent) : QAbstractTableModel(parent) {}

BoundDataSource::~BoundDataSource() = default;

// Reports the message and returns false, so callers can return its result.
bool BoundDataSource::fail(const QString &message) {
    dataerrors::report(message);
    return false;
}

bool BoundDataSource::refuseReadOnly(const QString &action) {
    return fail(QStringLiteral("这是查询结果，只能查看，不能%1。").arg(action));
}

bool BoundDataSource::open() {
    if (m_source.isEmpty())
        return fail(QStringLiteral("数据源还没有记录源。"));
    if (!m_source.error().isEmpty())
        return fail(QStringLiteral("读取数据失败：%1").arg(m_source.error()));
    return runSource();
}

bool BoundDataSource::refresh() {
    return open();
}

// The current row's edits are written before the sort changes; when the source is closed, only the
// sort is kept for the next open.
bool BoundDataSource::sortBy(const QString &column, bool descending) {
    if (!leaveCurrentRow())
        return false;
    m_sortColumn = column;
    m_sortDescending = descending;
    if (!isOpen())
        return true;
    // The shown row is found again by rowid after the sorted reread; an unsaved new row (rowid 0)
    // is not.
    const qint64 shown = currentRowId();
    if (!refresh())
        return false;
    if (shown != 0)
        moveToRowId(shown);
    return true;
}

// Reopens the source and reads on far enough to restore the same position, clamped to the last row
// read; e.g. row 120 of a source now holding 100 rows becomes row 99.
bool BoundDataSource::rereadInPlace() {
    const int row = m_current;
    if (!refresh())
        return false;
    if (row > 0) {
        fetchUntil(row);
        setCurrent(std::min(row, int(m_rows.size()) - 1));
    }
    return true;
}

BlockReader *BoundDataSource::readerFor(const RecordSource &source) {
    // Readers are cached by their read statement, so returning to a statement used before reuses
    // its reader. The reader lives on the heap, so the pointer stays valid while the cache holds
    // it.
    std::unique_ptr<BlockReader> &reader = m_readers[source.readSql()];
    if (!reader)
        reader = std::make_unique<BlockReader>(source);
    return reader.get();
}

bool BoundDataSource::runSource() {
    beginResetModel();
    // The reset starts with m_open false, so fetchRows below adds the first block without its own
    // insert signals.
    m_edits.clear();
    m_current = -1;
    m_open = false;
    // Only a table source found in the schema gets m_table; a query source leaves it null, which
    // makes the model read-only.
    m_table = m_source.isTable() ? schema::findTable(m_source.tableName()) : nullptr;
    const RecordSource read =
        m_sortColumn.isEmpty() ? m_source : m_source.sortedBy(m_sortColumn, m_sortDescending);
    m_blocks = readerFor(read);

    // A failed count, or a table source naming no known table, empties the model and drops the
    // reader pointer, so later reads and columnCount see nothing.
    if (!m_rows.restart(m_blocks, read.bindValues()) || (m_source.isTable() && !m_table)) {
        const QString error = m_blocks->error().isEmpty()
                                  ? QStringLiteral("没有表 %1").arg(m_source.tableName())
                                  : m_blocks->error();
        m_rows.clear();
        m_blocks = nullptr;
        endResetModel();
        return fail(QStringLiteral("读取数据失败：%1").arg(error));
    }
    fetchRows(kBlockSize);
    m_open = true;
    endResetModel();
    setCurrent(recordCount() > 0 ? 0 : -1);
    return true;
}

// Reads on to 'wanted' more rows of the count taken at opening.
bool BoundDataSource::fetchRows(int wanted) {
    // Nothing is read before opening, or once every counted row has been read.
    if (!m_blocks || m_rows.unread() <= 0)
        return false;
    QVector<SourceRow> block = m_rows.readOn(wanted);
    // A read error is reported, but the rows already read are still kept.
    if (!m_blocks->error().isEmpty())
        fail(QStringLiteral("读取数据失败：%1").arg(m_blocks->error()));
    if (block.isEmpty())
        return false;
    // The rows read now take their indexes from the count read so far.
    const int first = m_rows.readCount();
    const int added = block.size();
    if (m_open) // else within the reset of opening
        beginInsertRows({}, first, first + added - 1);
    m_rows.keep(std::move(block));
    if (m_open)
        endInsertRows();
    if (m_current >= first) { // the current row is an added one: it moved down
        // E.g. with 50 rows read and the new row current at 50, a block of 50 moves it to 100.
        m_current += added;
        emit currentRowChanged(m_current);
    }
    return true;
}

void BoundDataSource::fetchUntil(int row) {
    // Rounds the shortfall up to whole blocks, so reaching one row past the rows read reads a full
    // block.
    const int missing = row + 1 - m_rows.readCount();
    if (missing > 0)
        fetchRows((missing + kBlockSize - 1) / kBlockSize * kBlockSize);
}

int BoundDataSource::recordCount() const {
    // The row count taken when the source was opened, as kept by m_rows; rowCount gives only the
    // rows read so far.
    return m_rows.total();
}

// Changing the current row always throws away pending edits; callers write them first through
// leaveCurrentRow.
void BoundDataSource::setCurrent(int row) {
    m_edits.clear();
    m_current = row;
    emit currentRowChanged(row);
}

bool BoundDataSource::moveTo(int row) {
    // Moves asked for while a row is being removed are ignored, as is a move to the row already
    // current.
    if (m_removing || (row == m_current && !eof()))
        return true;
    const int left = m_current;
    const int before = rowCount();
    if (!leaveCurrentRow())
        return false;
    // Leaving an untouched new row drops it, so a target after it now sits one place earlier; e.g.
    // leaving new row 3 for row 5 lands on 4.
    if (rowCount() < before && row > left) // the new row left was dropped
        --row;
    fetchUntil(row);
    // A row past the end leaves no row current.
    setCurrent(rowAt(row) ? row : -1);
    return !eof();
}

bool BoundDataSource::isNewRow() const {
    const SourceRow *row = rowAt(m_current);
    return row && row->rowid == 0;
}

bool BoundDataSource::leaveCurrentRow() {
    emit aboutToWrite();
    // Query sources, or no current row, leave nothing to write.
    if (!m_table || !rowAt(m_current))
        return true;
    // A new row that was never edited is dropped rather than stored empty.
    if (isNewRow() && !isDirty()) {
        dropCurrentRow();
        return true;
    }
    // A failed write returns false, so the caller stays on the row and its edits are kept.
    return !isDirty() || writeEdits();
}

void BoundDataSource::discard() {
    if (isNewRow()) {
        dropCurrentRow();
        return;
    }
    // Setting the same row again clears its edits, and dataChanged makes views show the stored
    // values again.
    setCurrent(m_current);
    if (m_current >= 0)
        emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
}

// The current row is gone; the row after it (or the last) becomes current.
void BoundDataSource::dropCurrentRow() {
    const int at = m_current;
    removeRow(at);
    const int count = m_rows.size();
    setCurrent(count == 0 ? -1 : std::min(at, count - 1));
}

void BoundDataSource::removeRow(int at) {
    m_edits.clear();
    // moveTo ignores moves while this flag is set.
    m_removing = true;
    beginRemoveRows({}, at, at);
    m_rows.remove(at);
    endRemoveRows();
    m_removing = false;
    // Reads on so that, when more rows are unread, the removed row's index holds the next row.
    fetchUntil(at);
}

bool BoundDataSource::moveFirst() {
    if (recordCount() == 0) {
        setCurrent(-1);
        return false;
    }
    return moveTo(0);
}

bool BoundDataSource::moveNext() {
    if (eof())
        return false;
    return moveTo(m_current + 1);
}

qint64 BoundDataSource::currentRowId() const {
    const SourceRow *row = rowAt(m_current);
    return row ? row->rowid : 0;
}

bool BoundDataSource::moveToRowId(qint64 rowid) {
    // Rowid 0 is refused, because every unsaved row has it.
    if (rowid == 0)
        return false;
    for (int row = 0;; ++row) {
        if (row == m_rows.readCount()) // read on in growing runs, as find() does
            fetchRows(std::max(kBlockSize, m_rows.readCount()));
        const SourceRow *r = rowAt(row);
        // No row is left after reading on, so the rowid is not in the source.
        if (!r)
            return false;
        if (r->rowid == rowid)
            return moveTo(row);
    }
}

bool BoundDataSource::find(const QString &column, const QVariant &value) {
    const int field = fieldIndex(column);
    if (field < 0)
        return fail(QStringLiteral("找不到字段 %1").arg(column));
    if (eof())
        return false;
    // Pending edits are written first, and the search starts at the current row itself.
    if (!leaveCurrentRow() || eof())
        return false;
    const QString wanted = value.toString();
    for (int row = m_current;; ++row) {
        if (row == m_rows.readCount()) // read on in growing runs: each starts at its offset
            fetchRows(std::max(kBlockSize, m_rows.readCount()));
        const SourceRow *r = rowAt(row);
        if (!r)
            break;
        const QString text = values::displayText(fieldKind(field), r->values.value(field));
        // Matches on display text, ignoring case; a null value never matches, even when its text
        // would.
        if (text.compare(wanted, Qt::CaseInsensitive) == 0 && !r->values.value(field).isNull()) {
            setCurrent(row);
            return true;
        }
    }
    // When nothing is found, no row is current.
    setCurrent(-1);
    return false;
}

bool BoundDataSource::addNew() {
    if (!m_open)
        return fail(QStringLiteral("数据源尚未打开"));
    if (!m_table)
        return refuseReadOnly(QStringLiteral("添加记录"));
    if (!leaveCurrentRow())
        return false;
    // The new row holds one null per column and rowid 0. It goes after the rows read so far, and
    // blocks read later move it down.
    SourceRow row;
    for (int i = 0; i < columnCount(); ++i)
        row.values << QVariant();
    const int index = m_rows.size();
    beginInsertRows({}, index, index);
    m_rows.add(std::move(row));
    endInsertRows();
    setCurrent(index);
    return true;
}

bool BoundDataSource::update() {
    if (!m_table)
        return refuseReadOnly(QStringLiteral("修改"));
    emit aboutToWrite();
    if (eof())
        return fail(QStringLiteral("没有当前记录，无法保存。"));
    return writeEdits();
}

bool BoundDataSource::writeEdits() {
    SourceRow *row = rowAt(m_current);
    if (!row || !m_table)
        return true;
    // Both the account's right and the optional row check must pass before anything is written.
    if (!rightHeld() || (m_rowCheck && !m_rowCheck()))
        return false;
    const QVector<const schema::Column *> &columns = m_blocks->columns();
    QVector<int> edited;
    QVector<recordwriter::FieldValue> fields;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        // A computed column has no schema column, so an edit to it refuses the whole write.
        if (!columns.at(it.key()))
            return fail(QStringLiteral("“%1”不能修改。").arg(m_blocks->fields().at(it.key())));
        edited << it.key();
        // Each value carries its column, the new value, the value as read and the caption set for
        // its field.
        fields << recordwriter::FieldValue{
            columns.at(it.key()), it.value(), row->values.at(it.key()),
            m_captions.value(m_blocks->fields().at(it.key()).toLower())};
    }
    const bool added = row->rowid == 0;
    bool changedElsewhere = false;
    m_writing = true;
    const bool written = recordwriter::write(*m_table, row->rowid, fields, &changedElsewhere);
    m_writing = false;
    if (!written) {
        // When the row changed elsewhere, its stored version replaces what was typed.
        if (changedElsewhere)
            rereadCurrent();
        return false;
    }
    if (added)
        m_rows.written(row->rowid);
    // The row now holds what was written; the key column of a new row is its rowid.
    for (int i = 0; i < edited.size(); ++i)
        row->values[edited.at(i)] = fields.at(i).value;
    for (int field = 0; field < columns.size(); ++field) {
        if (fieldKind(field) == schema::Kind::AutoNumber)
            row->values[field] = row->rowid;
    }
    m_edits.clear();
    // The writer worked out the outstanding amount: the row shows it as stored.
    if (outstandingamounts::kept(*m_table)) {
        rereadCurrent();
        return true;
    }
    emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
    return true;
}

// The account logged in now, not the one that opened the window, holds the right to write here.
bool BoundDataSource::rightHeld() const {
    const QString account = changelog::account();
    // A right set on this source takes the place of the table's; an empty account or an empty
    // right lets the write go ahead.
    const QString right = m_right.value_or(tablerights::of(m_table->name));
    if (account.isEmpty() || right.isEmpty() || accounts::holds(account, right))
        return true;
    dataerrors::reportFailedSave(accounts::withoutRight(right));
    return false;
}

// Shows the current row as it is stored now, in place of what was typed into it.
void BoundDataSource::rereadCurrent() {
    SourceRow *row = rowAt(m_current);
    // Reads just this row through a one-row table source bound to its rowid, with a cached reader
    // like the others. When nothing comes back, the old values stay, but the typed edits are still
    // dropped.
    BlockReader *reader =
        readerFor(RecordSource::table(m_source.tableName(), Match::row(row->rowid)));
    reader->restart({row->rowid});
    const QVector<SourceRow> read = reader->read(1);
    if (!read.isEmpty())
        row->values = read.first().values;
    setCurrent(m_current);
    emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
}

bool BoundDataSource::deleteCurrent() {
    if (!m_table)
        return refuseReadOnly(QStringLiteral("删除记录"));
    SourceRow *row = rowAt(m_current);
    if (!row)
        return fail(QStringLiteral("没有当前记录，无法删除。"));
    // A row that was never written is dropped without a database call or a right check.
    if (row->rowid != 0 && !rightHeld())
        return false;
    m_writing = true;
    const bool removed = row->rowid == 0 || recordwriter::remove(*m_table, row->rowid);
    m_writing = false;
    if (!removed)
        return false;
    dropCurrentRow();
    return true;
}

int BoundDataSource::fieldIndex(const QString &column) const {
    if (!m_blocks)
        return -1;
    const QStringList &fields = m_blocks->fields();
    for (int i = 0; i < fields.size(); ++i) {
        // Field names match ignoring case, and the first match wins.
        if (fields.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qint64 BoundDataSource::currentRowid() const {
    const SourceRow *row = rowAt(m_current);
    return row ? row->rowid : 0;
}

schema::Kind BoundDataSource::fieldKind(int index) const {
    const schema::Column *c = m_blocks ? m_blocks->columns().value(index) : nullptr;
    // Computed columns and indexes out of range give Kind::Any.
    return c ? c->kind : schema::Kind::Any;
}

QVariant BoundDataSource::fieldValue(const QString &column) const {
    const int field = fieldIndex(column);
    const SourceRow *row = rowAt(m_current);
    if (field < 0 || !row)
        return {};
    // A pending edit takes precedence over the stored value.
    if (m_edits.contains(field))
        return m_edits.value(field);
    return values::fromStorage(fieldKind(field), row->values.at(field));
}

QVariant BoundDataSource::storedValue(const QString &column) const {
    const int field = fieldIndex(column);
    const SourceRow *row = rowAt(m_current);
    // Ignores pending edits and gives nothing for an unsaved row.
    if (field < 0 || !row || row->rowid == 0)
        return {};
    return values::fromStorage(fieldKind(field), row->values.at(field));
}

QString BoundDataSource::fieldText(const QString &column) const {
    const int field = fieldIndex(column);
    // An unknown column gives an invalid index, so empty text.
    return data(index(m_current, field)).toString();
}

void BoundDataSource::setCaption(const QString &column, const QString &caption) {
    // Keyed in lower case to match the lookup in writeEdits.
    m_captions.insert(column.toLower(), caption);
}

bool BoundDataSource::setFieldValue(const QString &column, const QVariant &value) {
    const int field = fieldIndex(column);
    if (field < 0)
        return fail(QStringLiteral("找不到字段 %1").arg(column));
    // Edits the current row through setData; with no current row the index is invalid and nothing
    // is set.
    return setData(index(m_current, field), value);
}

int BoundDataSource::rowCount(const QModelIndex &parent) const {
    // Counts the rows read so far, not the counted total.
    return parent.isValid() ? 0 : m_rows.size();
}

int BoundDataSource::columnCount(const QModelIndex &parent) const {
    return parent.isValid() || !m_blocks ? 0 : m_blocks->fields().size();
}

QVariant BoundDataSource::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != values::kValueRole)
        return {};
    const SourceRow *row = rowAt(index.row());
    if (!row || index.column() < 0 || index.column() >= columnCount())
        return {};
    // A pending edit is returned as its text in every role, the value role included.
    if (index.row() == m_current && m_edits.contains(index.column()))
        return m_edits.value(index.column()).toString();
    const QVariant &stored = row->values.at(index.column());
    if (role == values::kValueRole)
        return values::fromStorage(fieldKind(index.column()), stored);
    return values::displayText(fieldKind(index.column()), stored);
}

bool BoundDataSource::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole || !rowAt(index.row()) || index.column() < 0 ||
        index.column() >= columnCount())
        return false;
    if (!m_table)
        return false; // its cells are not editable; update() says why
    // Editing another row first moves there, which writes the current row's edits.
    if (index.row() != m_current && !moveTo(index.row()))
        return false;
    // Typing back the shown text adds no edit; the comparison is by text.
    if (data(index, Qt::EditRole) == value.toString() && !m_edits.contains(index.column()))
        return true;
    m_edits.insert(index.column(), value);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags BoundDataSource::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const schema::Column *c = m_blocks ? m_blocks->columns().value(index.column()) : nullptr;
    // Cells are editable only on table sources, and only for stored columns that are not
    // AutoNumber.
    if (m_table && c && c->kind != schema::Kind::AutoNumber)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant BoundDataSource::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && m_blocks)
        return m_blocks->fields().value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

// Views fetch further blocks on demand while counted rows remain unread.
bool BoundDataSource::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && m_rows.unread() > 0;
}

void BoundDataSource::fetchMore(const QModelIndex &parent) {
    if (!parent.isValid())
        fetchRows(kBlockSize);
}
