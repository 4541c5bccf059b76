/*
 * Builds one reference-data tab from its description and runs its commands. The constructor makes
 * the list over the named source and grid, binds a FieldBinder to that source and builds a
 * BoundForm on it, then lays out the search bar, grid, fields and button column. Widgets get
 * object names from the description and are fetched back with findChild. 增加 starts a new row and
 * turns the browse buttons off until the source leaves it; 保存 checks, writes and rereads; 查询
 * relists with conditions from the filled search boxes.
 */
#include "infotab.h"

#include "bounddatasource.h"
#include "codelists.h"
#include "fieldbinder.h"
#include "likepattern.h"
#include "lists.h"
#include "messages.h"
#include "named.h"
#include "recordlist.h"
#include "windowhost.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Members initialize in their declared order, which puts m_list before m_binder and m_form, which
// use its source. m_description is a reference, so the description passed in must outlive the tab.
InfoTab::InfoTab(const TabDescription &description, QWidget *parent)
    : QWidget(parent), m_description(description),
      m_list(new RecordList(named<BoundDataSource>(description.source, this),
                            named<DataGrid>(description.grid, this), description.columns,
                            RecordList::Grid::AtOnce, this)),
      m_binder(new FieldBinder(m_list->source(), this)), m_form(new BoundForm(this, m_binder)) {
    // Opening comes before the fields are built, because fillLists ends by asking the binder to
    // show the current record.
    m_list->open(RecordSource::table(description.table));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildSearchBar(layout);
    buildGrid(layout);
    auto *lower = new QHBoxLayout;
    lower->addWidget(buildFields(), 1);
    lower->addWidget(buildButtons());
    layout->addLayout(lower);

    // keyField must name a QLineEdit; for any other control qobject_cast gives null and the
    // connection is not made.
    QPushButton *save = button(description.buttons.save);
    save->setEnabled(false);
    connect(qobject_cast<QLineEdit *>(m_form->control(description.keyField)),
            &QLineEdit::textChanged, save,
            [save](const QString &key) { save->setEnabled(!key.isEmpty()); });
    // A new record left (dropped untouched, or written after its checks) ends the adding.
    connect(source(), &BoundDataSource::currentRowChanged, this, [this] {
        if (!source()->isNewRow())
            setBrowsing(true);
    });
}

BoundDataSource *InfoTab::source() const {
    return m_list->source();
}

void InfoTab::buildSearchBar(QVBoxLayout *layout) {
    auto *bar = new QHBoxLayout;
    for (const TabDescription::SearchBox &box : m_description.search) {
        auto *text = named<QLineEdit>(box.name, this);
        text->setAccessibleName(box.label);
        auto *caption = new QLabel(box.label, this);
        caption->setBuddy(text);
        bar->addWidget(caption);
        bar->addWidget(text);
    }
    auto *find = named<QPushButton>(m_description.searchButton, QStringLiteral("查询"), this);
    connect(find, &QPushButton::clicked, this, &InfoTab::search);
    bar->addWidget(find);
    bar->addStretch();
    layout->addLayout(bar);
}

// The grid was made in the constructor and is fetched by name. With a caption it sits in a titled
// group box whose title also names it for accessibility; either way it takes stretch 1 and gets
// the spare height.
void InfoTab::buildGrid(QVBoxLayout *layout) {
    auto *grid = findChild<DataGrid *>(m_description.grid);
    if (m_description.gridCaption.isEmpty()) {
        layout->addWidget(grid, 1);
        return;
    }
    grid->setAccessibleName(m_description.gridCaption);
    auto *frame = new QGroupBox(m_description.gridCaption, this);
    (new QVBoxLayout(frame))->addWidget(grid);
    layout->addWidget(frame, 1);
}

QWidget *InfoTab::buildFields() {
    auto *frame = named<QGroupBox>(m_description.frame, this);
    auto *grid = new QGridLayout(frame);
    m_form->build(grid, m_description.fields, m_description.fieldsPerRow);
    // Remarks take a few lines; the grid above gets the room.
    for (auto *memo : frame->findChildren<QPlainTextEdit *>())
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4);
    // A disabled combo holding only the tab's caption, on the row after the last one build filled.
    if (!m_description.categoryBox.isEmpty()) {
        auto *category = named<QComboBox>(m_description.categoryBox, frame);
        category->addItem(m_description.caption);
        category->setEnabled(false);
        auto *caption = new QLabel(QStringLiteral("单位类别："), frame);
        caption->setBuddy(category);
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(category, row, 1);
    }
    fillLists();
    return frame;
}

// The boxes are bound already: their code-table entries go in quietly, so that the first entry
// shown is not written into the current record, and the box shows that record's value again.
void InfoTab::fillLists() {
    for (const FieldSpec &f : m_description.fields) {
        if (f.list.table.isEmpty())
            continue;
        auto *box = m_form->controlAs<QComboBox>(f.name);
        // The blocker lasts one loop pass, so each box is silent only while it is filled.
        const QSignalBlocker quiet(box);
        lists::fill(box, codelists::read(f.list));
    }
    m_binder->show();
}

