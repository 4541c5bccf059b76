/*
 * Lays out the department tree beside a read-only staff grid and links the two: clicking a
 * department node lists the rows of T_I_User_Infor whose strDepartment_Name equals the node's
 * caption. A right click opens the department menu on the tree or the staff menu on the grid, and
 * their items open DepartmentWindow or StaffEditor. Saves from either window re-read the list, and
 * department saves also rebuild the tree. To delete a staff member, the panel first asks
 * deleteRefusal() for a reason to keep the row, then checks the maintenance right, and announces
 * the deletion through rights::notifier().
 */
#include "staffpanel.h"

#include "accounts.h"
#include "areatree.h"
#include "bounddatasource.h"
#include "commandbuttons.h"
#include "datagrid.h"
#include "departmentwindow.h"
#include "keyedtree.h"
#include "messages.h"
#include "named.h"
#include "namedcolumns.h"
#include "popupmenuhost.h"
#include "printing.h"
#include "recordlist.h"
#include "rights.h"
#include "rightswindow.h"
#include "staffeditor.h"
#include "twips.h"
#include "windowidentity.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kStaff = QStringLiteral("T_I_User_Infor");
const QString kDepartment = QStringLiteral("strDepartment_Name"); // what a node lists
const QVector<GridColumn> kColumns = {
    {QStringLiteral("操作员姓名"), QStringLiteral("strUser_Name")},
    {QStringLiteral("性别"), QStringLiteral("bitUser_Sex")},
    {QStringLiteral("生日"), QStringLiteral("datUser_Birthday")},
    {QStringLiteral("住宅电话"), QStringLiteral("strUser_Phone")},
    {QStringLiteral("住址"), QStringLiteral("StrUser_Address")},
};

} // namespace

StaffPanel::StaffPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("部门与人员管理"), parent),
      m_tree(named<KeyedTree>(QStringLiteral("TreeView2"), this)),
      m_department(named<QLineEdit>(QStringLiteral("Text1"), this)),
      m_departmentMenu(new PopupMenuHost(QStringLiteral("Form71"), this)),
      m_staffMenu(new PopupMenuHost(QStringLiteral("Form61"), this)) {
    setObjectName(QStringLiteral("Frame2"));
    // Hidden; it only holds the caption of the department last clicked.
    m_department->hide();

    auto *grid = named<DataGrid>(QStringLiteral("DataGrid31"), this);
    m_staff = new RecordList(named<BoundDataSource>(QStringLiteral("Adodc31"), this), grid,
                             kColumns, RecordList::Grid::AtFirstListing, this);
    // A list: staff are changed in the editor, through its checks.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *gridFrame = new QGroupBox(QStringLiteral("人员信息"), this);
    grid->setAccessibleName(gridFrame->title());
    (new QVBoxLayout(gridFrame))->addWidget(grid);

    m_tree->setFixedWidth(twips(2700));
    m_tree->setAccessibleName(title());
    // A custom policy, so a right click arrives as customContextMenuRequested with its point
    // instead of opening Qt's default menu.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QString key = KeyedTree::keyOf(m_tree->itemAt(pos));
        // Only keys that begin with 'b' are taken as departments, and the rest of the key is the
        // lngid: "b12" gives "12". Any other key gives an empty id, which "修改部门" ignores.
        m_pointedDepartment = key.startsWith(QLatin1Char('b')) ? key.mid(1) : QString();
        m_departmentMenu->popUp(m_tree->viewport()->mapToGlobal(pos));
    });
    fillDepartmentTree();
    connect(m_tree, &KeyedTree::nodeClicked, this,
            [this](const QString &, const QString &caption) { listDepartment(caption); });

    fillMenus();
    // Every staff member is shown until a department is clicked.
    m_staff->open(RecordSource::table(kStaff));

    QBoxLayout *buttons =
        commandButtons(this, {{QStringLiteral("Command3"), QStringLiteral("权限组管理"),
                               [] { windows::open<RightsWindow>(windows::Placement::Child); }},
                              {QStringLiteral("Command4"), QStringLiteral("打印全部人员"),
                               [] { printing::showPreview(ReportId::Staff); }}});
    auto *right = new QVBoxLayout;
    right->addWidget(gridFrame, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(right, 1);
}

// Every department has its node, however high its number.
void StaffPanel::fillDepartmentTree() {
    // Emptied first, so rebuilding the tree after a department save does not add the nodes twice.
    m_tree->removeAllNodes();
    fillFolderTree(m_tree, QStringLiteral("部门与人员管理"),
                   codelists::nodes(codelists::codeList(QStringLiteral("T_I_Department_Infor1"))));
}

