#include "conninfo.h"

#include <QHash>
#include <libpq-fe.h>

namespace conninfo {
namespace {

// Limits of the client's own, unless the settings name them: a connection attempt gives up
// after 15 s, and a server that stops answering while the connection is idle or while data is
// on the way is found out within 25 s, on TCP (a local socket needs none of it).
const char *const kClientLimits[][2] = {
    {"connect_timeout", "15"},         {"keepalives", "1"},       {"keepalives_idle", "10"},
    {"keepalives_interval", "5"},      {"keepalives_count", "3"}, {"tcp_user_timeout", "25000"},
    {"application_name", "travelmgr"},
};

// A value in libpq's quoting, which Qt's driver passes on as it is.
QString quoted(const QString &value) {
    QString text = value;
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString unreadable() {
    return QStringLiteral("程序文件夹中 travelmgr.ini 的服务器设置无法读懂：每一项应写成"
                          "“名称=值”，含空格的值要放在单引号中。请改正后再启动。");
}

} // namespace

bool parse(const QString &conninfo, Settings *settings, QString *problem) {
    char *error = nullptr;
    PQconninfoOption *parsed = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    PQfreemem(error); // may quote the string, the password included
    if (!parsed) {
        *problem = unreadable();
        return false;
    }
    Settings s;
    QHash<QString, QString> given;
    for (PQconninfoOption *o = parsed; o->keyword; ++o) {
        if (o->val)
            given.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    PQconninfoFree(parsed);
    s.host = given.take(QStringLiteral("host"));
    s.dbname = given.take(QStringLiteral("dbname"));
    s.user = given.take(QStringLiteral("user"));
    s.password = given.take(QStringLiteral("password"));
    bool plainPort = false;
    const int port = given.value(QStringLiteral("port")).toInt(&plainPort);
    if (plainPort) {
        s.port = port;
        given.remove(QStringLiteral("port"));
    }
    for (const auto &limit : kClientLimits) {
        if (!given.contains(QLatin1String(limit[0])))
            given.insert(QLatin1String(limit[0]), QLatin1String(limit[1]));
    }
    QStringList options;
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        // Qt's driver turns every ';' of its options into a blank; host, database, user and
        // password it quotes itself.
        if (it.value().contains(QLatin1Char(';'))) {
            *problem = QStringLiteral("程序文件夹中 travelmgr.ini 的服务器设置“%1”含有分号，"
                                      "本程序无法使用。请改正后再启动。")
                           .arg(it.key());
            return false;
        }
        options << it.key() + QLatin1Char('=') + quoted(it.value());
    }
    options.sort(); // the same settings give the same text
    s.options = options.join(QLatin1Char(' '));
    *settings = s;
    return true;
}

void apply(QSqlDatabase &db, const Settings &settings) {
    db.setHostName(settings.host);
    db.setDatabaseName(settings.dbname);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setPort(settings.port);
    db.setConnectOptions(settings.options);
}

bool appliedTo(const QSqlDatabase &db, const Settings &settings) {
    return db.connectOptions() == settings.options && db.hostName() == settings.host &&
           db.databaseName() == settings.dbname && db.userName() == settings.user &&
           db.password() == settings.password && db.port() == settings.port;
}

} // namespace conninfo
