// travelmgr-demo DIR: the demo agency's database in DIR, which must not hold one yet, filled
// by the generator and then by a morning of the staff's work.
#include "demochanges.h"
#include "generator.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "用法：travelmgr-demo 目录\n");
        return 2;
    }
    QString error;
    if (!generator::generate(args.at(1), {1500, 120, 24}, &error) || !demochanges::make(&error)) {
        std::fprintf(stderr, "演示数据没有生成：%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
