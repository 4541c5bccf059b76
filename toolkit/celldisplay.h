#pragma once

#include "schema.h"

#include <QStyledItemDelegate>
#include <functional>

// How a grid shows a value of each kind; the stored value and what an editor starts from
// stay as they are.
namespace celldisplay {

// "1,234.50" for money, "是"/"否" for yes/no, "HH:mm" for times; other kinds unchanged.
QString text(schema::Kind kind, const QString &shown);
Qt::Alignment alignment(schema::Kind kind);

} // namespace celldisplay

// Draws and measures a grid's cells by the display rule of their column's kind.
class CellDisplayDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using KindOf = std::function<schema::Kind(int column)>;
    CellDisplayDelegate(KindOf kindOf, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    KindOf m_kindOf;
};
