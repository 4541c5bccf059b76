// The customer relations workspace: the list bar in its window, the three registers, their
// buttons, context menus and the identity-number hint.
#include "bounddatasource.h"
#include "customerfixture.h"
#include "customersearch.h"
#include "customerworkspace.h"
#include "datagrid.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "mainwindowhost.h"
#include "popupmenuhost.h"
#include "recordpanel.h"
#include "registers.h"
#include "reportpreview.h"
#include "rightclick.h"
#include "savedrecord.h"
#include "screenreader.h"
#include "windowidentity.h"
#include "workspaces.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QtTest>

namespace {

// A register as the user meets it: its list-bar item, panel, grid, buttons and table.
struct Register {
    // Object name of the register's list-bar item as the bar reports it; it also names that
    // register's data rows in the tests.
    QString item;
    // Object name of the RecordPanel that the workspace shows for this register; shownPanel() is
    // compared against it.
    QString frame;
    QString grid;
    // Object name of the line edit that holds the record's name, the one field a save checks for
    // emptiness.
    QString nameField;
    // Object names of the panel's 增加, 删除, 保存 and 取消 buttons, in that order; ui::click finds each
    // by this name.
    QString add, remove, save, cancel;
    // The database table behind the register; together with nameColumn it builds the query in
    // storedNames.
    QString table;
    QString nameColumn;
    // The exact text expected when a save is attempted with an empty name field.
    QString emptyNameMessage;
    // Object name of the PopupMenuHost that carries the grid's context menu.
    QString popupHost;
};

// Agencies: list-bar item, panel, grid and name field, then the buttons (add, remove, save,
// cancel), table, name column, empty-name message and menu host, in the struct's field order.
const Register kAgencies = {"旅行社客户",
                            "Frame3",
                            "DataGrid1",
                            "Text1",
                            "Command1",
                            "Command5",
                            "Command3",
                            "Command4",
                            "T_I_Travel_Infor",
                            "strTravel_Name",
                            "旅行社名称不能为空！",
                            "Form18"};
const Register kCompanies = {"单位客户",       "Frame2",          "DataGrid2",          "Text15",
                             "Command6",       "Command8",        "Command9",           "Command10",
                             "T_company_data", "strCompany_Name", "单位名称不能为空！", "Form58"};
const Register kIndividuals = {"个人客户",       "Frame4",    "DataGrid3",      "Text35",
                               "Command11",      "Command13", "Command14",      "Command15",
                               "T_tourist_data", "strName",   "姓名不能为空！", "Form59"};

// The position in this vector is the int "reg" that data rows carry: 0 is agencies, 1 is
// companies, 2 is individuals. Several _data functions hard-code these numbers, so the order must
// not change.
const QVector<Register> kRegisters = {kAgencies, kCompanies, kIndividuals};

// Fills a data table with one row per register, named by its list-bar caption and holding its
// index into kRegisters.
void addRegisterRows() {
    QTest::addColumn<int>("reg");
    for (int i = 0; i < kRegisters.size(); ++i)
        QTest::newRow(qPrintable(kRegisters[i].item)) << i;
}

// Finds the accessible child of the bar whose name equals 'name' and returns the first match.
// Returns nullptr when none matches, and several callers dereference the result directly, so a
// missing caption crashes rather than fails.
QAccessibleInterface *barPart(KX_ruravav *bar, const QString &name) {
    QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; i < barInterface->childCount(); ++i) {
        if (barInterface->child(i)->text(QAccessible::Name) == name)
            return barInterface->child(i);
    }
    return nullptr;
}

// The mouse over an item, sent to the part of the bar under it as the window system does.
void mouseOnBar(KX_ruravav *bar, QEvent::Type type, const QString &item) {
    // Accessible rectangles are in global screen coordinates, so the item's centre is taken
    // globally and then mapped into the bar and into the child widget under it.
    const QPoint global = barPart(bar, item)->rect().center();
    QWidget *under = bar->childAt(bar->mapFromGlobal(global));
    QVERIFY(under);
    // A move carries no button. A press carries LeftButton both as the button and in the
    // held-buttons set. A release carries LeftButton as the button but an empty set, because the
    // button is no longer down.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, under->mapFromGlobal(global), global, button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    // Sent straight to the child under the point, not to the bar, so whichever widget actually
    // draws the item handles the event.
    QApplication::sendEvent(under, &event);
}

// Whether the opaque pixels of 'icon' stand unscaled somewhere inside 'area' of 'screen'.
bool showsIcon(const QImage &screen, const QImage &icon, const QRect &area) {
    // Both images are converted to one format so pixel() returns directly comparable ARGB values.
    const QImage pixels = icon.convertToFormat(QImage::Format_ARGB32);
    const QImage shown = screen.convertToFormat(QImage::Format_ARGB32);
    // The loops try every offset at which the whole icon fits inside the area. The bounds are
    // inclusive of area.bottom()/right(), so a 32-pixel icon in a 113-pixel-wide area is tried at
    // left offsets 0 through 81. An icon larger than the area is never tried, and the function
    // returns false.
    for (int top = area.top(); top + pixels.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + pixels.width() <= area.right() + 1; ++left) {
            bool same = true;
            for (int y = 0; same && y < pixels.height(); ++y) {
                for (int x = 0; same && x < pixels.width(); ++x) {
                    const QRgb p = pixels.pixel(x, y);
                    // Pixels that are not fully opaque are skipped, because antialiased edges
                    // blend with the bar's background. An icon with no opaque pixel therefore
                    // matches at the first offset tried.
                    same = qAlpha(p) < 255 || shown.pixel(left + x, top + y) == p;
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}

// Each menu entry as "name:caption", a separator as "-".
QStringList entries(PopupMenuHost *host) {
    QStringList list;
    // The host's menu lists actions in their display order, so the result can be compared with an
    // expected list in that order.
    for (QAction *a : host->menu()->actions())
        list << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + ":" + a->text());
    return list;
}

} // namespace

// Each test opens the workspace through a fresh CustomerFixture, which also supplies the database,
// the recorded message boxes and the workspace switching used here.
class CustomerWorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before, and cleanup after, every test function and every data row, so each
    // row starts from a new fixture.
    void init();
    void cleanup();
    void windowBarAndPanels();
    void gridsAndFields();
    void listsInTheirLoadingOrder();
    void emptyCodeTableLeavesAnEmptyBox();
    void panelSwitching_data();
    void panelSwitching();
    void barHoversAndPressesInTheWindow();
    void fieldsFollowTheGridAndEditInPlace();
    void longValuesShowTheirStart_data();
    void longValuesShowTheirStart();
    void saveRules_data();
    void saveRules();
    void savedRecordStaysTheOneEdited_data();
    void savedRecordStaysTheOneEdited();
    void savesThenAnotherWorkspaceUnderAScreenReader_data();
    void savesThenAnotherWorkspaceUnderAScreenReader();
    void addStartsABlankRecordAndKeepsTheOneLeft_data();
    void addStartsABlankRecordAndKeepsTheOneLeft();
    void deleteAsks_data();
    void deleteAsks();
    void refusedSaveOrDeleteSaysWhyAndStaysUsable();
    void paidRegistrationPointsToCancelling();
    void occupationIsKeptPerCustomer();
    void onlyCheckedRowsAreStored_data();
    void onlyCheckedRowsAreStored();
    void gridsTakeNoTyping();
    void closingAsksBeforeDroppingTyping_data();
    void closingAsksBeforeDroppingTyping();
    void rightClickShowsTheGridsOwnMenu_data();
    void rightClickShowsTheGridsOwnMenu();
    void menuPrintsAndOpensTheSearch_data();
    void menuPrintsAndOpensTheSearch();
    void cancelClosesTheWorkspace_data();
    void cancelClosesTheWorkspace();
    void workspaceSwitchingKeepsOrRenewsTheBar();
    void idNumberHintInformsAndNeverBlocks();
    void idNumberHintMovesNothing();

private:
    // Lookups by object name inside the current workspace; they return nullptr if the workspace
    // has no such child.
    RecordPanel *panel(const Register &r) const {
        return m_workspace->findChild<RecordPanel *>(r.frame);
    }
    DataGrid *grid(const Register &r) const { return m_workspace->findChild<DataGrid *>(r.grid); }
    // Names in rowid order, which is insertion order. A NULL name is turned into '<null>' so that
    // a row saved without a name still shows up in comparisons.
    QStringList storedNames(const Register &r) {
        return m_fx->db().query("SELECT ifnull(" + r.nameColumn + ", '<null>') FROM " + r.table +
                                " ORDER BY rowid");
    }
    void addTwoOfEach();
    // The workspace showing register 'r'.
    void showOn(const Register &r);
    // Two rows in every register, then the workspace showing register 'r'.
    void openOn(const Register &r);

    // Owned per test; destroyed in cleanup.
    std::unique_ptr<CustomerFixture> m_fx;
    // Points to the workspace under test. It is not owned here and is cleared in cleanup before
    // the fixture is released.
    CustomerWorkspace *m_workspace = nullptr;
};

