#pragma once

#include "analysis.h"

#include <QWidget>

class ChartPanel;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTabWidget;

// "经营分析": the chosen year at a glance in four charts (月度收支, 线路排行, 团队状态,
// 应收账龄), each with its numbers, the groups behind a bar, printing and a picture of it.
// A year without groups is said in a sentence instead.
class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Analysis");

    // 'today' is the day receivables are aged against.
    explicit AnalysisWindow(const QDate &today = QDate::currentDate(), QWidget *parent = nullptr);

    int year() const;
    const analysis::Year &figures() const { return m_figures; }
    ChartPanel *panel(int tab) const;

public slots:
    // Reads the year chosen and shows its figures; false on a database failure (reported).
    bool showYear();

signals:
    // A group double-clicked in a list, by its number, to be shown in its statement.
    void groupOpened(const QString &number);

private:
    QDate m_today;
    QComboBox *m_year;
    QStackedWidget *m_tabsOrSentence;
    QTabWidget *m_tabs;
    QLabel *m_sentence;
    QVector<ChartPanel *> m_panels;
    analysis::Year m_figures;
};
