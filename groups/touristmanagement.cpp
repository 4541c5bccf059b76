/*
 * Shows tourist registrations in a grid over one bound data source, with a details panel and a
 * group number label bound to the current row. A second data source over the group table feeds the
 * filter list. Picking a number relists the grid on that group, and 还原 lists everything again.
 * After each listing, the count label shows the rows listed minus the cancelled ones under the
 * same filter. The popup opens the registration editor or the cancellation window on the shown
 * row.
 */
#include "touristmanagement.h"

#include "bounddatasource.h"
#include "cancelregistration.h"
#include "datacombo.h"
#include "datagrid.h"
#include "detailpanel.h"
#include "fieldbinder.h"
#include "named.h"
#include "namedcolumns.h"
#include "popupmenuhost.h"
#include "recordlist.h"
#include "registrationwindow.h"
#include "twips.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTourists = QStringLiteral("T_tourist_data");
const QString kGroupNumber = QStringLiteral("strgroupid");   // what a picked number lists
const QString kGroups = QStringLiteral("T_Group_BaseInfor"); // what the filter offers
const QString kGroupsNumber = QStringLiteral("strGroupID");

// The colour of the value labels, the detail panel's values included.
const QColor kValueColour(0x33, 0x99, 0xff);

// The route column shows the registration's own route; the participation state marks a
// cancelled registration (已退团) and is empty for the others.
const QVector<GridColumn> kColumns = {
    {"团队编号", "strgroupid"}, {"线路名称", "strLineName"}, {"参团状态", "strJoinState"},
    {"游客类型", "str_type"},   {"姓名", "strName"},         {"性别", "strsex"},
    {"出生日期", "datbirth"},   {"参团价格", "shouldpay"},   {"已付", "infactpay"},
    {"尚欠", "weishou"},        {"报名时间", "datReg_time"},
};

const QVector<DetailRow> kDetails = {
    {"Label7", "客户来源：", "Label10", "strFrom"},
    {"Label8", "业务员：", "Label11", "strwork"},
    {"Label9", "备注：", "Label12", "str_note"},
};

} // namespace

// The grid is made with Grid::AtOnce and the list opens on the whole tourist table, so every
// registration shows until a group is picked.
TouristManagement::TouristManagement(QWidget *parent)
    : QWidget(parent), m_groups(named<DataCombo>("DataCombo1", this)),
      m_count(valueLabel(QStringLiteral("Label6"), kValueColour, this)),
      m_popup(new PopupMenuHost(QStringLiteral("Form15"), this)) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("游客管理"));
    auto *source = named<BoundDataSource>("Adodc1", this);
    auto *grid = named<DataGrid>("DataGrid1", this);
    m_list = new RecordList(source, grid, kColumns, RecordList::Grid::AtOnce, this);
    // Binds labels to the source's current row; the group label and the detail rows share it.
    auto *binder = new FieldBinder(source, this);

    auto *caption = named<QLabel>("Label1", QStringLiteral("团队编号："), this);
    caption->setBuddy(m_groups);
    QLabel *currentGroup = valueLabel(QStringLiteral("Label2"), kValueColour, this);
    binder->bind(currentGroup, QStringLiteral("strgroupid"));
    auto *restore = named<QPushButton>("Command1", QStringLiteral("还原"), this);
    auto *top = new QGridLayout;
    top->addWidget(caption, 0, 0);
    top->addWidget(currentGroup, 0, 1); // covered by the list box
    top->addWidget(m_groups, 0, 1);
    top->addWidget(restore, 0, 2);
    top->addWidget(named<QLabel>("Label5", QStringLiteral("当前报名人数："), this), 0, 3);
    top->addWidget(m_count, 0, 4);
    top->setColumnStretch(5, 1);

    auto *details = named<QGroupBox>("Frame3", this);
    details->setStyleSheet(QStringLiteral("QGroupBox#Frame3 { background: #ffe4c4; }"));
    details->setLayout(detailPanel(details, binder, kDetails, kValueColour));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addWidget(details);
    // Wide enough for all eleven columns: numbers, amounts and times read whole unscrolled.
    setFixedTwips(this, 13200, 7200);

    m_popup->addItem(QStringLiteral("edit"), QStringLiteral("修改游客信息"), this,
                     &TouristManagement::editRegistration);
    m_popup->addItem(QStringLiteral("tuituan"), QStringLiteral("退团"), this,
                     &TouristManagement::cancelRegistration);
    m_list->attachPopup(m_popup);
    // activated fires on a user pick, not on a change of index made by code.
    connect(m_groups, &QComboBox::activated, this, &TouristManagement::showGroup);
    connect(restore, &QPushButton::clicked, this, &TouristManagement::showAll);
    // Connected before the first open, so the opening listing is counted too, under the empty
    // filter.
    connect(m_list, &RecordList::listed, this, &TouristManagement::countSeats);

    m_list->open(RecordSource::table(kTourists));
    // The filter offers every group, each once, not the numbers of the rows listed so far.
    auto *groups = named<BoundDataSource>("Adodc2", this);
    groups->setRecordSource(RecordSource::table(kGroups));
    groups->open();
    m_groups->setRowSource(groups, kGroupsNumber);
}

BoundDataSource *TouristManagement::source() const {
    return m_list->source();
}

// Filters on a number picked from the list; typing alone does not filter.
void TouristManagement::showGroup(int index) {
    // Kept so that countSeats counts the cancellations among the same registrations the grid
    // lists.
    m_listed = Match::equal(kGroupNumber, m_groups->itemText(index));
    m_list->list(RecordSource::table(kTourists, m_listed));
}

void TouristManagement::showAll() {
    // An empty Match stands for no filter, matching the unfiltered listing below.
    m_listed = Match();
    m_list->list(RecordSource::table(kTourists));
}

// A cancelled registration is listed, marked, but holds no seat.
void TouristManagement::countSeats(int listed) {
    // A negative result leaves the label blank. Otherwise, for example, 12 rows listed with 3
    // cancelled shows 9.
    const int cancelled = cancellations::cancelledAmong(m_listed);
    m_count->setText(cancelled < 0 ? QString() : QString::number(listed - cancelled));
}

void TouristManagement::editRegistration() {
    // An empty id opens nothing.
    const QString id = m_list->shownRecordId();
    if (!id.isEmpty())
        editors::open<RegistrationWindow>(id);
}

void TouristManagement::cancelRegistration() {
    // The cancellation window is given the current row's id and this window.
    if (m_list->hasShownRecord())
        CancelRegistration::openFor(m_list->source()->currentRowid(), this);
}

// Four sets: the grid's columns, the detail rows, the tourist column the filter matches on, and
// the group number column the filter list reads.
QVector<NamedColumns> TouristManagement::namedColumns() {
    const RecordSource tourists = RecordSource::table(kTourists);
    return {namedcolumns::ofGrid(kName, tourists, kColumns),
            namedcolumns::ofDetails(kName, tourists, kDetails),
            NamedColumns{kName, tourists, {kGroupNumber}},
            NamedColumns{kName, RecordSource::table(kGroups), {kGroupsNumber}}};
}
