/*
 * Gives each of the three customer searches one constant description and builds both the window
 * and its named columns from that description and kName, so the grid the window shows and the
 * columns namedcolumns::ofSearch reports come from one source.
 */
#include "customersearch.h"

namespace {

// An empty text finds every record that has a name.
const SearchWindowDescription kAgencies = {
    .caption = "旅行社查询",
    .width = 7275,
    .height = 4860,
    .label = "旅行社名称:",
    .framedBar = true,
    .grid = "DataGrid1",
    .gridCaption = "旅行社客户列表",
    .table = "T_I_Travel_Infor",
    .column = "strTravel_Name",
    .columns = {{"旅行社名称", "strTravel_Name"},
                {"地区", "StrCityName"},
                {"联系人", "strLinkMan"},
                {"联系电话", "strLink_Phone"}},
};

// As with the agencies, .column is the field the typed text is matched against, and .columns lists
// each grid column as its caption, then its field.
const SearchWindowDescription kCompanies = {
    .caption = "单位查询",
    .width = 6435,
    .height = 4740,
    .label = "单位名称：",
    .framedBar = true,
    .grid = "DataGrid2",
    .gridCaption = "单位客户列表",
    .table = "T_company_data",
    .column = "strCompany_Name",
    .columns = {{"单位名", "strCompany_Name"},
                {"联系人", "strCompany_linkman"},
                {"联系电话", "strCompany_tel"}},
};

const SearchWindowDescription kIndividuals = {
    .caption = "个人客户查询",
    .width = 6570,
    .height = 5115,
    .label = "客户姓名：",
    .framedBar = true,
    .grid = "DataGrid3",
    .gridCaption = "个人客户列表",
    .table = "T_tourist_data",
    .column = "strName",
    .columns = {{"姓名", "strName"},
                {"性别", "strsex"},
                {"联系电话", "strtel1"},
                {"游客类型", "str_type"},
                {"地址", "str_addr"}},
};

} // namespace

// Each constructor hands SearchWindow its class's kName and description, the same pair its
// namedColumns() passes on.
AgencySearch::AgencySearch(QWidget *parent) : SearchWindow(kName, kAgencies, parent) {}
CompanySearch::CompanySearch(QWidget *parent) : SearchWindow(kName, kCompanies, parent) {}
IndividualSearch::IndividualSearch(QWidget *parent) : SearchWindow(kName, kIndividuals, parent) {}

QVector<NamedColumns> AgencySearch::namedColumns() {
    return namedcolumns::ofSearch(kName, kAgencies);
}

QVector<NamedColumns> CompanySearch::namedColumns() {
    return namedcolumns::ofSearch(kName, kCompanies);
}

QVector<NamedColumns> IndividualSearch::namedColumns() {
    return namedcolumns::ofSearch(kName, kIndividuals);
}
