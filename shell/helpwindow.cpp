/*
 * Shows the bundled HTML guide with its placeholders replaced by the real data folder and how the
 * data is stored. At construction it collects every anchor name in the guide. openFor walks from a
 * widget through its parents until an object name matches one of those anchors, then scrolls
 * there. HelpKey is installed once on the whole application and turns an unmodified F1 on any
 * widget into openFor.
 */
#include "helpwindow.h"

#include "database.h"
#include "windowidentity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The guide names the folder the program really works in, and where its data really is.
QString guideText() {
    QFile file(QStringLiteral(":/shell/help.html"));
    file.open(QIODevice::ReadOnly);
    const QString folder = QDir::toNativeSeparators(QDir(database::directory()).absolutePath());
    const QString data =
        database::isServer()
            ? QStringLiteral("数据保存在数据库服务器上（由数据文件夹中的 travelmgr.ini 指定）")
            : QStringLiteral("数据保存在下面这个数据文件夹中的数据库文件 TravelDB.mdb 里");
    // Both inserted texts are HTML-escaped, so a folder path containing & or < does not break the
    // markup.
    return QString::fromUtf8(file.readAll())
        .replace(QStringLiteral("@DATABASE@"), data.toHtmlEscaped())
        .replace(QStringLiteral("@DATA_FOLDER@"), folder.toHtmlEscaped());
}

QStringList anchorsOf(const QTextDocument *document) {
    QStringList anchors;
    // Anchors sit on character formats, so every fragment of every block is visited; the result is
    // what openFor matches object names against.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            anchors += fragment.fragment().charFormat().anchorNames();
    }
    return anchors;
}

class HelpKey : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Other events and non-widget receivers pass through untouched.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare F1 is taken; Shift+F1 and other combinations reach the widget as usual.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        HelpWindow::openFor(static_cast<QWidget *>(watched));
        // Returning true consumes the key, so the focused widget never sees this F1.
        return true;
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("旅行社管理系统 使用说明"));
    resize(720, 600);
    m_textBrowser1 = new QTextBrowser(this);
    m_textBrowser1->setObjectName(QStringLiteral("TextBrowser1"));
    m_textBrowser1->setOpenExternalLinks(false);
    m_textBrowser1->setHtml(guideText());
    // The anchor list is built once, from the document as first loaded.
    m_anchors = anchorsOf(m_textBrowser1->document());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textBrowser1);
}

void HelpWindow::showSection(const QString &anchor) {
    // An empty anchor means no window matched, so the guide is shown from its top.
    if (anchor.isEmpty())
        m_textBrowser1->verticalScrollBar()->setValue(0);
    else
        m_textBrowser1->scrollToAnchor(anchor);
}

HelpWindow *HelpWindow::openFor(const QWidget *widget) {
    auto *help = windows::open<HelpWindow>(windows::Placement::Separate);
    QString anchor;
    // The closest match wins: a button inside a window named Form69 opens at anchor Form69 only if
    // the button's own name is not an anchor.
    for (const QWidget *w = widget; w && anchor.isEmpty(); w = w->parentWidget()) {
        if (help->m_anchors.contains(w->objectName()))
            anchor = w->objectName();
    }
    help->showSection(anchor);
    return help;
}

void HelpWindow::installKey() {
    // A repeat call would otherwise install a second filter and handle F1 twice; parenting to qApp
    // deletes the filter with the application.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto *key = new HelpKey;
    key->setParent(qApp);
    qApp->installEventFilter(key);
}
