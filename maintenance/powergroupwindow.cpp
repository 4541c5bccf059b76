/*
 * Builds the window that adds a permission group: a RecordEditor on T_I_PowerGroup with one
 * required name line, whose confirm button calls the base class's confirm().
 */
#include "powergroupwindow.h"

#include "boundform.h"
#include "commandbuttons.h"
#include "namedcolumns.h"
#include "twips.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_I_PowerGroup");
// The single field, box Text1 bound to strPowerGroupName; the same list both builds the form and
// names its columns.
const QVector<FieldSpec> kFields = {
    FieldSpec::line("权限组名称", "Text1", "strPowerGroupName").required("权限组名称不能为空"),
};
} // namespace

PowerGroupWindow::PowerGroupWindow(QWidget *parent) : RecordEditor(kName, kTable, parent) {
    setWindowTitle(QStringLiteral("权限组增加"));
    auto *fields = new QGridLayout;
    form()->build(fields, kFields, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(confirmCancelButtons(this, [this] { confirm(); }));
    setFixedTwips(this, 4200, 1500);
}

QString PowerGroupWindow::savedMessage() const {
    return QStringLiteral("信息已添加！");
}

QVector<NamedColumns> PowerGroupWindow::namedColumns() {
    return namedcolumns::ofForm(kName, kTable, kFields);
}
