/*
 * Hosts one list bar for editing beside three property pages, and loads and saves its stored set.
 * Edits on the pages reach the bar only through applyPages, which runs on Apply, before a save and
 * before the bar handles a mouse press. Afterwards refillPages reloads every page from the bar's
 * current menu and item. m_saved holds the set as last read or written, and comparing it with the
 * bar's current set decides whether closing must ask.
 */
#include "designerwindow.h"

#include "kx_ruravav.h"
#include "propertypages.h"
#include "storedsetfile.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ruravav {

namespace {
// The width the program's workspaces give their bars (1695 twips).
constexpr int BarWidth = 113;
} // namespace

DesignerWindow::DesignerWindow(const QString &path, QWidget *parent)
    : QMainWindow(parent), m_path(path), m_bar(new KX_ruravav), m_pages(new QTabWidget),
      m_askToSave([](QWidget *window) {
          return QMessageBox::question(
              window, window->windowTitle(),
              "The list bar has changes that are not saved. Save them before closing?",
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
      }) {
    setWindowTitle(QFileInfo(path).fileName() + " - ruravav-designer");
    // A path that does not exist yet starts from the bar's default properties and is created on
    // the first save.
    if (QFileInfo::exists(path))
        m_bar->ReadProperties(storedsetfile::read(path));
    else
        m_bar->InitProperties();
    // These sizes only set the workspace layout for editing; the window itself can still be
    // resized.
    m_bar->setFixedWidth(BarWidth);
    m_bar->setMinimumHeight(300);

    m_pageList = {new MenuPage, new MenuPropertiesPage, new ItemPropertiesPage};
    for (PropertyPage *page : m_pageList)
        m_pages->addTab(page, page->windowTitle());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Save);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &DesignerWindow::applyPages);
    connect(buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, this,
            &DesignerWindow::save);

    auto *side = new QVBoxLayout;
    side->addWidget(m_pages);
    side->addWidget(buttons);
    side->addStretch();
    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(m_bar);
    layout->addLayout(side);
    setCentralWidget(central);

    QMenu *file = menuBar()->addMenu("&File");
    file->addAction("&Save", QKeySequence::Save, this, &DesignerWindow::save);
    file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);
    menuBar()->addMenu("&Help")->addAction("&About", this, [this] { m_bar->AboutRuravav(); });

    // A click moves the bar's active item, so the pages reload to describe it.
    connect(m_bar, &KX_ruravav::itemClicked, this, [this](int menu, int item) {
        statusBar()->showMessage(QStringLiteral("MenuItemClick(%1, %2)").arg(menu).arg(item));
        refillPages();
    });
    // A menu chosen on the bar: the pages now describe that menu.
    connect(m_bar, &KX_ruravav::PropertyChanged, this, [this](const QString &property) {
        // While applyPages runs, its own MenuCur changes must not reload the pages mid-apply; it
        // reloads them once at the end.
        if (property == "MenuCur" && !m_applying)
            refillPages();
    });
    // Qt calls the most recently installed event filter first. The bar filtered its surface in its
    // own constructor, so this filter sees each press before the bar does.
    m_bar->surface()->installEventFilter(this);
    refillPages();
    // Taken after loading, so an unedited window counts as unmodified.
    m_saved = currentSet();
}

bool DesignerWindow::eventFilter(QObject *watched, QEvent *event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Edits belong to the menu and item they were made for, before a click moves the bar on.
    if (watched == m_bar->surface() && press && hasPendingEdits())
        applyPages();
    return QMainWindow::eventFilter(watched, event);
}

bool DesignerWindow::hasPendingEdits() const {
    return std::any_of(m_pageList.begin(), m_pageList.end(),
                       [](const PropertyPage *page) { return page->isChanged(); });
}

void DesignerWindow::applyPages() {
    m_applying = true;
    // The visible page is applied last, so that its values win.
    for (PropertyPage *page : m_pageList)
        if (page != m_pages->currentWidget() && page->isChanged())
            page->applyChanges();
    static_cast<PropertyPage *>(m_pages->currentWidget())->applyChanges();
    m_applying = false;
    refillPages();
}

void DesignerWindow::refillPages() {
    for (PropertyPage *page : m_pageList)
        page->setControl(m_bar);
}

PropertyStore DesignerWindow::currentSet() const {
    PropertyStore store;
    m_bar->WriteProperties(store);
    return store;
}

bool DesignerWindow::isModified() const {
    // PropertyStore equality compares the bar's whole current set with the last loaded or saved
    // one.
    return hasPendingEdits() || !(currentSet() == m_saved);
}

bool DesignerWindow::save() {
    if (hasPendingEdits())
        applyPages();
    const PropertyStore store = currentSet();
    if (storedsetfile::write(store, m_path, storedsetfile::Pictures::Beside)) {
        // Only a successful write updates the baseline, so a failed save leaves the window
        // modified.
        m_saved = store;
        statusBar()->showMessage("Saved " + m_path);
        return true;
    }
    QMessageBox::warning(this, windowTitle(), "Cannot write " + m_path);
    return false;
}

void DesignerWindow::closeEvent(QCloseEvent *event) {
    if (!isModified())
        return event->accept();
    switch (m_askToSave(this)) {
    case QMessageBox::Save:
        // A failed save keeps the window open, after the warning, so nothing is lost.
        event->setAccepted(save());
        break;
    case QMessageBox::Discard:
        event->accept();
        break;
    // Cancel, and any other answer, keeps the window open.
    default:
        event->ignore();
    }
}

} // namespace ruravav
