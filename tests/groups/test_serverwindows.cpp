// The registration window of a counter on a PostgreSQL server: another counter's change to
// the same registration, and the server stopping while "保存" is pressed.
#include "bounddatasource.h"
#include "groupfixtures.h"
#include "messagerecorder.h"
#include "registrationwindow.h"
#include "testserver.h"
#include "userinput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class ServerWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveWhileTheServerIsAway();
    void registrationChangedByAnotherCounter();

private:
    QLineEdit *edit(const QString &name) { return m_window->findChild<QLineEdit *>(name); }
    void register_(const QString &name, const QString &idNumber);

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_rec = nullptr;
    QPointer<RegistrationWindow> m_window;
};

void ServerWindowsTest::init() {
    m_db = std::make_unique<TempDatabase>();
    addGroup(*m_db, "HD-001", "可报名");
    m_db->query("INSERT INTO T_Line_BaseInfor(strLineName) VALUES ('江南五日游')");
    m_rec = MessageRecorder::install();
}

void ServerWindowsTest::cleanup() {
    delete m_window;
    MessageRecorder::uninstall();
    m_db.reset();
}

void ServerWindowsTest::register_(const QString &name, const QString &idNumber) {
    m_window = editors::open<RegistrationWindow>();
    edit("Text1")->setText(name);
    edit("Text2")->setText(idNumber);
}

// One clear message, the window stays open with what was typed, nothing is written; pressed
// again once the server is back, the registration is saved once.
void ServerWindowsTest::saveWhileTheServerIsAway() {
    register_("李四", "110101199001011237");
    ui::press(m_window, "Command2");
    QCOMPARE(m_rec->texts(), QStringList{"添加成功！"});
    QTRY_VERIFY(!m_window);

    register_("张三", "110101199001015676");
    testserver::setReachable(m_db->server(), false);
    ui::press(m_window, "Command2");
    QCOMPARE(m_rec->texts().size(), 2);
    QVERIFY2(m_rec->texts().last().contains("数据库服务器"), qPrintable(m_rec->texts().last()));
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(edit("Text1")->text(), QStringLiteral("张三"));

    testserver::setReachable(m_db->server(), true);
    ui::press(m_window, "Command2");
    QCOMPARE(m_rec->texts().size(), 3);
    QCOMPARE(m_rec->texts().last(), QStringLiteral("添加成功！"));
    QTRY_VERIFY(!m_window);
    QCOMPARE(m_db->query("SELECT strName FROM T_tourist_data ORDER BY lngid"),
             (QStringList{"李四", "张三"}));
}

// The registration is open in this window while another counter changes its name: saving
// this window's name is refused, and the window shows the other counter's.
void ServerWindowsTest::registrationChangedByAnotherCounter() {
    m_db->query("INSERT INTO T_tourist_data(strName, strgroupid, strLineName, strver_num) "
                "VALUES ('王五', 'HD-001', '江南五日游', '110101199001011234')");
    const QString id = m_db->query("SELECT lngid FROM T_tourist_data").value(0);
    m_window = editors::open<RegistrationWindow>(id);
    QCOMPARE(edit("Text1")->text(), QStringLiteral("王五"));
    m_db->query("UPDATE T_tourist_data SET strName = '王五一' WHERE lngid = ?", {id});
    edit("Text1")->setText("王武");
    ui::press(m_window, "Command2");
    QCOMPARE(m_rec->texts().size(), 1);
    QVERIFY2(m_rec->texts().first().contains("已被别人修改"), qPrintable(m_rec->texts().first()));
    QVERIFY(m_window);
    QCOMPARE(edit("Text1")->text(), QStringLiteral("王五一"));
    QCOMPARE(m_db->query("SELECT strName FROM T_tourist_data"), QStringList{"王五一"});
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ServerWindowsTest test;
    return testserver::execServerTests(&test, argc, argv);
}

#include "test_serverwindows.moc"
