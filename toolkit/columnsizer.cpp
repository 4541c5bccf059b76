#include "columnsizer.h"

#include <QEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

namespace {

constexpr int kSampledRows = 100; // rows already read; a million-row list is not scanned
constexpr int kPadding = 6;       // beyond the delegate's own margins
constexpr int kMaxEms = 24;       // one long memo does not take the whole grid

int sum(const QVector<int> &widths) {
    int total = 0;
    for (int w : widths)
        total += w;
    return total;
}

// Phone and fax numbers, postcodes, bill and licence numbers: figures, perhaps with a few
// Latin letters, which a cut leaves useless. Names and addresses are not, nor are e-mails.
bool isNumberOrCode(const QString &value) {
    static const QRegularExpression code(QStringLiteral(R"(^[A-Za-z\d\s+\-()/.,:#*]+$)"));
    if (!code.match(value).hasMatch())
        return false;
    int digits = 0;
    for (const QChar c : value)
        digits += c.isDigit() ? 1 : 0;
    return 2 * digits >= value.size();
}

} // namespace

// The viewport, not the grid: it narrows too when the vertical scroll bar comes.
ColumnSizer::ColumnSizer(QTableView *grid)
    : QObject(grid), m_grid(grid), m_viewport(grid->viewport()) {
    m_viewport->installEventFilter(this);
}

void ColumnSizer::follow(QAbstractItemModel *model) {
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnSizer::fit);
    fit();
}

bool ColumnSizer::eventFilter(QObject *watched, QEvent *event) {
    // Compared with the viewport kept at the start: while the grid is destroyed its viewport
    // still gets events, and the grid can no longer be asked for it.
    if (watched == m_viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fit();
    return QObject::eventFilter(watched, event);
}

int ColumnSizer::headingWidth(int column) const {
    const QHeaderView *header = m_grid->horizontalHeader();
    const QString heading = m_grid->model()->headerData(column, Qt::Horizontal).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(heading) + 2 * margin + kPadding;
}

bool ColumnSizer::holdsNumbersOrCodes(int column) const {
    const QAbstractItemModel *model = m_grid->model();
    const int rows = std::min(model->rowCount(), kSampledRows);
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        const QString value = model->index(row, column).data().toString().trimmed();
        if (value.isEmpty())
            continue;
        if (!isNumberOrCode(value))
            return false;
        any = true;
    }
    return any;
}

int ColumnSizer::wantedWidth(int column) const {
    int width = headingWidth(column);
    const QAbstractItemModel *model = m_grid->model();
    const int rows = std::min(model->rowCount(), kSampledRows);
    QStyleOptionViewItem option;
    option.initFrom(m_grid->viewport());
    option.font = m_grid->font();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, column);
        const int cell = m_grid->itemDelegateForIndex(index)->sizeHint(option, index).width();
        width = std::max(width, cell + kPadding);
    }
    return std::min(width, kMaxEms * m_grid->fontMetrics().height());
}

void ColumnSizer::fit() {
    const QAbstractItemModel *model = m_grid->model();
    if (!model)
        return;
    QHeaderView *header = m_grid->horizontalHeader();
    QVector<int> wanted, floors;
    for (int c = 0; c < model->columnCount(); ++c) {
        wanted << wantedWidth(c);
        const bool whole = (m_keptWhole && m_keptWhole(c)) || holdsNumbersOrCodes(c);
        floors << (whole ? wanted.last() : headingWidth(c));
    }
    const int available = m_grid->viewport()->width();
    const QVector<int> widths = shared(wanted, floors, available);
    for (int c = 0; c < widths.size(); ++c)
        header->resizeSection(c, widths.at(c));
}

QVector<int> ColumnSizer::shared(const QVector<int> &wanted, const QVector<int> &floors,
                                 int available) {
    const auto atLevel = [&](int level) {
        QVector<int> widths;
        for (int c = 0; c < wanted.size(); ++c)
            widths << std::max(floors.value(c), std::min(wanted.at(c), level));
        return widths;
    };
    if (sum(wanted) <= available)
        return wanted;
    // The highest level at which everything fits, found by halving.
    int low = 0, high = *std::max_element(wanted.begin(), wanted.end());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (sum(atLevel(middle)) <= available)
            low = middle;
        else
            high = middle - 1;
    }
    return atLevel(low);
}
