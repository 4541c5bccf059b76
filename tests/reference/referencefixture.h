#pragma once

#include "messagerecorder.h"
#include "tempdatabase.h"
#include "userinput.h"

#include <QStringList>
#include <memory>

class RecordPanel;
class QWidget;
class ReferenceWorkspace;

// One test's database and message recorder, and the user's moves on the reference windows.
class ReferenceFixture {
public:
    ReferenceFixture();
    ~ReferenceFixture();

    TempDatabase &db() { return *m_db; }
    MessageRecorder *messages() const { return m_messages; }

    // Opens Form8 as the main window's "资料录入" does.
    ReferenceWorkspace *openWorkspace();
    // Clicks item 'item' of the workspace's list bar.
    static void clickBarItem(ReferenceWorkspace *workspace, int item);
    // Brings the tab with that caption to the front of the window's tab control.
    static RecordPanel *showTab(QWidget *window, const QString &caption);
    // Column 0 of every row the tab's grid lists.
    static QStringList listed(RecordPanel *tab);
    // The named control's text: line edit, combo box or memo.
    static QString shown(QWidget *window, const QString &control);
    static bool enabled(QWidget *window, const QString &control);

    // Each row of the table as "column|column|...", in rowid order.
    QStringList rows(const QString &table, const QStringList &columns) const;
    void insert(const QString &table, const QStringList &columns, const QVariantList &values);

private:
    std::unique_ptr<TempDatabase> m_db;
    MessageRecorder *m_messages;
};
