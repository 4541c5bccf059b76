/*
 * One function-local static string, created on first use, backs both get and set.
 */
#include "selectedrecordid.h"

namespace {
QString &value() {
    static QString id;
    return id;
}
} // namespace

namespace SelectedRecordId {
QString get() {
    return value();
}
void set(const QString &id) {
    value() = id;
}
} // namespace SelectedRecordId
