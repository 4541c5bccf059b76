// travelmgr-server-setup OWNER-CONNINFO PROGRAM-ROLE: run by the database's owner to create or
// upgrade the schema and to give the program's role its rights (serverroles.h).
#include "serverroles.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: travelmgr-server-setup \"OWNER CONNINFO\" PROGRAM-ROLE\n");
        return 2;
    }
    QString error;
    if (!serverroles::setUp(args.at(1), args.at(2), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf(
        "%s\n",
        qPrintable(
            QStringLiteral("数据库已就绪，程序的角色 %1 已获得所需的权限。").arg(args.at(2))));
    return 0;
}
