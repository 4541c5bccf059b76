/*
 * Lists the travel groups, filtered by group state or by a range of departure days. A detail panel
 * bound to the same data source shows more fields of the group the list stands on. The list's
 * popup leads to registering a tourist in that group, tourist management, and editing the group's
 * state. 查询 lets the first ticked box decide the filter and unticks the rest. The date pickers are
 * enabled only while 启用时间 is ticked; they are flipped through its toggled signal.
 */
#include "frontdesk.h"

#include "bounddatasource.h"
#include "datagrid.h"
#include "detailpanel.h"
#include "fieldbinder.h"
#include "groupeditor.h"
#include "named.h"
#include "namedcolumns.h"
#include "popupmenuhost.h"
#include "recordlist.h"
#include "registrationwindow.h"
#include "touristmanagement.h"
#include "twips.h"
#include "values.h"
#include "windowidentity.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kGroups = QStringLiteral("T_Group_BaseInfor");
// What the list is filtered by: a group's state, or its day of departure.
const QString kState = QStringLiteral("intGroupState");
const QString kBeginTime = QStringLiteral("dtbeginTime");

// The state boxes in the order "查询" asks them; an empty state lists every group.
const struct {
    const char *name, *caption, *state;
} kStateBoxes[] = {{"Check1", "可报名团队", "可报名"},
                   {"Check2", "已出团团队", "已出团"},
                   {"Check3", "已回团团队", "已回团"},
                   {"Check4", "全部", ""}};

QDateEdit *datePicker(QWidget *parent, const QString &name, const QDate &today) {
    auto *d = named<QDateEdit>(name, today, parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setEnabled(false);                      // enabled while "启用时间" is ticked
    d->setMinimumWidth(d->sizeHint().width()); // the whole date stays readable
    return d;
}

const QVector<GridColumn> kColumns = {
    {"团队状态", "intGroupState"},
    {"团队编号", "strGroupID"},
    {"出团时间", "dtBeginTime"},
    {"线路名称", "strLineName"},
    {"是否发布", "bitUpLoad", schema::Kind::YesNo},
    {"团队等级", "strGroupDegree"},
};

// Each row gives the caption label and its text, the value label, and the field it shows.
const QVector<DetailRow> kDetails = {
    {"Label3", "允许最大人数：", "Label7", "intMaxNum"},
    {"Label4", "当前报名人数：", "Label8", "intTotalNum"},
    {"Label5", "导 游 要 求：", "Label9", "strCiceCroneDegree"},
    {"Label6", "团 队 说 明：", "Label10", "strGroupDesc"},
};

} // namespace

FrontDesk::FrontDesk(const QDate &today, QWidget *parent)
    : QWidget(parent), m_source(named<BoundDataSource>("Adodc1", this)),
      m_begin(datePicker(this, QStringLiteral("begintime"), today)),
      m_end(datePicker(this, QStringLiteral("endtime"), today)),
      m_useDates(named<QCheckBox>("Check5", QStringLiteral("启用时间"), this)),
      m_popup(new PopupMenuHost(QStringLiteral("Form28"), this)) {
    setObjectName(kName);
    // manageTourists closes the windows marked like this, so this front desk closes too.
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("前台处理"));

    // Only creates widgets and connects signals; m_list is not touched here, so it can be built
    // before m_list exists.
    QGroupBox *queryBar = groupQueryBar();

    auto *listFrame = named<QGroupBox>("Frame2", this);
    auto *grid = named<DataGrid>("DataGrid1", listFrame);
    (new QVBoxLayout(listFrame))->addWidget(grid);
    m_list = new RecordList(m_source, grid, kColumns, RecordList::Grid::AtOnce, this);

    QFont captionFont(QStringLiteral("黑体"));
    captionFont.setPointSizeF(10.5);
    // The binder uses the list's own source, so the details change as the list moves from record
    // to record.
    QGridLayout *details =
        detailPanel(this, new FieldBinder(m_source, this), kDetails, Qt::blue, captionFont);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(queryBar);
    layout->addWidget(listFrame, 1);
    layout->addLayout(details);
    setFixedTwips(this, 13500, 7800);

    m_popup->setWindowTitle(QStringLiteral("报名菜单"));
    m_popup->addItem(QStringLiteral("grbm"), QStringLiteral("游客报名"), this,
                     &FrontDesk::registerTourist);
    m_popup->menu()->addSeparator();
    m_popup->addItem(QStringLiteral("ykgl"), QStringLiteral("游客管理"), this,
                     &FrontDesk::manageTourists);
    m_popup->menu()->addSeparator();
    m_popup->addItem(QStringLiteral("editzt"), QStringLiteral("修改团队状态"), this,
                     &FrontDesk::changeGroupState);
    // The popup is attached before the first listing.
    m_list->attachPopup(m_popup);
    m_list->open(RecordSource::table(kGroups));
}

