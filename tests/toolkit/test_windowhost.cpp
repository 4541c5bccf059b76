// A search dialog or a window (前台处理, 游客报名, 游客管理) opened beside the main window
// belongs to it, so a click on the main window does not bury it.
#include "windowhost.h"

#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QWindow>
#include <QtTest>

class WindowHostTest : public QObject {
    Q_OBJECT
private slots:
    void separateDialogStaysAboveTheMainWindow_data();
    void separateDialogStaysAboveTheMainWindow();
};

void WindowHostTest::separateDialogStaysAboveTheMainWindow_data() {
    QTest::addColumn<bool>("dialog");
    QTest::newRow("search dialog") << true;
    QTest::newRow("window") << false;
}

void WindowHostTest::separateDialogStaysAboveTheMainWindow() {
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    windowhost::setMdiArea(area);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    QFETCH(bool, dialog);
    QWidget *search = dialog ? new QDialog : new QWidget;
    windowhost::showSeparate(search);
    QVERIFY(QTest::qWaitForWindowExposed(search));
    QVERIFY(search->isWindow());
    QVERIFY(!search->isModal());
    QCOMPARE(search->parentWidget(), &main);
    QCOMPARE(search->windowHandle()->transientParent(), main.windowHandle());

    main.activateWindow();
    QVERIFY(search->isVisible());
    search->close();
    windowhost::setMdiArea(nullptr);
}

QTEST_MAIN(WindowHostTest)
#include "test_windowhost.moc"
