#pragma once

#include <QString>

// The lngid of the record the last editor opened for, or empty for a new record. Only the editor
// kit (editors::open) sets it, as it hands the record to the editor's load(); nothing reads it
// to learn which record to open.
namespace SelectedRecordId {
QString get();
void set(const QString &id);
} // namespace SelectedRecordId
