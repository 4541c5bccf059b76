/*
 * Builds the about window as labels stacked in a vertical layout above two command buttons, and
 * assembles the system-information text on demand. The three contact lines come from the vendor
 * constants and can be selected with the mouse for copying. systemInformation is static, so its
 * lines can be had without opening the window. showSystemInformation joins those lines with
 * newlines into one message box.
 */
#include "aboutbox.h"

#include "commandbuttons.h"
#include "database.h"
#include "defaultbutton.h"
#include "desktopservices.h"
#include "engineversion.h"
#include "messages.h"
#include "twips.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("关于本系统......"));
    // The window's size is fixed and given in twips.
    setFixedTwips(this, 7230, 4230);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setPixmap(QPixmap(QStringLiteral(":/shell/about_banner.png")));
    banner->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("旅游管理系统"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto *version = new QLabel(QStringLiteral("版本：VER1.0"), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(title);
    layout->addWidget(version);
    const QStringList lines = {QStringLiteral("开发：") + vendor::kDeveloper,
                               QStringLiteral("电子邮件：") + vendor::kSupportMail,
                               QStringLiteral("网址：") + vendor::kWebSite};
    for (const QString &line : lines) {
        auto *label = new QLabel(line, this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    // The stretch keeps the labels at the top and the buttons at the bottom when the fixed height
    // leaves room.
    layout->addStretch();

    layout->addLayout(commandButtons(
        this, {{QStringLiteral("Command1"), QStringLiteral("系统信息"),
                [this] { showSystemInformation(); }},
               {QStringLiteral("Command2"), QStringLiteral("确定"), [this] { close(); }}}));
    // The button is found by its object name, so this relies on commandButtons naming it Command2;
    // it makes 确定 the window's default button.
    setDefaultButton(findChild<QPushButton *>(QStringLiteral("Command2")), this);
}

void AboutBox::keyPressEvent(QKeyEvent *event) {
    // Only a bare Escape closes the window; Escape with modifiers, and every other key, go to the
    // base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

QStringList AboutBox::systemInformation() {
    // The data folder is shown as an absolute path with the platform's separators, so a relative
    // folder is resolved against the current directory first.
    const QString folder = QDir::toNativeSeparators(QDir(database::directory()).absolutePath());
    // The server marker is added only when the database runs as a server; otherwise the second
    // placeholder is filled with an empty string.
    return {QStringLiteral("操作系统：%1（%2）")
                .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()),
            QStringLiteral("Qt：%1").arg(QString::fromLatin1(qVersion())),
            QStringLiteral("数据库：%1%2")
                .arg(database::engineVersion(),
                     database::isServer() ? QStringLiteral("（服务器）") : QString()),
            QStringLiteral("数据文件夹：%1").arg(folder)};
}

void AboutBox::showSystemInformation() {
    messages::show(systemInformation().join(u'\n'), QStringLiteral("系统信息"));
}
