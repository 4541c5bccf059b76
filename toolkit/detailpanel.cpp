/*
 * Builds a two-column grid of caption and value labels, one line per DetailRow. Each value label
 * is bound to its column through the FieldBinder, so it follows the source's current row.
 */
#include "detailpanel.h"

#include "fieldbinder.h"
#include "named.h"

#include <QGridLayout>
#include <QLabel>

QLabel *valueLabel(const QString &name, const QColor &colour, QWidget *parent) {
    auto *value = named<QLabel>(name, parent);
    QPalette coloured = value->palette();
    coloured.setColor(QPalette::WindowText, colour);
    // The colour goes into the palette's WindowText role, which is the role a label's text is
    // drawn with.
    value->setPalette(coloured);
    return value;
}

QGridLayout *detailPanel(QWidget *parent, FieldBinder *binder, const QVector<DetailRow> &rows,
                         const QColor &valueColour, const QFont &captionFont) {
    auto *panel = new QGridLayout;
    int line = 0;
    for (const DetailRow &r : rows) {
        auto *caption = named<QLabel>(r.captionName, r.caption, parent);
        caption->setFont(captionFont);
        QLabel *value = valueLabel(r.valueName, valueColour, parent);
        caption->setBuddy(value);
        binder->bind(value, r.column);
        panel->addWidget(caption, line, 0);
        // The line counter advances only after the value is placed, so a caption and its value
        // share a row.
        panel->addWidget(value, line++, 1);
    }
    // The value column takes all extra width; captions keep their natural width.
    panel->setColumnStretch(1, 1);
    return panel;
}
