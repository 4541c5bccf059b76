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
    run(QStringLiteral("%1 LIMIT %2").arg(select).arg(page), bind);
}
