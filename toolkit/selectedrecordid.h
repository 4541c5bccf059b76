#pragma once

#include <QString>

// The lngid of the record an editor is to open, or empty for a new record. Only the editor
// kit (editors::open) sets it, right before the editor loads; the editor reads it once.
namespace SelectedRecordId {
QString get();
void set(const QString &id);
} // namespace SelectedRecordId
