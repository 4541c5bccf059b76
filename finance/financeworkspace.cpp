/*
 * Finance workspace with three tabs. The first pairs a tree of group numbers with the bills of the
 * clicked group and carries a popup menu to add, edit, delete and audit bills. The other two tabs
 * show per-group ledgers, each from its own source on ledgers::perGroup, with a print button.
 * Clicking a node sets m_clickedGroup and lists that group's bills; adding a bill and printing a
 * statement read m_clickedGroup. Editing, deleting and auditing act on the record the bill list
 * shows, through m_bills. Audit actions are offered only to accounts holding the audit right, and
 * setAudit checks that right again each time it runs.
 */
#include "financeworkspace.h"

#include "accounts.h"
#include "areatree.h"
#include "auditlock.h"
#include "billentry.h"
#include "bounddatasource.h"
#include "changelogwindow.h"
#include "commandbuttons.h"
#include "currentuser.h"
#include "datagrid.h"
#include "followwrites.h"
#include "keyedtree.h"
#include "ledgers.h"
#include "messages.h"
#include "named.h"
#include "namedcolumns.h"
#include "popupmenuhost.h"
#include "printing.h"
#include "receivableswindow.h"
#include "recordlist.h"
#include "rights.h"
#include "settlementstatement.h"
#include "twips.h"
#include "values.h"
#include "windowidentity.h"

#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kBills = QStringLiteral("T_Auditing_Bill");
const QString kBillGroup = QStringLiteral("strGroupID"); // what a node of the tree lists

const QVector<GridColumn> kBillColumns = {
    {"审核科目", "strAuditingType"},   {"收付", "bitDirection"},
    {"实际金额", "curInfactCost"},     {"所付单据号", "strBillInfactID"},
    {"核算对象", "strEnterpriseName"}, {"确认", "bitConfirm"},
    {"确认时间", "dtConfirmTime"},     {"审核人姓名", "strConfirmPerson"},
};

// One row per group (ledgers.h); the head counts are worked out, so the grid is told they are
// counts.
const QVector<GridColumn> kIncomeColumns = {
    {"团队编号", "strGroupID"},
    {"线路名称", "strLineName"},
    {"总人数", "totalCount", schema::Kind::Integer},
    {"成人", "adultCount", schema::Kind::Integer},
    {"儿童", "childCount", schema::Kind::Integer},
    {"应收", "shouldpay"},
    {"实收", "infactpay"},
    {"未收", "weishou"},
    {"利润", "profit"},
};

// Per-group totals for the ledger tab, read from the same perGroup query as the income tab.
const QVector<GridColumn> kLedgerColumns = {
    {"团队号", "strGroupID"}, {"应收合计", "shouldpay"}, {"实收合计", "infactpay"},
    {"成本合计", "costs"},    {"利润合计", "profit"},
};

// Frame, heading, grid, columns, button name and button caption for accountTab; the constructor
// finds the buttons again by these names.
const AccountList kIncomeList = {"Frame3",       "团队收入支出统计表", "DataGrid2",
                                 kIncomeColumns, "Command1",           "打印团队收支列表"};
const AccountList kLedgerList = {"Frame4",       "团队总帐表", "DataGrid3",
                                 kLedgerColumns, "Command2",   "打印团队总帐表"};

} // namespace

FinanceWorkspace::FinanceWorkspace(QWidget *parent)
    : QWidget(parent), m_bills(named<BoundDataSource>("Adodc1", this)),
      m_income(named<BoundDataSource>("Adodc2", this)),
      m_ledger(named<BoundDataSource>("Adodc3", this)), m_lastNode(named<QLineEdit>("Text1", this)),
      m_popup(new PopupMenuHost(QStringLiteral("Form57"), this)) {
    setObjectName(kName);
    windowhost::markExclusive(this);
    setWindowTitle(QStringLiteral("财务管理"));
    setFixedTwips(this, 11400, 7200);
    // Kept hidden; listBills writes the last clicked group number into it.
    m_lastNode->hide();

    // The two tabs read the same query through separate sources, so each grid keeps its own
    // position.
    m_income->setRecordSource(ledgers::perGroup());
    m_income->open();
    m_ledger->setRecordSource(ledgers::perGroup());
    m_ledger->open();

    auto *tabs = named<QTabWidget>("SSTab1", this);
    tabs->addTab(settlementTab(), QStringLiteral("团队结算总核"));
    tabs->addTab(accountTab(kIncomeList, m_income), QStringLiteral("团队收支列表"));
    tabs->addTab(accountTab(kLedgerList, m_ledger), QStringLiteral("团队总帐表"));
    tabs->setCurrentIndex(0);
    (new QVBoxLayout(this))->addWidget(tabs);

    // Connected only after the tabs exist, since accountTab creates these buttons and findChild
    // would find nothing before then.
    connect(findChild<QPushButton *>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [] { printing::showPreview(ReportId::GroupIncome); });
    connect(findChild<QPushButton *>(QStringLiteral("Command2")), &QPushButton::clicked, this,
            [] { printing::showPreview(ReportId::GroupLedger); });
}

