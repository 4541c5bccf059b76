#include "columnsizer.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

namespace {

constexpr int kSampledRows = 100; // rows already read; a million-row list is not scanned
constexpr int kPadding = 6;       // beyond the delegate's own margins
constexpr int kMaxEms = 24;       // one long memo does not take the whole grid
constexpr int kShortEms = 4;      // a status or a short name: cut, it says nothing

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
    : QObject(grid), m_grid(grid), m_viewport(grid->viewport()),
      m_shown([](const QModelIndex &index) { return index.data().toString(); }) {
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
        share();
    return QObject::eventFilter(watched, event);
}

int ColumnSizer::headingWidth(int column) const {
    const QHeaderView *header = m_grid->horizontalHeader();
    const QString heading = m_grid->model()->headerData(column, Qt::Horizontal).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(heading) + 2 * margin + kPadding;
}

void ColumnSizer::fit() {
    measure();
    share();
}

// One read of each sampled cell: its width and whether it reads as a number or code. Lists
// repeat their values (dates, group numbers, routes), so each text is measured once.
void ColumnSizer::measure() {
    m_wanted.clear();
    m_floors.clear();
    const QAbstractItemModel *model = m_grid->model();
    if (!model)
        return;
    struct Measured {
        int width;
        bool blank;
        bool numberOrCode;
    };
    QHash<QString, Measured> measured;
    const QFontMetrics metrics = m_grid->fontMetrics();
    const int textMargin =
        2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
    const int widest = kMaxEms * metrics.height();
    const int shortest = kShortEms * metrics.height();
    const int rows = std::min(model->rowCount(), kSampledRows);
    for (int column = 0; column < model->columnCount(); ++column) {
        const int heading = headingWidth(column);
        int wanted = heading;
        bool anyValue = false, allNumbersOrCodes = true;
        for (int row = 0; row < rows; ++row) {
            const QString text = m_shown(model->index(row, column));
            auto found = measured.constFind(text);
            if (found == measured.constEnd()) {
                const QString value = text.trimmed();
                found = measured.insert(text, {metrics.horizontalAdvance(text) + textMargin,
                                               value.isEmpty(), isNumberOrCode(value)});
            }
            wanted = std::max(wanted, found->width + kPadding);
            if (!found->blank) {
                anyValue = true;
                allNumbersOrCodes = allNumbersOrCodes && found->numberOrCode;
            }
        }
        m_wanted << std::min(wanted, widest);
        const bool whole = (m_keptWhole && m_keptWhole(column)) ||
                           (anyValue && allNumbersOrCodes) || m_wanted.last() <= shortest;
        m_floors << (whole ? m_wanted.last() : heading);
    }
}

void ColumnSizer::share() {
    const QAbstractItemModel *model = m_grid->model();
    if (!model)
        return;
    if (m_wanted.size() != model->columnCount())
        measure();
    const QVector<int> widths = shared(m_wanted, m_floors, m_grid->viewport()->width());
    QHeaderView *header = m_grid->horizontalHeader();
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
