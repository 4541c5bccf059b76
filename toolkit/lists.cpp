/*
 * Fills combo boxes and keyed trees from entries read beforehand. A box gets the items appended
 * and its first item shown. A tree gets one child per node, keyed with the prefix.
 */
#include "lists.h"

#include "keyedtree.h"
#include <QComboBox>

namespace lists {

void fill(QComboBox *box, const QStringList &entries) {
    box->addItems(entries);
    box->setCurrentText(box->count() > 0 ? box->itemText(0) : QString());
}

void fillTree(KeyedTree *tree, const QString &parentKey, const QVector<codelists::Node> &nodes,
              const QString &keyPrefix, const QString &image, const QString &selectedImage) {
    for (const codelists::Node &node : nodes)
        tree->addNode(parentKey, keyPrefix + node.key, node.text, image, selectedImage);
}

} // namespace lists
