#include "dataerrors.h"

#include <QDebug>

namespace dataerrors {
namespace {
Handler &handler() {
    static Handler h;
    return h;
}

struct Cause {
    const char *engineText; // part of SQLite's own message for this cause
    const char *explanation;
};

// SQLite's messages are fixed texts, one per result code; the server's (libpq's) messages for
// the causes a user can act on follow.
const Cause kCauses[] = {
    {"server closed the connection",
     "与数据库服务器的连接已断开，数据没有保存。请检查服务器和网络后再试。"},
    {"no connection to the server",
     "与数据库服务器的连接已断开，数据没有保存。请检查服务器和网络后再试。"},
    {"terminating connection",
     "与数据库服务器的连接已断开，数据没有保存。请检查服务器和网络后再试。"},
    {"could not connect",
     "无法连接数据库服务器：服务器没有运行，或网络不通。请稍后再试或与管理员联系。"},
    {"not currently accepting connections",
     "数据库服务器暂时不接受连接（可能正在维护），请稍后再试。"},
    {"the database system is", "数据库服务器正在启动或停止，请稍后再试。"},
    {"duplicate key", "数据不符合数据库的规则（例如编号重复），没有保存。"},
    {"permission denied", "数据库服务器拒绝了这个操作：当前用户没有权限。"},
    {"is locked", "数据库正被另一个操作或程序占用，请稍后再试。"},
    {"readonly database", "数据库文件或它所在的文件夹是只读的，数据无法保存。"},
    {"disk is full", "磁盘已满，数据无法保存。请腾出磁盘空间后再试。"},
    {"malformed", "数据库文件已损坏。请用最近的备份恢复数据。"},
    {"file is not a database", "数据库文件已损坏，或不是本系统的数据库。"},
    {"unable to open database file", "无法打开数据库文件：文件或文件夹不存在，或没有访问权限。"},
    {"disk I/O error", "读写数据库文件时出错，请检查磁盘。"},
    {"access permission denied", "没有访问数据库文件的权限。"},
    {"no such table", "数据库缺少本系统的数据表，可能不是本系统的数据库或来自其他版本。"},
    {"no such column", "数据库缺少本系统的数据列，可能不是本系统的数据库或来自其他版本。"},
    {"constraint failed", "数据不符合数据库的规则（例如编号重复），没有保存。"},
};

// The server's message reads "ERROR:  " and its primary text, then lines of context, to which
// Qt's driver adds its own line; the primary text is what a user can read.
QString primaryText(const QString &technical) {
    static const QLatin1String kSeverity("ERROR:  ");
    const int at = technical.indexOf(kSeverity);
    if (at < 0)
        return technical;
    return technical.left(at) +
           technical.mid(at + kSeverity.size()).section(QLatin1Char('\n'), 0, 0);
}
} // namespace

void setHandler(Handler h) {
    handler() = std::move(h);
}

QString explained(const QString &technical) {
    for (const Cause &cause : kCauses) {
        if (technical.contains(QLatin1String(cause.engineText), Qt::CaseInsensitive))
            return QString::fromUtf8(cause.explanation) + QStringLiteral("\n\n技术信息：") +
                   technical;
    }
    return primaryText(technical);
}

void report(const QString &message) {
    const QString text = explained(message);
    if (handler())
        handler()(text);
    else
        qWarning().noquote() << text;
}
} // namespace dataerrors
