#pragma once

#include "codelists.h"

#include <QStringList>

class QComboBox;
class KeyedTree;

// Filling drop-downs and trees: windows do it through these calls only. The rows are read
// through the data layer at once and no read stays open; a query that fails is reported
// through the data layer's one error sink and leaves the list as it was.
namespace lists {

// Appends the entries (a code list's, or fixed ones) and shows the first one of the list.
void fill(QComboBox *box, const QStringList &entries);

// One child node per entry under 'parentKey': the key is keyPrefix + the entry's key.
void fillTree(KeyedTree *tree, const QString &parentKey, const QVector<codelists::Node> &nodes,
              const QString &keyPrefix, const QString &image,
              const QString &selectedImage = QString());

} // namespace lists
