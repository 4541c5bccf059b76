/*
 * Each opener hands windows::open the window type and whether it opens as a child window or a
 * separate one. openAnalysis also supplies the factory, so a newly made analysis window has its
 * groupOpened signal tied to showing that group's settlement statement. Help opens with no parent.
 * Mail and web site go straight to the desktop services.
 */
#include "utilities.h"

#include "aboutbox.h"
#include "analysiswindow.h"
#include "backupwindow.h"
#include "calculatorwindow.h"
#include "changepasswordwindow.h"
#include "desktopservices.h"
#include "helpwindow.h"
#include "initialisewindow.h"
#include "restorewindow.h"
#include "settlementstatement.h"
#include "windowidentity.h"

namespace utilities {

using windows::Placement;

QWidget *openChangePassword() {
    return windows::open<ChangePasswordWindow>(Placement::Child);
}
QWidget *openCalculator() {
    return windows::open<CalculatorWindow>(Placement::Child);
}
QWidget *openAbout() {
    return windows::open<AboutBox>(Placement::Child);
}
QWidget *openInitialise() {
    return windows::open<InitialiseWindow>(Placement::Child);
}
QWidget *openBackup() {
    return windows::open<BackupWindow>(Placement::Separate);
}
QWidget *openRestore() {
    return windows::open<RestoreWindow>(Placement::Separate);
}
QWidget *openAnalysis() {
    return windows::open<AnalysisWindow>(Placement::Child, [] {
        auto *window = new AnalysisWindow;
        // The window itself is the connection's context, so the connection ends together with the
        // window.
        QObject::connect(window, &AnalysisWindow::groupOpened, window,
                         [](const QString &group) { settlementstatement::show(group); });
        return window;
    });
}
QWidget *openHelp() {
    return HelpWindow::openFor(nullptr);
}
void openSupportMail() {
    desktop::openSupportMail();
}
void openWebSite() {
    desktop::openWebSite();
}
} // namespace utilities
