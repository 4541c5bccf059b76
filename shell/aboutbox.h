#pragma once

#include <QStringList>
#include <QWidget>

// Form56: product, version and our addresses; "系统信息" tells what the program runs on and
// where its data is. Escape closes it.
class AboutBox : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form56");
    explicit AboutBox(QWidget *parent = nullptr);

    // The lines "系统信息" shows.
    static QStringList systemInformation();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showSystemInformation();
};