void CustomerWorkspaceTest::init() {
    m_fx = std::make_unique<CustomerFixture>();
}

void CustomerWorkspaceTest::cleanup() {
    m_workspace = nullptr;
    m_fx.reset();
}

// Two rows per register, in this order. Tests rely on it: agencies rows 0 and 1 are 杭州假日旅行社 and
// 上海春秋国旅, and individuals are 张三 then 李梅. The first agency gets no explicit city;
// fieldsFollowTheGridAndEditInPlace expects it to read 杭州.
void CustomerWorkspaceTest::addTwoOfEach() {
    m_fx->addAgency("杭州假日旅行社");
    m_fx->addAgency("上海春秋国旅", "上海");
    m_fx->addCompany("西湖电子", "大型");
    m_fx->addCompany("钱塘食品", "小型");
    m_fx->addPerson("张三");
    m_fx->addPerson("李梅", "女");
}

void CustomerWorkspaceTest::openOn(const Register &r) {
    addTwoOfEach();
    showOn(r);
}

// The workspace opens on the individuals panel (Frame4), so pressing the item for kIndividuals
// keeps that panel, and the comparison still confirms which panel is shown.
void CustomerWorkspaceTest::showOn(const Register &r) {
    m_workspace = m_fx->openWorkspace();
    CustomerFixture::pressBarItem(m_workspace->listBar(), r.item);
    QCOMPARE(m_workspace->shownPanel()->objectName(), r.frame);
}

void CustomerWorkspaceTest::windowBarAndPanels() {
    m_workspace = m_fx->openWorkspace();
    // Object name, title and fixed size of the workspace window.
    QCOMPARE(m_workspace->objectName(), "Form6");
    QCOMPARE(m_workspace->windowTitle(), "客户关系管理");
    QCOMPARE(m_workspace->size(), QSize(885, 525));

    KX_ruravav *bar = m_workspace->listBar();
    QCOMPARE(bar->objectName(), "KX_ruravav1");
    // The bar runs the full window height at the left edge; the panels must start right of its
    // right edge, which is x 112.
    QCOMPARE(bar->geometry(), QRect(0, 0, 113, 525));
    // The bar shows our own icons pixel for pixel, each in its item's place.
    const QImage screen = bar->grab().toImage();
    // grab() renders at the device pixel ratio, so the image is the bar's logical size times that
    // ratio.
    QCOMPARE(screen.size(), bar->size() * bar->devicePixelRatio());
    const QPoint barOrigin = bar->mapToGlobal(QPoint(0, 0));
    // Items are numbered from 1, matching the resource names: item 1 uses
    // customers-MenuItemIcon11.png, item 3 uses customers-MenuItemIcon13.png.
    for (int i = 1; i <= 3; ++i) {
        const QString item = QStringList{"旅行社客户", "单位客户", "个人客户"}.at(i - 1);
        // The accessible rect is global; subtracting the bar's global origin turns it into
        // bar-local coordinates, which match the grabbed image.
        const QRect area = barPart(bar, item)->rect().translated(-barOrigin);
        const QImage icon(QStringLiteral(":/ruravav/sets/customers-MenuItemIcon1%1.png").arg(i));
        QVERIFY(!icon.isNull());
        QVERIFY2(showsIcon(screen, icon, area), qPrintable(item));
    }

    // 客户分类 is the bar's menu heading, reported as selected, while the three customer items below
    // it are buttons with a non-empty area.
    QVERIFY(barPart(bar, "客户分类"));
    QVERIFY(barPart(bar, "客户分类")->state().selected);
    for (const QString item : {"旅行社客户", "单位客户", "个人客户"}) {
        QAccessibleInterface *part = barPart(bar, item);
        QVERIFY2(part, qPrintable(item));
        QCOMPARE(part->role(), QAccessible::Button);
        QVERIFY(!part->rect().isEmpty());
    }

    QStringList panels;
    for (const Register &r : kRegisters) {
        RecordPanel *p = panel(r);
        QVERIFY(p);
        // Each panel sits in a parent of 761x521. Its first direct QGroupBox child carries the
        // list caption that is collected for the comparison below.
        QCOMPARE(p->parentWidget()->size(), QSize(761, 521));
        QVERIFY(p->parentWidget()->geometry().left() > bar->geometry().right());
        panels << p->findChild<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)->title();
    }
    QCOMPARE(m_workspace->shownPanel()->size(), QSize(761, 521));
    QCOMPARE(panels, (QStringList{"旅行社客户列表", "单位客户列表", "个人客户列表"}));
    // With no bar click, the individuals panel is the one shown and the only one visible.
    QCOMPARE(m_workspace->shownPanel()->objectName(), "Frame4");
    QVERIFY(panel(kIndividuals)->isVisible());
    QVERIFY(!panel(kAgencies)->isVisible());
    QVERIFY(!panel(kCompanies)->isVisible());
}

