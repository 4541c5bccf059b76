#pragma once

#include "infotabs.h"

#include <QWidget>

// A separate window filled by one tab control of reference-data tabs, opened from the list
// bar of Form8.
class InfoWindow : public QWidget {
    Q_OBJECT
public:
    InfoWindow(const QString &name, const QString &caption, const QString &tabs,
               const QVector<RecordPanelDescription> &descriptions, int widthTwips, int heightTwips,
               QWidget *parent = nullptr);
};

// Form75 "各地信息": sights, hotels, agencies, restaurants and shopping places.
class LocalInformation : public InfoWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form75");
    explicit LocalInformation(QWidget *parent = nullptr);
};

// Form76 "其他信息": ticketing points, visa, guide and coach companies.
class OtherSuppliers : public InfoWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form76");
    explicit OtherSuppliers(QWidget *parent = nullptr);
};
