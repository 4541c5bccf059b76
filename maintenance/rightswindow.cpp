/*
 * Shows every login account in a read-only grid, with one check box per right for the account the
 * user clicks, read straight from its table row; "确定" writes the boxes back to that row by its
 * lngid. m_chosenId ties the boxes to a row key rather than to the grid's current row, because the
 * grid moves when it is re-read. m_marking and m_userMoving, which the event filter sets, tell the
 * window's own row moves from the user's, so only a user's click or key chooses an account. After
 * a save, or after an account changes elsewhere, the list is refreshed and the chosen account is
 * marked again or cleared.
 */
#include "rightswindow.h"

#include "accounts.h"
#include "bounddatasource.h"
#include "datagrid.h"
#include "messages.h"
#include "named.h"
#include "namedcolumns.h"
#include "powergroupwindow.h"
#include "recordeditor.h"
#include "recordlist.h"
#include "rights.h"
#include "twips.h"
#include "windowhost.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kAccounts = QStringLiteral("T_I_User_Infor");
const QVector<GridColumn> kColumns = {{QString(), QStringLiteral("strUser_Identity")}};

} // namespace

RightsWindow::RightsWindow(QWidget *parent)
    : QWidget(parent), m_accounts(named<BoundDataSource>(QStringLiteral("Adodc1"), this)),
      m_list(named<DataGrid>(QStringLiteral("DataGrid1"), this)) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("[权限组管理]"));

    // The grid lists only the strUser_Identity column; the edit triggers are turned off next, so
    // the grid cannot change account names.
    auto *list = new RecordList(m_accounts, m_list, kColumns, RecordList::Grid::AtOnce, this);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *listFrame = new QGroupBox(QStringLiteral("操作员列表"), this);
    m_list->setAccessibleName(listFrame->title());
    (new QVBoxLayout(listFrame))->addWidget(m_list);
    listFrame->setFixedWidth(twips(3000));

    auto *tabs = named<QTabWidget>(QStringLiteral("SSTab1"), this);
    tabs->addTab(rightBoxes(tabs), QStringLiteral("操作员设置"));

    auto *addGroup =
        named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("权限组增加"), this);
    auto *all = named<QPushButton>(QStringLiteral("Command2"), QStringLiteral("全选"), this);
    auto *none = named<QPushButton>(QStringLiteral("Command3"), QStringLiteral("全不选"), this);
    auto *ok = named<QPushButton>(QStringLiteral("Command4"), QStringLiteral("确定"), this);
    auto *leave = named<QPushButton>(QStringLiteral("Command5"), QStringLiteral("退出"), this);
    // The group window opens on its own; nothing here reacts to its save.
    connect(addGroup, &QPushButton::clicked, this, [] { editors::open<PowerGroupWindow>(); });
    connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(ok, &QPushButton::clicked, this, &RightsWindow::save);
    connect(leave, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addGroup);
    buttons->addStretch();
    for (QPushButton *button : {all, none, ok, leave})
        buttons->addWidget(button);
    auto *right = new QVBoxLayout;
    right->addWidget(tabs, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(listFrame);
    layout->addLayout(right, 1);
    setFixedTwips(this, 10125, 5475);

    // Opened on the whole table, with no filter.
    list->open(RecordSource::table(kAccounts));
    connect(m_list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { chooseRow(index.row()); });
    // Key presses reach the grid itself and mouse presses reach its viewport, so both are filtered
    // to know when the user is moving the row.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_accounts, &BoundDataSource::currentRowChanged, this, [this](int row) {
        if (m_marking)
            return;
        // Keys in the list choose as a click does; a re-read of the list (an account saved
        // elsewhere) chooses nothing: the list marks the chosen account again.
        if (m_userMoving)
            chooseRow(row);
        else
            markChosen();
    });
    // Accounts added or deleted while the window is open are listed at once.
    connect(rights::notifier(), &rights::Notifier::accountsChanged, this, [this] {
        {
            // The rollback holds m_marking true for the refresh only, so the row moves the refresh
            // causes are not taken as choices; markChosen then runs with the flag restored.
            const QScopedValueRollback marking(m_marking, true);
            m_accounts->refresh();
        }
        markChosen();
    });
}

bool RightsWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_list || watched == m_list->viewport()) {
        const QEvent::Type type = event->type();
        // A press starts a user move and its release ends it, so any currentRowChanged between the
        // two belongs to the user.
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress)
            m_userMoving = true;
        else if (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease)
            m_userMoving = false;
    }
    // Never swallows the event, so the grid still receives every key and click.
    return QWidget::eventFilter(watched, event);
}