void CustomerWorkspaceTest::gridsAndFields() {
    m_workspace = m_fx->openWorkspace();
    // Expected header captions per grid, in column order. Column 1 of DataGrid1 is 地区, which
    // fieldsFollowTheGridAndEditInPlace reads after editing the city.
    const QList<QPair<QString, QStringList>> headings = {
        {"DataGrid1", {"旅行社名称", "地区", "联系人", "电话", "邮编", "联系地址"}},
        {"DataGrid2", {"单位名", "联系人", "联系电话", "所在城市", "联系地址", "邮编"}},
        {"DataGrid3", {"姓名", "性别", "联系电话", "游客类型", "出生日期", "工作单位"}},
    };
    // Structured bindings over QPair work because QPair exposes first and second through the tuple
    // protocol.
    for (const auto &[name, expected] : headings) {
        auto *g = m_workspace->findChild<DataGrid *>(name);
        QVERIFY(g);
        QStringList shown;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            shown << g->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, expected);
    }

    // Every field carries the caption a user sees as its label's buddy.
    const QList<QPair<QString, QStringList>> fields = {
        {"Frame1(1)",
         {"旅行社名称：Text1", "旅行社代码：Text5", "联系人：Text9", "联系人电话：Text2",
          "电子邮件：Text6", "负责人：Text10", "邮编：Text3", "地址：Text7", "所在城市：Text14",
          "传真：Text4", "网址：Text8", "规模描述：Combo2(2)", "熟悉程度：Combo9",
          "是否为国际旅行社：Combo10", "开户行：Text11", "帐号：Text12", "备注：Text13"}},
        {"Frame1(2)",
         {"单位名称：Text15", "简称：Text19", "联系人：Text23", "联系人电话：Text16",
          "电子邮件：Text20", "行业：Combo2(3)", "邮编：Text17", "地址：Text21", "规模描述：Combo3",
          "传真：Text18", "网址：Text22", "所在城市：Text25", "帐号：Text26", "开户行：Text24",
          "备注：Text27"}},
        {"Frame1(3)", {"姓名Text35",     "性别Combo5",     "出生日期Text40", "游客类型Combo2(4)",
                       "婚否Combo1",     "证件类型Combo4", "证件号码Text34", "邮编Text33",
                       "地址Text32",     "电子邮件Text31", "手机Text30",     "联系电话Text29",
                       "工作单位Text28", "教育程度Combo8", "工资收入Combo6", "职业Combo7",
                       "游客来源Text39", "所在地区Text36", "个人爱好Text37", "反馈意见Text41",
                       "备注Text38"}},
    };
    for (const auto &[frame, expected] : fields) {
        auto *box = m_workspace->findChild<QWidget *>(frame);
        QVERIFY2(box, qPrintable(frame));
        QStringList shown;
        // Only labels with a buddy are counted, in the order findChildren returns them. The
        // expected lists for Frame1(1) and Frame1(2) include a full-width colon and those for
        // Frame1(3) do not, because the label text is concatenated with the buddy's object name as
        // is.
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->buddy())
                continue;
            shown << label->text() + label->buddy()->objectName();
            // On the panel seen, every caption stands clear of every field.
            if (box->isVisible()) {
                QVERIFY(label->isVisible());
                const QRect caption(label->mapTo(box, QPoint()), label->size());
                for (QLabel *other : box->findChildren<QLabel *>()) {
                    if (QWidget *field = other->buddy()) {
                        const QRect rect(field->mapTo(box, QPoint()), field->size());
                        QVERIFY2(!caption.intersects(rect), qPrintable(label->text()));
                    }
                }
            }
        }
        QCOMPARE(shown, expected);
    }
    // Agencies panel buttons, including Command2, which no Register entry names.
    for (const QString button : {"Command1", "Command2", "Command5", "Command3", "Command4"})
        QVERIFY(panel(kAgencies)->findChild<QWidget *>(button));
}

void CustomerWorkspaceTest::listsInTheirLoadingOrder() {
    // The size code table is replaced with a padded name and a plain one, so the box entries must
    // be trimmed to match.
    m_fx->db().query("DELETE FROM T_B_CompanySize");
    m_fx->db().query("INSERT INTO T_B_CompanySize (strName) VALUES ('  大型  '), ('小型')");
    m_workspace = m_fx->openWorkspace();
    auto entriesOf = [this](const QString &name) {
        auto *box = m_workspace->findChild<QComboBox *>(name);
        QStringList list;
        // A missing box yields an empty list instead of a crash, so the QCOMPARE reports the
        // failure.
        for (int i = 0; box && i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    QCOMPARE(entriesOf("Combo1"), (QStringList{"未婚", "已婚"}));
    QCOMPARE(entriesOf("Combo5"), (QStringList{"男", "女"}));
    QCOMPARE(entriesOf("Combo10"), (QStringList{"是", "否"}));
    QCOMPARE(entriesOf("Combo6"),
             (QStringList{"1000元以下", "1000-3000元", "3000-5000元", "5000元以上"}));
    // Code-table names are trimmed, and the same table fills both size boxes.
    QCOMPARE(entriesOf("Combo2(2)"), (QStringList{"大型", "小型"}));
    QCOMPARE(entriesOf("Combo3"), (QStringList{"大型", "小型"}));
    // Each box here is filled from the named code table, in the order the table returns rows. That
    // order is the order the query at the loop's first line returns, with names trimmed the same
    // way.
    const QList<QPair<QString, QString>> fromTables = {
        {"Combo9", "T_B_TravelKnow_Degree"}, {"Combo2(3)", "T_B_Company_Type"},
        {"Combo4", "T_B_Paper_Type"},        {"Combo2(4)", "T_B_Quote_Type"},
        {"Combo8", "T_B_Education_Degree"},  {"Combo7", "T_B_Occupation_Type"},
    };
    for (const auto &[name, table] : fromTables) {
        const QStringList stored = m_fx->db().query("SELECT trim(strName) FROM " + table);
        QVERIFY2(!stored.isEmpty(), qPrintable(table));
        QCOMPARE(entriesOf(name), stored);
        // Code-table boxes are editable, so ui::type can put text outside the list into them, as
        // occupationIsKeptPerCustomer does with Combo7.
        QVERIFY(m_workspace->findChild<QComboBox *>(name)->isEditable());
    }
    // Bound boxes show the (empty) register, not a first entry.
    for (const QString name : {"Combo7", "Combo4"})
        QCOMPARE(m_workspace->findChild<QComboBox *>(name)->currentText(), "");
}

// With the occupation and document-type tables empty and one individual stored, the two bound
// boxes open with no items and no text. Opening raises no message box and no database error.
void CustomerWorkspaceTest::emptyCodeTableLeavesAnEmptyBox() {
    m_fx->db().query("DELETE FROM T_B_Occupation_Type");
    m_fx->db().query("DELETE FROM T_B_Paper_Type");
    m_fx->addPerson("张三");
    m_workspace = m_fx->openWorkspace();
    for (const QString name : {"Combo7", "Combo4"}) {
        auto *box = m_workspace->findChild<QComboBox *>(name);
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->currentText(), "");
    }
    QVERIFY(m_fx->messages()->texts().isEmpty());
    QVERIFY(m_fx->db().errors().isEmpty());
}

void CustomerWorkspaceTest::panelSwitching_data() {
    QTest::addColumn<QList<QPoint>>("clicks"); // (menu, item)
    QTest::addColumn<QString>("shown");
    // Rows read as a sequence of (menu, item) clicks followed by the panel expected at the end;
    // "none" checks the default panel.
    QTest::newRow("none") << QList<QPoint>{} << "Frame4";
    QTest::newRow("item 1") << QList<QPoint>{{1, 1}} << "Frame3";
    QTest::newRow("item 2") << QList<QPoint>{{1, 2}} << "Frame2";
    QTest::newRow("item 3 after 2") << QList<QPoint>{{1, 2}, {1, 3}} << "Frame4";
    QTest::newRow("same item twice") << QList<QPoint>{{1, 2}, {1, 2}} << "Frame2";
    QTest::newRow("item 4 changes nothing") << QList<QPoint>{{1, 1}, {1, 4}} << "Frame3";
    QTest::newRow("item 0 changes nothing") << QList<QPoint>{{1, 2}, {1, 0}} << "Frame2";
    QTest::newRow("menu 2 changes nothing") << QList<QPoint>{{1, 1}, {2, 2}} << "Frame3";
}

void CustomerWorkspaceTest::panelSwitching() {
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, shown);
    m_workspace = m_fx->openWorkspace();
    KX_ruravav *bar = m_workspace->listBar();
    const QStringList captions = {"旅行社客户", "单位客户", "个人客户"};
    for (const QPoint &click : clicks) {
        // The bar's own items are pressed as a user would; numbers it has no item for are
        // raised as the event carries them.
        if (click.x() == 1 && click.y() >= 1 && click.y() <= 3) {
            CustomerFixture::pressBarItem(bar, captions[click.y() - 1]);
        } else {
            int menu = click.x(), item = click.y();
            emit bar->MenuItemClick(menu, item);
            emit bar->itemClicked(menu, item);
        }
    }
    QCOMPARE(m_workspace->shownPanel()->objectName(), shown);
    for (const Register &r : kRegisters)
        QCOMPARE(panel(r)->isVisible(), r.frame == shown);
}