// Each entry pairs an object name and caption with the member it runs. 修改 and 取消 have none and get
// lambdas after the loop.
QWidget *InfoTab::buildButtons() {
    const TabDescription::Buttons &b = m_description.buttons;
    auto *column = new QWidget(this);
    m_commands = new QVBoxLayout(column);
    m_commands->setContentsMargins(0, 0, 0, 0);
    const struct {
        QString name;
        QString caption;
        void (InfoTab::*run)();
    } commands[] = {
        {b.add, m_description.addCaption, &InfoTab::add},
        {b.modify, QStringLiteral("修改"), nullptr},
        {b.remove, QStringLiteral("删除"), &InfoTab::remove},
        {b.save, QStringLiteral("保存"), &InfoTab::save},
        {b.cancel, QStringLiteral("取消"), nullptr},
    };
    for (const auto &c : commands) {
        auto *push = named<QPushButton>(c.name, c.caption, column);
        if (c.run)
            connect(push, &QPushButton::clicked, this, c.run);
        m_commands->addWidget(push);
    }
    // 修改 starts the in-place edit at the first field; 取消 closes the window.
    connect(button(b.modify), &QPushButton::clicked, this,
            [this] { m_form->firstControl()->setFocus(); });
    connect(button(b.cancel), &QPushButton::clicked, this,
            [this] { windowhost::windowOf(this)->close(); });
    // Buttons added later by addCommand come after this stretch, so they sit at the column's foot.
    m_commands->addStretch();
    return column;
}

QPushButton *InfoTab::addCommand(const QString &name, const QString &caption) {
    auto *push = named<QPushButton>(name, caption, this);
    m_commands->addWidget(push);
    return push;
}

QPushButton *InfoTab::button(const QString &name) const {
    return findChild<QPushButton *>(name);
}

void InfoTab::setBrowsing(bool enabled) {
    for (const QString &name :
         {m_description.buttons.add, m_description.buttons.modify, m_description.buttons.remove})
        button(name)->setEnabled(enabled);
}

// Only filled boxes add a condition, and each pattern is appended with its condition so the two
// lists stay in step. Example: 始发城市 holding 北京 and 终点城市 empty give one condition and one pattern.
void InfoTab::search() {
    QStringList conditions;
    QVariantList patterns;
    for (const TabDescription::SearchBox &box : m_description.search) {
        const QString text = findChild<QLineEdit *>(box.name)->text();
        if (text.isEmpty())
            continue;
        conditions << likepattern::condition(box.column);
        patterns << likepattern::containing(text.trimmed());
    }
    m_list->list(RecordSource::table(m_description.table, conditions.join(QStringLiteral(" AND ")),
                                     patterns));
}

void InfoTab::add() {
    m_form->firstControl()->setFocus();
    if (source()->addNew())
        setBrowsing(false);
}

void InfoTab::save() {
    // With AfterEveryPress, a failed check or a refused write turns the browse buttons back on at
    // once; otherwise they wait for a successful write. A non-empty saveFailedMessage is shown on
    // a refused write or a failed reread, and then the buttons are left as they were.
    const bool everyPress = m_description.reenable == TabDescription::Reenable::AfterEveryPress;
    const bool ownFailure = !m_description.saveFailedMessage.isEmpty();
    if (!m_form->check()) {
        if (everyPress)
            setBrowsing(true);
        return;
    }
    // A refusal has been shown with its reason by the data layer; the checks pass again here.
    if (!source()->update()) {
        if (ownFailure)
            messages::show(m_description.saveFailedMessage);
        else if (everyPress)
            setBrowsing(true);
        return;
    }
    messages::show(m_description.savedMessage);
    // A failed reread with no saveFailedMessage still falls through to re-enabling.
    if (!m_list->reread() && ownFailure) {
        messages::show(m_description.saveFailedMessage);
        return;
    }
    setBrowsing(true);
    if (m_description.saveOffAfterWrite)
        button(m_description.buttons.save)->setEnabled(false);
}

void InfoTab::remove() {
    // The result of the delete is not used; KeepList leaves the list as it stands.
    if (!m_list->hasShownRecord()) {
        messages::show(QStringLiteral("没有要删除的记录。"));
        return;
    }
    m_list->deleteShownRecord(RecordList::AfterDelete::KeepList);
}

// Each tab is a child of the tab control, titled with its caption; each InfoTab keeps a reference
// to its description, so the vector must outlive the tabs.
QTabWidget *infoTabs(const QString &name, const QVector<TabDescription> &descriptions,
                     QWidget *parent) {
    auto *tabs = named<QTabWidget>(name, parent);
    for (const TabDescription &description : descriptions)
        tabs->addTab(new InfoTab(description, tabs), description.caption);
    tabs->setCurrentIndex(0);
    return tabs;
}
