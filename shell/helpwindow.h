#pragma once

#include <QStringList>
#include <QWidget>

class QTextBrowser;

// The Chinese guide, shown by the program itself: no browser is needed. F1 in any window
// opens it at that window's section.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("HelpWindow");
    explicit HelpWindow(QWidget *parent = nullptr);

    // Opens the guide (or brings it forward) at the section of the window holding 'widget',
    // found from it outwards; at the beginning when there is none.
    static HelpWindow *openFor(const QWidget *widget);
    // F1 anywhere in the program opens the guide at the section of the window it was
    // pressed in.
    static void installKey();

    void showSection(const QString &anchor);

private:
    QTextBrowser *m_textBrowser1;
    QStringList m_anchors;
};