void CustomerWorkspaceTest::barHoversAndPressesInTheWindow() {
    m_workspace = m_fx->openWorkspace();
    KX_ruravav *bar = m_workspace->listBar();
    // A move over the item marks it hot-tracked and a press marks it pressed. The panel changes
    // only when the release arrives, as the next two checks show.
    mouseOnBar(bar, QEvent::MouseMove, "单位客户");
    QVERIFY(barPart(bar, "单位客户")->state().hotTracked);
    mouseOnBar(bar, QEvent::MouseButtonPress, "单位客户");
    QVERIFY(barPart(bar, "单位客户")->state().pressed);
    QCOMPARE(m_workspace->shownPanel()->objectName(), "Frame4"); // not before the release
    mouseOnBar(bar, QEvent::MouseButtonRelease, "单位客户");
    QCOMPARE(m_workspace->shownPanel()->objectName(), "Frame2");
}

void CustomerWorkspaceTest::fieldsFollowTheGridAndEditInPlace() {
    openOn(kAgencies);
    // Opening on agencies shows row 0, so the name field starts with the first agency.
    auto *name = m_workspace->findChild<QLineEdit *>("Text1");
    auto *city = m_workspace->findChild<QLineEdit *>("Text14");
    QCOMPARE(name->text(), "杭州假日旅行社");
    CustomerFixture::clickRow(grid(kAgencies), 1);
    QCOMPARE(name->text(), "上海春秋国旅");
    QCOMPARE(city->text(), "上海");

    // Typed city text appears at once in grid column 1 of row 1, but it reaches the table only
    // when the selection leaves the row.
    ui::type(m_workspace, "Text14", "苏州");
    QCOMPARE(grid(kAgencies)->model()->index(1, 1).data().toString(), "苏州");
    CustomerFixture::clickRow(grid(kAgencies), 0); // moving off the row writes it
    QCOMPARE(m_fx->db().query("SELECT StrCityName FROM T_I_Travel_Infor ORDER BY rowid"),
             (QStringList{"杭州", "苏州"}));
}

void CustomerWorkspaceTest::longValuesShowTheirStart_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    // Each row gives a register index, the line edit to inspect and the column whose stored value
    // feeds it.
    QTest::newRow("agency address") << 0 << "Text7"
                                    << "strLink_Address";
    QTest::newRow("company e-mail") << 1 << "Text20"
                                    << "strCompany_email";
    QTest::newRow("company address") << 1 << "Text21"
                                     << "strCompany_addr";
    QTest::newRow("individual e-mail") << 2 << "Text31"
                                       << "str_email";
}

// A stored value longer than its box opens at its start, on the first row and on the next.
void CustomerWorkspaceTest::longValuesShowTheirStart() {
    QFETCH(int, reg);
    QFETCH(QString, field);
    QFETCH(QString, column);
    const Register &r = kRegisters[reg];
    // E-mail columns get a long address and other columns a long postal address; both are long
    // enough to overflow their boxes, which the width check below confirms.
    const QString value = column.endsWith("email")
                              ? "zhang.wei.purchasing@hangzhou-xihu-electronics-group.example"
                              : "浙江省杭州市西湖区文三路一百二十八号华星科技大厦十九楼一九零三室";
    addTwoOfEach();
    // The UPDATE has no WHERE clause, so every row of the table gets the value, and both rows 0
    // and 1 can be checked.
    m_fx->db().query("UPDATE " + r.table + " SET " + column + "=?", {value});
    showOn(r);
    auto *box = m_workspace->findChild<QLineEdit *>(field);
    for (int row : {0, 1}) {
        CustomerFixture::clickRow(grid(r), row);
        QCOMPARE(box->text(), value);
        // The value is wider than the box, so cursor position 0 means the box shows the start of
        // the text, not its end.
        QVERIFY(box->fontMetrics().horizontalAdvance(value) > box->width());
        QCOMPARE(box->cursorPosition(), 0);
    }
}

void CustomerWorkspaceTest::saveRules_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("typed");
    // Three rows per register, nine in all: an empty name, blanks only, and a name with a quote
    // and a percent sign.
    for (int i = 0; i < kRegisters.size(); ++i) {
        const QString item = kRegisters[i].item;
        QTest::newRow(qPrintable(item + ": empty name")) << i << "";
        QTest::newRow(qPrintable(item + ": blanks only")) << i << "   ";
        // The quote and the percent sign must reach the table unchanged. A blanks-only name also
        // counts as non-empty here and is expected to be stored as typed.
        QTest::newRow(qPrintable(item + ": O'Brien")) << i << "O'Brien 100%";
    }
}

void CustomerWorkspaceTest::saveRules() {
    QFETCH(int, reg);
    QFETCH(QString, typed);
    const Register &r = kRegisters[reg];
    openOn(r);
    const QStringList before = storedNames(r);

    ui::click(m_workspace, r.add);
    ui::type(m_workspace, r.nameField, typed);
    ui::click(m_workspace, r.save);

    auto *name = m_workspace->findChild<QLineEdit *>(r.nameField);
    // Only a truly empty name is refused. The message uses the application title and an OK button,
    // the focus returns to the name field, nothing is stored, and the new record stays current at
    // row 2, after the two stored rows.
    if (typed.isEmpty()) {
        QCOMPARE(m_fx->messages()->texts(), QStringList{r.emptyNameMessage});
        QCOMPARE(m_fx->messages()->shown.first().title, messages::kAppTitle);
        QCOMPARE(m_fx->messages()->shown.first().buttons, MessageRequest::Buttons::Ok);
        QCOMPARE(name->window()->focusWidget(), name);
        QCOMPARE(storedNames(r), before);
        QCOMPARE(panel(r)->source()->currentRow(), 2); // still on the new record
        return;
    }
    QCOMPARE(m_fx->messages()->texts(), QStringList{"保存成功！"});
    // The saved name is appended after the two existing rows, which matches rowid order.
    QCOMPARE(storedNames(r), before + QStringList{typed});
    // The table is read again; the record just saved stays the one shown.
    QCOMPARE(panel(r)->source()->currentRow(), 2);
    QCOMPARE(name->text(), typed);
    QCOMPARE(CustomerFixture::listed(grid(r)), before + QStringList{typed});
    QVERIFY(m_fx->db().errors().isEmpty());
}

void CustomerWorkspaceTest::addStartsABlankRecordAndKeepsTheOneLeft_data() {
    addRegisterRows();
}

void CustomerWorkspaceTest::addStartsABlankRecordAndKeepsTheOneLeft() {
    QFETCH(int, reg);
    const Register &r = kRegisters[reg];
    openOn(r);
    // The company table's size column is read for every register, not only companies, so adding a
    // record in any panel is shown to leave the stored company rows untouched.
    const QString companySizes = "SELECT strCompany_model FROM T_company_data ORDER BY rowid";
    const QStringList sizes = m_fx->db().query(companySizes);

    ui::click(m_workspace, r.add);
    auto *name = m_workspace->findChild<QLineEdit *>(r.nameField);
    QCOMPARE(name->text(), "");
    // Row 2 is the new record that follows the two stored rows.
    QCOMPARE(panel(r)->source()->currentRow(), 2);
    if (r.frame != "Frame3") // the company and individual panels put the focus on the name
        QCOMPARE(name->window()->focusWidget(), name);
    // On the companies panel the size box (Combo3) starts empty for the new record instead of
    // keeping the previous record's size.
    if (r.frame == "Frame2")
        QCOMPARE(m_workspace->findChild<QComboBox *>("Combo3")->currentText(), "");
    // The record left behind keeps every value, its size description included.
    CustomerFixture::clickRow(grid(r), 0);
    // Only the first two rows are compared, so the check covers the rows that existed before 增加.
    QCOMPARE(m_fx->db().query(companySizes).mid(0, 2), sizes);
    QVERIFY(m_fx->messages()->texts().isEmpty());
}

