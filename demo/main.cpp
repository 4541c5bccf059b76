// travelmgr-demo DIR: the demo agency's database in DIR, which must not hold one yet, filled
// by the generator and then by a morning of the staff's work.
#include "commandline.h"
#include "demochanges.h"
#include "generator.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <sys/stat.h>

namespace {
const commandline::Description kCommandLine = {
    QStringLiteral("travelmgr-demo"),
    QStringLiteral("文件夹"),
    QStringLiteral(
        "在文件夹中建立一家演示旅行社的数据库 TravelDB.mdb（文件夹不存在时先建立它）："
        "24 条线路、120 个团队、1500 条报名和收款、单据、客户、各类资料、部门和员工，"
        "以及员工一个上午的工作记录。已有数据库的文件夹不会被改动。\n"
        "在该文件夹中启动 travelmgr 即可练习；帐号 admin 密码 admin，其他帐号密码 123456。"),
    {{QStringLiteral("文件夹"), QStringLiteral("演示数据库所在的文件夹")}},
    {}};
} // namespace

int main(int argc, char *argv[]) {
    if (commandline::answered(argc, argv, kCommandLine))
        return 0;
    // Its accounts' password hashes are for this user only, as the program's are.
    ::umask(S_IRWXG | S_IRWXO);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "%s", qPrintable(commandline::helpText(kCommandLine)));
        return 2;
    }
    const QString folder = args.at(1);
    QString error;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "演示数据没有生成：无法建立文件夹 %s。\n",
                     qPrintable(QDir::toNativeSeparators(folder)));
        return 1;
    }
    if (!generator::generate(folder, {1500, 120, 24}, &error) || !demochanges::make(&error)) {
        std::fprintf(stderr, "演示数据没有生成：%s\n", qPrintable(error));
        return 1;
    }
    std::printf("演示数据已写入 %s。\n",
                qPrintable(QDir::toNativeSeparators(QDir(folder).filePath("TravelDB.mdb"))));
    return 0;
}
