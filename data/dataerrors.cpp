#include "dataerrors.h"

#include "technicallog.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QRegularExpression>
#include <QSqlError>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace dataerrors {
namespace {
Handler &handler() {
    static Handler h;
    return h;
}

struct Cause {
    const char *code; // SQLite's result code, a SQLSTATE or its class, or libpq's own words
    const char *explanation;
    bool outage = false; // the server cannot be reached or dropped the connection
};

const char *const kLost = "与数据库服务器的连接已断开，数据没有保存。请检查服务器和网络后再试。";
const char *const kUnreachable =
    "无法连接数据库服务器：服务器没有运行，或地址不对、网络不通。请稍后再试或与管理员联系。";
const char *const kBusy = "数据库正被另一个操作或程序占用，请稍后再试。";
const char *const kDuplicate = "数据不符合数据库的规则（例如编号重复），没有保存。";
const char *const kServerFull = "数据库服务器的连接数已满，请关闭其他柜台不用的程序后再试。";
const char *const kConcurrent = "数据正被另一个柜台同时修改，这次操作没有完成，请再试一次。";
const char *const kServerDiskFull = "数据库服务器的磁盘已满，数据无法保存。请与管理员联系。";

// SQLite's primary result codes (the low byte of an extended one).
const Cause kSqliteCauses[] = {
    {"3", "没有访问数据库文件的权限。"},
    {"5", kBusy},
    {"6", kBusy},
    {"7", "内存不足，这次操作没有完成。请关闭其他程序后再试。"},
    {"8", "数据库文件或它所在的文件夹是只读的，数据无法保存。"},
    {"10", "读写数据库文件时出错，请检查磁盘。"},
    {"11", "数据库文件已损坏。请用最近的备份恢复数据。"},
    {"13", "磁盘已满，数据无法保存。请腾出磁盘空间后再试。"},
    {"14", "无法打开数据库文件：文件或文件夹不存在，或没有访问权限。"},
    {"19", kDuplicate},
    {"26", "数据库文件已损坏，或不是本系统的数据库。"},
};

// PostgreSQL's SQLSTATEs, whole, then by their class (the first two characters).
const Cause kServerCauses[] = {
    {"28P01", "数据库服务器拒绝了登录：用户名或密码不对。"},
    {"28000", "数据库服务器不允许这台电脑或这个用户登录，请与管理员联系。"},
    {"3D000", "服务器上没有这个数据库，请按说明建立它，或改正 travelmgr.ini 中的设置。"},
    {"57P03", "数据库服务器暂时不接受连接（可能正在维护），请稍后再试。", true},
    {"53300", kServerFull, true},
    {"57P01", kLost, true},
    {"57P02", kLost, true},
    {"08001", kUnreachable, true},
    {"08004", kUnreachable, true},
    {"08", kLost, true},
    {"57014", "数据库服务器在规定时间内没有完成这个操作，数据没有保存。请稍后再试。"},
    {"55P03", "数据正被另一个柜台使用，请稍后再试。"},
    {"40P01", kConcurrent},
    {"40001", kConcurrent},
    {"22001", "输入的内容太长，数据库无法保存。"},
    {"22003", "输入的数值超出了这一栏可以保存的范围。"},
    {"22", "输入的内容不是这一栏可以保存的值。"},
    {"53100", kServerDiskFull},
    {"53200", "数据库服务器内存不足，请稍后再试或与管理员联系。"},
    {"23505", kDuplicate},
    {"23", "数据不符合数据库的规则，没有保存。"},
    {"42501", "数据库服务器拒绝了这个操作：当前用户没有权限。"},
    {"42P01", "数据库缺少本系统的数据表，可能不是本系统的数据库或来自其他版本。"},
    {"42703", "数据库缺少本系统的数据列，可能不是本系统的数据库或来自其他版本。"},
};

// What comes with no code: libpq's own messages for a connection it could not make or lost
// (a refusal while connecting reaches libpq's caller as text only), and Qt's driver's.
const Cause kUncodedCauses[] = {
    {"password authentication failed", "数据库服务器拒绝了登录：用户名或密码不对。"},
    {"no password supplied", "数据库服务器拒绝了登录：没有提供密码。"},
    {"pg_hba.conf", "数据库服务器不允许这台电脑或这个用户登录，请与管理员联系。"},
    {"not currently accepting connections",
     "数据库服务器暂时不接受连接（可能正在维护），请稍后再试。", true},
    {"FATAL:  role", "数据库服务器拒绝了登录：服务器上没有这个用户。"},
    {"FATAL:  database", "服务器上没有这个数据库，请按说明建立它，或改正 travelmgr.ini 中的设置。"},
    {"too many clients", kServerFull, true},
    {"remaining connection slots are reserved", kServerFull, true},
    {"the database system is", "数据库服务器正在启动或停止，请稍后再试。", true},
    {"timeout expired",
     "数据库服务器在规定时间内没有回答连接请求：服务器或网络停顿。请稍后再试或与管理员联系。",
     true},
    {"could not translate host name", "找不到数据库服务器：服务器的名称不对，或网络不通。", true},
    {"server closed the connection", kLost, true},
    {"no connection to the server", kLost, true},
    {"terminating connection", kLost, true},
    {"connection to server was lost", kLost, true},
    {"could not receive data from server", kLost, true},
    {"could not send data to server", kLost, true},
    {"SSL SYSCALL error", kLost, true},
    {"could not connect", kUnreachable, true},    // libpq before 14
    {"connection to server", kUnreachable, true}, // libpq 14 and later: "... failed: ..."
    {"Network is unreachable", kUnreachable, true},
    {"No route to host", kUnreachable, true},
    {"Connection refused", kUnreachable, true},
    {"Unable to connect", kUnreachable, true}, // Qt's driver, when libpq said nothing more
    {"Driver not loaded", "缺少 PostgreSQL 数据库驱动，请重新安装本程序。"},
    {"Could not begin transaction", "数据库服务器无法开始这个操作，数据没有保存。请稍后再试。"},
    {"Could not commit transaction", "数据库服务器没有确认保存，数据可能没有保存。请检查后再试。"},
};

// The code technical() put before the engine's text: "[SQLite 2067] " or "[SQLSTATE 23505] ".
const QRegularExpression &codeTag() {
    static const QRegularExpression tag(QStringLiteral(R"(\[(SQLite|SQLSTATE) ([0-9A-Z]+)\] )"));
    return tag;
}

const Cause *sqliteCause(int extendedCode) {
    // A trigger's RAISE carries a refusal of its own: its text is the message.
    if (extendedCode == SQLITE_CONSTRAINT_TRIGGER)
        return nullptr;
    for (const Cause &cause : kSqliteCauses) {
        if (std::atoi(cause.code) == (extendedCode & 0xff))
            return &cause;
    }
    return nullptr;
}

// The entry of the whole SQLSTATE, else of its class.
const Cause *serverCause(const QString &sqlstate) {
    for (const Cause &cause : kServerCauses) {
        if (sqlstate == QLatin1String(cause.code))
            return &cause;
    }
    for (const Cause &cause : kServerCauses) {
        if (std::strlen(cause.code) == 2 && sqlstate.startsWith(QLatin1String(cause.code)))
            return &cause;
    }
    return nullptr;
}

const Cause *causeOf(const QString &technical) {
    const QRegularExpressionMatch tag = codeTag().match(technical);
    if (tag.hasMatch()) {
        return tag.captured(1) == QLatin1String("SQLite") ? sqliteCause(tag.captured(2).toInt())
                                                          : serverCause(tag.captured(2));
    }
    for (const Cause &cause : kUncodedCauses) {
        if (technical.contains(QLatin1String(cause.code), Qt::CaseInsensitive))
            return &cause;
    }
    return nullptr;
}

// The server's message reads "ERROR:  " and its primary text, then lines of context, to which
// Qt's driver adds its own line; the primary text is what a user can read.
QString primaryText(QString technical) {
    technical.remove(codeTag());
    static const QLatin1String kSeverity("ERROR:  ");
    const int at = technical.indexOf(kSeverity);
    if (at < 0)
        return technical;
    return technical.left(at) +
           technical.mid(at + kSeverity.size()).section(QLatin1Char('\n'), 0, 0);
}

// A text carrying the engine's words keeps its Chinese opening (as in "保存失败：…"), or says
// only that the database did not do it.
QString withoutEngineText(const QString &text) {
    const QString opening = text.section(QStringLiteral("："), 0, 0).trimmed();
    if (opening.size() < text.size() && !opening.isEmpty() && !hasEngineText(opening))
        return opening + QStringLiteral("。");
    return QStringLiteral("数据库没有完成这个操作。");
}

// After an outage was reported, others are held back for a while: the windows opened meanwhile
// fail fast and would each say it again. A new connection that works ends the pause.
constexpr int kOutagePauseMs = 60000;
QDeadlineTimer &outagePause() {
    static QDeadlineTimer pause; // expired until an outage is reported
    return pause;
}

int &silentSeconds() {
    static int seconds = 0;
    return seconds;
}

int &answers() {
    static int count = 0;
    return count;
}

void send(const QString &message, bool outage) {
    const QString text = explained(message);
    if (handler())
        handler()(text);
    else
        qWarning().noquote() << text;
    if (outage) // counted from when the message was read
        outagePause() = QDeadlineTimer(kOutagePauseMs);
}
} // namespace

