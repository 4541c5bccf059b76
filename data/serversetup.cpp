// travelmgr-server-setup OWNER-CONNINFO PROGRAM-ROLE: run by the database's owner to create or
// upgrade the schema and to give the program's role its rights (serverroles.h).
#include "commandline.h"
#include "serverroles.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {
// The name, argument synopsis, description and one entry per argument, from which commandline
// builds the help text.
const commandline::Description kCommandLine = {
    QStringLiteral("travelmgr-server-setup"),
    QStringLiteral("\"所有者连接串\" 程序角色"),
    QStringLiteral(
        "由数据库的所有者运行：在 PostgreSQL 服务器的空数据库中建立本系统的数据表和第一个"
        "帐号（admin），或把较旧的数据库升级到本版本；并授予程序使用的角色所需的权限：读写"
        "数据行，修改日志只能添加和读取，不能建立或改动数据表。每次升级程序后再运行一次。"
        "失败时以 1 退出，并用中文说明原因。"),
    {{QStringLiteral("所有者连接串"),
      QStringLiteral("以数据库所有者登录的 libpq 连接串，例如 \"dbname=travel\"")},
     {QStringLiteral("程序角色"),
      QStringLiteral("程序登录服务器所用的角色（travelmgr.ini 中的用户），例如 travel")}},
    {}};
} // namespace

int main(int argc, char *argv[]) {
    // When commandline has already answered the request itself, the program ends with 0 before a
    // QCoreApplication exists.
    if (commandline::answered(argc, argv, kCommandLine))
        return 0;
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exactly two arguments after the program name are needed, and the first may not look like an
    // option. Anything else prints the help on stderr and exits with 2, kept apart from 1 for a
    // setup that failed.
    if (args.size() != 3 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "%s", qPrintable(commandline::helpText(kCommandLine)));
        return 2;
    }
    QString error;
    // The conninfo and role name are passed on as given; only setUp's reason is printed on
    // failure.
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