void CustomerWorkspaceTest::deleteAsks_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<bool>("ok");
    // Four rows per register: OK or Cancel to the question, each with or without unsaved typing in
    // the name field.
    QTest::addColumn<QString>("typed"); // into the name before 删除, never saved
    for (int i = 0; i < kRegisters.size(); ++i) {
        QTest::newRow(qPrintable(kRegisters[i].item + ": OK")) << i << true << QString();
        QTest::newRow(qPrintable(kRegisters[i].item + ": Cancel")) << i << false << QString();
        QTest::newRow(qPrintable(kRegisters[i].item + ": typed, OK")) << i << true << "改名";
        QTest::newRow(qPrintable(kRegisters[i].item + ": typed, Cancel")) << i << false << "改名";
    }
}

void CustomerWorkspaceTest::deleteAsks() {
    QFETCH(int, reg);
    QFETCH(bool, ok);
    QFETCH(QString, typed);
    const Register &r = kRegisters[reg];
    openOn(r);
    const QStringList before = storedNames(r);
    // Row 1, the second stored record, is selected, so an accepted delete leaves only row 0 and
    // before.mid(0, 1) is the expected result.
    CustomerFixture::clickRow(grid(r), 1);
    if (!typed.isEmpty())
        ui::type(m_workspace, r.nameField, typed);
    // The recorded message box takes its answers from this list; true stands for OK.
    m_fx->messages()->answers = {ok};
    ui::click(m_workspace, r.remove);

    // Exactly one question is shown, with the given text, title, OK/Cancel buttons and question
    // icon.
    QCOMPARE(m_fx->messages()->shown.size(), 1);
    const MessageRecorder::Shown asked = m_fx->messages()->shown.first();
    QCOMPARE(asked.text, "确定删除记录吗?");
    QCOMPARE(asked.title, "删除！");
    QCOMPARE(asked.buttons, MessageRequest::Buttons::OkCancel);
    QCOMPARE(asked.icon, MessageRequest::Icon::Question);
    // Cancel leaves the table as it was. When typing was present it also stays in the field;
    // otherwise the grid lists what is stored.
    const QStringList after = ok ? before.mid(0, 1) : before;
    QCOMPARE(storedNames(r), after);
    if (!ok && !typed.isEmpty()) // kept, with its typing
        QCOMPARE(m_workspace->findChild<QLineEdit *>(r.nameField)->text(), typed);
    else
        QCOMPARE(CustomerFixture::listed(grid(r)), after);
}

// The register is the registrations table: money paid on one is given back through 退团, so
// its delete is refused after the question, naming the tourist and the amount.
void CustomerWorkspaceTest::paidRegistrationPointsToCancelling() {
    addTwoOfEach();
    // The amount is passed through the fixture's amount helper. The refusal message shows it as
    // 1,234.50, with a thousands separator and two decimals.
    m_fx->db().query("UPDATE T_tourist_data SET infactpay = ? WHERE strName = '张三'",
                     {m_fx->db().amount("1234.5")});
    showOn(kIndividuals);
    CustomerFixture::clickRow(grid(kIndividuals), 0);
    ui::click(m_workspace, kIndividuals.remove);
    // The question is asked first and the refusal comes second, so confirming does not delete a
    // paid registration; both table and grid keep 张三 and 李梅.
    QCOMPARE(m_fx->messages()->texts(),
             (QStringList{"确定删除记录吗?", "游客“张三”已付款1,234.50元，不能删除。"
                                             "要取消这次报名，请在游客管理中为其办理退团。"}));
    QCOMPARE(storedNames(kIndividuals), (QStringList{"张三", "李梅"}));
    QCOMPARE(CustomerFixture::listed(grid(kIndividuals)), (QStringList{"张三", "李梅"}));
}

// 职业 is stored with the customer: each record shows its own, none where none was chosen.
void CustomerWorkspaceTest::occupationIsKeptPerCustomer() {
    addTwoOfEach();
    // Only 李梅 has an occupation; 张三, shown first, has none, so the box opens empty.
    m_fx->db().query(
        "UPDATE T_tourist_data SET strOccupation = '离退休人员' WHERE strName = '李梅'");
    showOn(kIndividuals);
    auto *occupation = m_workspace->findChild<QComboBox *>("Combo7");
    const QString stored = "SELECT ifnull(strOccupation, '<null>') FROM T_tourist_data "
                           "ORDER BY rowid";
    QCOMPARE(occupation->currentText(), "");
    // Saving 教师 on row 0 stores it for 张三 alone; 李梅 keeps 离退休人员.
    ui::type(m_workspace, "Combo7", "教师");
    ui::click(m_workspace, kIndividuals.save);
    QCOMPARE(m_fx->messages()->texts(), QStringList{"保存成功！"});
    QCOMPARE(m_fx->db().query(stored), (QStringList{"教师", "离退休人员"}));

    CustomerFixture::clickRow(grid(kIndividuals), 1);
    QCOMPARE(occupation->currentText(), "离退休人员");
    ui::type(m_workspace, "Combo7", "学生");
    // Moving back to row 0 writes 学生 for 李梅 and shows 张三's 教师 again.
    CustomerFixture::clickRow(grid(kIndividuals), 0); // moving off the row writes it
    QCOMPARE(occupation->currentText(), "教师");
    QCOMPARE(m_fx->db().query(stored), (QStringList{"教师", "学生"}));

    // A new customer starts with none, whatever the one before holds.
    ui::click(m_workspace, kIndividuals.add);
    QCOMPARE(occupation->currentText(), "");
    ui::type(m_workspace, "Text35", "王五");
    // The new customer is saved with a NULL occupation, which storedNames-style ifnull turns into
    // '<null>', even though the previous record held 学生.
    ui::click(m_workspace, kIndividuals.save);
    QCOMPARE(m_fx->db().query(stored), (QStringList{"教师", "学生", "<null>"}));
    CustomerFixture::clickRow(grid(kIndividuals), 1);
    QCOMPARE(occupation->currentText(), "学生");
    QVERIFY(m_fx->db().errors().isEmpty());
}

