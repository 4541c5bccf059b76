/*
 * Builds a record panel from a RecordPanelDescription: an optional search bar, a grid listing the
 * table through a RecordList, a field frame bound to the same source by a FieldBinder and
 * BoundForm, and the add, modify, delete, save and cancel buttons. Later build steps look up
 * controls created by earlier ones, so the order in the constructor matters. open() does the first
 * read. Adding can lock the browsing buttons, and leaving the new row unlocks them.
 * recordPanelTabs places several panels in one tab widget.
 */
#include "recordpanel.h"

#include "bounddatasource.h"
#include "codelists.h"
#include "commandbuttons.h"
#include "fieldbinder.h"
#include "lists.h"
#include "messages.h"
#include "named.h"
#include "recordlist.h"
#include "saverecord.h"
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

using Description = RecordPanelDescription;

RecordPanel::RecordPanel(const Description &description, QWidget *parent)
    : QWidget(parent), m_description(description),
      m_list(new RecordList(named<BoundDataSource>(description.source, this),
                            named<DataGrid>(description.grid, this), description.columns,
                            RecordList::Grid::AtOnce, this)),
      m_binder(new FieldBinder(m_list->source(), this)), m_form(new BoundForm(this, m_binder)) {
    // buildGrid finds the grid by name among this widget's children, and buildButtons places the
    // frame buildFields returns, so these steps must keep this order.
    QVBoxLayout *layout = contentLayout();
    QWidget *host = layout->parentWidget();
    if (!description.searchButton.isEmpty())
        buildSearchBar(layout);
    buildGrid(layout);
    buildButtons(host, layout, buildFields(host));
    if (!description.right.isEmpty())
        source()->setRight(description.right);

    // A new record left (dropped untouched, or written after its checks) ends the adding.
    connect(source(), &BoundDataSource::currentRowChanged, this, [this] {
        // Only a current row that is not new re-enables the buttons; moving onto a new row leaves
        // them as they are.
        if (!source()->isNewRow())
            setBrowsing(true);
    });
}

BoundDataSource *RecordPanel::source() const {
    return m_list->source();
}

// A framed panel holds its frame, titled with its caption; a tab's page holds the panel as is.
QVBoxLayout *RecordPanel::contentLayout() {
    // Without a frame the content layout sits on the panel with 4-pixel margins. With one, the
    // panel takes the frame's name and the returned layout lies inside the group box.
    if (m_description.panelFrame.isEmpty()) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        return layout;
    }
    setObjectName(m_description.panelFrame);
    auto *frame = new QGroupBox(m_description.caption, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    return new QVBoxLayout(frame);
}

void RecordPanel::buildSearchBar(QVBoxLayout *layout) {
    auto *bar = new QHBoxLayout;
    for (const Description::SearchBox &box : m_description.search) {
        auto *text = named<QLineEdit>(box.name, this);
        text->setAccessibleName(box.label);
        auto *caption = new QLabel(box.label, this);
        caption->setBuddy(text);
        bar->addWidget(caption);
        bar->addWidget(text);
    }
    auto *find = named<QPushButton>(m_description.searchButton, QStringLiteral("查询"), this);
    connect(find, &QPushButton::clicked, this, &RecordPanel::search);
    bar->addWidget(find);
    bar->addStretch();
    layout->addLayout(bar);
}

void RecordPanel::buildGrid(QVBoxLayout *layout) {
    auto *grid = findChild<DataGrid *>(m_description.grid);
    if (m_description.gridCaption.isEmpty()) {
        // Without a grid caption the grid takes the panel caption as its accessible name, and only
        // in a framed panel. The stretch factor 1 gives the grid the spare height.
        if (!m_description.panelFrame.isEmpty())
            grid->setAccessibleName(m_description.caption);
        layout->addWidget(grid, 1);
        return;
    }
    grid->setAccessibleName(m_description.gridCaption);
    auto *frame = new QGroupBox(m_description.gridCaption, this);
    (new QVBoxLayout(frame))->addWidget(grid);
    layout->addWidget(frame, 1);
}

QWidget *RecordPanel::buildFields(QWidget *host) {
    auto *frame = named<QGroupBox>(m_description.fieldFrame, m_description.fieldFrameCaption, host);
    auto *grid = new QGridLayout(frame);
    if (m_description.fieldSpacing >= 0)
        grid->setVerticalSpacing(m_description.fieldSpacing);
    m_form->build(grid, m_description.fields, m_description.fieldsPerRow);
    // Remarks take a few lines; the grid above gets the room.
    for (auto *memo : frame->findChildren<QPlainTextEdit *>())
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4);
    if (!m_description.categoryBox.isEmpty())
        addCategoryBox(frame, grid);
    fillLists();
    return frame;
}

void RecordPanel::addCategoryBox(QWidget *frame, QGridLayout *grid) {
    auto *category = named<QComboBox>(m_description.categoryBox, frame);
    // The only item is the panel caption and the box is disabled, so it just shows the category.
    // It goes on a new row below all the fields, with its label in column 0.
    category->addItem(m_description.caption);
    category->setEnabled(false);
    auto *caption = new QLabel(QStringLiteral("单位类别："), frame);
    caption->setBuddy(category);
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0, Qt::AlignRight);
    grid->addWidget(category, row, 1);
}

// The boxes are bound already: their code-table entries go in quietly, so that the first entry
// shown is not written into a record.
void RecordPanel::fillLists() {
    for (const FieldSpec &f : m_description.fields) {
        if (f.list.table.isEmpty())
            continue;
        auto *box = m_form->controlAs<QComboBox>(f.name);
        // The blocker lets signals through again at the end of each pass of the loop.
        const QSignalBlocker quiet(box);
        lists::fill(box, codelists::read(f.list));
    }
}

