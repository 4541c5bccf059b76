/*
 * Gives each reference-data test its own temporary database and an installed message recorder for
 * as long as the fixture lives. It also finds widgets by object name or tab caption, so tests can
 * read what the user would see. The constructor installs the recorder, and the destructor deletes
 * leftover top-level windows before uninstalling it. rows builds one SELECT over the named
 * columns, and insert passes a single row to TempDatabase.
 */
#include "referencefixture.h"

#include "datagrid.h"
#include "infotab.h"
#include "kx_ruravav.h"
#include "leftoverwindows.h"
#include "mainwindowhost.h"
#include "referenceworkspace.h"
#include "schema.h"
#include "windowhost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

ReferenceFixture::ReferenceFixture()
    : m_db(std::make_unique<TempDatabase>()), m_messages(MessageRecorder::install()) {}

// Windows are deleted while the recorder is still installed, so any message they raise while being
// destroyed is still recorded.
ReferenceFixture::~ReferenceFixture() {
    deleteTopLevelWindows();
    MessageRecorder::uninstall();
}

ReferenceWorkspace *ReferenceFixture::openWorkspace() {
    auto *workspace = new ReferenceWorkspace;
    showInMainWindow(workspace);
    return workspace;
}

void ReferenceFixture::clickBarItem(ReferenceWorkspace *workspace, int item) {
    // The list bar is looked up by object name on every call, so no pointer to it is kept between
    // calls.
    workspace->findChild<KX_ruravav *>("KX_ruravav1")->clickItem(item);
}

InfoTab *ReferenceFixture::showTab(QWidget *window, const QString &caption) {
    // findChildren is recursive, so nested tab controls are searched too. The first tab whose text
    // matches exactly is made current before it is returned.
    for (auto *tabs : window->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == caption) {
                tabs->setCurrentIndex(i);
                // qobject_cast gives null if that page is not an InfoTab, so a caller gets null
                // both here and when no caption matches.
                return qobject_cast<InfoTab *>(tabs->widget(i));
            }
        }
    }
    qWarning() << "no tab" << caption;
    return nullptr;
}

QStringList ReferenceFixture::listed(InfoTab *tab) {
    // The grid is the one the tab's description names. One entry is read per model row, in model
    // order, from column 0's display text only.
    auto *grid = tab->findChild<DataGrid *>(tab->description().grid);
    QStringList names;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        names << grid->model()->index(row, 0).data().toString();
    return names;
}

QString ReferenceFixture::shown(QWidget *window, const QString &control) {
    QWidget *w = window->findChild<QWidget *>(control);
    // The types are tried in this order. No widget of that name, or a widget of another type, logs
    // a warning and gives an empty string.
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    qWarning() << "no text control" << control;
    return {};
}

bool ReferenceFixture::enabled(QWidget *window, const QString &control) {
    QWidget *w = window->findChild<QWidget *>(control);
    // A missing control reads as disabled instead of failing.
    return w && w->isEnabled();
}

// Amounts read in yuan.
QStringList ReferenceFixture::rows(const QString &table, const QStringList &columns) const {
    QStringList read;
    for (const QString &column : columns) {
        const schema::Column *c = schema::findColumn(*schema::findTable(table), column);
        // Only a column the schema marks Currency is read through yuan(). Other and unknown
        // columns are selected as given, so {a, price} with price Currency selects a and
        // yuan(price).
        read << (c && c->kind == schema::Kind::Currency ? m_db->yuan(column) : column);
    }
    return m_db->query(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(read.join(','), table));
}

void ReferenceFixture::insert(const QString &table, const QStringList &columns,
                              const QVariantList &values) {
    // The values are wrapped as a one-row list for TempDatabase::insert.
    m_db->insert(table, columns, {values});
}