QGroupBox *FrontDesk::groupQueryBar() {
    auto *queryBar = named<QGroupBox>("Frame1(1)", QStringLiteral("团队查询"), this);
    auto *bar = new QHBoxLayout(queryBar);
    auto *from = named<QLabel>("Label1", QStringLiteral("出团日期："), queryBar);
    from->setBuddy(m_begin);
    bar->addWidget(from);
    bar->addWidget(m_begin);
    bar->addWidget(named<QLabel>("Label2", QStringLiteral("--至--"), queryBar));
    bar->addWidget(m_end);
    bar->addWidget(m_useDates);
    auto *line = named<QFrame>("Line1", queryBar);
    line->setFrameShape(QFrame::VLine);
    bar->addWidget(line);
    for (const auto &s : kStateBoxes) {
        auto *box =
            named<QCheckBox>(QString::fromUtf8(s.name), QString::fromUtf8(s.caption), queryBar);
        m_stateBoxes << box;
        bar->addWidget(box);
    }
    auto *find = named<QPushButton>("Command1", QStringLiteral("查询"), queryBar);
    bar->addWidget(find);
    connect(m_useDates, &QCheckBox::toggled, this, &FrontDesk::flipDatePickers);
    connect(find, &QPushButton::clicked, this, &FrontDesk::query);
    return queryBar;
}

// This flips instead of reading the box: both pickers start disabled with the box unticked, and
// each real change of the box emits toggled once, so the two stay in step. That includes the
// untick done by query.
void FrontDesk::flipDatePickers() {
    m_begin->setEnabled(!m_begin->isEnabled());
    m_end->setEnabled(!m_end->isEnabled());
}

// The first ticked box in the order 可报名, 已出团, 已回团, 全部, 启用时间 decides the list
// and unticks all the others; with none ticked every group is listed.
void FrontDesk::query() {
    // Example: with 已出团 and 全部 both ticked, 已出团 is met first. 全部 and 启用时间 are unticked, and the
    // list shows groups whose state equals "已出团".
    for (QCheckBox *deciding : m_stateBoxes) {
        if (!deciding->isChecked())
            continue;
        for (QCheckBox *other : m_stateBoxes) {
            if (other != deciding)
                other->setChecked(false);
        }
        m_useDates->setChecked(false);
        // 全部 carries an empty state, which lists the whole table without a match.
        const QString state = QString::fromUtf8(kStateBoxes[m_stateBoxes.indexOf(deciding)].state);
        m_list->list(state.isEmpty() ? RecordSource::table(kGroups)
                                     : RecordSource::table(kGroups, Match::equal(kState, state)));
        return;
    }
    // The dates are used only when no state box is ticked.
    if (m_useDates->isChecked())
        listDateRange();
    else
        m_list->list(RecordSource::table(kGroups));
}

// Both days are included whatever the time of day stored with the departure.
void FrontDesk::listDateRange() {
    // The lower bound is the start of the first day, and the upper bound is the start of the day
    // after the last, so a departure late on the last day still falls inside.
    const QString first = values::storedDateTime(m_begin->date().startOfDay());
    const QString afterLast = values::storedDateTime(m_end->date().addDays(1).startOfDay());
    m_list->list(RecordSource::table(kGroups, Match::range(kBeginTime, first, afterLast)));
}

// The registration starts in the group the list stands on; each tourist stored shows in the
// group's head count at once.
void FrontDesk::registerTourist() {
    // When no window is returned, nothing happens.
    RegistrationWindow *window = editors::open<RegistrationWindow>();
    if (!window)
        return;
    // With no record shown, the registration starts with no group.
    window->startInGroup(
        m_list->hasShownRecord() ? m_source->fieldText(QStringLiteral("strGroupID")) : QString());
    // UniqueConnection keeps a window that is handed back again from being connected twice, so
    // each save rereads the list once, staying on the same group.
    connect(window, &RecordEditor::saved, m_list, &RecordList::rereadStayingOnRecord,
            Qt::UniqueConnection);
}

// The workspaces and the change-password window close, this front desk included.
void FrontDesk::manageTourists() {
    // The exclusive windows close before tourist management opens.
    windowhost::closeExclusive();
    windows::open<TouristManagement>(windows::Placement::Separate);
}

void FrontDesk::changeGroupState() {
    // An empty id means no group is shown, so the state editor does not open.
    const QString id = m_list->shownRecordId();
    if (!id.isEmpty())
        editors::open<GroupStateEditor>(id);
}

QVector<NamedColumns> FrontDesk::namedColumns() {
    const RecordSource groups = RecordSource::table(kGroups);
    // The filter columns kState and kBeginTime are listed too, since query and listDateRange name
    // them outside the grid and panel.
    return {namedcolumns::ofGrid(kName, groups, kColumns),
            namedcolumns::ofDetails(kName, groups, kDetails),
            NamedColumns{kName, groups, {kState, kBeginTime}}};
}
