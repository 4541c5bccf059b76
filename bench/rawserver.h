#pragma once

#include "rawengine.h"

struct pg_conn;

// libpq on its own connection, each statement sent with its values as text parameters.
class RawServer : public RawEngine {
public:
    explicit RawServer(const QString &conninfo);
    ~RawServer() override;
    RawServer(const RawServer &) = delete;
    RawServer &operator=(const RawServer &) = delete;

    schema::Dialect dialect() const override { return schema::Dialect::Postgres; }
    long long run(const QString &sql, const QVariantList &bind = {}) override;
    long long scalar(const QString &sql, const QVariantList &bind = {}) override;
    bool backupTo(const QString &target) override;

private:
    pg_conn *m_db = nullptr;
};
