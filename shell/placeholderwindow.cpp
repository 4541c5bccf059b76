/*
 * Builds a window with the given object name and caption, marked exclusive with the window host,
 * whose only content is a centred notice quoting the caption.
 */
#include "placeholderwindow.h"

#include "windowhost.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderWindow::PlaceholderWindow(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    windowhost::markExclusive(this);
    auto *layout = new QVBoxLayout(this);
    auto *notice = new QLabel(QStringLiteral("“%1”将在后续版本中提供。").arg(caption), this);
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);
    setMinimumSize(480, 320);
}
