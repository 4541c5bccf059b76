/*
 * A one-column headerless tree whose nodes are found by text key through m_nodes and get icons
 * from the named images in m_images. Both mouse clicks and keyboard moves that change the current
 * node emit nodeClicked with the node's key and text. removeAllNodes must be used instead of clear
 * alone so the key map holds no deleted items.
 */
#include "keyedtree.h"

#include <QHeaderView>

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { emit nodeClicked(keyOf(item), item->text(0)); });
}

void KeyedTree::keyPressEvent(QKeyEvent *event) {
    const QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Keyboard moves report only when the current item really changed, e.g. not for Down on the
    // last node.
    if (QTreeWidgetItem *now = currentItem(); now && now != before)
        emit nodeClicked(keyOf(now), now->text(0));
}

QTreeWidgetItem *KeyedTree::addNode(const QString &parentKey, const QString &key,
                                    const QString &text, const QString &image,
                                    const QString &selectedImage) {
    // A key already in use adds nothing.
    if (m_nodes.contains(key))
        return nullptr;
    // An unknown parent key finds no item and the node becomes a root node.
    QTreeWidgetItem *parent = parentKey.isEmpty() ? nullptr : m_nodes.value(parentKey);
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, key);
    item->setData(0, Qt::AccessibleTextRole, text);
    if (!image.isEmpty()) {
        // An unknown image name gives a null icon.
        QIcon icon = m_images.value(image);
        if (!selectedImage.isEmpty()) {
            const QIcon selected = m_images.value(selectedImage);
            // Every available size of the selected image is added in Selected mode, so that image
            // shows while the node is selected.
            for (const QSize &size : selected.availableSizes())
                icon.addPixmap(selected.pixmap(size), QIcon::Selected);
        }
        item->setIcon(0, icon);
    }
    m_nodes.insert(key, item);
    return item;
}

QString KeyedTree::keyOf(const QTreeWidgetItem *item) {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void KeyedTree::removeAllNodes() {
    clear();
    // clear deletes the items, so the key map is emptied too; otherwise node() would return
    // deleted items.
    m_nodes.clear();
}
