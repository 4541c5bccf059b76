#pragma once

#include "reportdocument.h"
#include "reportoutput.h"

#include <QMainWindow>

class PageView;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

// The preview window of a list: one page at a time, read when it is shown, with zoom,
// page navigation, printing and export to PDF and Excel.
class ReportPreview : public QMainWindow {
    Q_OBJECT
public:
    explicit ReportPreview(ReportId id, QWidget *parent = nullptr);
    // A composed list, titled by its name.
    ReportPreview(const ReportDefinition &definition, const QVector<QVariantList> &rows,
                  QWidget *parent = nullptr);

    // Reads the table again and shows the first page; false when it cannot be read.
    bool reload();

    const ReportDocument &document() const { return m_doc; }
    int currentPage() const;
    const QVector<QStringList> &pageRows() const;

public slots:
    void showPage(int page);
    bool exportPdf(const QString &path);
    bool exportExcel(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Zoom choices that are not a fixed factor.
    static constexpr double kFitWidth = -1;
    static constexpr double kFitPage = -2;
    static constexpr int kPageSpacing = 8; // grey around the page, no scroll bar for it
    static QString s_exportFolder;

    void build();
    void buildToolBar();
    void applyZoom();
    // Offers to open the exported file or its folder, without holding up the preview.
    void offerToOpen(const QString &path);
    // Asks where to save, then exports there.
    void chooseFile(const QString &title, const QString &suffix, const QString &filter,
                    bool (ReportPreview::*exportTo)(const QString &));
    void print();
    QString suggestedPath(const QString &suffix) const;
    bool showOutcome(reportoutput::Outcome outcome, const QString &path, const QString &error);

    ReportDocument m_doc;
    PageView *m_view;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageTotal = nullptr;
    QComboBox *m_zoom = nullptr;
};
