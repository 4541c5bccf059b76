#pragma once

#include <QWidget>

class KX_ruravav;
class QTabWidget;

// Form8 "资料录入": the list bar 旅游信息维护 beside the four transport tabs. Its items show the
// tabs again, or hide them for "各地信息" (Form75) or "其他信息" (Form76), one at a time.
class ReferenceWorkspace : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form8");
    explicit ReferenceWorkspace(QWidget *parent = nullptr);

private:
    void onItemClicked(int menu, int item);
    void showInstead(QWidget *separate);
    void markShown(int item);

    KX_ruravav *m_bar;
    QTabWidget *m_tabs;
    int m_shownItem = 1; // the bar's item whose view is on show
};
