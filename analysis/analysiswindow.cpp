/*
 * Hosts the year choice, four ChartPanel tabs and a sentence that stands in for them, and rebuilds
 * every sheet from one read of the chosen year. Choosing a year or pressing the refresh button
 * calls showYear, which reads into m_figures and hands each panel its sheet together with the
 * year's groups.
 */
#include "analysiswindow.h"

#include "analysischarts.h"
#include "chartpanel.h"
#include "named.h"
#include "twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

AnalysisWindow::AnalysisWindow(const QDate &today, QWidget *parent)
    : QWidget(parent), m_today(today), m_year(named<QComboBox>("Combo1", this)),
      m_tabsOrSentence(new QStackedWidget(this)), m_tabs(named<QTabWidget>("SSTab1", this)),
      m_sentence(named<QLabel>("Label2", this)) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("经营分析"));
    resize(twips(15600), twips(10800));

    for (const int year : analysis::years(today))
        m_year->addItem(QStringLiteral("%1年").arg(year), year);
    // If today's year is not among the listed years, findData gives -1, nothing is selected and
    // year() returns 0.
    m_year->setCurrentIndex(m_year->findData(today.year()));
    auto *yearLabel = named<QLabel>("Label1", QStringLiteral("年度："), this);
    yearLabel->setBuddy(m_year);

    const QStringList captions = {"月度收支", "线路排行", "团队状态", "应收账龄"};
    for (const QString &caption : captions) {
        // Panels are named Panel1 to Panel4 in caption order, which is the order in which showYear
        // builds the sheets, so tab i shows sheet i.
        auto *panel = named<ChartPanel>(QStringLiteral("Panel%1").arg(m_panels.size() + 1), m_tabs);
        connect(panel, &ChartPanel::groupOpened, this, &AnalysisWindow::groupOpened);
        m_panels << panel;
        m_tabs->addTab(panel, caption);
    }
    m_sentence->setAlignment(Qt::AlignCenter);
    m_tabsOrSentence->addWidget(m_tabs);
    m_tabsOrSentence->addWidget(m_sentence);

    // Figures saved at other windows or counters since are read again.
    auto *reread = named<QPushButton>("Command1", QStringLiteral("刷新"), this);
    connect(reread, &QPushButton::clicked, this, &AnalysisWindow::showYear);

    auto *bar = new QHBoxLayout;
    bar->addWidget(yearLabel);
    bar->addWidget(m_year);
    bar->addWidget(reread);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_tabsOrSentence, 1);

    // The index was set before this connection existed, so the first year is read once, here.
    showYear();
    connect(m_year, &QComboBox::currentIndexChanged, this, &AnalysisWindow::showYear);
}

int AnalysisWindow::year() const {
    return m_year->currentData().toInt();
}

ChartPanel *AnalysisWindow::panel(int tab) const {
    return m_panels.value(tab);
}

bool AnalysisWindow::showYear() {
    // A failed read shows nothing rather than the year shown before.
    m_figures = analysis::Year();
    const bool read = analysis::read(year(), m_today, &m_figures);
    // An empty year shows the sentence whether or not it was read. The result of the read picks
    // the sentence and is returned, so a year without groups still counts as success.
    if (m_figures.isEmpty()) {
        const QString sentence = read ? QStringLiteral("%1年没有出团的团队，没有可以分析的数字。")
                                      : QStringLiteral("%1年的数字未能读出。");
        m_sentence->setText(sentence.arg(year()));
        m_tabsOrSentence->setCurrentWidget(m_sentence);
        return read;
    }
    const QVector<ChartSheet> sheets = {
        analysischarts::monthly(m_figures), analysischarts::routes(m_figures),
        analysischarts::states(m_figures), analysischarts::ages(m_figures)};
    for (int i = 0; i < sheets.size(); ++i)
        m_panels.at(i)->setSheet(sheets.at(i), m_figures.groups);
    m_tabsOrSentence->setCurrentWidget(m_tabs);
    return true;
}
