#pragma once

#include "recordwriter.h"
#include "schema.h"

#include <QString>
#include <QStringList>

// An audited bill stays as it was audited: it is neither changed nor deleted, except that its
// audit itself may be given or taken back (bitConfirm, strConfirmPerson, dtConfirmTime). A bill
// is audited only after it is stored, never as it is entered.
namespace auditlock {

inline const QString kAudited = QStringLiteral("已审核");
inline const QString kNotAudited = QStringLiteral("未审核");
// The columns an audit writes.
const QStringList &auditColumns();

// Why the write is refused, read on the writer connection inside the write's transaction;
// empty when it may go ahead. 'changed' names the columns whose values change; 'deleting' a
// delete of the row.
QString refusal(const schema::Table &table, qint64 rowid, const QStringList &changed,
                bool deleting);
// Why a new row cannot be inserted with these values: a bill entered as audited. Empty when it
// may.
QString insertRefusal(const schema::Table &table, const QVector<recordwriter::FieldValue> &fields);

} // namespace auditlock