void CustomerWorkspaceTest::refusedSaveOrDeleteSaysWhyAndStaysUsable() {
    openOn(kIndividuals);
    // A birth date the column cannot hold.
    ui::type(m_workspace, "Text40", "明年春天");
    ui::click(m_workspace, kIndividuals.save);
    QCOMPARE(m_fx->messages()->texts(),
             QStringList{"“出生日期”不能保存“明年春天”：请输入日期，例如 2026-01-31。"});
    QCOMPARE(m_workspace->findChild<QLineEdit *>("Text40")->text(), "明年春天");
    // Both rows keep an empty birth date after each refused save.
    QCOMPARE(m_fx->db().query("SELECT ifnull(datbirth, '') FROM T_tourist_data"),
             (QStringList{"", ""}));
    // Nor a time of day, which a time column would take.
    m_fx->messages()->clear();
    ui::type(m_workspace, "Text40", "8点30");
    ui::click(m_workspace, kIndividuals.save);
    QCOMPARE(m_fx->messages()->texts(),
             QStringList{"“出生日期”不能保存“8点30”：请输入日期，例如 2026-01-31。"});
    QCOMPARE(m_fx->db().query("SELECT ifnull(datbirth, '') FROM T_tourist_data"),
             (QStringList{"", ""}));
    m_fx->messages()->clear();
    ui::type(m_workspace, "Text40", "1990-05-06");
    ui::click(m_workspace, kIndividuals.save);
    QCOMPARE(m_fx->messages()->texts(), QStringList{"保存成功！"});
    // LIKE with a trailing % matches the date whether or not the column stores a time after it.
    QCOMPARE(m_fx->db().query("SELECT count(*) FROM T_tourist_data WHERE datbirth LIKE ?",
                              {"1990-05-06%"}),
             QStringList{"1"});

    // A record deleted elsewhere: saving it says so and writes nothing back.
    m_fx->messages()->clear();
    // Switching to agencies shows row 0, 杭州假日旅行社, which is then deleted behind the panel's back so
    // the save and delete act on a row that is gone.
    CustomerFixture::pressBarItem(m_workspace->listBar(), kAgencies.item);
    m_fx->db().query("DELETE FROM T_I_Travel_Infor WHERE strTravel_Name = '杭州假日旅行社'");
    ui::type(m_workspace, "Text9", "周伟");
    ui::click(m_workspace, kAgencies.save);
    QCOMPARE(m_fx->messages()->texts(), QStringList{"这条记录已被删除，修改没有保存。"});
    QCOMPARE(storedNames(kAgencies), QStringList{"上海春秋国旅"});
    // ... and deleting it says so too.
    m_fx->messages()->answers = {true};
    ui::click(m_workspace, kAgencies.remove);
    // mid(1) skips the earlier message about the save; the question is still asked before the
    // delete reports that the row no longer exists.
    QCOMPARE(m_fx->messages()->texts().mid(1),
             (QStringList{"确定删除记录吗?", "要删除的记录已不存在，可能已被别人删除。"}));
    QCOMPARE(storedNames(kAgencies), QStringList{"上海春秋国旅"});

    // An empty register has nothing to save or delete, and says so without asking.
    m_fx->messages()->clear();
    m_fx->db().query("DELETE FROM T_company_data");
    CustomerFixture::pressBarItem(m_workspace->listBar(), kCompanies.item);
    // open() re-reads the emptied company table, so the panel has no current record when the name
    // is typed.
    panel(kCompanies)->open();
    ui::type(m_workspace, "Text15", "新单位");
    ui::click(m_workspace, kCompanies.save);
    ui::click(m_workspace, kCompanies.remove);
    // The save and the delete each report that nothing is there, in that order, and the delete
    // asks no question first.
    QCOMPARE(m_fx->messages()->texts(),
             (QStringList{"没有当前记录，请先按“增加”再填写。", "没有可删除的记录。"}));
    QCOMPARE(m_fx->db().count("T_company_data"), 0);

    // The panel goes on working.
    m_fx->messages()->clear();
    // After those refusals, 增加 followed by 保存 still stores a new company.
    ui::click(m_workspace, kCompanies.add);
    ui::type(m_workspace, "Text15", "新单位");
    ui::click(m_workspace, kCompanies.save);
    QCOMPARE(m_fx->messages()->texts(), QStringList{"保存成功！"});
    QCOMPARE(storedNames(kCompanies), QStringList{"新单位"});
}

// Steps as the user takes them: 增加, 删除 (answered OK), 保存, 姓名=<text> (the name field),
// 其他=<text> (a field no check looks at), 行<n> (a click on row n of the grid).
void CustomerWorkspaceTest::onlyCheckedRowsAreStored_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("texts");
    const QStringList none;
    const QStringList asked = {"确定删除记录吗?"};
    // Five rows per register and one extra, sixteen in all. "added" lists names expected to be
    // appended to the stored rows, and "texts" lists every message expected, in order.
    for (int i = 0; i < kRegisters.size(); ++i) {
        const QString name = kRegisters[i].item;
        QTest::newRow(qPrintable(name + ": 删除 a new record"))
            << i << QStringList{"增加", "姓名=王五", "删除"} << none << asked;
        QTest::newRow(qPrintable(name + ": 增加 then another row"))
            << i << QStringList{"增加", "行0"} << none << none;
        QTest::newRow(qPrintable(name + ": 增加 twice"))
            << i << QStringList{"增加", "增加", "行1"} << none << none;
        // For this sequence the register's empty-name message is expected three times, and no row
        // is stored.
        QTest::newRow(qPrintable(name + ": 增加 after a refused 保存"))
            << i << QStringList{"增加", "其他=310000", "保存", "增加", "行0"} << none
            << QStringList(3, kRegisters[i].emptyNameMessage);
        QTest::newRow(qPrintable(name + ": a typed row left"))
            << i << QStringList{"增加", "姓名=王五", "行0"} << QStringList{"王五"} << none;
    }
    // Register 2 is individuals. Row 0 (张三) is selected, the name is retyped without saving, and
    // the delete removes the stored row.
    QTest::newRow("删除 a stored row with unsaved typing")
        << 2 << QStringList{"行0", "姓名=张三丰", "删除"} << none << asked;
}

void CustomerWorkspaceTest::onlyCheckedRowsAreStored() {
    QFETCH(int, reg);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, added);
    QFETCH(QStringList, texts);
    const Register &r = kRegisters[reg];
    // A field per panel that no save check looks at; it is used for the 其他= steps.
    const QHash<QString, QString> otherField = {
        {"Frame3", "Text9"}, {"Frame2", "Text23"}, {"Frame4", "Text33"}};
    openOn(r);
    const QStringList before = storedNames(r);
    for (const QString &step : steps) {
        // section('=', 1) takes the text after the first '=', so "姓名=王五" gives 王五. For steps
        // without '=' it is empty and unused.
        const QString value = step.section('=', 1);
        if (step.startsWith("姓名="))
            ui::type(m_workspace, r.nameField, value);
        else if (step.startsWith("其他="))
            ui::type(m_workspace, otherField.value(r.frame), value);
        else if (step.startsWith("行"))
            CustomerFixture::clickRow(grid(r), step.mid(1).toInt());
        else if (step == "删除") {
            m_fx->messages()->answers = {true};
            ui::click(m_workspace, r.remove);
        } else
            ui::click(m_workspace, step == "增加" ? r.add : r.save);
    }
    QCOMPARE(m_fx->messages()->texts(), texts);
    // Only the extra row deletes without adding, and it deletes row 0, so before.mid(1) is left.
    // In every other row, what remains is the stored rows plus the typed names that were left
    // behind.
    const QStringList stored = steps.contains("删除") && !steps.contains("增加")
                                   ? before.mid(1) // the stored row was deleted
                                   : before + added;
    QCOMPARE(storedNames(r), stored);
    // The workspace is closed and opened anew so the grid is read from the table, not from what
    // the old panel kept in memory.
    m_workspace->close();
    m_workspace = m_fx->openWorkspace();
    CustomerFixture::pressBarItem(m_workspace->listBar(), r.item);
    QCOMPARE(CustomerFixture::listed(grid(r)), stored);
}

// A key pressed on a grid changes nothing: the fields below are where records are typed.
void CustomerWorkspaceTest::gridsTakeNoTyping() {
    openOn(kAgencies);
    CustomerFixture::clickRow(grid(kAgencies), 0);
    // A letter, the edit key and an arrow key are each sent to the grid. None changes the stored
    // names, opens an editor on the current cell or raises a message.
    QTest::keyClick(grid(kAgencies), Qt::Key_Z);
    QTest::keyClick(grid(kAgencies), Qt::Key_F2);
    QTest::keyClick(grid(kAgencies), Qt::Key_Down);
    QCOMPARE(storedNames(kAgencies), (QStringList{"杭州假日旅行社", "上海春秋国旅"}));
    QVERIFY(!grid(kAgencies)->indexWidget(grid(kAgencies)->currentIndex())); // no editor opened
    QVERIFY(m_fx->messages()->texts().isEmpty());
}