void StaffPanel::fillMenus() {
    m_departmentMenu->setWindowTitle(QStringLiteral("部门"));
    m_departmentMenu->addItem(QStringLiteral("addmen"), QStringLiteral("添加部门"), this,
                              [this] { openDepartment(QString()); });
    m_departmentMenu->addItem(QStringLiteral("editbumne"), QStringLiteral("修改部门"), this,
                              [this] {
                                  // Does nothing unless the last right click was on a department
                                  // node.
                                  if (!m_pointedDepartment.isEmpty())
                                      openDepartment(m_pointedDepartment);
                              });
    m_staffMenu->setWindowTitle(QStringLiteral("人员"));
    m_staffMenu->addItem(QStringLiteral("addpeople"), QStringLiteral("添加人员信息"), this,
                         [this] { openEditor(QString()); });
    m_staffMenu->addItem(QStringLiteral("editpeople"), QStringLiteral("修改人员信息"), this,
                         [this] {
                             // Needs a shown row; without one the item does nothing.
                             if (m_staff->hasShownRecord())
                                 openEditor(m_staff->shownRecordId());
                         });
    m_staffMenu->addItem(QStringLiteral("delpeople"), QStringLiteral("删除人员信息"), this,
                         &StaffPanel::deleteStaff);
    m_staff->attachPopup(m_staffMenu, {QStringLiteral("editpeople")});
}

void StaffPanel::listDepartment(const QString &caption) {
    m_department->setText(caption);
    // Only rows whose department equals the caption exactly are listed.
    m_staff->list(RecordSource::table(kStaff, Match::equal(kDepartment, caption)));
}

void StaffPanel::openDepartment(const QString &recordId) {
    auto *window = editors::open<DepartmentWindow>(recordId);
    // No window was opened, so there is nothing to connect.
    if (!window)
        return;
    // If editors::open returns a window that is already connected, UniqueConnection keeps a single
    // connection, so each save re-reads the list once.
    connect(window, &RecordEditor::saved, m_staff, &RecordList::reread, Qt::UniqueConnection);
    // A department added or renamed shows in the tree at once.
    connect(window, &RecordEditor::saved, this, &StaffPanel::fillDepartmentTree,
            Qt::UniqueConnection);
}

void StaffPanel::openEditor(const QString &recordId) {
    auto *editor = editors::open<StaffEditor>(recordId);
    if (!editor)
        return;
    // An existing record shows "修改" and loses "添加".
    if (!recordId.isEmpty())
        editor->showEditButtons();
    connect(editor, &RecordEditor::saved, m_staff, &RecordList::reread, Qt::UniqueConnection);
}

QString StaffPanel::deleteRefusal() const {
    const BoundDataSource *row = m_staff->source();
    // The account logged in now is refused first.
    if (rights::isLoggedIn(row->fieldText(QStringLiteral("strUser_Identity"))))
        return kLoggedInAccount;
    const QString id = row->fieldText(QStringLiteral("lngid"));
    bool ok = false;
    const QVector<accounts::Account> logins = accounts::loginRows(&ok);
    if (!ok)
        return QStringLiteral("无法读取帐号，没有删除任何人员。");
    // Refused unless some login row has another lngid. With rows {7} and id 7, or with no rows at
    // all, none_of holds and this counts as the last account.
    if (std::none_of(logins.cbegin(), logins.cend(),
                     [&id](const accounts::Account &a) { return a.id != id; }))
        return kLastAccount;
    // A maintainer is refused when maintainersBesides() gives 0, or -1 for an unreadable table.
    if (row->fieldValue(accounts::kMaintenanceRight).toInt() != 0 &&
        rights::maintainersBesides(id) <= 0)
        return kLastMaintainer;
    return QString();
}

void StaffPanel::deleteStaff() {
    if (!m_staff->hasShownRecord()) {
        messages::show(kNothingToDelete, QStringLiteral("错误！"));
        return;
    }
    const QString refusal = deleteRefusal();
    // Refusals are shown before the rights check, so they appear even to a user without the
    // maintenance right.
    if (!refusal.isEmpty()) {
        messages::show(refusal);
        return;
    }
    if (!rights::allowed(accounts::kMaintenanceRight))
        return;
    if (m_staff->deleteShownRecord(RecordList::AfterDelete::KeepList)) {
        messages::show(QStringLiteral("删除成功！"));
        // Lets an open rights window list the accounts again at once.
        emit rights::notifier()->accountsChanged();
    }
}

QVector<NamedColumns> StaffPanel::namedColumns() {
    const RecordSource staff = RecordSource::table(kStaff);
    // Two entries for DataGrid31: its shown columns, and strDepartment_Name, which the department
    // filter uses without showing it.
    return {namedcolumns::ofGrid(QStringLiteral("DataGrid31"), staff, kColumns),
            NamedColumns{QStringLiteral("DataGrid31"), staff, {kDepartment}}};
}
