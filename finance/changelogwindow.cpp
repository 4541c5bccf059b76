/*
 * Window listing the change log in a grid through a RecordList, using the query that
 * changelog::listing builds from a filter. The constructor starts on the listing for an empty
 * filter. "查询" lists again using the filter built from the date range and the account and group
 * boxes. "打印" reads every row for that same filter and previews them as a composed list.
 */
#include "changelogwindow.h"

#include "bounddatasource.h"
#include "datagrid.h"
#include "daterangefilter.h"
#include "financelists.h"
#include "named.h"
#include "namedcolumns.h"
#include "printing.h"
#include "recordlist.h"
#include "twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fields shown from the listing; namedColumns checks these names against it.
const QVector<GridColumn> kColumns = {
    {"修改时间", "dtChangeTime"}, {"帐号", "strAccount"},     {"表", "tableCaption"},
    {"记录号", "lngRecordID"},    {"团队编号", "strGroupID"}, {"字段", "columnCaption"},
    {"原值", "strOldValue"},      {"新值", "strNewValue"},
};

} // namespace

ChangeLogWindow::ChangeLogWindow(QWidget *parent)
    : QWidget(parent), m_dates(new DateRangeFilter(QStringLiteral("日期："), this)),
      m_account(named<QLineEdit>("Text1", this)), m_group(named<QLineEdit>("Text2", this)) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("修改记录"));
    setFixedTwips(this, 13500, 7200);

    auto *grid = named<DataGrid>("DataGrid1", this);
    grid->setAccessibleName(windowTitle());
    m_list = new RecordList(named<BoundDataSource>("Adodc1", this), grid, kColumns,
                            RecordList::Grid::AtOnce, this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterBar());
    layout->addWidget(grid, 1);
    // Starts on the listing for a default filter, before anything has been typed into the boxes.
    m_list->open(changelog::listing({}));
}

QLayout *ChangeLogWindow::filterBar() {
    auto *account = named<QLabel>("Label2", QStringLiteral("帐号："), this);
    // The buddy lets the label's shortcut move focus to its text box.
    account->setBuddy(m_account);
    auto *group = named<QLabel>("Label3", QStringLiteral("团队编号："), this);
    group->setBuddy(m_group);
    auto *find = named<QPushButton>("Command1", QStringLiteral("查询"), this);
    auto *print = named<QPushButton>("Command2", QStringLiteral("打印"), this);
    connect(find, &QPushButton::clicked, this, &ChangeLogWindow::query);
    connect(print, &QPushButton::clicked, this, &ChangeLogWindow::print);

    auto *bar = new QHBoxLayout;
    m_dates->addTo(bar);
    for (QWidget *w : std::initializer_list<QWidget *>{account, m_account, group, m_group})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(find);
    bar->addWidget(print);
    return bar;
}

changelog::Filter ChangeLogWindow::filter() const {
    // The account and group text is passed exactly as typed, blanks included.
    return {m_dates->from(), m_dates->to(), m_account->text(), m_group->text()};
}

void ChangeLogWindow::query() {
    m_list->list(changelog::listing(filter()));
}

void ChangeLogWindow::print() {
    QVector<QVariantList> rows;
    // Nothing is printed when the rows cannot be read. The filter is read at the moment of the
    // click, so it follows the boxes even when they have changed since the last "查询".
    if (!changelog::readAll(filter(), &rows))
        return;
    const ComposedList list = financelists::changeLog(rows);
    printing::showPreview(list.definition, list.rows);
}

QVector<NamedColumns> ChangeLogWindow::namedColumns() {
    // Checks the grid's columns against the listing for a default filter.
    return {namedcolumns::ofGrid(kName, changelog::listing({}), kColumns)};
}
