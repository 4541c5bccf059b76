// "导入旧数据" from the main window's database menu: the file is chosen in a file dialog and
// checked before anything changes; a refused file is named and the data stays as it was.
#include "currentuser.h"
#include "leftoverwindows.h"
#include "mainwindow.h"
#include "messagerecorder.h"
#include "oldfilereader.h"
#include "tempdatabase.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class OldImportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();

private:
    // Chooses "导入旧数据" with the mouse and answers the file dialog with 'path' (empty: 取消).
    void importFrom(const QString &path);

    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages = nullptr;
    MainWindow *m_main = nullptr;
};

void OldImportTest::init() {
    m_db = std::make_unique<TempDatabase>();
    m_messages = MessageRecorder::install();
    CurrentUser::set({"admin", "系统管理员"}); // the seeded account, holding every right
    m_main = MainWindow::instance();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void OldImportTest::cleanup() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
    m_db.reset();
}

void OldImportTest::importFrom(const QString &path) {
    QMenuBar *bar = m_main->menuBar();
    QMenu *menu = bar->findChild<QMenu *>(QStringLiteral("database"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction *item = bar->findChild<QAction *>(QStringLiteral("daoru"));
    QCOMPARE(item->text(), QStringLiteral("导入旧数据"));

    // The file dialog runs its own event loop: answer it as a user does once it shows, by
    // going to the file's folder and typing its name. 打开 is enabled only once the dialog has
    // found the typed file; a click that merely closes the name's completion list is repeated.
    bool typed = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (typed)
                watch.stop();
            return;
        }
        if (path.isEmpty()) {
            typed = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        if (!typed) {
            typed = true;
            dialog->setDirectory(QFileInfo(path).absolutePath());
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QTest::keyClicks(name, QFileInfo(path).fileName());
            return;
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QPushButton *open = buttons->button(QDialogButtonBox::Open);
        if (open->isEnabled())
            QTest::mouseClick(open, Qt::LeftButton);
    });
    watch.start(10);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!watch.isActive());
}

void OldImportTest::refusedFileChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty: none shown
    QTest::newRow("a Jet file of another schema")
        << "nwind"
        << "其中没有本系统的数据表，找到的是：Order Details、Orders";
    QTest::newRow("a text file named .mdb") << "text"
                                            << "不是 Access 数据库";
    QTest::newRow("the dialog cancelled") << "cancel"
                                          << "";
    QTest::newRow("a damaged file") << "damaged"
                                    << "中表“DateTest”的定义无法读出，文件可能已损坏";
    QTest::newRow("a file the reader dies on") << "reader dies"
                                               << "读取旧文件的程序没有正常结束";
}

void OldImportTest::refusedFileChangesNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QString path = QDir(m_db->dir()).filePath(QStringLiteral("old.mdb"));
    const auto limits = qScopeGuard([] { oldfilereader::setLimits({}); });
    if (kind == QLatin1String("nwind") || kind == QLatin1String("reader dies")) {
        path = QStringLiteral(ACCESS_FIXTURES "/nwind.mdb");
        if (!QFileInfo::exists(path))
            QSKIP("sample Access file missing");
        if (kind == QLatin1String("reader dies")) // as on a file that makes it swell
            oldfilereader::setLimits({std::chrono::minutes(1), qint64(8) << 20});
    } else if (kind == QLatin1String("damaged")) {
        QFile sample(QStringLiteral(ACCESS_FIXTURES "/DateTestDatabase.mdb"));
        if (!sample.open(QIODevice::ReadOnly))
            QSKIP("sample Access file missing");
        QByteArray bytes = sample.readAll();
        bytes[0x1202d] = bytes[0x1202e] = char(0xff); // its table's column count
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(bytes);
    } else if (kind == QLatin1String("text")) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("旅行社\n");
        text.close();
    } else {
        path.clear();
    }
    const QStringList grades = m_db->query(QStringLiteral("SELECT strName FROM T_B_Team_Grade"));
    const QStringList files = QDir(m_db->dir()).entryList(QDir::Files);

    importFrom(path);

    QCOMPARE(m_messages->shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QVERIFY2(m_messages->shown.first().text.contains(message),
                 qPrintable(m_messages->shown.first().text));
        QCOMPARE(m_messages->shown.first().title, QStringLiteral("导入旧数据"));
    }
    QCOMPARE(m_db->query(QStringLiteral("SELECT strName FROM T_B_Team_Grade")), grades);
    QCOMPARE(QDir(m_db->dir()).entryList(QDir::Files), files);
    QVERIFY(m_main->isVisible());
}

QTEST_MAIN(OldImportTest)
#include "test_oldimport.moc"