void CustomerWorkspaceTest::closingAsksBeforeDroppingTyping_data() {
    QTest::addColumn<bool>("drop");
    QTest::newRow("OK drops the typing") << true;
    QTest::newRow("Cancel keeps the window") << false;
}

// 取消 and a workspace switch both close the workspace; typing not saved is asked about.
void CustomerWorkspaceTest::closingAsksBeforeDroppingTyping() {
    QFETCH(bool, drop);
    openOn(kIndividuals);
    ui::type(m_workspace, "Text35", "张三丰");
    // The answer to the discard question: true drops the typing and closes, false keeps the window
    // open.
    m_fx->messages()->answers = {drop};
    ui::click(m_workspace, kIndividuals.cancel);
    QCOMPARE(m_fx->messages()->texts(),
             QStringList{"“客户关系管理”中有尚未保存的内容，放弃这些内容吗？"});
    QCOMPARE(windows::find<CustomerWorkspace>() != nullptr, !drop);
    // Either way the typed name is not stored.
    QCOMPARE(storedNames(kIndividuals), (QStringList{"张三", "李梅"}));
    if (drop)
        return;
    m_fx->messages()->clear();
    m_fx->messages()->answers = {false};
    // A refused switch returns a null window, and the workspace stays open with its typing.
    QVERIFY(!switchWorkspace(QStringLiteral("Form3")));
    QCOMPARE(windows::find<CustomerWorkspace>(), m_workspace);
    QCOMPARE(m_workspace->findChild<QLineEdit *>("Text35")->text(), "张三丰");
}

void CustomerWorkspaceTest::rightClickShowsTheGridsOwnMenu_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<QStringList>("items");
    // Expected menu entries as "objectName:caption", with "-" for a separator. The agencies menu
    // has no separator.
    QTest::newRow("agencies") << 0 << QStringList{"dayin:打印客户信息", "findlvshe:旅行社查询"};
    QTest::newRow("companies") << 1
                               << QStringList{"dayin:打印单位信息", "-", "finddanwei:单位客户查询"};
    QTest::newRow("individuals") << 2
                                 << QStringList{"dayin:打印客户信息", "-",
                                                "findgerenkehu:个人客户查询"};
}

void CustomerWorkspaceTest::rightClickShowsTheGridsOwnMenu() {
    QFETCH(int, reg);
    QFETCH(QStringList, items);
    const Register &r = kRegisters[reg];
    openOn(r);
    auto menuOf = [this](const Register &other) {
        return m_workspace->findChild<PopupMenuHost *>(other.popupHost);
    };
    QCOMPARE(entries(menuOf(r)), items);
    QVERIFY(!menuOf(r)->isVisible());

    DataGrid *g = grid(r);
    const QPoint row1 = g->visualRect(g->model()->index(1, 0)).center();
    // A left click on row 1 shows no register's menu.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, row1);
    for (const Register &other : kRegisters)
        QVERIFY(!menuOf(other)->menu()->isVisible());

    // A right click shows only this grid's own menu and also makes row 1 the panel's current row.
    rightClick(g->viewport(), row1);
    for (const Register &other : kRegisters)
        QCOMPARE(menuOf(other)->menu()->isVisible(), other.frame == r.frame);
    QCOMPARE(panel(r)->source()->currentRow(), 1);
    // The menu is closed here so that no popup stays open after the test ends.
    menuOf(r)->menu()->close();
}

void CustomerWorkspaceTest::menuPrintsAndOpensTheSearch_data() {
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("searchItem");
    QTest::addColumn<QString>("search");
    // Each row: register, the report window title expected from 打印, the search action's object
    // name, and the search window's object name.
    QTest::newRow("agencies") << 0 << "DataReport2"
                              << "findlvshe"
                              << "Form62";
    QTest::newRow("companies") << 1 << "DataReport4"
                               << "finddanwei"
                               << "Form63";
    QTest::newRow("individuals") << 2 << "DataReport3"
                                 << "findgerenkehu"
                                 << "Form64";
}

void CustomerWorkspaceTest::menuPrintsAndOpensTheSearch() {
    QFETCH(int, reg);
    QFETCH(QString, report);
    QFETCH(QString, searchItem);
    QFETCH(QString, search);
    const Register &r = kRegisters[reg];
    openOn(r);
    auto *host = m_workspace->findChild<PopupMenuHost *>(r.popupHost);

    host->item("dayin")->trigger();
    ReportPreview *preview = nullptr;
    // The preview is a top-level window; the last visible ReportPreview found is the one checked.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<ReportPreview *>(w); p && p->isVisible())
            preview = p;
    }
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), report);
    // Two page rows, one for each stored record.
    QCOMPARE(preview->pageRows().size(), 2);

    host->item(searchItem)->trigger();
    QWidget *dialog = windowhost::find(search);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    // Triggering the search a second time brings back the same non-modal window instead of opening
    // another one.
    host->item(searchItem)->trigger();
    QCOMPARE(windowhost::find(search), dialog);
    QCOMPARE(windowsOnScreen(search), 1);
    QVERIFY(m_fx->messages()->texts().isEmpty());
}

void CustomerWorkspaceTest::cancelClosesTheWorkspace_data() {
    addRegisterRows();
}

void CustomerWorkspaceTest::cancelClosesTheWorkspace() {
    QFETCH(int, reg);
    const Register &r = kRegisters[reg];
    openOn(r);
    ui::type(m_workspace, r.nameField, "改过的名字");
    // The names are taken after typing but before 取消, so the comparison shows that nothing was
    // written when the workspace closed.
    const QStringList before = storedNames(r);
    ui::click(m_workspace, r.cancel);
    QVERIFY(!windows::find<CustomerWorkspace>());
    QCOMPARE(storedNames(r), before); // the typing is dropped
}

void CustomerWorkspaceTest::workspaceSwitchingKeepsOrRenewsTheBar() {
    // Form6 is the customer workspace; switching to it returns the window, which is cast back to
    // its type.
    auto *first = qobject_cast<CustomerWorkspace *>(switchWorkspace("Form6"));
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowExposed(first));
    CustomerFixture::pressBarItem(first->listBar(), "单位客户");
    // The panel change and the hover are set up so the next switch can show that both survive
    // switching to the same workspace.
    mouseOnBar(first->listBar(), QEvent::MouseMove, "旅行社客户");

    // Switching to the open workspace keeps it as it stands.
    QCOMPARE(switchWorkspace("Form6"), first);
    QCOMPARE(first->shownPanel()->objectName(), "Frame2");
    QVERIFY(barPart(first->listBar(), "旅行社客户")->state().hotTracked);

    // Leaving closes it; coming back opens a fresh one with the bar's stored state.
    QPointer<CustomerWorkspace> gone = first;
    QVERIFY(switchWorkspace("Form3"));
    // Delivering pending deferred deletions destroys the closed workspace now, so the later checks
    // on the QPointer and on windows::find see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows::find<CustomerWorkspace>());
    auto *fresh = qobject_cast<CustomerWorkspace *>(switchWorkspace("Form6"));
    QVERIFY(fresh);
    QVERIFY(QTest::qWaitForWindowExposed(fresh));
    QVERIFY(!gone);
    // The fresh workspace opens on the individuals panel, with menu 1 current, its heading
    // selected, and no item left hot-tracked, pressed or invisible.
    QCOMPARE(fresh->shownPanel()->objectName(), "Frame4");
    KX_ruravav *bar = fresh->listBar();
    QCOMPARE(bar->MenuCur(), 1);
    QVERIFY(barPart(bar, "客户分类")->state().selected);
    for (const QString item : {"旅行社客户", "单位客户", "个人客户"}) {
        const QAccessible::State state = barPart(bar, item)->state();
        QVERIFY(!state.hotTracked && !state.pressed && !state.invisible);
    }
    CustomerFixture::pressBarItem(bar, "旅行社客户");
    QCOMPARE(fresh->shownPanel()->objectName(), "Frame3");
}

