/*
 * Defines the three customer registers (agencies, companies and individuals) as constant
 * descriptions. Each pairs a record panel description with the grid's context-menu settings and a
 * function that opens the register's search window. The panel description names the table, data
 * source, grid, columns, form fields and buttons. The shared registerPanel helper stamps the
 * common screen settings onto each panel description before it is stored. The workspace then
 * builds its panels and menus from these constants.
 */
#include "registers.h"

#include "customersearch.h"
#include "windowidentity.h"

namespace {

using F = FieldSpec;

// The registers' common screen: fields above a row of buttons, 保存 telling a missing record
// apart, the rows of fields close together. Each saves with the customer right, registrations
// included.
RecordPanelDescription registerPanel(RecordPanelDescription panel) {
    // The helper takes the description by value and overwrites these members on the copy it
    // returns. A register therefore cannot set any of them through its own initialiser, because a
    // value given there is replaced. kehugx is the column of the 客户信息维护 right in
    // accounts::rights().
    panel.right = QStringLiteral("kehugx");
    panel.fieldSpacing = 3;
    panel.buttonPlacement = RecordPanelDescription::ButtonPlacement::Below;
    panel.focusOnModify = false;
    panel.lockWhileAdding = false;
    panel.savedMessage = QStringLiteral("保存成功！");
    panel.noRecordToSave = QStringLiteral("没有当前记录，请先按“增加”再填写。");
    panel.noRecordToDelete = QStringLiteral("没有可删除的记录。");
    return panel;
}

} // namespace

