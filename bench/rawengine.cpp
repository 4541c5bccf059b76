#include "rawengine.h"

#include "database.h"
#include "rawserver.h"
#include "rawsqlite.h"

std::unique_ptr<RawEngine> RawEngine::forCurrentDatabase() {
    if (database::isServer())
        return std::make_unique<RawServer>(database::serverConnection());
    return std::make_unique<RawSqlite>(database::filePath());
}

void RawEngine::pageAndCount(const QString &select, const QVariantList &bind, int page) {
    scalar(QStringLiteral("SELECT count(*) FROM (%1) AS q").arg(select), bind);
    // A server keeps no order of its own: pages that follow on need one, as the program's do.
    const QString order =
        dialect() == schema::Dialect::Postgres ? QStringLiteral(" ORDER BY rowid") : QString();
    run(QStringLiteral("%1%2 LIMIT %3").arg(select, order).arg(page), bind);
}
