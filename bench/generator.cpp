/*
 * Creates a new database and fills it with generated data: reference tables and staff first, then
 * routes, groups, registrations and bills, and finally each group's head count. Generation keeps
 * the routes and groups it writes so later steps can build on them, so the steps must run in that
 * order, and writeAll stops at the first step that fails. The random generator has a fixed seed,
 * so the same sizes give the same data. Everything is written in one transaction, committed only
 * if every step succeeded and rolled back otherwise.
 */
#include "generator.h"

#include "connectionpool.h"
#include "database.h"
#include "idnumber.h"
#include "money.h"
#include "referencedata.h"
#include "staffdata.h"
#include "statementwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>

#include <optional>

namespace generator {
namespace {

const QStringList kSurnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                               "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const QStringList kGiven = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊",   "军", "洋",
                            "勇", "艳", "杰", "娟", "涛", "明", "超", "秀英", "华", "建国"};
const QStringList kHomes = {"杭州", "上海", "苏州", "宁波"};
// Destinations with the route area they belong to: the routes go to each in turn, so that every
// area has routes.
const QVector<QPair<QString, QString>> kDestinations = {
    {"黄山", "华东线"},   {"桂林", "华南线"},   {"丽江", "西南线"},   {"哈尔滨", "东北线"},
    {"香港", "港澳线"},   {"曼谷", "出境线"},   {"千岛湖", "华东线"}, {"三亚", "华南线"},
    {"九寨沟", "西南线"}, {"长白山", "东北线"}, {"澳门", "港澳线"},   {"首尔", "出境线"},
    {"厦门", "华南线"},   {"张家界", "华南线"}};
const QStringList kDaysOut = {"全天游览当地名胜，午餐品尝特色菜", "上午游览古镇老街，下午自由活动",
                              "参观博物馆与历史街区，晚上观看民俗演出",
                              "登山观景，乘索道上下，山上午餐"};
const QStringList kMeals = {"经济餐", "标准餐", "优质餐", "豪华餐"};
const QStringList kGrades = {"豪华团", "标准团", "经济团"};
const QStringList kGuides = {"初级", "中级", "高级", "特级"};
const QStringList kRegions = {"330106", "330102", "330185", "310104", "320508", "330203"};
const QStringList kSources = {"老客户介绍", "门市咨询", "电话预订", "网站", "单位组织"};
const QStringList kEmployers = {
    "杭州西湖电子有限公司", "浙江省第一中学", "钱江建设集团", "个体经营", "市人民医院", "退休", ""};
const QStringList kEducation = {"初中及以下", "高中", "大专", "本科", "研究生"};
const QStringList kSalaries = {"1000元以下", "1000-3000元", "3000-5000元", "5000元以上"};
const QString kAuditor = QStringLiteral("陈静");
const QString kOpen = QStringLiteral("可报名");
const QString kTravelling = QStringLiteral("已出团");
const QString kReturned = QStringLiteral("已回团");

// What later steps need of a written group: its id, its route as an index into m_routes, its first
// and last day, and its state.
struct Group {
    QString id;
    int route;
    QDate begin, end;
    QString state;
};

struct Route {
    QString name, area;
    int days;
    int adultPrice, childPrice; // yuan
};

QString pick(QRandomGenerator &r, const QStringList &list) {
    // A uniform pick; 'list' must not be empty.
    return list.at(int(r.bounded(quint32(list.size()))));
}

QString stamp(const QDateTime &t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString stamp(const QDate &d) {
    // A date is stamped at midnight, 00:00:00.
    return stamp(d.startOfDay());
}

QString itinerary(const Route &route, const QString &from, const QString &to, QRandomGenerator &r) {
    // One line per day: the first travels out, days 2 to days-1 each get a random outing, and the
    // last returns. A 2-day route has no middle lines. Routes in the 华东线 area travel by road, all
    // others by air.
    const int days = route.days;
    const QString by =
        route.area == QStringLiteral("华东线") ? QStringLiteral("乘车") : QStringLiteral("乘飞机");
    QStringList lines = {QStringLiteral("第1天：%1集合，%2赴%3，入住酒店。").arg(from, by, to)};
    for (int day = 2; day < days; ++day)
        lines << QStringLiteral("第%1天：%2%3。").arg(day).arg(to, pick(r, kDaysOut));
    lines << QStringLiteral("第%1天：%2返回%3，结束愉快旅程。").arg(days).arg(to, from);
    return lines.join('\n');
}

// A resident identity number that the registration window reads as sound.
QString idNumber(QRandomGenerator &r, const QDate &birth, bool male) {
    // Sequences are odd for men and even for women, in 0..999, padded to three digits. A
    // six-character region code, eight date digits and the sequence make a 17-character body
    // before the check character.
    const int sequence = int(r.bounded(500)) * 2 + (male ? 1 : 0);
    const QString body = pick(r, kRegions) + birth.toString(QStringLiteral("yyyyMMdd")) +
                         QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0'));
    return body + idnumber::checkCharacter(body);
}

class Generation {
public:
    Generation(StatementWriter &w, const Sizes &sizes) : m_w(w), m_sizes(sizes) {}
    bool routes();
    bool groups();
    bool registrations();
    bool bills();
    bool headCounts();

private:
    StatementWriter &m_w;
    const Sizes &m_sizes;
    QRandomGenerator random{20261211};
    QVector<Route> m_routes;
    QVector<Group> m_groups;
};

bool Generation::routes() {
    for (int i = 0; i < m_sizes.routes; ++i) {
        // Route i starts from home i % 4, goes to destination i % 14 and lasts 2 to 7 days by i %
        // 6. Route 3, for example, lasts 5 days and costs 1100 yuan for an adult and 550 for a
        // child.
        const QString from = kHomes.at(i % kHomes.size());
        const auto &[to, area] = kDestinations.at(i % kDestinations.size());
        const int days = 2 + i % 6;
        const Route route{QStringLiteral("%1-%2%3日游(%4)").arg(from, to).arg(days).arg(i + 1),
                          area, days, 800 + 100 * (i % 20), 400 + 50 * (i % 20)};
        m_routes << route;
        // Routes whose index is a multiple of seven, starting with route 0, are marked
        // unavailable, and multiples of five are temporary; prices go through the writer's amount
        // conversion.
        if (!m_w.run(
                QStringLiteral("INSERT INTO T_Line_BaseInfor(strBeginCityName, strEndCityName, "
                               "strLineName, strlineSName, PersonCost, ChildCost, intlineFate, "
                               "strLineAreaName, strFoodDegree, BitlineState, strLineDegree, "
                               "strLineType, LineDayAnPai, LineAddMemo) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {from, to, route.name, to, m_w.amount(route.adultPrice),
                 m_w.amount(route.childPrice), days, area, kMeals.at(i % kMeals.size()),
                 i % 7 ? QStringLiteral("可用线路") : QStringLiteral("不可用线路"),
                 kGrades.at(i % kGrades.size()),
                 i % 5 ? QStringLiteral("常规线路") : QStringLiteral("临时线路"),
                 itinerary(route, from, to, random),
                 QStringLiteral("费用包含：往返交通、酒店住宿、景点首道门票、导游服务。\n"
                                "费用不含：单房差、个人消费。")}))
            return false;
    }
    return true;
}

// Three in ten groups are still open, one is travelling now, the rest have returned. The first
// groups go to each route in turn, so that every area of the group workspace has groups.
bool Generation::groups() {
    const QStringList salespeople = staffdata::salespeople();
    for (int i = 0; i < m_sizes.groups; ++i) {
        Group g;
        // Group i takes route i while there are routes left, so with enough groups each route has
        // at least one; later groups pick a route at random.
        g.route = i < m_routes.size() ? i : int(random.bounded(quint32(m_routes.size())));
        const int days = m_routes.at(g.route).days;
        const quint32 kind = random.bounded(10);
        if (kind < 3) {
            g.state = kOpen;
            // Open groups leave between 3 and 182 days from today.
            g.begin = m_sizes.today.addDays(3 + int(random.bounded(180)));
        } else if (kind == 3) {
            g.state = kTravelling;
            // A travelling group began 0 to days-1 days ago, so today falls within its trip.
            g.begin = m_sizes.today.addDays(-int(random.bounded(days)));
        } else {
            g.state = kReturned;
            // A returned group ends at begin + days - 1, which works out at least one day before
            // today; with a random part of 0 it ended yesterday.
            g.begin = m_sizes.today.addDays(-days - int(random.bounded(4 * 365)));
        }
        g.end = g.begin.addDays(days - 1);
        // The id joins the start date and the 1-based group number padded to five digits, so ids
        // are unique within a run.
        g.id = QStringLiteral("T%1-%2")
                   .arg(g.begin.toString(QStringLiteral("yyyyMMdd")))
                   .arg(i + 1, 5, 10, QLatin1Char('0'));
        m_groups << g;
        const Route &route = m_routes.at(g.route);
        // The group size is capped at 40, and the upload flag is set only for open groups;
        // headCounts fills in the head count later.
        if (!m_w.run(QStringLiteral("INSERT INTO T_Group_BaseInfor(strGroupID, strLineName, "
                                    "strLineAreaName, strGroupDegree, strFoodDegree, "
                                    "strCiceCroneDegree, intCiceroneNum, intMaxNum, intGroupState, "
                                    "dtBeginTime, dtEndTime, strWork, strGroupDesc, bitUpLoad) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {g.id, route.name, route.area, pick(random, kGrades), pick(random, kMeals),
                      pick(random, kGuides), 1 + int(random.bounded(2)), 40, g.state,
                      stamp(g.begin), stamp(g.end), pick(random, salespeople),
                      QStringLiteral("%1出发，%2天。集合地点：%3火车站东广场。")
                          .arg(g.begin.toString(QStringLiteral("M月d日")))
                          .arg(route.days)
                          .arg(route.name.section('-', 0, 0)),
                      g.state == kOpen ? QStringLiteral("是") : QStringLiteral("否")}))
            return false;
    }
    return true;
}

// Registered before the group left and never after today, at the price of the group's route for
// an adult or a child; paid in full, in part or not yet.
bool Generation::registrations() {
    const QStringList salespeople = staffdata::salespeople();
    // Registrations need a group, so none are written when there are no groups.
    for (int i = 0; i < m_sizes.tourists && !m_groups.isEmpty(); ++i) {
        const Group &g = m_groups.at(int(random.bounded(quint32(m_groups.size()))));
        const bool adult = random.bounded(5) != 0;
        const bool male = random.bounded(2) != 0;
        // Adults, four in five, are at least 18 and under 73 in 365-day years; children are at
        // least 3 and under 14.
        const QDate birth = m_sizes.today.addDays(
            -int(adult ? 18 * 365 + random.bounded(55 * 365) : 3 * 365 + random.bounded(11 * 365)));
        const Route &route = m_routes.at(g.route);
        // The route's whole-yuan price, converted to money units.
        const Money due = Money::fromUnits(qint64(adult ? route.adultPrice : route.childPrice) *
                                           Money::kUnitsPerYuan);
        const quint32 how = random.bounded(10);
        // A 'how' of 0 (one in ten) pays nothing, 1–6 pay in full, and 7–9 pay half, rounded down
        // in units. A 1100-yuan adult paying half pays 550 and owes 550.
        const std::optional<Money> paid =
            how == 0 ? std::nullopt
                     : std::optional<Money>(how < 7 ? due : Money::fromUnits(due.units() / 2));
        // As the record writer keeps it: nothing paid leaves the whole amount owed.
        const Money outstanding = due - paid.value_or(Money());
        // Registration is 1 to 60 days before the group leaves but no later than today, so a group
        // leaving soon can have registrations dated today.
        const QDate day = std::min(g.begin.addDays(-1 - int(random.bounded(60))), m_sizes.today);
        // Between 09:00 and just before 18:00.
        const QDateTime registered(day, QTime(9, 0).addSecs(int(random.bounded(9 * 3600))));
        if (!m_w.run(
                QStringLiteral("INSERT INTO T_tourist_data(strName, strsex, datbirth, strver, "
                               "strver_num, str_type, strtel1, strcity, strFrom, str_company, "
                               "strMarry, strEducation, strSalary, strgroupid, strLineName, "
                               "strwork, shouldpay, infactpay, weishou, datReg_time) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {pick(random, kSurnames) + pick(random, kGiven),
                 male ? QStringLiteral("男") : QStringLiteral("女"),
                 stamp(birth),
                 QStringLiteral("身份证"),
                 idNumber(random, birth, male),
                 adult ? QStringLiteral("成人") : QStringLiteral("儿童"),
                 QStringLiteral("13%1").arg(random.bounded(1000000000u), 9, 10, QLatin1Char('0')),
                 pick(random, kHomes),
                 pick(random, kSources),
                 adult ? pick(random, kEmployers) : QString(),
                 adult ? (random.bounded(3) ? QStringLiteral("已婚") : QStringLiteral("未婚"))
                       : QStringLiteral("未婚"),
                 adult ? pick(random, kEducation) : QStringLiteral("初中及以下"),
                 adult ? pick(random, kSalaries) : QString(),
                 g.id,
                 route.name,
                 pick(random, salespeople),
                 m_w.amount(QVariant::fromValue(due)),
                 m_w.amount(paid ? QVariant::fromValue(*paid) : QVariant()),
                 m_w.amount(QVariant::fromValue(outstanding)),
                 stamp(registered)}))
            return false;
    }
    return true;
}

// Groups that have left carry their bills: paid out to hotels and coach companies or taken
// in, the returned groups' mostly audited.
bool Generation::bills() {
    const QVector<referencedata::CostItem> costs = referencedata::costItems();
    // Open groups get no bills; every other group gets 2 to 4.
    for (const Group &g : std::as_const(m_groups)) {
        if (g.state == kOpen)
            continue;
        const int count = 2 + int(random.bounded(3));
        for (int b = 0; b < count; ++b) {
            // Only returned groups have audited bills, four in five of them, and an audited bill
            // is confirmed three days after the group's last day.
            const bool audited = g.state == kReturned && random.bounded(5) != 0;
            const auto &cost = costs.at(int(random.bounded(int(costs.size()))));
            // Amounts run from 300 to 15290 yuan in steps of 10. The bill number joins the eight
            // date characters of the group id with a two-digit bill number, and only the first
            // bill carries a memo.
            if (!m_w.run(
                    QStringLiteral("INSERT INTO T_Auditing_Bill(strGroupID, strAuditingType, "
                                   "strBillInfactID, strEnterpriseName, curInfactCost, "
                                   "bitDirection, strConfirmPerson, bitConfirm, dtConfirmTime, "
                                   "strothermsg) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                    {g.id, cost.type,
                     QStringLiteral("FP%1%2")
                         .arg(g.id.mid(1, 8))
                         .arg(b + 1, 2, 10, QLatin1Char('0')),
                     pick(random, cost.counterparties),
                     m_w.amount(300 + 10 * int(random.bounded(1500))),
                     random.bounded(3) ? QStringLiteral("付") : QStringLiteral("支"), kAuditor,
                     audited ? QStringLiteral("已审核") : QStringLiteral("未审核"),
                     audited ? QVariant(stamp(g.end.addDays(3))) : QVariant(),
                     b == 0 ? QStringLiteral("按合同结算") : QString()}))
                return false;
        }
    }
    return true;
}

bool Generation::headCounts() {
    // This runs after every registration is written, so each count is final; groups without
    // tourists get 0.
    return m_w.run(QStringLiteral("UPDATE T_Group_BaseInfor SET intTotalNum = (SELECT count(*) "
                                  "FROM T_tourist_data t WHERE t.strgroupid = "
                                  "T_Group_BaseInfor.strGroupID)"),
                   {});
}

bool writeAll(StatementWriter &w, const Sizes &sizes) {
    // Reference rows go in first, and the && chain below stops at the first step that fails.
    for (const TableRows &rows : referencedata::rows()) {
        if (!w.insert(rows))
            return false;
    }
    Generation g(w, sizes);
    return staffdata::write(w) && g.routes() && g.groups() && g.registrations() && g.bills() &&
           g.headCounts();
}

} // namespace

bool generate(const QString &directory, const Sizes &sizes, QString *error) {
    database::setDirectory(directory);
    // An existing database file is never overwritten; the error names it with native separators.
    if (QFileInfo::exists(database::filePath())) {
        *error = QStringLiteral("文件夹中已经有数据库 %1，不会覆盖它。")
                     .arg(QDir::toNativeSeparators(database::filePath()));
        return false;
    }
    // Only a freshly created database is filled; any other result of prepare fails, with 'error'
    // as prepare leaves it.
    if (database::prepare(error) != database::OpenResult::Created)
        return false;

    database::Connection connection;
    QSqlDatabase &db = connection.db();
    // Synchronous writes are turned off for the bulk load, giving up crash safety during
    // generation for speed.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.transaction();
    StatementWriter w(db);
    bool ok = writeAll(w, sizes);
    if (ok)
        ok = db.commit();
    else
        db.rollback();
    // The writer's own error message comes first; otherwise the database's last error is reported,
    // which also covers a failed commit.
    if (!ok)
        *error = w.error.isEmpty() ? db.lastError().text() : w.error;
    return ok;
}

} // namespace generator
