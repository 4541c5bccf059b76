// The thirteen reference-data tabs, one description each.
#include "infotabs.h"

namespace {

using F = FieldSpec;
using R = RecordPanelDescription::Reenable;

// The four supplier books share their columns and screen; they differ in names and messages.
struct SupplierBook {
    // Every member has a default, so each supplier entry names only what it needs. Designated
    // initializers must follow this declaration order, so a member added here must take the same
    // place wherever entries set it. Example: 订票点 sets no gridCaption, so its caption stays empty,
    // while the other three give one.
    QString caption{}, table{}, source{}, searchBox{}, searchButton{}, grid{}, gridCaption{},
        fieldFrame{}, category{};
    // The five command buttons' object names, passed unchanged into the description; each supplier
    // tab has its own numbering, e.g. 签证公司 uses Command7 to Command11.
    RecordPanelDescription::Buttons buttons{};
    // name, contact, phone, mail, fax, post code, address, web, remarks
    QStringList fields{};
    // Shown when the name field is empty at a check; three entries give 单位名称不能为空！ and 旅游车公司 gives
    // the text without the exclamation mark.
    QString nameMissing{};
    // Passed through as the description's saveOffAfterWrite; of the four supplier tabs only 订票点
    // turns it on.
    bool saveOffAfterWrite = false;
};

// All four supplier tabs share the search on the company-name column, the nine grid columns and
// the nine fields, but in different orders: the grid runs phone, fax, address, mail, post code,
// web, while the fields run phone, mail, fax, post code, address, web. Only the name field is
// required, and it is also the key field, so the name box drives 保存. fieldsPerRow and reenable are
// not set here, so the description type's defaults apply to every supplier tab. The category
// combo's name goes to categoryBox.
RecordPanelDescription supplierTab(const SupplierBook &b) {
    // fields is read at indexes 0 to 8, so it must hold at least nine names in the order the
    // member's comment gives; fewer would index a QStringList out of range. Example: 签证公司 gives
    // Text20 for the name, Text19 for the contact and so on down to Text12 for the remarks.
    const QStringList &n = b.fields;
    // The designated initializers follow the description type's member order, as C++20 requires;
    // gridCaption is passed through even when the entry left it unset.
    return {
        .caption = b.caption,
        .table = b.table,
        .source = b.source,
        .search = {{"单位名称：", b.searchBox, "strOtherCompany_name"}},
        .searchButton = b.searchButton,
        .grid = b.grid,
        .gridCaption = b.gridCaption,
        .columns = {{"单位名称", "strOtherCompany_name"},
                    {"联系人", "strLink_Name"},
                    {"电话", "StrLink_Phone"},
                    {"传真", "StrLink_Fax"},
                    {"联系地址", "StrLink_Address"},
                    {"电子邮件", "StrLink_Mail"},
                    {"邮政编码", "StrLink_postCode"},
                    {"主页地址", "StrLink_web"},
                    {"备注", "StrOherCompany_Explain"}},
        .fieldFrame = b.fieldFrame,
        .fields = {F::line("单位名称：", n[0], "strOtherCompany_name").required(b.nameMissing),
                   F::line("联系人：", n[1], "strLink_Name"),
                   F::line("联系电话：", n[2], "StrLink_Phone"),
                   F::line("电子邮件：", n[3], "StrLink_Mail"),
                   F::line("传真：", n[4], "StrLink_Fax"),
                   F::line("邮政编码：", n[5], "StrLink_postCode"),
                   F::line("联系地址：", n[6], "StrLink_Address"),
                   F::line("网址：", n[7], "StrLink_web"),
                   F::memo("说明：", n[8], "StrOherCompany_Explain")},
        .keyField = n[0],
        .buttons = b.buttons,
        .saveOffAfterWrite = b.saveOffAfterWrite,
        .categoryBox = b.category,
    };
}

} // namespace