QWidget *FinanceWorkspace::settlementTab() {
    auto *page = new QWidget(this);
    m_groups = named<KeyedTree>("TreeView1", page);
    m_groups->setFixedWidth(twips(3000));
    // Group numbers repeat and may carry blanks: each number shows once, trimmed.
    fillFolderTree(
        m_groups, QStringLiteral("团队列表"),
        codelists::trimmedNodes(codelists::codeList(QStringLiteral("T_Group_BaseInfor"))));
    connect(m_groups, &KeyedTree::nodeClicked, this,
            [this](const QString &key, const QString &text) {
                // The root is no group: a statement needs one clicked below it.
                m_clickedGroup = key == QLatin1String("a") ? QString() : text;
                listBills(text);
            });

    auto *frame = named<QGroupBox>("Frame2", QStringLiteral("本团队单据列表"), page);
    auto *grid = named<DataGrid>("DataGrid1", frame);
    grid->setAccessibleName(frame->title());
    (new QVBoxLayout(frame))->addWidget(grid);
    m_billList =
        new RecordList(m_bills, grid, kBillColumns, RecordList::Grid::AtFirstListing, this);
    // The bill list starts on the whole bills table; clicking a node narrows it to one group.
    m_billList->open(RecordSource::table(kBills));

    m_popup->setWindowTitle(QStringLiteral("单据"));
    m_popup->addItem(QStringLiteral("adddanju"), QStringLiteral("添加单据"), this,
                     &FinanceWorkspace::addBill);
    m_popup->menu()->addSeparator();
    m_popup->addItem(QStringLiteral("editdanju"), QStringLiteral("编辑单据"), this,
                     &FinanceWorkspace::editBill);
    m_popup->menu()->addSeparator();
    m_popup->addItem(QStringLiteral("deldanju"), QStringLiteral("删除单据"), this,
                     &FinanceWorkspace::deleteBill);
    // Added after the edit and delete items, so audit items appear last and only for accounts
    // holding the right.
    addAuditItems();
    // "删除单据" stays enabled on an empty list: it says there is nothing to delete.
    m_billList->attachPopup(m_popup);

    auto *lists = new QHBoxLayout;
    lists->addWidget(m_groups);
    lists->addWidget(frame, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(lists, 1);
    layout->addLayout(accountantButtons(page));
    return page;
}

// The statement of the clicked group, the receivables, and the change log for auditors.
QBoxLayout *FinanceWorkspace::accountantButtons(QWidget *page) {
    QBoxLayout *buttons = commandButtons(
        page,
        {{QStringLiteral("Command3"), QStringLiteral("打印结算单"), [this] { printStatement(); }},
         {QStringLiteral("Command4"), QStringLiteral("应收款一览"),
          [] { windows::open<ReceivablesWindow>(windows::Placement::Separate); }},
         {QStringLiteral("Command5"), QStringLiteral("修改记录"),
          [] { windows::open<ChangeLogWindow>(windows::Placement::Separate); }}});
    // Enabled according to the right held when the tab was built; the window it opens is not
    // re-checked here.
    page->findChild<QPushButton *>(QStringLiteral("Command5"))
        ->setEnabled(rights::held(accounts::kAuditRight));
    return buttons;
}

void FinanceWorkspace::printStatement() {
    if (m_clickedGroup.isEmpty()) {
        messages::show(QStringLiteral("请先在团队列表中点选一个团队！"));
        return;
    }
    settlementstatement::show(m_clickedGroup);
}

// Only accounts holding the audit right audit bills and take audits back.
void FinanceWorkspace::addAuditItems() {
    if (!rights::held(accounts::kAuditRight))
        return;
    m_popup->menu()->addSeparator();
    m_popup->addItem(QStringLiteral("shenhe"), QStringLiteral("审核单据"), this,
                     [this] { setAudit(true); });
    m_popup->menu()->addSeparator();
    m_popup->addItem(QStringLiteral("quxiaoshenhe"), QStringLiteral("取消审核"), this,
                     [this] { setAudit(false); });
}

// Records who audited (or took the audit back) and when, from the login.
void FinanceWorkspace::setAudit(bool audited) {
    // The right counts as it is now, not as it was when the window opened.
    if (!rights::held(accounts::kAuditRight)) {
        messages::show(QStringLiteral("您没有财务审核权，不能审核单据！"));
        return;
    }
    if (!m_billList->hasShownRecord()) {
        messages::show(QStringLiteral("请先在单据列表中点选一张单据！"));
        return;
    }
    const QString state = audited ? auditlock::kAudited : auditlock::kNotAudited;
    // Compared after trimming, so a stored "已审核 " counts as audited, and setting the state it
    // already has is refused with a message.
    if (m_bills->fieldValue(QStringLiteral("bitConfirm")).toString().trimmed() == state) {
        messages::show(audited ? QStringLiteral("这张单据已经审核过了。")
                               : QStringLiteral("这张单据还没有审核。"));
        return;
    }
    m_bills->setFieldValue(QStringLiteral("bitConfirm"), state);
    // The auditor and time are set when taking an audit back as well, so they record who made the
    // last change and when.
    m_bills->setFieldValue(QStringLiteral("strConfirmPerson"), CurrentUser::signature());
    m_bills->setFieldValue(QStringLiteral("dtConfirmTime"),
                           values::storedDateTime(QDateTime::currentDateTime()));
    // On a refused update, refresh reads the stored row again and drops the three values set
    // above.
    if (m_bills->update())
        messages::show(audited ? QStringLiteral("单据已审核！") : QStringLiteral("已取消审核！"));
    else
        m_bills->refresh(); // the refused values leave the list as stored
}

QWidget *FinanceWorkspace::accountTab(const AccountList &list, BoundDataSource *source) {
    auto *page = new QWidget(this);
    auto *frame = named<QGroupBox>(list.frame, list.heading, page);
    auto *grid = named<DataGrid>(list.grid, frame);
    grid->setAccessibleName(list.heading);
    grid->setSource(source, list.columns);
    followwrites::source(source);
    (new QVBoxLayout(frame))->addWidget(grid);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(frame, 1);
    layout->addLayout(commandButtons(page, {{list.button, list.caption}}));
    return page;
}

void FinanceWorkspace::listBills(const QString &groupNumber) {
    m_lastNode->setText(groupNumber);
    // Bills of older files keep the number as it was typed, blanks included; the tree shows
    // it trimmed.
    m_billList->list(RecordSource::table(kBills, Match::trimmedEqual(kBillGroup, groupNumber)));
}

void FinanceWorkspace::addBill() {
    // Opening may yield no editor, and then nothing is preset; an empty clicked group leaves the
    // new bill's group blank.
    if (auto *entry = editors::open<BillEntry>())
        entry->startOnGroup(m_clickedGroup);
}

// Opens the clicked bill for correction while it waits for its audit.
void FinanceWorkspace::editBill() {
    if (!m_billList->hasShownRecord()) {
        messages::show(QStringLiteral("请先在单据列表中点选一张单据！"));
        return;
    }
    // Audited bills are locked; a bill is corrected only while it waits for its audit.
    if (m_bills->fieldValue(QStringLiteral("bitConfirm")).toString().trimmed() ==
        auditlock::kAudited) {
        messages::show(QStringLiteral("已审核的单据不能修改！"));
        return;
    }
    // Opens the editor on the record the bill list shows.
    editors::open<BillEntry>(m_billList->shownRecordId());
}

void FinanceWorkspace::deleteBill() {
    if (!m_billList->hasShownRecord()) {
        messages::show(QStringLiteral("已经没有记录可删除了！！！"), QStringLiteral("错误！"));
        return;
    }
    // Said before asking; the record writer refuses the delete all the same.
    if (m_bills->fieldValue(QStringLiteral("bitConfirm")).toString().trimmed() ==
        auditlock::kAudited) {
        messages::show(QStringLiteral("已审核的单据不能删除！"));
        return;
    }
    // A failed delete leaves the list as it is; a deleted bill leaves it without reading.
    if (m_billList->deleteShownRecord(RecordList::AfterDelete::KeepList))
        messages::show(QStringLiteral("删除成功！"));
}

QVector<NamedColumns> FinanceWorkspace::namedColumns() {
    return {
        namedcolumns::ofGrid(kName, RecordSource::table(kBills), kBillColumns),
        NamedColumns{kName, RecordSource::table(kBills), {kBillGroup}},
        namedcolumns::ofGrid(kName, ledgers::perGroup(), kIncomeColumns),
        namedcolumns::ofGrid(kName, ledgers::perGroup(), kLedgerColumns),
    };
}
