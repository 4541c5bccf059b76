#pragma once

#include "propertystore.h"

#include <QMainWindow>
#include <QMessageBox>
#include <functional>

class KX_ruravav;
class QTabWidget;

namespace ruravav {

class PropertyPage;

// Hosts one list bar beside its three property pages and keeps its stored set in a file.
// The pages follow the bar's current menu and item; edits on them reach the bar when applied,
// before the bar takes a click and before a save, so that none is lost or lands elsewhere.
class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DesignerWindow(const QString &path, QWidget *parent = nullptr);

    KX_ruravav *bar() const { return m_bar; }
    bool save();
    // The bar differs from the file, or a page holds edits not yet applied.
    bool isModified() const;

    // Asks before closing with changes: Save, Discard or Cancel (replaceable for tests).
    using SaveQuestion = std::function<QMessageBox::StandardButton(QWidget *parent)>;
    void setSaveQuestion(SaveQuestion question) { m_askToSave = std::move(question); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasPendingEdits() const;
    void applyPages();
    void refillPages();
    PropertyStore currentSet() const;

    QString m_path;
    KX_ruravav *m_bar;
    QTabWidget *m_pages;
    QList<PropertyPage *> m_pageList;
    PropertyStore m_saved;
    bool m_applying = false;
    SaveQuestion m_askToSave;
};

} // namespace ruravav