void RecordPanel::buildButtons(QWidget *host, QVBoxLayout *layout, QWidget *fields) {
    const Description::Buttons &b = m_description.buttons;
    const bool beside = m_description.buttonPlacement == Description::ButtonPlacement::Beside;
    // Cancel closes the window windowhost reports for the panel, not the panel alone.
    m_commands = commandButtons(
        host,
        {{b.add, m_description.addCaption, [this] { add(); }},
         {b.modify, QStringLiteral("修改"), [this] { modify(); }},
         {b.remove, QStringLiteral("删除"), [this] { remove(); }},
         {b.save, QStringLiteral("保存"), [this] { save(); }},
         {b.cancel, QStringLiteral("取消"), [this] { windowhost::windowOf(this)->close(); }}},
        beside ? ButtonLine::Column : ButtonLine::Row);
    // Below: the fields, then the button row under them. Beside: the fields take the stretch and
    // the button column sits to their right.
    if (!beside) {
        layout->addWidget(fields);
        layout->addLayout(m_commands);
        return;
    }
    auto *lower = new QHBoxLayout;
    lower->addWidget(fields, 1);
    lower->addLayout(m_commands);
    layout->addLayout(lower);
}

void RecordPanel::open() {
    m_list->open(RecordSource::table(m_description.table));
    // Panels without a key field leave 保存 as it is.
    if (m_description.keyField.isEmpty())
        return;
    // The first record shown leaves 保存 off; typing a key turns it on.
    QPushButton *save = button(m_description.buttons.save);
    save->setEnabled(false);
    // The key field must be a QLineEdit. E.g. clearing it turns 保存 off; typing one character turns
    // it back on.
    connect(m_form->controlAs<QLineEdit>(m_description.keyField), &QLineEdit::textChanged, save,
            [save](const QString &key) { save->setEnabled(!key.isEmpty()); });
}

// The new button is added to the end of the row or column that buildButtons made.
QPushButton *RecordPanel::addCommand(const QString &name, const QString &caption) {
    auto *push = named<QPushButton>(name, caption, this);
    m_commands->addWidget(push);
    return push;
}

QPushButton *RecordPanel::button(const QString &name) const {
    return findChild<QPushButton *>(name);
}

void RecordPanel::setBrowsing(bool enabled) {
    // Save and cancel are left alone; only add, modify and delete follow the browsing state.
    for (const QString &name :
         {m_description.buttons.add, m_description.buttons.modify, m_description.buttons.remove})
        button(name)->setEnabled(enabled);
}

void RecordPanel::search() {
    Match typed;
    for (const Description::SearchBox &box : m_description.search) {
        const QString text = findChild<QLineEdit *>(box.name)->text();
        // Emptiness is judged before trimming, so a box holding only spaces still adds a
        // condition, on the empty text.
        if (!text.isEmpty())
            typed = typed && Match::containing(box.column, text.trimmed());
    }
    // list() leaves the current row first; when that is refused, the search changes nothing.
    m_list->list(RecordSource::table(m_description.table, typed));
}

void RecordPanel::add() {
    if (m_description.focusOnAdd)
        m_form->firstControl()->setFocus();
    // The buttons are locked only when addNew succeeded and the description asks for it.
    if (source()->addNew() && m_description.lockWhileAdding)
        setBrowsing(false);
}

// The fields edit the current record as they are typed into: 修改 at most takes the user there.
void RecordPanel::modify() {
    if (m_description.focusOnModify)
        m_form->firstControl()->setFocus();
}

bool RecordPanel::refuseWithoutRecord() {
    // Refuses only at eof, and only when the description has a message for that case; with an
    // empty noRecordToSave the save goes on even at eof.
    if (!source()->eof() || m_description.noRecordToSave.isEmpty())
        return false;
    messages::show(m_description.noRecordToSave);
    return true;
}

void RecordPanel::save() {
    // With AfterEveryPress a refused save re-enables the browsing buttons; otherwise they stay as
    // adding left them.
    const bool everyPress = m_description.reenable == Description::Reenable::AfterEveryPress;
    // The checks first, so that a refusal by them is told apart from one by the data layer.
    if (!m_form->check() || refuseWithoutRecord()) {
        if (everyPress)
            setBrowsing(true);
        return;
    }
    SaveSteps steps{m_description.savedMessage, m_description.saveFailedMessage};
    // The list is read again and the record just saved stays the one shown: the next 修改
    // edits it, not the first row.
    steps.reread = [this] { return m_list->rereadStayingOnRecord(); };
    if (!saveRecord([this] { return source()->update(); }, steps)) {
        // A failure that has a saveFailedMessage keeps the buttons locked, even with
        // AfterEveryPress.
        if (everyPress && m_description.saveFailedMessage.isEmpty())
            setBrowsing(true);
        return;
    }
    setBrowsing(true);
    if (m_description.saveOffAfterWrite)
        button(m_description.buttons.save)->setEnabled(false);
}

void RecordPanel::remove() {
    if (!m_list->hasShownRecord()) {
        messages::show(m_description.noRecordToDelete);
        return;
    }
    m_list->deleteShownRecord(RecordList::AfterDelete::KeepList);
}

QTabWidget *recordPanelTabs(const QString &name, const QVector<Description> &descriptions,
                            QWidget *parent) {
    auto *tabs = named<QTabWidget>(name, parent);
    for (const Description &description : descriptions) {
        auto *panel = new RecordPanel(description, tabs);
        // Each panel reads its table as it is added, so every tab is filled before the first one
        // is shown.
        panel->open();
        tabs->addTab(panel, description.caption);
    }
    tabs->setCurrentIndex(0);
    return tabs;
}
