#include "utilities.h"

#include "aboutbox.h"
#include "backupwindow.h"
#include "calculatorwindow.h"
#include "changepasswordwindow.h"
#include "desktopservices.h"
#include "initialisewindow.h"
#include "restorewindow.h"
#include "windowidentity.h"

namespace utilities {

using Windows::Placement;

QWidget *openChangePassword() {
    return Windows::open<ChangePasswordWindow>(Placement::Child);
}
QWidget *openCalculator() {
    return Windows::open<CalculatorWindow>(Placement::Child);
}
QWidget *openAbout() {
    return Windows::open<AboutBox>(Placement::Child);
}
QWidget *openInitialise() {
    return Windows::open<InitialiseWindow>(Placement::Child);
}
QWidget *openBackup() {
    return Windows::open<BackupWindow>(Placement::Separate);
}
QWidget *openRestore() {
    return Windows::open<RestoreWindow>(Placement::Separate);
}
void openHelp() {
    desktop::openHelp();
}
void openSupportMail() {
    desktop::openSupportMail();
}
void openWebSite() {
    desktop::openWebSite();
}
} // namespace utilities
