#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

class ReportDocument;

// One page of a list as it will come out of the printer, drawn at a zoom factor.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(const ReportDocument &doc, QWidget *parent = nullptr);

    // Shows a page whose rows the caller has read.
    void setPage(int page, const QVector<QStringList> &rows);
    void setZoom(double zoom);
    int page() const { return m_page; }
    const QVector<QStringList> &rows() const { return m_rows; }

    QSize sizeHint() const override;
    // The page's size in pixels at a zoom factor.
    QSizeF pageSize(double zoom) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double pixelsPerInch() const;

    const ReportDocument &m_doc;
    int m_page = 0;
    QVector<QStringList> m_rows;
    double m_zoom = 1.0;
};