namespace registers {

// The values after the panel are positional and follow CustomerRegister's member order: popup host
// window, popup caption, print caption, report, separator flag, search item, search caption and
// search opener. Reordering that struct's members means changing all three lists to match. The
// designated initialisers inside must also keep RecordPanelDescription's declaration order, as C++
// requires. Only the agencies register sets focusOnAdd to false; the other two leave it at its
// default.
const CustomerRegister kAgencies = {
    registerPanel({
        .caption = "旅行社客户列表",
        .panelFrame = "Frame3",
        .table = "T_I_Travel_Infor",
        .source = "Adodc1",
        .grid = "DataGrid1",
        .columns = {{"旅行社名称", "strTravel_Name"},
                    {"地区", "StrCityName"},
                    {"联系人", "strLinkMan"},
                    {"电话", "strLink_Phone"},
                    {"邮编", "strLink_Postcode"},
                    {"联系地址", "strLink_Address"}},
        .fieldFrame = "Frame1(1)",
        .fieldFrameCaption = "基本信息",
        .fields =
            {
                F::line("旅行社名称：", "Text1", "strTravel_Name").required("旅行社名称不能为空！"),
                F::line("旅行社代码：", "Text5", "strTravel_Code"),
                F::line("联系人：", "Text9", "strLinkMan"),
                F::line("联系人电话：", "Text2", "strLink_Phone"),
                F::line("电子邮件：", "Text6", "strLink_Mail"),
                F::line("负责人：", "Text10", "strTravel_Manager"),
                F::line("邮编：", "Text3", "strLink_Postcode"),
                F::line("地址：", "Text7", "strLink_Address"),
                F::line("所在城市：", "Text14", "StrCityName"),
                F::line("传真：", "Text4", "strLink_Fax"),
                F::line("网址：", "Text8", "strTravel_web"),
                F::combo("规模描述：", "Combo2(2)", "strTravelSize").codeList("T_B_CompanySize"),
                F::combo("熟悉程度：", "Combo9", "IntTravelKnow_ID")
                    .codeList("T_B_TravelKnow_Degree"),
                F::combo("是否为国际旅行社：", "Combo10", "bitInterNational").listing({"是", "否"}),
                F::line("开户行：", "Text11", "strCountBank"),
                F::line("帐号：", "Text12", "strTravelCount"),
                F::memo("备注：", "Text13", "beizhu"),
            },
        .fieldsPerRow = 3,
        .buttons = {"Command1", "Command2", "Command5", "Command3", "Command4"},
        .focusOnAdd = false,
    }),
    "Form18",
    "客户关系菜单",
    "打印客户信息",
    ReportId::PeerAgencies,
    false, // no separator before the search
    "findlvshe",
    "旅行社查询",
    [] { windows::open<AgencySearch>(windows::Placement::Separate); },
};

// Unlike the agencies, the companies menu has no caption and puts a separator before its search
// item. The 规模描述 combos here and in the agencies register both draw their codes from
// T_B_CompanySize, so editing that code list affects both registers.
const CustomerRegister kCompanies = {
    registerPanel({
        .caption = "单位客户列表",
        .panelFrame = "Frame2",
        .table = "T_company_data",
        .source = "Adodc2",
        .grid = "DataGrid2",
        .columns = {{"单位名", "strCompany_Name"},
                    {"联系人", "strCompany_linkman"},
                    {"联系电话", "strCompany_tel"},
                    {"所在城市", "strCompany_city"},
                    {"联系地址", "strCompany_addr"},
                    {"邮编", "strCompany_zip"}},
        .fieldFrame = "Frame1(2)",
        .fieldFrameCaption = "基本资料",
        .fields =
            {
                F::line("单位名称：", "Text15", "strCompany_Name").required("单位名称不能为空！"),
                F::line("简称：", "Text19", "strCompany_Jname"),
                F::line("联系人：", "Text23", "strCompany_linkman"),
                F::line("联系人电话：", "Text16", "strCompany_tel"),
                F::line("电子邮件：", "Text20", "strCompany_email"),
                F::combo("行业：", "Combo2(3)", "strCompany_occupation")
                    .codeList("T_B_Company_Type"),
                F::line("邮编：", "Text17", "strCompany_zip"),
                F::line("地址：", "Text21", "strCompany_addr"),
                F::combo("规模描述：", "Combo3", "strCompany_model").codeList("T_B_CompanySize"),
                F::line("传真：", "Text18", "strCompany_fax"),
                F::line("网址：", "Text22", "strCompany_homepage"),
                F::line("所在城市：", "Text25", "strCompany_city"),
                F::line("帐号：", "Text26", "strCompany_account"),
                F::line("开户行：", "Text24", "strCompany_bank"),
                F::memo("备注：", "Text27", "strCompany_note"),
            },
        .fieldsPerRow = 3,
        .buttons = {"Command6", "Command7", "Command8", "Command9", "Command10"},
    }),
    "Form58",
    "", // the menu window has no caption
    "打印单位信息",
    ReportId::CompanyCustomers,
    true, // a separator before the search
    "finddanwei",
    "单位客户查询",
    [] { windows::open<CompanySearch>(windows::Placement::Separate); },
};

// CustomerWorkspace::wireIdNumberHint looks up five controls by these names: the ID number line
// Text34, its ID type combo Combo4, the note Label34, the birth date line Text40 and the sex combo
// Combo5. Renaming any of them here must be repeated there. This register has 21 fields set four
// to a row, where the other two set three. Its print caption 打印客户信息 is the same text as the
// agencies', but the report differs.
const CustomerRegister kIndividuals = {
    registerPanel({
        .caption = "个人客户列表",
        .panelFrame = "Frame4",
        .table = "T_tourist_data",
        .source = "Adodc3",
        .grid = "DataGrid3",
        .columns = {{"姓名", "strName"},
                    {"性别", "strsex"},
                    {"联系电话", "strtel1"},
                    {"游客类型", "str_type"},
                    {"出生日期", "datbirth"},
                    {"工作单位", "str_company"}},
        .fieldFrame = "Frame1(3)",
        .fieldFrameCaption = "基本资料",
        .fields =
            {
                F::line("姓名", "Text35", "strName").required("姓名不能为空！"),
                F::combo("性别", "Combo5", "strsex").listing({"男", "女"}),
                F::date("出生日期", "Text40", "datbirth").undated(),
                F::combo("游客类型", "Combo2(4)", "str_type").codeList("T_B_Quote_Type"),
                F::combo("婚否", "Combo1", "strMarry").listing({"未婚", "已婚"}),
                F::combo("证件类型", "Combo4", "strver").codeList("T_B_Paper_Type"),
                F::line("证件号码", "Text34", "strver_num").withNote("Label34"),
                F::line("邮编", "Text33", "str_zip"),
                F::line("地址", "Text32", "str_addr"),
                F::line("电子邮件", "Text31", "str_email"),
                F::line("手机", "Text30", "strmtel"),
                F::line("联系电话", "Text29", "strtel1"),
                F::line("工作单位", "Text28", "str_company"),
                F::combo("教育程度", "Combo8", "strEducation").codeList("T_B_Education_Degree"),
                F::combo("工资收入", "Combo6", "strSalary")
                    .listing({"1000元以下", "1000-3000元", "3000-5000元", "5000元以上"}),
                F::combo("职业", "Combo7", "strOccupation").codeList("T_B_Occupation_Type"),
                F::line("游客来源", "Text39", "strFrom"),
                F::line("所在地区", "Text36", "strcity"),
                F::line("个人爱好", "Text37", "strFaverate"),
                F::memo("反馈意见", "Text41", "suggest"),
                F::memo("备注", "Text38", "str_note"),
            },
        .fieldsPerRow = 4,
        .buttons = {"Command11", "Command12", "Command13", "Command14", "Command15"},
    }),
    "Form59",
    "", // the menu window has no caption
    "打印客户信息",
    ReportId::IndividualCustomers,
    true, // a separator before the search
    "findgerenkehu",
    "个人客户查询",
    [] { windows::open<IndividualSearch>(windows::Placement::Separate); },
};

} // namespace registers
