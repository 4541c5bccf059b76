#pragma once

class QWidget;

// The small utilities and database windows the main window's menus open.
namespace utilities {
// Each opens its window once: an open one comes to the front.
QWidget *openChangePassword(); // child window
QWidget *openCalculator();     // child window
QWidget *openAbout();          // child window
QWidget *openInitialise();     // child window
QWidget *openBackup();         // separate window
QWidget *openRestore();        // separate window
QWidget *openHelp();           // separate window, at its beginning
// 经营分析, whose groups open in their settlement statement.
QWidget *openAnalysis(); // child window
void openSupportMail();
void openWebSite();
} // namespace utilities
