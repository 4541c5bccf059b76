/*
 * Lists the code tables of system maintenance and the tree categories they belong to, each list
 * built once on first call. Most tables have a single name column, strname, headed by the node's
 * caption and built by names(); the room, refund and meal tables spell out several columns. The
 * order of all() is the grid order, so inserting an entry shifts the number of every later grid
 * and data source.
 */
#include "codetables.h"

namespace codetables {

namespace {

// A table whose one column, its names, is headed by the node's caption.
CodeTable names(const QString &category, const QString &key, const QString &caption,
                const QString &table) {
    // Fills CodeTable in declaration order: category, key, caption, table, then a single column
    // headed by the caption.
    return {category, key, caption, table, {{caption, QStringLiteral("strname")}}};
}

} // namespace

const QVector<CodeTable> &all() {
    // A function-local static is initialised once, even with concurrent first calls; every caller
    // shares this one list by reference.
    static const QVector<CodeTable> list = {
        names("yewu", "chengben", "成本类型", "T_B_Cost_Type"),
        names("yewu", "kehu", "客户分类", "T_B_Customer_Type"),
        names("yewu", "tddj", "团队等级", "T_B_Team_Grade"),
        names("yewu", "line", "线路类型", "T_B_Line_Type"),
        names("yewu", "work", "职业类型", "T_B_Occupation_Type"),
        names("yewu", "edu", "教育程度", "T_B_Education_Degree"),
        names("yewu", "wailian", "外联模式", "T_B_OuterLink_Type"),
        names("yewu", "qiye", "企业规模", "T_B_CompanySize"),
        names("lvxing", "car", "旅游车等级", "T_B_TravelAuto_Degrea"),
        names("lvxing", "jiudian", "酒店等级", "T_B_Hotel_Degree"),
        {"lvxing",
         "room",
         "房间类型",
         "T_B_Room_Type",
         {{"房间类型", "strname"}, {"房间人数", "intPersonnum"}}},
        names("lvxing", "boat", "轮船等级", "T_B_SteamBoat_Degree"),
        names("lvxing", "train", "列车等级", "T_B_Train_Degree"),
        names("lvxing", "chuanpiao", "船票等级", "T_B_SteamTicket_Degree"),
        names("lvxing", "huoche", "火车票等级", "T_B_TrainTicket_Degree"),
        names("lvxing", "jindian", "景点等级", "T_B_Sight_Degree"),
        names("lvxing", "shuxi", "旅行社熟悉程度", "T_B_TravelKnow_Degree"),
        names("lvxing", "plane", "飞机票等级", "T_B_AirTicket_Degree"),
        {"lvxing",
         "tueikuan",
         "退款标准",
         "T_B_Discount",
         {{"出团前天数", "intFate"}, {"退款标准", "intDicount"}}},
        {"lvxing",
         "eat",
         "就餐标准",
         "T_B_EatGrade",
         {{"早餐", "curBreakfast"},
          {"午餐", "curLunch"},
          {"晚餐", "curDinner"},
          {"合计", "curTotal"},
          {"餐标", "strEatDesc"}}},
        names("lvxing", "jichang", "机场建设费", "T_B_airBuilder"),
        names("lvxing", "baoxian", "保险类型", "T_B_InsureType"),
        names("lvxing", "other", "其他费用", "T_B_OtherType"),
        names("basic", "danwei", "单位类型", "T_B_Company_Type"),
        names("basic", "daoyou", "导游证等级", "T_B_Cicerone_Degree"),
        names("basic", "yuzhong", "语种", "T_B_Language_Type"),
        names("basic", "card", "证件类型", "T_B_Paper_Type"),
        names("basic", "pay", "付款方式", "T_B_Payoff_Type"),
        names("diqu", "shenfen", "省份维护", "T_B_Privence_Infor"),
        names("diqu", "city", "地区维护", "T_B_City_Infor"),
    };
    return list;
}

const QVector<CodeTableCategory> &categories() {
    // The tree shows categories in this order, not in the order their tables appear in all(); the
    // panel expands only the first.
    static const QVector<CodeTableCategory> list = {
        {"yewu", "业务资料"},
        {"lvxing", "旅行资料"},
        {"diqu", "地区资料"},
        {"basic", "基础资料"},
    };
    return list;
}

} // namespace codetables
