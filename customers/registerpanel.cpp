/*
 * Builds one customer register as a framed panel: a grid listing the register's table, a frame of
 * form fields bound to the same data source, a row of five buttons and the grid's context menu.
 * The buttons act on the data source: add starts a new record, and remove and save work on the
 * current one. 取消 only re-emits as the cancelled signal. Add, remove and save each first have the
 * grid finish its pending edit, so the source sees the latest typing.
 */
#include "registerpanel.h"

#include "bounddatasource.h"
#include "boundform.h"
#include "datagrid.h"
#include "fieldbinder.h"
#include "messages.h"
#include "named.h"
#include "popupmenuhost.h"
#include "printing.h"
#include "recordlist.h"
#include "registers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoRecordToSave = QStringLiteral("没有当前记录，请先按“增加”再填写。");
const QString kNoRecordToDelete = QStringLiteral("没有可删除的记录。");
} // namespace

// m_register is held by reference, so the register passed in must outlive the panel. Members
// initialise in header order, which builds m_source and m_grid before m_list and m_form, which
// take them.
RegisterPanel::RegisterPanel(const CustomerRegister &customerRegister, QWidget *parent)
    : QGroupBox(customerRegister.caption, parent), m_register(customerRegister),
      m_source(named<BoundDataSource>(customerRegister.source, this)),
      m_grid(named<DataGrid>(customerRegister.grid, this)),
      m_list(new RecordList(m_source, m_grid, customerRegister.columns, RecordList::Grid::AtOnce,
                            this)),
      m_form(new BoundForm(this, new FieldBinder(m_source, this))),
      m_popup(new PopupMenuHost(customerRegister.popupHost, this)) {
    setObjectName(customerRegister.frame);
    m_grid->setAccessibleName(customerRegister.caption);

    auto *fieldFrame =
        named<QGroupBox>(customerRegister.fieldFrame, customerRegister.fieldFrameCaption, this);
    auto *fields = new QGridLayout(fieldFrame);
    fields->setVerticalSpacing(3);
    m_form->build(fields, customerRegister.fields, customerRegister.fieldsPerRow);
    // Memos keep to a few lines, so that the grid above shows a page of records.
    for (const FieldSpec &field : customerRegister.fields) {
        if (field.kind == FieldSpec::Kind::Memo)
            m_form->control(field.name)->setMaximumHeight(4 * fontMetrics().lineSpacing());
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(fieldFrame);
    layout->addWidget(buttonRow());
    buildPopup();
}

QWidget *RegisterPanel::buttonRow() {
    auto *row = new QWidget(this);
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    // captions, actions and m_register.buttons are matched by index. The button names must
    // therefore number at least five and follow this order.
    const QStringList captions = {"增加", "修改", "删除", "保存", "取消"};
    // 修改 has nothing to do: the fields edit the current record as they are typed into.
    const QVector<void (RegisterPanel::*)()> actions = {
        &RegisterPanel::add, nullptr, &RegisterPanel::remove, &RegisterPanel::save,
        &RegisterPanel::cancelled};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = named<QPushButton>(m_register.buttons.at(i), captions.at(i), row);
        // Connecting to the cancelled signal re-emits it on each click. The 修改 entry is null, so
        // its button is made but gets no connection.
        if (actions.at(i))
            connect(button, &QPushButton::clicked, this, actions.at(i));
        buttons->addWidget(button);
    }
    return row;
}

void RegisterPanel::buildPopup() {
    m_popup->setWindowTitle(m_register.popupCaption);
    m_popup->addItem(QStringLiteral("dayin"), m_register.printCaption, this,
                     [this] { printing::showPreview(m_register.report); });
    if (m_register.separatorBeforeSearch)
        m_popup->menu()->addSeparator();
    m_popup->addItem(m_register.searchItem, m_register.searchCaption, this,
                     [this] { m_register.openSearch(); });
    m_list->attachPopup(m_popup);
}

void RegisterPanel::open() {
    m_list->open(RecordSource::table(m_register.table));
}

void RegisterPanel::add() {
    m_grid->finishEditing();
    if (m_register.focusNameOnAdd)
        m_form->firstControl()->setFocus();
    m_source->addNew();
}

void RegisterPanel::remove() {
    m_grid->finishEditing();
    if (m_source->eof()) {
        messages::show(kNoRecordToDelete);
        return;
    }
    // A record never saved is dropped without a write; a refusal has been reported.
    if (messages::askDelete())
        m_source->deleteCurrent();
}

void RegisterPanel::save() {
    m_grid->finishEditing();
    if (m_source->eof()) {
        // The no-record message appears only when the form's check passes.
        if (m_form->check())
            messages::show(kNoRecordToSave);
        return;
    }
    // A refusal (a check, or the data layer) has said why; the typed values stay.
    if (!m_source->update())
        return;
    messages::show(QStringLiteral("保存成功！"));
    // After a stored write the list is read again, so the grid shows the table as saved.
    m_list->reread();
}
