/*
 * Program entry point. It answers the command line before any Qt object exists, then restricts the
 * permissions of files it creates. It sets up the application, ending signals, the F1 help key,
 * the Chinese locale and Qt's own translations. It opens the database, routes messages, and hands
 * control to the splash window and the event loop.
 */
#include "commandline.h"
#include "endsignals.h"
#include "helpwindow.h"
#include "messages.h"
#include "splashwindow.h"
#include "startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <sys/stat.h>

namespace {
const commandline::Description kCommandLine = {
    QStringLiteral("travelmgr"),
    QStringLiteral("[选项]"),
    QStringLiteral(
        "旅行社管理系统：线路与行程、团队计调、前台报名与收款、财务单据与审核、客户关系、"
        "资料录入和系统维护。\n"
        "程序使用当前文件夹中的数据库 TravelDB.mdb，没有时建立一个，第一个帐号是 "
        "admin，密码 admin。\n"
        "安装后的 travelmgr 在用户的数据文件夹 ~/.local/share/travelmgr/"
        "（$XDG_DATA_HOME/travelmgr）中启动程序。"),
    {{QStringLiteral("-platform 名称"),
      QStringLiteral("Qt 的显示平台 (Qt's platform plugin)，例如 offscreen、xcb、wayland")},
     {QStringLiteral("-style 名称"),
      QStringLiteral("Qt 的界面风格 (Qt's widget style)，例如 Fusion")}},
    {{QStringLiteral("文件 Files:"),
      {{QStringLiteral("TravelDB.mdb"), QStringLiteral("数据库，只有本用户可以读写")},
       {QStringLiteral("Travel日期.mdb"),
        QStringLiteral("“数据库操作 → 数据备份”写的备份，在数据库旁边")},
       {QStringLiteral("TravelDB日期.mdb"), QStringLiteral("“备份后退出”写的备份")},
       {QStringLiteral("travelmgr.ini"),
        QStringLiteral("[database] server=\"host=… dbname=…\"：改用 PostgreSQL 服务器")}}}}};
} // namespace

int main(int argc, char *argv[]) {
    // When commandline::answered reports it has dealt with the arguments, the program stops with 0
    // before any window exists.
    if (commandline::answered(argc, argv, kCommandLine))
        return 0;
    // Customers' ID numbers and the password hashes are for this user only: the database, its
    // backups and every file written beside them.
    ::umask(S_IRWXG | S_IRWXO);

    // The umask above clears every group and other permission bit, so a file created as 0666 ends
    // up 0600.
    QApplication app(argc, argv);
    QApplication::setApplicationName(messages::kAppTitle);
    QApplication::setDesktopFileName(QStringLiteral("org.travelmgr.travelmgr"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/app.png")));
    // The program ends only through the exit window, the login rules or a signal to end.
    QApplication::setQuitOnLastWindowClosed(false);
    // Ending signals and the F1 filter are installed before any window opens, so both cover every
    // window.
    endsignals::install();
    HelpWindow::installKey();

    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // The translator lives in main's scope because it must outlast app.exec(); if it cannot be
    // loaded, Qt's own texts stay untranslated.
    QTranslator qtChinese;
    if (qtChinese.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtChinese);

    // If the database cannot be opened, the program exits with 1 before any window is shown.
    if (!startup::openDatabase())
        return 1;
    startup::routeMessages();

    SplashWindow::start();
    // Because closing the last window does not quit, exec returns only when the program is ended
    // explicitly.
    return app.exec();
}
