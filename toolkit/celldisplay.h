#pragma once

#include "schema.h"

#include <QStyledItemDelegate>
#include <functional>

// How a grid shows a value of each kind; the stored value and what an editor starts from
// stay as they are.
namespace celldisplay {

// A cell's value as its column's kind shows it: an amount carried as a Money as Money::shown(),
// "是"/"否" for yes/no, "HH:mm" for times; anything else (a typed text not yet saved) as it is.
QString text(schema::Kind kind, const QVariant &value);
// A model's cell: its amount as the model carries it, else its display text.
QString text(schema::Kind kind, const QModelIndex &index);
Qt::Alignment alignment(schema::Kind kind);

} // namespace celldisplay

// Draws and measures a grid's cells by the display rule of their column's kind, from the value
// the model gives under values::kValueRole (its display text where it gives none).
class CellDisplayDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using KindOf = std::function<schema::Kind(int column)>;
    CellDisplayDelegate(KindOf kindOf, QObject *parent);

    // A cell cut short by its column shows its whole text when the mouse rests on it.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    KindOf m_kindOf;
};
