#pragma once

#include <QObject>
#include <QVector>
#include <functional>

class QAbstractItemModel;
class QModelIndex;
class QTableView;
class QWidget;

// Sizes a grid's columns to their headings and first rows, so counts stay narrow and keys and
// names get room; when they do not all fit the grid, the widest give way first, never below
// their heading, and the columns kept whole and the short ones not at all. The content is measured
// when the rows change; a grid that only changes size shares out the widths already measured.
class ColumnSizer : public QObject {
    Q_OBJECT
public:
    using ShownText = std::function<QString(const QModelIndex &)>;

    explicit ColumnSizer(QTableView *grid);
    // Sizes again whenever this model is reset.
    void follow(QAbstractItemModel *model);
    // Measures the rows as they are now and sizes the columns.
    void fit();
    // The columns whose values are never cut (they may scroll instead); numbers and codes
    // kept as text are never cut either.
    void keepWhole(std::function<bool(int column)> kept) { m_keptWhole = std::move(kept); }
    // The text a cell shows, where the grid's delegate shows other than the model's text.
    void showAs(ShownText shown) { m_shown = std::move(shown); }

    // Widths that fit 'available': each wanted width, cut down to one common level but
    // never below its floor.
    static QVector<int> shared(const QVector<int> &wanted, const QVector<int> &floors,
                               int available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void measure();
    void share();
    int headingWidth(int column) const;

    QTableView *m_grid;
    QWidget *m_viewport;
    std::function<bool(int column)> m_keptWhole;
    ShownText m_shown;
    QVector<int> m_wanted; // by column, as last measured
    QVector<int> m_floors;
};
