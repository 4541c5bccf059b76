/*
 * Builds a modeless search dialog from its description: a search bar above a grid that a
 * RecordList fills from the window's own data source "Adodc1", with the size fixed in twips. The
 * constructor lists the whole table once. Each press of 查询 or Enter replaces the list with the
 * table matched by a containing condition on the description's column, or with the whole table
 * when emptyTextListsAll allows it for empty text. The description is held by reference, so it
 * must outlive the window.
 */
#include "searchwindow.h"

#include "bounddatasource.h"
#include "defaultbutton.h"
#include "named.h"
#include "recordlist.h"
#include "twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SearchWindow::SearchWindow(const QString &name, const SearchWindowDescription &description,
                           QWidget *parent)
    : QDialog(parent), m_description(description), m_text(named<QLineEdit>("Text1", this)) {
    setObjectName(name);
    setWindowTitle(description.caption);
    setModal(false);

    auto *grid = named<DataGrid>(description.grid, this);
    m_list = new RecordList(named<BoundDataSource>("Adodc1", this), grid, description.columns,
                            RecordList::Grid::AtOnce, this);
    auto *layout = new QVBoxLayout(this);
    // searchBar makes m_text the label's buddy and a row widget, so the bar can be built only
    // after the initialiser list has created m_text.
    layout->addWidget(searchBar());
    if (!description.gridCaption.isEmpty()) {
        grid->setAccessibleName(description.gridCaption);
        auto *gridCaption = new QLabel(description.gridCaption, this);
        gridCaption->setAlignment(Qt::AlignCenter);
        gridCaption->setFrameShape(QFrame::StyledPanel);
        gridCaption->setBuddy(grid);
        layout->addWidget(gridCaption);
        // Spacing 0 applies to the whole layout, so it keeps the caption flush on the grid and
        // also removes the gap below the search bar.
        layout->setSpacing(0);
    }
    layout->addWidget(grid, 1);
    setFixedTwips(this, description.width, description.height);

    m_list->open(RecordSource::table(description.table));
}

// The label, the text box and 查询, framed or not.
QWidget *SearchWindow::searchBar() {
    auto *bar = m_description.framedBar ? new QGroupBox(this) : new QWidget(this);
    auto *label = named<QLabel>(m_description.labelName, m_description.label, bar);
    label->setBuddy(m_text);
    auto *find = named<QPushButton>("Command1", QStringLiteral("查询"), bar);
    setDefaultButton(find, this);
    connect(find, &QPushButton::clicked, this, &SearchWindow::search);
    auto *row = new QHBoxLayout(bar);
    if (!m_description.framedBar)
        row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(m_text, 1);
    row->addWidget(find);
    return bar;
}

BoundDataSource *SearchWindow::source() const {
    return m_list->source();
}

void SearchWindow::search() {
    const QString text = m_text->text();
    if (text.isEmpty() && m_description.emptyTextListsAll) {
        m_list->list(RecordSource::table(m_description.table));
        return;
    }
    m_list->list(
        RecordSource::table(m_description.table, Match::containing(m_description.column, text)));
}
