/*
 * Writes the staff side of a new database: four departments, three permission groups and then one
 * row per account, in that order, stopping at the first statement that fails. accounts() holds the
 * fixed list that both the writing and salespeople() read.
 */
#include "staffdata.h"

#include "passwords.h"

namespace staffdata {

// Rights in the order of Account::rights.
// clang-format off
const QVector<Account> &accounts() {
    // Built once on the first call and returned by reference. Each account's department names one
    // of the four that write() inserts, and each account has exactly eight rights.
    static const QVector<Account> all = {
        {"zhangli", "123456", "张丽", "女", "前台接待部", "0571-87001101", "大专", false,
         {true, false, false, true, false, false, false, false}},
        {"wangqiang", "123456", "王强", "男", "计调部", "0571-87001201", "本科", false,
         {true, true, true, false, false, false, true, false}},
        {"chenjing", "123456", "陈静", "女", "财务部", "0571-87001301", "本科", false,
         {false, false, false, false, true, false, false, true}},
        {"zhaomin", "123456", "赵敏", "女", "外联部", "0571-87001401", "大专", true,
         {false, false, false, true, false, false, true, false}},
    };
    return all;
}
// clang-format on

bool writeAccount(StatementWriter &w, const Account &a) {
    // The nine fixed columns in placeholder order: the password goes in only as passwords::hash
    // gives it, bitFullTime is always 是, and the cicerone flag becomes 是 or 否.
    QVariantList values = {a.login,
                           passwords::hash(a.password),
                           a.name,
                           a.sex,
                           a.department,
                           a.phone,
                           a.education,
                           QStringLiteral("是"),
                           a.cicerone ? QStringLiteral("是") : QStringLiteral("否")};
    // The eight rights follow as 1 or 0, so 9 + 8 = 17 values fill the 17 placeholders.
    for (const bool right : a.rights)
        values << (right ? 1 : 0);
    return w.run(QStringLiteral("INSERT INTO T_I_User_Infor(strUser_Identity, strUser_Password, "
                                "strUser_Name, bitUser_Sex, strDepartment_Name, strUser_Phone, "
                                "strEducationDegree, bitFullTime, bitCicerone, qiantai, xianlu, "
                                "jitiao, kehugx, caiwu, xtwh, ziliao, data) "
                                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                 values);
}

bool write(StatementWriter &w) {
    const TableRows departments = {"T_I_Department_Infor1",
                                   {"strDepartment_Name", "strDepartment_Memo"},
                                   {{"前台接待部", "门市接待、报名收款"},
                                    {"计调部", "线路设计、团队计调"},
                                    {"财务部", "单据审核、团队结算"},
                                    {"外联部", "同业合作、单位客户"}}};
    const TableRows powerGroups = {
        "T_I_PowerGroup", {"strPowerGroupName"}, {{"前台组"}, {"计调组"}, {"财务组"}}};
    // Short-circuits: if the departments fail, the permission groups are not written, and false
    // comes back with the message in w.error.
    if (!w.insert(departments) || !w.insert(powerGroups))
        return false;
    for (const Account &account : accounts()) {
        if (!writeAccount(w, account))
            return false;
    }
    return true;
}

// Display names in the order of accounts().
QStringList salespeople() {
    QStringList names;
    for (const Account &account : accounts())
        names << account.name;
    return names;
}

} // namespace staffdata
