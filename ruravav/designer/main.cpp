/*
 * Starts the designer with one file argument, after commandline::answered has had a chance to
 * answer the command line with the Chinese description in kCommandLine. Any other argument count
 * prints the help text and exits with 2.
 */
#include "commandline.h"
#include "designerwindow.h"

#include <QApplication>
#include <QTextStream>

namespace {
const commandline::Description kCommandLine = {
    QStringLiteral("ruravav-designer"),
    QStringLiteral("文件"),
    QStringLiteral("列表栏 KX_ruravav 的设计工具（开发人员使用）：在窗口中编排列表栏的菜单、"
                   "项目和图标，保存为文件，供程序的三个工作区使用。"),
    {{QStringLiteral("文件"), QStringLiteral("要保存的列表栏属性文件")},
     {QStringLiteral("-platform 名称"),
      QStringLiteral("Qt 的显示平台 (Qt's platform plugin)，例如 offscreen、xcb、wayland")}},
    {}};
} // namespace

// ruravav-designer FILE: builds a list bar and saves its stored set to FILE.
int main(int argc, char **argv) {
    if (commandline::answered(argc, argv, kCommandLine))
        return 0;
    QApplication app(argc, argv);
    app.setApplicationName("ruravav-designer");
    const QStringList args = app.arguments();
    // QApplication removes the options it handles itself, such as -platform, so only the program
    // and the file are left.
    if (args.size() != 2) {
        QTextStream(stderr) << commandline::helpText(kCommandLine);
        return 2;
    }
    ruravav::DesignerWindow window(args.at(1));
    window.show();
    return app.exec();
}
