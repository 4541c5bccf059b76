#pragma once

#include "datagrid.h"

#include <QDialog>

class BoundDataSource;
class QLineEdit;
class RecordList;

// One search window described as data: its caption and size, the text box's caption, the
// table and the column searched, and the grid listing what was found.
struct SearchWindowDescription {
    QString caption{};
    int width = 0, height = 0; // twips
    QString label{};
    QString labelName{};    // not empty: the label's control name
    bool framedBar = false; // the label, the box and 查询 sit in a frame
    QString grid{};
    QString gridCaption{}; // not empty: a caption line right above the grid
    QString table{};
    QString column{};
    QVector<GridColumn> columns{};
    // An empty text lists the whole table; otherwise only the records the column has a value in.
    bool emptyTextListsAll = false;
};

// A search of one table by a part of one column, on a data source of its own: "查询" (or
// Enter) lists the records whose column contains the text exactly as typed, blanks included.
// The text is bound, never pasted into the statement, and its % and _ match themselves.
class SearchWindow : public QDialog {
    Q_OBJECT
public:
    BoundDataSource *source() const;

protected:
    SearchWindow(const QString &name, const SearchWindowDescription &description, QWidget *parent);

private:
    QWidget *searchBar();
    void search();

    const SearchWindowDescription &m_description;
    QLineEdit *m_text;
    RecordList *m_list;
};