void CustomerWorkspaceTest::idNumberHintInformsAndNeverBlocks() {
    openOn(kIndividuals);
    // Label34 is the identity-number hint; it is hidden until a number is checked against document
    // type 身份证.
    auto *hint = m_workspace->findChild<QLabel *>("Label34");
    QVERIFY(hint);
    QVERIFY(!hint->isVisible());

    // The document type and birth date are set before the number, so the check has them when the
    // number is typed.
    ui::type(m_workspace, "Combo4", "身份证");
    ui::type(m_workspace, "Text40", "2000-12-29");
    ui::type(m_workspace, "Text34", "510108200012290417"); // wrong check digit
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), "身份证号校验位不对");

    ui::type(m_workspace, "Text34", "510108200012290416"); // sound, born 2000-12-29, male
    QVERIFY(!hint->isVisible());
    // The hint also compares the number with the sex field, not only the number with itself.
    ui::type(m_workspace, "Combo5", "女");
    QCOMPARE(hint->text(), "性别与身份证号不符");

    // Saving goes on with the number as typed.
    ui::type(m_workspace, "Text34", "51010819991329041X");
    QVERIFY(hint->isVisible());
    ui::click(m_workspace, kIndividuals.save);
    QCOMPARE(m_fx->messages()->texts(), QStringList{"保存成功！"});
    QCOMPARE(m_fx->db().query("SELECT strver_num FROM T_tourist_data ORDER BY rowid").value(0),
             "51010819991329041X");

    // The hint follows the record shown and the document type.
    QCOMPARE(m_workspace->findChild<QLineEdit *>("Text34")->text(), "51010819991329041X");
    QVERIFY(hint->isVisible());
    CustomerFixture::clickRow(grid(kIndividuals), 1);
    // Row 1 has no document type, so it shows no hint, and typing any number there keeps it hidden
    // until 身份证 is chosen; choosing 护照 hides it again.
    QVERIFY(!hint->isVisible());
    ui::type(m_workspace, "Text34", "123");
    QVERIFY(!hint->isVisible()); // no document type: nothing to check
    ui::type(m_workspace, "Combo4", "身份证");
    QVERIFY(hint->isVisible());
    ui::type(m_workspace, "Combo4", "护照");
    QVERIFY(!hint->isVisible());
}

// Typing a wrong number shows the hint over the form: every other control keeps its place,
// and the number's box shows all 18 characters.
void CustomerWorkspaceTest::idNumberHintMovesNothing() {
    openOn(kIndividuals);
    auto *number = m_workspace->findChild<QLineEdit *>("Text34");
    const QString eighteen = "51010819991329041X";
    // The box must be wider than the 18 characters plus its left and right text margins, so the
    // whole number shows.
    QVERIFY(number->width() > number->fontMetrics().horizontalAdvance(eighteen) +
                                  number->textMargins().left() + number->textMargins().right());
    // Records the window-relative place of every visible named widget except the hint, so the
    // comparison below catches any control the hint pushes aside.
    const auto places = [this] {
        QMap<QString, QRect> placed;
        for (QWidget *w : m_workspace->findChildren<QWidget *>()) {
            if (w->isVisible() && !w->objectName().isEmpty() && w->objectName() != "Label34")
                placed[w->objectName()] = QRect(w->mapTo(m_workspace, QPoint()), w->size());
        }
        return placed;
    };
    const QMap<QString, QRect> before = places();
    ui::type(m_workspace, "Combo4", "身份证");
    ui::type(m_workspace, "Text34", "51010819991329041");
    // Pending events are processed so that any layout change the hint causes takes effect before
    // places are read again.
    QApplication::processEvents();
    auto *hint = m_workspace->findChild<QLabel *>("Label34");
    QVERIFY(hint->isVisible());
    QCOMPARE(places(), before);
    // The hint's top-left sits exactly at the number box's bottom-left, measured in workspace
    // coordinates.
    QCOMPARE(hint->mapTo(m_workspace, QPoint()),
             number->mapTo(m_workspace, QPoint(0, number->height())));

    // The field under the hint is reached by a click, and the hint steps aside for it.
    QLineEdit *under = nullptr;
    for (QLineEdit *edit : m_workspace->findChildren<QLineEdit *>()) {
        // Edits are mapped into the hint's parent, the coordinates its geometry() uses. The last
        // visible edit, other than the number box, that overlaps the hint is taken.
        const QRect placed(edit->mapTo(hint->parentWidget(), QPoint()), edit->size());
        if (edit != number && edit->isVisible() && placed.intersects(hint->geometry()))
            under = edit;
    }
    QVERIFY(under);
    m_workspace->activateWindow();
    // The window must be active for a mouse click to give keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(m_workspace->window()));
    // The click on the covered field focuses it and hides the hint; a click back on the number box
    // shows the hint again.
    QTest::mouseClick(under, Qt::LeftButton);
    QVERIFY(under->hasFocus());
    QVERIFY(!hint->isVisible());
    QTest::mouseClick(number, Qt::LeftButton);
    QVERIFY(hint->isVisible());
}

void CustomerWorkspaceTest::savedRecordStaysTheOneEdited_data() {
    addRegisterRows();
}

// 保存 reads the list again; the next 修改 still edits the record saved, not the first row.
void CustomerWorkspaceTest::savedRecordStaysTheOneEdited() {
    QFETCH(int, reg);
    const Register &r = kRegisters[reg];
    // These are the registers namespace entries, not the local Register constants. The vector is
    // indexed by the same reg, so its order must match kRegisters.
    const QVector<const CustomerRegister *> panels = {&registers::kAgencies, &registers::kCompanies,
                                                      &registers::kIndividuals};
    // Three rows are stored for the chosen panel before any window opens; the main window is shown
    // before the workspace.
    savedrecord::storeThree(panels[reg]->panel, m_fx->db());
    showMainWindow();
    showOn(r);
    savedrecord::editTheSecondTwice(m_workspace, panel(r), m_fx->db());
}

void CustomerWorkspaceTest::savesThenAnotherWorkspaceUnderAScreenReader_data() {
    addRegisterRows();
}

// Two saves with a screen reader connected, then 前台处理 closes the workspace.
void CustomerWorkspaceTest::savesThenAnotherWorkspaceUnderAScreenReader() {
    const screenreader::Listening listening;
    // The other test function is called directly. Its QFETCH works because both functions' data
    // tables come from addRegisterRows and have the same "reg" column.
    savedRecordStaysTheOneEdited();
    // The listener must stay alive across both saves and the switch; each stage must have produced
    // at least one read-out.
    QVERIFY(screenreader::readAll() > 0);
    const QPointer<QWidget> workspace = m_workspace;
    QVERIFY(switchWorkspace("Form4"));
    // QTRY_VERIFY waits until the workspace is deleted after switching to Form4.
    QTRY_VERIFY(!workspace);
    // The window is gone, so the member is cleared to avoid leaving a dangling pointer for
    // cleanup.
    m_workspace = nullptr;
    QVERIFY(screenreader::readAll() > 0);
}

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(CustomerWorkspaceTest)
#include "test_customerworkspace.moc"