QString technical(const QSqlError &error) {
    const QString code = error.nativeErrorCode();
    // A SQLSTATE has five characters; SQLite's extended codes are smaller numbers.
    bool number = false;
    const int sqliteCode = code.toInt(&number);
    if (code.size() == 5)
        return technical(QLatin1String(code.toLatin1()), error.text());
    // SQLite's own words, without the step Qt's driver adds ("Unable to fetch row").
    if (number && sqliteCode > 0)
        return technical(sqliteCode,
                         error.databaseText().isEmpty() ? error.text() : error.databaseText());
    return error.text();
}

QString technical(int sqliteCode, const QString &text) {
    return QStringLiteral("[SQLite %1] %2").arg(sqliteCode).arg(text);
}

QString technical(QLatin1String sqlstate, const QString &text) {
    return QStringLiteral("[SQLSTATE %1] %2").arg(sqlstate, text);
}

QString technical(sqlite3 *db) {
    return technical(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void setHandler(Handler h) {
    handler() = std::move(h);
}

QString explained(const QString &technical) {
    const Cause *cause = causeOf(technical);
    const QString primary = primaryText(technical);
    if (!cause && !hasEngineText(primary))
        return primary; // ours, or raised by our own server-side checks
    QString sentence;
    if (cause && cause->explanation == kLost && silentSeconds() > 0)
        sentence = QStringLiteral("数据库服务器 %1 秒没有回答（服务器或网络停顿），操作已中止，"
                                  "数据没有保存。请检查服务器和网络后再试。")
                       .arg(std::exchange(silentSeconds(), 0));
    else if (cause)
        sentence = QString::fromUtf8(cause->explanation);
    else
        sentence = withoutEngineText(primary);
    // The engine's text is for whoever looks after the program, not for the counter.
    return sentence + technicallog::keep(technical);
}

QString explainedAfter(const QString &text) {
    const QString told = explained(text);
    const QString opening = text.section(QStringLiteral("："), 0, 0);
    if (opening.size() == text.size() || carriesCode(opening) || told.startsWith(opening))
        return told;
    return opening + QStringLiteral("：") + told;
}

bool carriesCode(const QString &text) {
    return codeTag().match(text).hasMatch();
}

bool hasEngineText(const QString &text) {
    static const QRegularExpression kWords(QStringLiteral("[A-Za-z]{2,}[ :,]+[A-Za-z]{2,}"));
    return text.contains(kWords);
}

bool isOutage(const QString &technical) {
    const Cause *cause = causeOf(technical);
    return cause && cause->outage;
}

void serverAnswered() {
    outagePause() = QDeadlineTimer();
    silentSeconds() = 0;
    ++answers();
}

int serverAnswers() {
    return answers();
}

void noteSilentServer(int seconds) {
    silentSeconds() = seconds;
}

void report(const QString &message) {
    const bool outage = isOutage(message);
    if (!outage || outagePause().hasExpired())
        send(message, outage);
}

void reportFailedSave(const QString &message) {
    send(message, isOutage(message));
}
} // namespace dataerrors
