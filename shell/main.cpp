#include "endsignals.h"
#include "messages.h"
#include "splashwindow.h"
#include "startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(messages::kAppTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/app.png")));
    // The program ends only through the exit window, the login rules or a signal to end.
    QApplication::setQuitOnLastWindowClosed(false);
    endsignals::install();

    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    QTranslator qtChinese;
    if (qtChinese.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtChinese);

    if (!startup::openDatabase())
        return 1;
    startup::routeMessages();

    SplashWindow::start();
    return app.exec();
}
