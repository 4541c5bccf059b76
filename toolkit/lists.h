#pragma once

#include <QStringList>

class QComboBox;
class KeyedTree;

// Filling drop-downs and trees: windows do it through these calls only. The rows are read
// through the data layer at once and no read stays open; a query that fails is reported
// through the data layer's one error sink and leaves the list as it was.
namespace lists {

// Appends the entries (a code list's, or fixed ones) and shows the first one of the list.
void fill(QComboBox *box, const QStringList &entries);

// One child node per row of the query under 'parentKey', through a tree loader: the key is
// keyPrefix + the key column (blanks trimmed), the text the text column. Returns the number of
// rows read.
int fillTree(KeyedTree *tree, const QString &parentKey, const QString &sql,
             const QString &keyColumn, const QString &keyPrefix, const QString &textColumn,
             const QString &image, const QString &selectedImage = QString());

} // namespace lists
