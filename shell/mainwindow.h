#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QToolBar;

// MDIForm1: the frame of the workspaces, with menus, toolbar, status bar and clock.
// A close request is refused and shows the exit window instead.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static MainWindow *instance(); // created on first use
    static void destroyInstance();

    void setAccountPanel(const QString &text);
    // Names the logged-in user after the panel's "身份：".
    void showIdentity();
    QLabel *panel(int number) const; // 1..6
    QToolBar *toolbar() const { return m_toolbar1; }
    QMdiArea *mdiArea() const { return m_area; }

    void showExitWindow();
    // Offers each area's commands only to a logged-in account holding that area's right;
    // the others are shown greyed and their open workspaces closed.
    void applyRights();
    // Closes every window the logged-in account opened (child and separate windows alike) but
    // 'keep', asking first where one holds unsaved typing. False when the user kept one open.
    bool closeAccountWindows(const QWidget *keep);

public slots:
    void tick(); // rewrites the date and time panels

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow();
    void buildMenus();
    void buildToolbar();
    void connectToolbar();
    void buildStatusBar();

    QMdiArea *m_area;
    QToolBar *m_toolbar1;
    QVector<QLabel *> m_panels;
};