QWidget *RightsWindow::rightBoxes(QWidget *parent) {
    auto *page = new QWidget(parent);
    auto *boxes = new QGridLayout(page);
    for (const accounts::Right &right : accounts::rights()) {
        // The index is taken before appending, so the boxes are numbered from 0 in the order of
        // accounts::rights(), which is the order showRights() and save() read them in. For
        // example, index 5 goes to row 2, column 1 and is named Check1(5).
        const int index = m_boxes.size();
        auto *box = named<QCheckBox>(QStringLiteral("Check1(%1)").arg(index), right.caption);
        auto *frame = new QGroupBox(page);
        (new QVBoxLayout(frame))->addWidget(box);
        boxes->addWidget(frame, index / 2, index % 2);
        m_boxes << box;
    }
    return page;
}

void RightsWindow::chooseRow(int row) {
    // Marking stays set so that this method's own moveTo does not come back through the
    // currentRowChanged handler.
    const QScopedValueRollback marking(m_marking, true);
    // A negative row, or a move the data source refuses, leaves the chosen account and the boxes
    // as they were; the move is made only when the row differs.
    if (row < 0 || (m_accounts->currentRow() != row && !m_accounts->moveTo(row)))
        return;
    // The chosen account is kept by its key, read after the move.
    m_chosenId = m_accounts->fieldText(QStringLiteral("lngid"));
    showRights();
}

// The boxes show the chosen account's rights as stored now.
void RightsWindow::showRights() {
    BoundDataSource row;
    row.setRecordSource(RecordSource::table(kAccounts, Match::id(m_chosenId)));
    // An empty id, a failed open or a row no longer there leaves every box unticked.
    const bool found = !m_chosenId.isEmpty() && row.open() && !row.eof();
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(found &&
                               row.fieldValue(accounts::rights().at(i).column).toInt() != 0);
}

void RightsWindow::markChosen() {
    if (m_chosenId.isEmpty())
        return;
    // Marking keeps this moveTo from being handled again by the currentRowChanged handler, so the
    // boxes keep any ticks not yet saved.
    const QScopedValueRollback marking(m_marking, true);
    const int id = m_accounts->fieldIndex(QStringLiteral("lngid"));
    for (int row = 0; row < m_accounts->recordCount(); ++row) {
        // Rows are matched by lngid text, because row positions change when the list is re-read.
        if (m_accounts->data(m_accounts->index(row, id)).toString() == m_chosenId) {
            m_accounts->moveTo(row);
            return;
        }
    }
    // Deleted meanwhile: nothing is chosen, and no box shows a right.
    m_chosenId.clear();
    m_list->clearSelection();
    tickAll(false);
}

void RightsWindow::tickAll(bool ticked) {
    for (QCheckBox *box : m_boxes)
        box->setChecked(ticked);
}

void RightsWindow::save() {
    // The right is checked first, before any message about the choice or the boxes.
    if (!rights::allowed(accounts::kMaintenanceRight))
        return;
    if (m_chosenId.isEmpty()) {
        messages::show(kNoAccountChosen);
        return;
    }
    // Unticking maintenance is refused when no other account holds it, and a count of -1 (an
    // unreadable table) is refused too. For example, with one maintainer, maintainersBesides(its
    // id) is 0 and nothing is written.
    if (!m_boxes.at(maintenanceIndex())->isChecked() &&
        rights::maintainersBesides(m_chosenId) <= 0) {
        messages::show(kLastMaintainer);
        return;
    }
    // Written by its key: the row clicked, whatever the list did since.
    BoundDataSource row;
    row.setRecordSource(RecordSource::table(kAccounts, Match::id(m_chosenId)));
    if (!row.open())
        return;
    // A row deleted since it was clicked is reported, not written.
    if (row.eof()) {
        messages::show(RecordEditor::kRecordGone);
        return;
    }
    // Box i is written, as 1 or 0, to the column of right i, so the boxes must stay in
    // accounts::rights() order.
    for (int i = 0; i < m_boxes.size(); ++i)
        row.setFieldValue(accounts::rights().at(i).column, m_boxes[i]->isChecked() ? 1 : 0);
    // A failed update leaves the choice and the list as they are.
    if (!row.update())
        return;
    messages::show(QStringLiteral("信息已保存！"));
    // The list starts again on its first account, which nobody has clicked yet: unmarked, as
    // the boxes still show the rights just saved.
    m_chosenId.clear();
    {
        const QScopedValueRollback marking(m_marking, true);
        // Refreshed under marking, so the row moves the refresh causes neither choose an account
        // nor mark one again.
        m_accounts->refresh();
    }
    m_list->clearSelection();
    emit rights::notifier()->changed();
}

int RightsWindow::maintenanceIndex() {
    const auto &all = accounts::rights();
    // The position of the first right whose column is the maintenance right, counted from the
    // start of the list.
    return int(std::find_if(all.cbegin(), all.cend(),
                            [](const accounts::Right &r) {
                                return r.column == accounts::kMaintenanceRight;
                            }) -
               all.cbegin());
}

QVector<NamedColumns> RightsWindow::namedColumns() {
    // One entry: the grid's column over the whole accounts table.
    return {namedcolumns::ofGrid(kName, RecordSource::table(kAccounts), kColumns)};
}
