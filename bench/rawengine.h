#pragma once

#include "schema.h"

#include <QString>
#include <QVariantList>
#include <memory>

// The same work done straight through the engine's own C API (SQLite's, or libpq on a
// server): the practical limit to compare with.
class RawEngine {
public:
    // For the database the program uses now: the file, or the server named in the settings.
    static std::unique_ptr<RawEngine> forCurrentDatabase();
    virtual ~RawEngine() = default;

    virtual schema::Dialect dialect() const = 0;
    // Runs a statement with bound values ('?'), reading every value of every row; returns the
    // rows read.
    virtual long long run(const QString &sql, const QVariantList &bind = {}) = 0;
    // First column of the first row as an integer.
    virtual long long scalar(const QString &sql, const QVariantList &bind = {}) = 0;
    // A copy of the whole database into the file 'target': the file's online page copy; on a
    // server, every table read from one snapshot and written into a new file.
    virtual bool backupTo(const QString &target) = 0;

    // A page of a query plus its count, as a list shows it (in rowid order on a server).
    void pageAndCount(const QString &select, const QVariantList &bind, int page = 50);
};
