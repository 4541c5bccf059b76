/*
 * Builds the coach-cost editor: a RecordEditor over one table, with a grid of every stored cost
 * above its fields. The RecordList joins the data source Adodc2 and the grid DataGrid1, both made
 * in the initializer. 修改 loads the listed record into the editor's fields. 删除 deletes it and
 * rereads the list, and when the deleted record was the one being edited the editor drops it.
 * namedColumns reports the form's columns and the grid's together.
 */
#include "coachcosts.h"

#include "bounddatasource.h"
#include "boundform.h"
#include "commandbuttons.h"
#include "datagrid.h"
#include "messages.h"
#include "named.h"
#include "namedcolumns.h"
#include "recordlist.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The editor, the list and namedColumns all use this one name, so they read and write the same
// table.
const QString kTable = QStringLiteral("T_I_AntoCost");

using F = FieldSpec;

const QVector<FieldSpec> kFields = {
    F::combo("旅游车等级：", "Combo1", "strAutoDegree").codeList("T_B_TravelAuto_Degrea"),
    F::line("所在城市：", "Text2", "strcityname"),
    F::line("目的地：", "Text3", "strTarget"),
    F::line("总成本：", "Text1", "curAutoCost"),
};

const QVector<GridColumn> kColumns = {
    {QStringLiteral("旅游车等级"), QStringLiteral("strAutoDegree")},
    {QStringLiteral("所在城市"), QStringLiteral("strcityname")},
    {QStringLiteral("目的地"), QStringLiteral("strTarget")},
    {QStringLiteral("总成本"), QStringLiteral("curAutoCost")},
};

} // namespace

// The list's source and grid are made by object name before the body runs; the body fetches
// DataGrid1 back with findChild, so that name must match in both places.
CoachCosts::CoachCosts(QWidget *parent)
    : RecordEditor(kName, kTable, parent),
      m_list(new RecordList(named<BoundDataSource>("Adodc2", this),
                            named<DataGrid>("DataGrid1", this), kColumns, RecordList::Grid::AtOnce,
                            this)) {
    setWindowTitle(QStringLiteral("旅游车成本维护"));
    // The costs stored are listed above the fields, so that one can be corrected or deleted.
    setFixedTwips(this, 5475, 6240);

    auto *listFrame = named<QGroupBox>("Frame2", QStringLiteral("已有的旅游车成本"), this);
    auto *grid = findChild<DataGrid *>(QStringLiteral("DataGrid1"));
    grid->setAccessibleName(listFrame->title());
    auto *listLayout = new QVBoxLayout(listFrame);
    listLayout->addWidget(grid);
    listLayout->addLayout(commandButtons(
        listFrame,
        {{QStringLiteral("Command3"), QStringLiteral("修改"), [this] { correctListed(); }},
         {QStringLiteral("Command4"), QStringLiteral("删除"), [this] { deleteListed(); }}}));
    // The list opens on the whole table, with no conditions.
    m_list->open(RecordSource::table(kTable));

    auto *frame = new QGroupBox(this);
    // Two fields to a row, in an untitled frame.
    form()->build(new QGridLayout(frame), kFields, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listFrame, 1);
    layout->addWidget(frame);
    layout->addLayout(confirmCancelButtons(this, [this] { confirm(); }));
}

// The listed cost goes into the fields; typing not yet saved is dropped only when the user agrees.
void CoachCosts::correctListed() {
    if (!m_list->hasShownRecord())
        return;
    if (hasUnsavedChanges() && !messages::askDropTyping(windowTitle()))
        return;
    load(m_list->shownRecordId());
}

void CoachCosts::deleteListed() {
    // The id is taken before deleting, because after the reread the list shows another record.
    const QString listed = m_list->shownRecordId();
    if (!m_list->deleteShownRecord(RecordList::AfterDelete::Reread))
        return;
    if (listed == recordId()) // the cost being corrected is gone: the fields take a new one
        load(QString());
}

QString CoachCosts::savedMessage() const {
    // isNewMode picks the wording: adding shows 信息已添加！, correcting shows 修改成功！.
    return isNewMode() ? QStringLiteral("信息已添加！") : QStringLiteral("修改成功！");
}

QVector<NamedColumns> CoachCosts::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields) +
           QVector<NamedColumns>{
               namedcolumns::ofGrid(kName, RecordSource::table(kTable), kColumns)};
}
