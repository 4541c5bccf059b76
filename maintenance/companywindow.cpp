/*
 * Edits the agency's single record in T_I_Company_Infor through a bound form, plus one checkbox
 * that the form does not bind. The constructor opens the table and, when it has no row, starts a
 * new one that only a successful save writes. After the form loads, the international flag is
 * copied from the row into the checkbox. save copies it back into the row just before the update
 * that saveRecord runs.
 */
#include "companywindow.h"

#include "bounddatasource.h"
#include "boundform.h"
#include "commandbuttons.h"
#include "fieldbinder.h"
#include "named.h"
#include "namedcolumns.h"
#include "saverecord.h"
#include "twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("T_I_Company_Infor");
// Stored as 1 for checked and 0 for not.
const QString kInternational = QStringLiteral("bitInterNational");
using F = FieldSpec;
const QVector<FieldSpec> kFields = {
    F::line("旅行社名称：", "Text1", "strTravel_Name"),
    F::line("旅行社代码：", "Text2", "strTravel_Code"),
    F::line("所在城市：", "Text3", "StrCityName"),
    F::line("总经理：", "Text4", "strTravel_Manager"),
    F::line("电话：", "Text5", "strLink_Phone"),
    F::line("邮编：", "Text6", "strLink_Postcode"),
    F::line("联系地址：", "Text7", "strLink_Address"),
    F::line("传真：", "Text10", "strLink_Fax"),
    F::line("电子邮件：", "Text8", "strLink_Mail"),
    F::line("主页：", "Text9", "strTravel_web"),
    F::line("开户行：", "Text13", "strCount_Bank"),
    F::line("银行帐户名：", "Text11", "strCount_Name"),
    F::line("银行帐号：", "Text12", "strCount_Num"),
};
} // namespace

CompanyWindow::CompanyWindow(QWidget *parent)
    : QWidget(parent), m_source(named<BoundDataSource>(QStringLiteral("Adodc1"), this)),
      m_form(new BoundForm(this, new FieldBinder(m_source, this))),
      m_international(named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("是"), this)) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("本单位信息维护"));

    auto *fields = new QGridLayout;
    m_form->build(fields, kFields, 2);
    // The flag is no bound field: the window copies it, into the free place of the last row.
    auto *caption = new QLabel(QStringLiteral("是否国际旅社："), this);
    caption->setBuddy(m_international);
    // rowCount is read after build, so the checkbox shares the row of the last built field.
    const int lastRow = fields->rowCount() - 1;
    fields->addWidget(caption, lastRow, 2, Qt::AlignRight);
    fields->addWidget(m_international, lastRow, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(confirmCancelButtons(this, [this] { save(); }));
    setFixedTwips(this, 9540, 4230);

    m_source->setRecordSource(RecordSource::table(kTable));
    m_source->open();
    // Read before addNew, since a fresh row would no longer be at the end.
    const bool noRow = m_source->eof();
    if (noRow)
        m_source->addNew(); // written by the first "确定" only
    // Tells the form whether it shows a new, unwritten row.
    m_form->load(noRow);
    // A value reading as 0, as in an empty new row, leaves the box unchecked.
    m_international->setChecked(m_source->fieldValue(kInternational).toInt() != 0);
}

void CompanyWindow::save() {
    // Set before the update so that the same update writes the flag with the bound fields.
    m_source->setFieldValue(kInternational, m_international->isChecked() ? 1 : 0);
    SaveSteps steps{QStringLiteral("信息已保存！")};
    steps.closing = this;
    // The window is passed as the one the save steps close.
    saveRecord([this] { return m_source->update(); }, steps);
}

QVector<NamedColumns> CompanyWindow::namedColumns() {
    // Uses the same name, table and fields as the form itself, so the test checks exactly what the
    // form binds.
    return namedcolumns::ofForm(kName, kTable, kFields);
}
