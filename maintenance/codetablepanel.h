#pragma once

#include <QGroupBox>
#include <QVector>

class CodeTableGrid;
class KeyedTree;
class QStackedLayout;

// Frame1 "常用信息维护": the category tree TreeView1 chooses which of the code-table grids is
// shown; "添加信息" and "删除信息" act on the shown one.
class CodeTablePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit CodeTablePanel(QWidget *parent);

    CodeTableGrid *shownGrid() const;
    // Writes a row still being typed in the shown grid; false when it was refused.
    bool commitRow();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildTree();
    void showTable(const QString &caption);

    KeyedTree *m_tree;
    QStackedLayout *m_grids;
    QVector<CodeTableGrid *> m_tables;
};
