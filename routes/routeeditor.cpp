/*
 * Form11 edits one row of T_Line_BaseInfor through RecordEditor, and the same field specs drive
 * both the bound form and the column list that a test checks. Line fields and combos sit two per
 * row in a group box. The two memo fields sit side by side below it, and the base's add and
 * confirm buttons close the layout.
 */
#include "routeeditor.h"

#include "boundform.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_Line_BaseInfor");

using F = FieldSpec;

// In this order "确定" checks the required fields.
const QVector<FieldSpec> kFields = {
    F::line("始发地：", "Text3", "strBeginCityName").whiteBox().required("始发地不能为空"),
    F::line("目的地：", "Text5", "strEndCityName").whiteBox().required("目的地不能为空"),
    F::line("线路名称：", "Text1", "strLineName").required("线路名称不能为空"),
    F::line("线路简称：", "Text8", "strlineSName"),
    F::line("成人报价：", "Text6", "PersonCost").withUnit("元"),
    F::line("儿童报价：", "Text7", "ChildCost").withUnit("元"),
    F::spin("行程天数：", "Text2", "intlineFate", "UpDown1"),
    F::combo("线路区域：", "Combo1", "strLineAreaName").codeList("T_B_Line_Type"),
    F::combo("用餐标准：", "Combo2", "strFoodDegree").codeList("T_B_EatGrade"),
    F::combo("线路状态：", "Combo3", "BitlineState").listing({"可用线路", "不可用线路"}),
    F::combo("线路等级：", "Combo4", "strLineDegree").codeList("T_B_Team_Grade"),
    F::combo("线路类型：", "Combo5", "strLineType").listing({"常规线路", "临时线路"}),
};
// The memos stay out of kFields because each gets its own frame below the grid rather than a grid
// cell.
const FieldSpec kItinerary = F::memo("线路日程安排", "Text9", "LineDayAnPai");
const FieldSpec kNotes = F::memo("线路附加说明", "Text4", "LineAddMemo");

} // namespace

RouteEditor::RouteEditor(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("线路行程安排"));
    setFixedTwips(this, 9600, 7800);

    auto *basics = new QGroupBox(QStringLiteral("线路基础信息"), this);
    auto *grid = new QGridLayout(basics);
    // form() binds each spec to its column and places the specs in kFields order, two per row.
    form()->build(grid, kFields, 2);

    auto *texts = new QHBoxLayout;
    texts->addWidget(form()->framed(kItinerary));
    texts->addWidget(form()->framed(kNotes));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(basics);
    // Stretch 1 hands the memos all the height that the group box and the buttons leave.
    layout->addLayout(texts, 1);
    layout->addLayout(addAndConfirmButtons());
}

QString RouteEditor::savedMessage() const {
    return QStringLiteral("线路添加成功");
}

QVector<NamedColumns> RouteEditor::namedColumns() {
    // kItinerary and kNotes are not in kFields, so they are appended here; without them
    // LineDayAnPai and LineAddMemo would go unchecked.
    return namedcolumns::ofForm(kName, kTable, kFields + QVector<FieldSpec>{kItinerary, kNotes});
}
