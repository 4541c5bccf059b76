/*
 * Builds the fixed sample rows that fill the reference tables of a generated database. Each
 * function returns one TableRows naming its table, its columns and its rows, whose values follow
 * the column order. rows() gathers the ten single books and the four supplier books into one list.
 * costItems() draws on the same functions to list whom each cost type is booked against. Times of
 * day go through at(), and kSights marks where sights end and shopping places begin in the sight
 * table.
 */
#include "referencedata.h"

namespace referencedata {
namespace {

// A time of day, stored as the file stores one: on the day date/time values count from.
QString at(const char *hhmm) {
    // at("07:25") gives the fixed day, a space and "07:25:00": seconds are always appended as :00,
    // so the argument must be hours and minutes only.
    return QStringLiteral("1899-12-30 %1:00").arg(QLatin1String(hhmm));
}

// Six partner agencies, one value per column in the order listed; an empty string stands where an
// agency has no note, and the international flag is given as the text 是 or 否.
TableRows agencies() {
    return {"T_I_Travel_Infor",
            {"strTravel_Name", "strTravel_Code", "StrCityName", "strTravel_Manager", "strLinkMan",
             "strLink_Phone", "strLink_Fax", "strLink_Mail", "strLink_Postcode", "strLink_Address",
             "strTravelSize", "IntTravelKnow_ID", "bitInterNational", "strCountBank",
             "strTravelCount", "beizhu", "strTravel_Explain", "strTravel_web"},
            {{"黄山云海旅行社", "L-AH-00312", "黄山", "汪建华", "程晓梅", "0559-2561208",
              "0559-2561209", "yunhai@hs-travel.example", "245000", "黄山市屯溪区新安北路18号",
              "50-200人", "非常熟悉", "否", "徽商银行屯溪支行", "6212880011223344",
              "黄山地接，合作八年", "负责黄山、西递宏村地接", "www.hs-travel.example"},
             {"桂林山水国际旅行社", "L-GX-01025", "桂林", "韦丽萍", "莫志刚", "0773-2823466",
              "0773-2823467", "service@gl-shanshui.example", "541001", "桂林市秀峰区中山中路56号",
              "200-1000人", "熟悉", "是", "桂林银行中山支行", "6229110099887766", "",
              "漓江游船、阳朔地接", "www.gl-shanshui.example"},
             {"海南椰风旅行社", "L-HI-00877", "三亚", "符海燕", "王小龙", "0898-88216630",
              "0898-88216631", "yefeng@sanya-travel.example", "572000", "三亚市吉阳区迎宾路120号",
              "50-200人", "一般", "否", "海南银行三亚分行", "6236680012345678",
              "旺季需提前一个月订房", "三亚、蜈支洲岛地接", "www.sanya-travel.example"},
             {"云南彩云之南旅行社", "L-YN-02110", "昆明", "杨丽华", "段文斌", "0871-63188520",
              "0871-63188521", "caiyun@yn-travel.example", "650000", "昆明市五华区东风西路9号",
              "200-1000人", "熟悉", "是", "富滇银行东风支行", "6232660055554444", "",
              "昆明、大理、丽江、香格里拉", "www.yn-travel.example"},
             {"西安古都旅行社", "L-SN-00456", "西安", "张秦生", "刘晓燕", "029-87651234",
              "029-87651235", "gudu@xa-travel.example", "710001", "西安市碑林区南大街33号",
              "50-200人", "非常熟悉", "否", "长安银行南大街支行", "6217990033332222", "",
              "兵马俑、华山一日游", "www.xa-travel.example"},
             {"北国冰城旅行社", "L-HL-00789", "哈尔滨", "赵东北", "孙雪", "0451-84661200",
              "0451-84661201", "bingcheng@hrb-travel.example", "150010",
              "哈尔滨市道里区中央大街88号", "50人以下", "不熟悉", "否", "哈尔滨银行道里支行",
              "6217660077778888", "今年新合作", "冰雪大世界、雪乡", "www.hrb-travel.example"}}};
}

// Six company customers; a value a company lacks, such as a fax or a homepage, is an empty string
// rather than a null, so every row still has all fifteen values.
TableRows companies() {
    return {
        "T_company_data",
        {"strCompany_Name", "strCompany_Jname", "strCompany_linkman", "strCompany_tel",
         "strCompany_fax", "strCompany_email", "strCompany_zip", "strCompany_addr",
         "strCompany_city", "strCompany_homepage", "strCompany_occupation", "strCompany_model",
         "strCompany_bank", "strCompany_account", "strCompany_note"},
        {{"杭州西湖电子有限公司", "西湖电子", "钱文涛", "0571-86012345", "0571-86012346",
          "hr@xihu-elec.example", "310012", "杭州市西湖区文三路200号", "杭州",
          "www.xihu-elec.example", "民营企业", "200-1000人", "招商银行文三支行", "571900112233",
          "每年组织两次员工旅游"},
         {"浙江省第一中学", "一中", "周老师", "0571-87054321", "", "office@zj1z.example", "310006",
          "杭州市上城区凤起路1号", "杭州", "", "事业单位", "200-1000人", "工商银行凤起路支行",
          "1202020909000111", "暑期教师疗养团"},
         {"钱江建设集团", "钱江建设", "沈国平", "0571-85123000", "0571-85123001",
          "admin@qjjs.example", "310020", "杭州市上城区钱江路58号", "杭州", "www.qjjs.example",
          "国有企业", "1000人以上", "建设银行钱江支行", "33050161000052", "年终奖励旅游"},
         {"苏州吴中纺织厂", "吴中纺织", "陆梅", "0512-65201888", "0512-65201889",
          "lumei@wzfz.example", "215128", "苏州市吴中区东吴北路66号", "苏州", "", "民营企业",
          "50-200人", "农业银行吴中支行", "10541201040001234", ""},
         {"宁波港通物流有限公司", "港通物流", "胡建军", "0574-87301122", "", "hu@gangtong.example",
          "315000", "宁波市海曙区中山西路100号", "宁波", "www.gangtong.example", "外资企业",
          "200-1000人", "中国银行宁波分行", "376458123456", "偏好海岛线路"},
         {"杭州市西湖区人民政府办公室", "区府办", "方洁", "0571-87965000", "", "", "310013",
          "杭州市西湖区保俶路1号", "杭州", "", "政府机关", "50-200人", "", "", "工会活动"}}};
}

// Six trains with times built by at(). Rows whose arrival time is earlier than the departure carry
// 1 in intTrainLine_Night, for example Z285 leaving at 16:10 and arriving at 12:25; the three day
// trains carry 0.
TableRows trains() {
    return {
        "T_I_TrainLine_Infor",
        {"strTrainLine_Code", "StrBeginCityName", "StrEndCityName", "timLeave_Time",
         "timArrive_Time", "intTrainLine_Night", "TrainLine_detail", "intTrainType_ID",
         "IntTrainLine_Distance", "BitAir_Conditing"},
        {{"G7351", "杭州", "黄山", at("07:25"), at("10:02"), 0, "杭州东站始发", "CRH380A", 286, 1},
         {"G36", "杭州", "北京", at("07:00"), at("11:38"), 0, "北京南站到达", "CRH380B", 1279, 1},
         {"D3135", "上海", "厦门", at("08:12"), at("15:40"), 0, "经温州、福州", "CRH2", 1080, 1},
         {"Z285", "北京", "桂林", at("16:10"), at("12:25"), 1, "软卧、硬卧", "25T", 2134, 1},
         {"K1511", "西安", "成都", at("19:40"), at("07:55"), 1, "有餐车", "25G", 842, 1},
         {"K7033", "昆明", "丽江", at("22:10"), at("06:45"), 1, "夜车，硬卧为主", "25K", 517, 0}}};
}

// Five coach routes, all carrying 0 in IntCarLine_night; the seat and air-conditioning columns
// take texts such as 豪华大巴 and 有 rather than numbers.
TableRows coaches() {
    return {
        "T_I_Car_Infor",
        {"StrBeginCityName", "StrEndCityName", "timLeave_Time", "timArrive_Time",
         "IntCarLine_night", "bitCar_Seat", "bitAir_Condition", "strCar_Explain"},
        {{"杭州", "千岛湖", at("07:30"), at("10:00"), 0, "豪华大巴", "有", "杭州汽车西站发车"},
         {"杭州", "乌镇", at("08:00"), at("09:40"), 0, "空调大巴", "有", "每小时一班"},
         {"桂林", "阳朔", at("09:00"), at("10:30"), 0, "中巴", "有", "桂林汽车总站"},
         {"丽江", "香格里拉", at("08:30"), at("13:00"), 0, "空调大巴", "有", "山路，途经虎跳峡"},
         {"哈尔滨", "雪乡", at("06:30"), at("14:00"), 0, "豪华大巴", "无", "冬季专线"}}};
}

// Four sailings. Unlike the trains, the night column is not read off the times: the two sailings
// whose arrival is earlier than their departure carry 3 and 4, and the two short runs carry 0.
TableRows ships() {
    return {"T_I_Steam_Infor",
            {"strSteam_Code", "StrBeginCityName", "StrEndCityName", "timLeave_Time",
             "timArrive_Time", "intSteam_night", "StrSteam_up", "strSteam_type",
             "strSteam_Schedule"},
            {{"长江揽胜号", "重庆", "宜昌", at("20:00"), at("08:00"), 3, "下水", "豪华游轮",
              "每周二、五开航"},
             {"三峡明珠号", "宜昌", "重庆", at("18:30"), at("07:30"), 4, "上水", "豪华游轮",
              "每周一、四开航"},
             {"漓江1号", "桂林", "阳朔", at("09:00"), at("13:30"), 0, "下水", "一级客轮", "每日"},
             {"海峡之星", "厦门", "鼓浪屿", at("07:10"), at("07:30"), 0, "上下水", "普通客轮",
              "每20分钟一班"}}};
}

// Six flights; only QN5601, leaving at 23:55 and arriving at 02:45, carries 1 in intAirLine_night.
// The schedule column is either 每日 or comma-separated digits such as 1,3,5,7.
TableRows flights() {
    return {
        "T_I_AirLine_Infor",
        {"StrBeginCityName", "strEndCityName", "strAirLine_Code", "strAirLine_Schedule",
         "timLeave_Time", "timArrive_Time", "intAirLine_night", "strAir_Code", "strAirwaysName"},
        {{"杭州", "三亚", "XY8863", "每日", at("08:05"), at("10:55"), 0, "空客A320", "祥云航空"},
         {"杭州", "昆明", "XY8871", "1,3,5,7", at("13:20"), at("16:45"), 0, "波音737", "祥云航空"},
         {"上海", "哈尔滨", "HO3215", "每日", at("07:40"), at("10:50"), 0, "空客A321", "海鸥航空"},
         {"杭州", "香港", "QN5502", "2,4,6", at("15:30"), at("17:40"), 0, "空客A330", "青鸟航空"},
         {"西安", "杭州", "HO3108", "每日", at("21:35"), at("23:50"), 0, "波音737", "海鸥航空"},
         {"杭州", "曼谷", "QN5601", "每日", at("23:55"), at("02:45"), 1, "空客A330", "青鸟航空"}}};
}

// Sights first, then shopping places: the two tabs over this table.
const int kSights = 5;
// The first kSights rows, five, are sights and the last three are shopping places, each described
// with 购物场所. A new sight must go before the shops with kSights raised, or costItems() hands a shop
// to 门票费.
TableRows sightsAndShops() {
    return {"T_I_Sight_Infor",
            {"strSight_Name", "StrCityName", "intTravel_Time", "StrLink_Name", "StrLink_Phone",
             "StrLink_Fax", "StrLink_Address", "StrLink_Mail", "StrLink_Postcode", "strSight_web",
             "strSight_Explain"},
            {{"西湖风景区", "杭州", 4, "游客中心", "0571-87179617", "", "杭州市西湖区龙井路1号", "",
              "310007", "", "苏堤春晓、断桥残雪、三潭印月，免费开放"},
             {"黄山风景区", "黄山", 8, "售票处", "0559-5561111", "0559-5561112",
              "黄山市黄山区汤口镇", "", "245800", "", "5A级景区，建议两天游览，索道另计"},
             {"漓江景区", "桂林", 5, "景区管理处", "0773-2825911", "", "桂林市阳朔县漓江码头", "",
              "541900", "", "竹江至阳朔段，乘船约四小时"},
             {"秦始皇兵马俑博物馆", "西安", 3, "讲解服务部", "029-81399001", "",
              "西安市临潼区秦陵北路", "", "710600", "", "一、二、三号坑，需实名预约"},
             {"玉龙雪山", "丽江", 6, "景区客服", "0888-5131108", "", "丽江市玉龙县甘海子", "",
              "674100", "", "冰川公园索道需提前预约，注意高原反应"},
             {"河坊街", "杭州", 2, "商户协会", "0571-87807890", "", "杭州市上城区河坊街", "",
              "310002", "", "购物场所：丝绸、茶叶、手工艺品"},
             {"阳朔西街", "桂林", 2, "西街管委会", "0773-8822010", "", "桂林市阳朔县西街", "",
              "541900", "", "购物场所：工艺品、特色小吃"},
             {"东海水晶城", "连云港", 1, "王经理", "0518-87222222", "", "连云港市东海县晶都大道",
              "", "222300", "", "购物场所：水晶饰品，团队进店须登记"}}};
}

// Five hotels; the degree column takes the grade as text, such as 四星级, and intRoom_Num a plain
// count.
TableRows hotels() {
    return {
        "T_I_Hotel_Infor",
        {"strHotel_Name", "StrCityName", "intHotelDegree_ID", "intRoom_Num", "strLink_Name",
         "strLink_Phone", "strLink_Fax", "strLink_Mail", "strLink_Postcode", "strAddress",
         "strhotel_Explain", "bitAirport_Service"},
        {{"西湖雅苑酒店", "杭州", "四星级", 220, "何经理", "0571-87088888", "0571-87088889",
          "sales@xhyy-hotel.example", "310007", "杭州市西湖区北山街66号",
          "湖景房需加价，团队早餐含", "有"},
         {"黄山松涛山庄", "黄山", "三星级", 120, "汪主管", "0559-5586666", "", "", "245800",
          "黄山市汤口镇寨西路8号", "山下住宿，步行至换乘中心十分钟", "无"},
         {"桂林漓江大瀑布饭店", "桂林", "五星级", 650, "李经理", "0773-2822881", "0773-2822882",
          "group@gl-waterfall.example", "541001", "桂林市杉湖北路1号", "团队价每晚480元", "有"},
         {"三亚湾椰林度假酒店", "三亚", "四星级", 300, "陈小姐", "0898-88556677", "",
          "booking@sanya-yelin.example", "572000", "三亚市天涯区三亚湾路88号", "海景房紧张", "有"},
         {"丽江古城客栈", "丽江", "经济型", 36, "和老板", "0888-5120099", "", "", "674100",
          "丽江市古城区七一街", "纳西风格四合院", "无"}}};
}

// Four restaurants, one each in 杭州, 黄山, 桂林 and 西安, with empty strings for the fax, mail and web
// that none of them has.
TableRows restaurants() {
    return {"T_I_Ground_Infor",
            {"strGround_Name", "StrCityName", "strLink_Name", "strLink_Phone", "strLink_Fax",
             "strLink_Mail", "strLink_Address", "strGround_web", "strGround_Explain"},
            {{"湖畔人家菜馆", "杭州", "俞经理", "0571-87969023", "", "", "杭州市西湖区孤山路30号",
              "", "西湖醋鱼、龙井虾仁，团餐每桌十人"},
             {"徽州老街食府", "黄山", "程师傅", "0559-2512288", "", "", "黄山市屯溪老街120号", "",
              "臭鳜鱼、毛豆腐"},
             {"漓江啤酒鱼餐厅", "桂林", "黄老板", "0773-8826688", "", "", "桂林市阳朔县滨江路", "",
              "阳朔啤酒鱼，可容纳三个团同时用餐"},
             {"回坊清真饭庄", "西安", "马经理", "029-87273456", "", "", "西安市莲湖区北院门", "",
              "羊肉泡馍、肉夹馍"}}};
}

// All four supplier tables share one nine-column layout, so only the table name and the rows
// differ. The column names, spellings such as StrOherCompany_Explain included, go straight into
// the INSERT text and must match the table's columns as written.
TableRows supplierBook(const char *table, const QVector<QVariantList> &rows) {
    return {QLatin1String(table),
            {"strOtherCompany_name", "strLink_Name", "StrLink_Phone", "StrLink_Fax", "StrLink_Mail",
             "StrLink_postCode", "StrLink_Address", "StrLink_web", "StrOherCompany_Explain"},
            rows};
}

// costItems() picks these books by position, so reordering them changes which suppliers each cost
// type lists. Each book holds two suppliers, named in its first column.
QVector<TableRows> suppliers() {
    return {
        supplierBook("T_I_dingpiao", {{"西湖票务中心", "吴小姐", "0571-87801234", "0571-87801235",
                                       "ticket@xh-piaowu.example", "310006",
                                       "杭州市上城区延安路100号", "", "火车票、机票代订"},
                                      {"东站航空售票处", "郑先生", "0571-86901111", "", "",
                                       "310016", "杭州东站东广场", "", "团队机票"}}),
        supplierBook("T_I_qianzheng",
                     {{"环球签证服务有限公司", "林经理", "0571-85206688", "0571-85206689",
                       "visa@huanqiu.example", "310003", "杭州市下城区体育场路50号",
                       "www.huanqiu-visa.example", "泰国、日本、欧洲申根签证"},
                      {"港澳通行证代办点", "许小姐", "0571-85881234", "", "", "310003",
                       "杭州市下城区环城北路", "", "港澳签注，五个工作日"}}),
        supplierBook("T_I_daoyou",
                     {{"浙江导游服务中心", "徐主任", "0571-85170000", "", "daoyou@zjgs.example",
                       "310006", "杭州市上城区中山中路", "", "中级以上导游，普通话、英语、日语"},
                      {"桂林导游协会", "蒙会长", "0773-2866001", "", "", "541001",
                       "桂林市秀峰区解放西路", "", "地陪导游"}}),
        supplierBook("T_I_Other_Infor",
                     {{"杭州飞达旅游汽车公司", "楼经理", "0571-88081234", "0571-88081235",
                       "feida@hz-bus.example", "310011", "杭州市拱墅区莫干山路500号", "",
                       "豪华大巴四十辆，含司机"},
                      {"桂林漓江客运公司", "蒋经理", "0773-3831234", "", "", "541002",
                       "桂林市七星区穿山路", "", "中巴、空调大巴"}}),
    };
}

// Six coach prices in yuan by vehicle grade, city and destination. Amounts are plain numbers here,
// 950.5 included, and StatementWriter::insert turns them into the engine's stored form as it
// writes them.
TableRows coachCosts() {
    return {"T_I_AntoCost",
            {"strAutoDegree", "strcityname", "strTarget", "curAutoCost"},
            {{"豪华大巴", "杭州", "千岛湖", 1800},
             {"空调大巴", "杭州", "乌镇", 950.5},
             {"中巴", "杭州", "西湖景区", 600},
             {"商务车", "杭州", "萧山机场", 380},
             {"空调大巴", "桂林", "阳朔", 850},
             {"豪华大巴", "黄山", "宏村", 1200}}};
}

} // namespace

// Ten single books followed by the four supplier books, fourteen TableRows in all, built afresh on
// every call.
QVector<TableRows> rows() {
    return QVector<TableRows>{agencies(), companies(),      trains(), coaches(),     ships(),
                              flights(),  sightsAndShops(), hotels(), restaurants(), coachCosts()} +
           suppliers();
}

// Five cost types, each with the names it may be booked against, drawn from the same rows rows()
// writes, so every counterparty names a record the database receives.
QVector<CostItem> costItems() {
    // Takes the first value of each row, which for every book passed here is its name column.
    auto names = [](const TableRows &book) {
        QStringList result;
        for (const QVariantList &row : book.rows)
            result << row.first().toString();
        return result;
    };
    const QVector<TableRows> books = suppliers(); // tickets, visas, guides, coaches
    // 交通费 puts the coach companies (book 3) before the ticket agents (book 0), four names; 门票费
    // keeps only the first five sight names, leaving out the three shopping places.
    return {{"住宿费", names(hotels())},
            {"交通费", names(books.at(3)) + names(books.at(0))},
            {"餐费", names(restaurants())},
            {"门票费", names(sightsAndShops()).mid(0, kSights)},
            {"导游费", names(books.at(2))}};
}

} // namespace referencedata
