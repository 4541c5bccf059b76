#pragma once

#include "recordwriter.h"
#include "schema.h"

// Tables and fields named as the tests write them, for the record writer.
namespace writerfields {

inline const schema::Table &table(const char *name) {
    return *schema::findTable(QString::fromLatin1(name));
}

inline recordwriter::FieldValue field(const schema::Table &t, const char *column,
                                      const QVariant &value, const QVariant &read = {}) {
    return {schema::findColumn(t, QString::fromLatin1(column)), value, read};
}

} // namespace writerfields
