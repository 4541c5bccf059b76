#pragma once

#include <QObject>
#include <QVector>
#include <functional>

class QAbstractItemModel;
class QTableView;
class QWidget;

// Sizes a grid's columns to their headings and first rows, so counts stay narrow and keys and
// names get room; when they do not all fit the grid, the widest give way first, never below
// their heading, and the columns kept whole not at all.
class ColumnSizer : public QObject {
    Q_OBJECT
public:
    explicit ColumnSizer(QTableView *grid);
    // Sizes again whenever this model is reset.
    void follow(QAbstractItemModel *model);
    void fit();
    // The columns whose values are never cut (they may scroll instead); numbers and codes
    // kept as text are never cut either.
    void keepWhole(std::function<bool(int column)> kept) { m_keptWhole = std::move(kept); }

    // Widths that fit 'available': each wanted width, cut down to one common level but
    // never below its floor.
    static QVector<int> shared(const QVector<int> &wanted, const QVector<int> &floors,
                               int available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int headingWidth(int column) const;
    int wantedWidth(int column) const;
    bool holdsNumbersOrCodes(int column) const;

    QTableView *m_grid;
    QWidget *m_viewport;
    std::function<bool(int column)> m_keptWhole;
};