namespace infotabs {

// The train, coach and steamship tabs store the distance, air conditioning and coach remarks
// the grids show; the coach tab's 保存 follows its start city.
const QVector<RecordPanelDescription> &transport() {
    // Built once, on the first call, and returned by reference, so callers may keep references to
    // its descriptions for the rest of the program; C++ makes that first initialization
    // thread-safe. Train and steamship re-enable their browse buttons after every press of 保存,
    // coach and air only after a write. Only the steamship tab sets saveFailedMessage, and no
    // transport tab sets savedMessage. The steamship form has two combos: Combo1 offers a fixed
    // listing of five entries, Combo2 takes its entries from the code table T_B_SteamBoat_Degree.
    // The steamship grid is named DataGrid7(1), the hotel grid DataGrid7(0).
    static const QVector<RecordPanelDescription> tabs = {
        {
            .caption = "火车",
            .table = "T_I_TrainLine_Infor",
            .source = "Adodc1",
            .search = {{"始发城市", "Text1", "StrBeginCityName"},
                       {"终点城市", "Text2", "StrEndCityName"}},
            .searchButton = "Command1",
            .grid = "DataGrid1",
            .gridCaption = "火车信息维护",
            .columns = {{"车型代码", "intTrainType_ID"},
                        {"车次", "strTrainLine_Code"},
                        {"起始城市", "StrBeginCityName"},
                        {"终点城市", "StrEndCityName"},
                        {"离站时间", "timLeave_Time"},
                        {"到站时间", "timArrive_Time"},
                        {"距离", "IntTrainLine_Distance"},
                        {"是否空调", "BitAir_Conditing"}},
            .fieldFrame = "Frame1",
            .fields = {F::line("车次：", "Text3", "strTrainLine_Code").required("车次不能为空！"),
                       F::line("始发时间：", "Text30", "timLeave_Time"),
                       F::line("抵达时间：", "Text31", "timArrive_Time"),
                       F::line("始发城市：", "Text5", "StrBeginCityName"),
                       F::line("抵达城市：", "Text8", "StrEndCityName"),
                       F::line("过夜数：", "Text6", "intTrainLine_Night"),
                       F::line("距离：", "Text9", "IntTrainLine_Distance"),
                       F::check("空调：", "Check1", "BitAir_Conditing", "有"),
                       F::memo("备注：", "Text11", "TrainLine_detail")},
            .fieldsPerRow = 3,
            .keyField = "Text3",
            .buttons = {"Command2", "Command3", "Command4", "Command5", "Command6"},
            .reenable = R::AfterEveryPress,
        },
        {
            .caption = "汽车",
            .table = "T_I_Car_Infor",
            .source = "Adodc2",
            .search = {{"起点城市", "Text12", "StrBeginCityName"},
                       {"终点城市", "Text13", "StrEndCityName"}},
            .searchButton = "Command7",
            .grid = "DataGrid6",
            .gridCaption = "汽车信息维护",
            .columns = {{"起始城市", "StrBeginCityName"},
                        {"终点城市", "StrEndCityName"},
                        {"离站时间", "timLeave_Time"},
                        {"到站时间", "timArrive_Time"},
                        {"过夜数", "IntCarLine_night"},
                        {"客车等级", "bitCar_Seat"},
                        {"是否空调", "bitAir_Condition", schema::Kind::YesNo},
                        {"备注", "strCar_Explain"}},
            .fieldFrame = "Frame2",
            .fields =
                {F::line("始发城市", "Text14", "StrBeginCityName").required("起始城市不能为空！"),
                 F::line("终点城市", "Text15", "StrEndCityName").required("终点城市不能为空"),
                 F::line("过夜数", "Text18", "IntCarLine_night"),
                 F::line("离站时间", "Text32", "timLeave_Time"),
                 F::line("到站时间", "Text33", "timArrive_Time"),
                 F::check("空调", "Check2", "bitAir_Condition", "有"),
                 F::memo("备注", "Text4", "strCar_Explain")},
            .fieldsPerRow = 3,
            .keyField = "Text14",
            .buttons = {"Command8", "Command9", "Command10", "Command11", "Command12"},
            .reenable = R::AfterWrite,
        },
        {
            .caption = "轮船",
            .table = "T_I_Steam_Infor",
            .source = "Adodc3",
            .search = {{"船次名称：", "Text7", "strSteam_Code"}},
            .searchButton = "Command13",
            .grid = "DataGrid7(1)",
            .gridCaption = "轮船信息维护",
            .columns = {{"起始城市", "StrBeginCityName"},
                        {"终点城市", "StrEndCityName"},
                        {"航次名称", "strSteam_Code"},
                        {"离港时间", "timLeave_Time"},
                        {"到港时间", "timArrive_Time"},
                        {"过夜数", "intSteam_night"},
                        {"等级", "strSteam_type"},
                        {"上下水", "StrSteam_up"}},
            .fieldFrame = "Frame3",
            .fields =
                {F::line("船次/船名：", "Text21", "strSteam_Code").required("船次不能为空"),
                 F::line("始发城市：", "Text17", "StrBeginCityName").required("起始城市不能为空！"),
                 F::line("抵达城市：", "Text19", "StrEndCityName").required("终点城市不能为空"),
                 F::line("离站时间：", "Text34", "timLeave_Time"),
                 F::line("到站时间：", "Text35", "timArrive_Time"),
                 F::line("过夜数：", "Text20", "intSteam_night"),
                 F::combo("上下水：", "Combo1", "StrSteam_up")
                     .listing({"上水", "上中水", "中下水", "上下水", "下水"}),
                 F::combo("轮船等级：", "Combo2", "strSteam_type").codeList("T_B_SteamBoat_Degree"),
                 F::line("班期描述：", "Text22", "strSteam_Schedule")},
            .fieldsPerRow = 3,
            .keyField = "Text21",
            .buttons = {"Command15", "Command16", "Command17", "Command18", "Command19"},
            .reenable = R::AfterEveryPress,
            .saveFailedMessage = "操作出错！",
        },
        {
            .caption = "飞机",
            .table = "T_I_AirLine_Infor",
            .source = "Adodc4",
            .search = {{"航班号：", "Text16", "strAirLine_Code"}},
            .searchButton = "Command14",
            .grid = "DataGrid4",
            .gridCaption = "航班信息维护",
            .columns = {{"起始城市", "StrBeginCityName"},
                        {"终点城市", "strEndCityName"},
                        {"航班号", "strAirLine_Code"},
                        {"班期", "strAirLine_Schedule"},
                        {"离港时间", "timLeave_Time"},
                        {"抵港时间", "timArrive_Time"},
                        {"过夜数", "intAirLine_night"},
                        {"机型", "strAir_Code"},
                        {"航空公司名称", "strAirwaysName"}},
            .fieldFrame = "Frame4",
            .fields =
                {F::line("始发城市：", "Text23", "StrBeginCityName").required("起始城市不能为空！"),
                 F::line("抵达城市：", "Text24", "strEndCityName").required("终点城市不能为空"),
                 F::line("离站时间：", "Text36", "timLeave_Time"),
                 F::line("到站时间：", "Text37", "timArrive_Time"),
                 F::line("航班号：", "Text25", "strAirLine_Code").required("航班号不能为空"),
                 F::line("过夜数：", "Text26", "intAirLine_night"),
                 F::line("航空公司：", "Text27", "strAirwaysName"),
                 F::line("机型：", "Text28", "strAir_Code"),
                 F::line("班期：", "Text29", "strAirLine_Schedule")},
            .fieldsPerRow = 3,
            .keyField = "Text23",
            .buttons = {"Command20", "Command21", "Command22", "Command23", "Command24"},
            .reenable = R::AfterWrite,
        },
    };
    // The air tab's key field is Text23, its start city, not Text25, the flight number; its
    // required fields are start city, end city and flight number. The train tab requires only its
    // 车次 and keys on it, the steamship tab requires 船次, start and end city and keys on 船次.
    return tabs;
}

// A refused check here leaves the focus where it was. The sights and shopping tabs edit the
// same table.
const QVector<RecordPanelDescription> &local() {
    // Built once and returned by reference, like the transport list. None of these five tabs sets
    // reenable or saveFailedMessage, so the type's defaults apply; each sets a savedMessage, the
    // hotel tab's reading 信息已添加 while the others read 信息已保存. Only the sights tab renames its add
    // button, to 添加, and gives 耗时 the unit 小时; only the travel-agency tab sets right. The hotel
    // tab takes its grade list from T_B_Hotel_Degree and the travel-agency tab its size list from
    // T_B_CompanySize; the travel-agency grid shows 熟悉程度, which its form has no field for.
    static const QVector<RecordPanelDescription> tabs = {
        {
            .caption = "景点信息",
            .table = "T_I_Sight_Infor",
            .source = "Adodc5",
            .search = {{"景点名称：", "Text49", "strSight_Name"}},
            .searchButton = "Command25",
            .grid = "DataGrid2",
            .gridCaption = "景点信息维护",
            .columns = {{"景点名称", "strSight_Name"},
                        {"城市名称", "StrCityName"},
                        {"联系人", "StrLink_Name"},
                        {"旅游耗费时间", "intTravel_Time"},
                        {"联系电话", "StrLink_Phone"},
                        {"补充说明", "strSight_Explain"}},
            .fieldFrame = "Frame5",
            .fields = {F::line("景点名称：", "Text38", "strSight_Name")
                           .required("请填写景点名称")
                           .keepsFocus(),
                       F::line("所在城市：", "Text39", "StrCityName")
                           .required("请填写所在城市")
                           .keepsFocus(),
                       F::line("耗时：", "Text40", "intTravel_Time").withUnit("小时"),
                       F::line("联系人：", "Text41", "StrLink_Name"),
                       F::line("联系电话：", "Text42", "StrLink_Phone"),
                       F::line("传真：", "Text43", "StrLink_Fax"),
                       F::line("联系地址：", "Text44", "StrLink_Address"),
                       F::line("电子邮件：", "Text45", "StrLink_Mail"),
                       F::line("邮政编码：", "Text46", "StrLink_Postcode"),
                       F::line("主页：", "Text47", "strSight_web"),
                       F::memo("景点说明：", "Text48", "strSight_Explain")},
            .fieldsPerRow = 3,
            .keyField = "Text38",
            .addCaption = "添加",
            .buttons = {"Command26", "Command27", "Command28", "Command29", "Command30"},
            .savedMessage = "信息已保存",
        },
        {
            .caption = "酒店信息",
            .table = "T_I_Hotel_Infor",
            .source = "Adodc6",
            .search = {{"酒店名称", "Text50", "strHotel_Name"}},
            .searchButton = "Command31",
            .grid = "DataGrid7(0)",
            .gridCaption = "酒店信息维护",
            .columns = {{"酒店名称", "strHotel_Name"},
                        {"城市名称", "StrCityName"},
                        {"酒店等级", "intHotelDegree_ID"},
                        {"联系人", "strLink_Name"},
                        {"房间数", "intRoom_Num"},
                        {"机场接送", "bitAirport_Service", schema::Kind::YesNo},
                        {"联系电话", "strLink_Phone"}},
            .fieldFrame = "Frame6",
            .fields =
                {F::line("酒店名称", "Text51", "strHotel_Name")
                     .required("酒店名称不能为空")
                     .keepsFocus(),
                 F::line("所在城市", "Text52", "StrCityName")
                     .required("所在城市不能为空")
                     .keepsFocus(),
                 F::combo("酒店等级", "Combo3", "intHotelDegree_ID").codeList("T_B_Hotel_Degree"),
                 F::line("联系人", "Text57", "strLink_Name")
                     .required("联系人不能为空")
                     .keepsFocus(),
                 F::line("房间数", "Text54", "intRoom_Num"),
                 F::line("联系电话", "Text55", "strLink_Phone"),
                 F::line("传真", "Text56", "strLink_Fax"),
                 F::line("电子邮件", "Text58", "strLink_Mail"),
                 F::line("邮政编码", "Text53", "strLink_Postcode"),
                 F::line("联系地址", "Text60", "strAddress"),
                 F::memo("说明", "Text59", "strhotel_Explain")},
            .fieldsPerRow = 3,
            .keyField = "Text51",
            .buttons = {"Command32", "Command33", "Command34", "Command35", "Command36"},
            .savedMessage = "信息已添加",
        },
        {
            .caption = "旅行社信息",
            .table = "T_I_Travel_Infor",
            .source = "Adodc7",
            .right = "ziliao", // the customer registers' table, kept here as reference data
            .search = {{"旅行社名称", "Text61", "strTravel_Name"}},
            .searchButton = "Command37",
            .grid = "DataGrid12",
            .gridCaption = "旅行社信息维护",
            .columns = {{"旅行社名称", "strTravel_Name"},
                        {"熟悉程度", "IntTravelKnow_ID"},
                        {"旅行社代码", "strTravel_Code"},
                        {"所在城市", "StrCityName"},
                        {"旅行社经理", "strTravel_Manager"},
                        {"联系电话", "strLink_Phone"},
                        {"传真", "strLink_Fax"}},
            .fieldFrame = "Frame7",
            .fields =
                {F::line("旅行社名称", "Text62", "strTravel_Name")
                     .required("旅行社名称不能为空")
                     .keepsFocus(),
                 F::line("旅行社代码", "Text65", "strTravel_Code"),
                 F::line("所在城市", "Text68", "StrCityName")
                     .required("所在城市不能为空")
                     .keepsFocus(),
                 F::line("邮编", "Text70", "strLink_Postcode"),
                 F::line("联系人", "Text63", "strLinkMan").required("联系人不能为空").keepsFocus(),
                 F::line("联系人电话", "Text66", "strLink_Phone"),
                 F::line("传真", "Text69", "strLink_Fax"),
                 F::line("电子邮件", "Text71", "strLink_Mail"),
                 F::line("开户行", "Text64", "strCountBank"),
                 F::line("帐号", "Text67", "strTravelCount"),
                 F::combo("规模", "Combo4", "strTravelSize").codeList("T_B_CompanySize"),
                 F::line("地址", "Text72", "strLink_Address"),
                 F::memo("说明", "Text73", "strTravel_Explain")},
            .fieldsPerRow = 3,
            .keyField = "Text62",
            .buttons = {"Command38", "Command39", "Command40", "Command41", "Command42"},
            .savedMessage = "信息已保存",
        },
        {
            .caption = "特色餐饮",
            .table = "T_I_Ground_Infor",
            .source = "Adodc8",
            .search = {{"场所名称", "Text74", "strGround_Name"}},
            .searchButton = "Command43",
            .grid = "DataGrid13",
            .gridCaption = "特色餐饮维护",
            .columns = {{"场所名称", "strGround_Name"},
                        {"所在城市", "StrCityName"},
                        {"联系人", "strLink_Name"},
                        {"联系电话", "strLink_Phone"},
                        {"传真", "strLink_Fax"},
                        {"联系地址", "strLink_Address"},
                        {"主页地址", "strGround_web"}},
            .fieldFrame = "Frame8",
            .fields =
                {F::line("场所名称", "Text75", "strGround_Name")
                     .required("场所名称不能为空")
                     .keepsFocus(),
                 F::line("所在城市", "Text76", "StrCityName")
                     .required("所在城市不能为空")
                     .keepsFocus(),
                 F::line("联系人", "Text77", "strLink_Name").required("请填写联系人").keepsFocus(),
                 F::line("联系电话", "Text81", "strLink_Phone"),
                 F::line("电子邮件", "Text78", "strLink_Mail"),
                 F::line("传真", "Text79", "strLink_Fax"),
                 F::line("联系地址", "Text80", "strLink_Address"),
                 F::memo("说明", "Text82", "strGround_Explain")},
            .fieldsPerRow = 3,
            .keyField = "Text75",
            .buttons = {"Command44", "Command45", "Command46", "Command47", "Command48"},
            .savedMessage = "信息已保存",
        },
        {
            .caption = "购物场所",
            .table = "T_I_Sight_Infor",
            .source = "Adodc9",
            .search = {{"场所名称", "Text83", "strSight_Name"}},
            .searchButton = "Command49",
            .grid = "DataGrid14",
            .gridCaption = "购物场所",
            .columns = {{"场所名称", "strSight_Name"},
                        {"所在城市", "StrCityName"},
                        {"联系人", "StrLink_Name"},
                        {"耗费时间", "intTravel_Time"},
                        {"联系电话", "StrLink_Phone"},
                        {"补充说明", "strSight_Explain"}},
            .fieldFrame = "Frame9",
            .fields =
                {F::line("场所名称", "Text1", "strSight_Name")
                     .required("场所名称不能为空")
                     .keepsFocus(),
                 F::line("所在城市", "Text2", "StrCityName")
                     .required("所在城市不能为空")
                     .keepsFocus(),
                 F::line("联系人", "Text3", "StrLink_Name").required("联系人不能为空").keepsFocus(),
                 F::line("联系电话", "Text4", "StrLink_Phone"),
                 F::line("电子邮件", "Text5", "StrLink_Mail"),
                 F::line("邮政编码", "Text6", "StrLink_Postcode"),
                 F::line("联系地址", "Text7", "StrLink_Address"),
                 F::memo("说明", "Text8", "strSight_Explain")},
            .fieldsPerRow = 3,
            .keyField = "Text1",
            .buttons = {"Command1", "Command2", "Command3", "Command4", "Command5"},
            .savedMessage = "信息已保存",
        },
    };
    // The shopping tab differs from the sights tab in captions, with 耗费时间 for the time column, and
    // in lacking the fax and home-page fields and the hour unit. Its object names Text1 to Text8
    // and Command1 to Command5 recur in other tabs; InfoTab looks names up among one tab's own
    // children, so they need only be unique within a tab.
    return tabs;
}

// The four tabs differ in table, source, widget names and messages. The search box is Text3(0),
// Text3(2) or Text3(3), except 签证公司's Text4; 导游公司's search button is Command2(2); each passes its
// own category combo, Combo1 to Combo4, and field frame, Frame1 to Frame4.
const QVector<RecordPanelDescription> &suppliers() {
    // Built once on the first call; each supplierTab call yields a complete description, so the
    // vector holds the same kind of entries as the other two lists.
    static const QVector<RecordPanelDescription> tabs = {
        supplierTab({
            .caption = "订票点",
            .table = "T_I_dingpiao",
            .source = "Adodc11",
            .searchBox = "Text3(0)",
            .searchButton = "Command12",
            .grid = "DataGrid8(0)",
            .fieldFrame = "Frame1",
            .category = "Combo1",
            .buttons = {"Command1", "Command3", "Command4", "Command5", "Command6"},
            .fields = {"Text1", "Text2(1)", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10",
                       "Text11"},
            .nameMissing = "单位名称不能为空！",
            .saveOffAfterWrite = true,
        }),
        supplierTab({
            .caption = "签证公司",
            .table = "T_I_qianzheng",
            .source = "Adodc12",
            .searchBox = "Text4",
            .searchButton = "Command13",
            .grid = "DataGrid11",
            .gridCaption = "签证公司信息维护",
            .fieldFrame = "Frame2",
            .category = "Combo2",
            .buttons = {"Command7", "Command8", "Command9", "Command10", "Command11"},
            .fields = {"Text20", "Text19", "Text18", "Text17", "Text16", "Text15", "Text14",
                       "Text13", "Text12"},
            .nameMissing = "单位名称不能为空！",
        }),
        supplierTab({
            .caption = "导游公司",
            .table = "T_I_daoyou",
            .source = "Adodc13",
            .searchBox = "Text3(2)",
            .searchButton = "Command2(2)",
            .grid = "DataGrid10",
            .gridCaption = "导游公司信息维护",
            .fieldFrame = "Frame3",
            .category = "Combo3",
            .buttons = {"Command15", "Command16", "Command17", "Command18", "Command19"},
            .fields = {"Text29", "Text28", "Text27", "Text26", "Text25", "Text24", "Text23",
                       "Text22", "Text21"},
            .nameMissing = "单位名称不能为空！",
        }),
        supplierTab({
            .caption = "旅游车公司",
            .table = "T_I_Other_Infor",
            .source = "Adodc14",
            .searchBox = "Text3(3)",
            .searchButton = "Command14",
            .grid = "DataGrid9",
            .gridCaption = "旅游车公司信息维护",
            .fieldFrame = "Frame4",
            .category = "Combo4",
            .buttons = {"Command20", "Command21", "Command22", "Command23", "Command24"},
            .fields = {"Text38", "Text37", "Text36", "Text35", "Text34", "Text33", "Text32",
                       "Text31", "Text30"},
            .nameMissing = "单位名称不能为空",
        }),
    };
    // Returned by reference to the static, which stays valid after return, as for the other two
    // lists; the 旅游车公司 entry writes to T_I_Other_Infor.
    return tabs;
}

} // namespace infotabs
