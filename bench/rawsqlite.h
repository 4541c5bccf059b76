/*
 * Declares the engine that runs statements, scalars and backups through SQLite's C API on one
 * sqlite3 handle and reports the Sqlite dialect; copying is deleted, so two objects never share
 * the handle.
 */
#pragma once

#include "rawengine.h"

struct sqlite3;

// SQLite's C API on the same file.
class RawSqlite : public RawEngine {
public:
    explicit RawSqlite(const QString &path);
    ~RawSqlite() override;
    RawSqlite(const RawSqlite &) = delete;
    RawSqlite &operator=(const RawSqlite &) = delete;

    schema::Dialect dialect() const override { return schema::Dialect::Sqlite; }
    long long run(const QString &sql, const QVariantList &bind = {}) override;
    long long scalar(const QString &sql, const QVariantList &bind = {}) override;
    // The sqlite3 shell's .backup.
    bool backupTo(const QString &target) override;

private:
    sqlite3 *m_db = nullptr;
};
