/*
 * Shows a fixed-size splash with a scaled background picture and a start-up label, and starts a
 * single-shot timer of 3000 ms. When it fires, finish stops the timer, narrows the window, closes
 * it and emits finished, which start ties to opening the login window. Because the timer is
 * stopped before close, closeEvent lets the program go on. A close while the timer still runs ends
 * the program.
 */
#include "splashwindow.h"

#include "loginwindow.h"
#include "programend.h"
#include "twips.h"
#include "windowidentity.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cmath>

SplashWindow::SplashWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("澄岚软件系列[旅行社管理系统]"));
    setFixedTwips(this, 5760, 3645);
    setAutoFillBackground(true);
    QPalette p = palette();
    // The picture is scaled to the size that setFixedTwips has just fixed, so it fills the window
    // exactly.
    p.setBrush(QPalette::Window, QPixmap(QStringLiteral(":/shell/splash.png")).scaled(size()));
    setPalette(p);

    m_label1 = new QLabel(QStringLiteral("正在启动........"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setStyleSheet(QStringLiteral("color: white; font-size: 14px;"));
    m_label1->move(16, height() - 34);
    m_label1->adjustSize();
    m_label1->setVisible(true); // hidden in the design, shown on load

    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(3000);
    m_timer2->setSingleShot(true);
    connect(m_timer2, &QTimer::timeout, this, &SplashWindow::finish);
    m_timer2->start();
}

// Narrows by one twip per step about the horizontal centre, letting events run between
// steps so the screen keeps painting.
void SplashWindow::shrink() {
    // The width in twips, at 15 twips to the pixel: a 384-pixel window starts the count at 5760.
    int counter = width() * 15;
    double left = x();
    while (counter > 1) {
        QCoreApplication::processEvents();
        const int noted = counter;
        --counter;
        // Each step moves left by half a twip, 1/30 pixel, so the centre stays put while the
        // window narrows by one twip.
        left += (noted - counter) / 2.0 / 15.0;
        const int pixels = std::max(1, twips(counter));
        // The window is resized and moved only when twips gives a new pixel width, not on every
        // step.
        if (pixels != width()) {
            setFixedWidth(pixels);
            move(int(std::lround(left)), y());
        }
    }
}

SplashWindow *SplashWindow::start() {
    auto *splash = windows::open<SplashWindow>(windows::Placement::Separate);
    connect(splash, &SplashWindow::finished, [] { LoginWindow::open(false); });
    return splash;
}

void SplashWindow::finish() {
    m_timer2->stop();
    shrink();
    close();
    emit finished();
}

void SplashWindow::closeEvent(QCloseEvent *event) {
    event->accept();
    if (m_timer2->isActive())
        programend::end();
}
