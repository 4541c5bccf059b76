#include "customersearch.h"

#include "bounddatasource.h"
#include "datagrid.h"
#include "defaultbutton.h"
#include "likepattern.h"
#include "named.h"
#include "recordlist.h"
#include "twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

struct SearchDescription {
    QString caption;
    int width, height; // twips
    QString label;
    QString grid;
    QString gridCaption;
    QString table;
    QString nameColumn;
    QVector<GridColumn> columns;
};

namespace {

const SearchDescription kAgencies = {
    "旅行社查询",
    7275,
    4860,
    "旅行社名称:",
    "DataGrid1",
    "旅行社客户列表",
    "T_I_Travel_Infor",
    "strTravel_Name",
    {{"旅行社名称", "strTravel_Name"},
     {"地区", "StrCityName"},
     {"联系人", "strLinkMan"},
     {"联系电话", "strLink_Phone"}},
};

const SearchDescription kCompanies = {
    "单位查询",
    6435,
    4740,
    "单位名称：",
    "DataGrid2",
    "单位客户列表",
    "T_company_data",
    "strCompany_Name",
    {{"单位名", "strCompany_Name"},
     {"联系人", "strCompany_linkman"},
     {"联系电话", "strCompany_tel"}},
};

const SearchDescription kIndividuals = {
    "个人客户查询",
    6570,
    5115,
    "客户姓名：",
    "DataGrid3",
    "个人客户列表",
    "T_tourist_data",
    "strName",
    {{"姓名", "strName"},
     {"性别", "strsex"},
     {"联系电话", "strtel1"},
     {"游客类型", "str_type"},
     {"str_addr", "str_addr"}},
};

} // namespace

CustomerSearch::CustomerSearch(const QString &name, const SearchDescription &description,
                               QWidget *parent)
    : QDialog(parent), m_description(description), m_text(named<QLineEdit>("Text1", this)) {
    setObjectName(name);
    setWindowTitle(description.caption);
    setModal(false);

    auto *top = new QGroupBox(this);
    auto *label = new QLabel(description.label, top);
    label->setBuddy(m_text);
    auto *find = named<QPushButton>("Command1", QStringLiteral("查询"), top);
    setDefaultButton(find, this);
    auto *row = new QHBoxLayout(top);
    row->addWidget(label);
    row->addWidget(m_text, 1);
    row->addWidget(find);

    auto *grid = named<DataGrid>(description.grid, this);
    grid->setAccessibleName(description.gridCaption);
    auto *gridCaption = new QLabel(description.gridCaption, this);
    gridCaption->setAlignment(Qt::AlignCenter);
    gridCaption->setFrameShape(QFrame::StyledPanel);
    gridCaption->setBuddy(grid);
    m_list = new RecordList(named<BoundDataSource>("Adodc1", this), grid, description.columns,
                            RecordList::Grid::AtOnce, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(gridCaption);
    layout->setSpacing(0);
    layout->addWidget(grid, 1);
    setFixedTwips(this, description.width, description.height);

    m_list->open(RecordSource::table(description.table));
    connect(find, &QPushButton::clicked, this, &CustomerSearch::search);
}

BoundDataSource *CustomerSearch::source() const {
    return m_list->source();
}

// The text is bound, never pasted into the statement, and its % and _ match themselves; an
// empty text finds every record that has a name.
void CustomerSearch::search() {
    m_list->list(RecordSource::table(m_description.table,
                                     likepattern::condition(m_description.nameColumn),
                                     {likepattern::containing(m_text->text())}));
}

AgencySearch::AgencySearch(QWidget *parent) : CustomerSearch(kName, kAgencies, parent) {}
CompanySearch::CompanySearch(QWidget *parent) : CustomerSearch(kName, kCompanies, parent) {}
IndividualSearch::IndividualSearch(QWidget *parent) : CustomerSearch(kName, kIndividuals, parent) {}
