#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// Form2: shown first, centred on the screen; after 3000 ms it narrows itself away about its
// centre and the login window opens. Closing it before that ends the program.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // Start-up: shows the splash, with the login window to follow it.
    static SplashWindow *start();

    static inline const QString kName = QStringLiteral("Form2");
    explicit SplashWindow(QWidget *parent = nullptr);
    QTimer *timer() const { return m_timer2; }

public slots:
    // What Timer2 does when it fires.
    void finish();

signals:
    void finished();

protected:
    // Closed before its timer fired, nothing follows it: that ends the program.
    void closeEvent(QCloseEvent *event) override;

private:
    void shrink();
    QLabel *m_label1;
    QTimer *m_timer2;
};
