#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

class FieldBinder;
class QGridLayout;
class QLabel;
class QWidget;

// One line of a detail panel: a caption and the value of a column of the current row.
struct DetailRow {
    QString captionName;
    QString caption;
    QString valueName;
    QString column;
};

// Caption/value lines under a list that follow its current row, values in 'valueColour'.
// The labels are made children of 'parent'.
QGridLayout *detailPanel(QWidget *parent, FieldBinder *binder, const QVector<DetailRow> &rows,
                         const QColor &valueColour, const QFont &captionFont = QFont());

// A value label of a detail panel, alone: the text in 'colour'.
QLabel *valueLabel(const QString &name, const QColor &colour, QWidget *parent);
