#include "departmentwindow.h"

#include "bounddatasource.h"
#include "boundform.h"
#include "departments.h"
#include "messages.h"
#include "named.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

const QString kTable = QStringLiteral("T_I_Department_Infor1");
using F = FieldSpec;
const QVector<FieldSpec> kFields = {
    F::line("部门名称：", "Text1", "strDepartment_Name").required("部门名称不能为空"),
    F::line("部门说明：", "Text2", "strDepartment_Memo"),
};
} // namespace

DepartmentWindow::DepartmentWindow(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("添加部门"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setVerticalSpacing(2);
    form()->build(layout, kFields, 1);
    // The small window has room for the buttons only beside the fields.
    auto *add = named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("添加"), this);
    auto *ok = named<QPushButton>(QStringLiteral("Command2"), QStringLiteral("确定"), this);
    layout->addWidget(add, 0, 2);
    layout->addWidget(ok, 1, 2);
    // A department the checks of "确定" refuse is never stored: nothing could list it.
    connect(add, &QPushButton::clicked, this, [this] {
        if (!hasUnsavedChanges() || form()->checkRequired())
            addRecord();
    });
    connect(ok, &QPushButton::clicked, this, &RecordEditor::confirm);
    form()->addCheck([this] { return nameIsFree(); });
    form()->addCheck([this] { return renameKeepsStaff(); });
    setFixedTwips(this, 3705, 975);
}

// Staff name their department by its name: a second department of that name would share them.
bool DepartmentWindow::nameIsFree() const {
    const QString name = form()->text(QStringLiteral("Text1"));
    if (!departments::taken(name, source()->fieldText(QStringLiteral("lngid"))))
        return true;
    messages::show(kNameTaken.arg(name.trimmed()));
    form()->control(QStringLiteral("Text1"))->setFocus();
    return false;
}

// Staff name their department by its name too: renamed, it would have none of them.
bool DepartmentWindow::renameKeepsStaff() const {
    const QString typed = form()->text(QStringLiteral("Text1")).trimmed();
    departments::Stored stored;
    if (!departments::read(source()->fieldText(QStringLiteral("lngid")), &stored) ||
        stored.staff == 0 || stored.name.trimmed().compare(typed, Qt::CaseInsensitive) == 0)
        return true;
    messages::show(kHasStaff.arg(stored.name.trimmed()));
    form()->control(QStringLiteral("Text1"))->setFocus();
    return false;
}

QString DepartmentWindow::savedMessage() const {
    return isNewMode() ? QStringLiteral("部门添加成功！") : QStringLiteral("部门修改成功！");
}

QVector<NamedColumns> DepartmentWindow::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
