#pragma once

#include "namedcolumns.h"
#include "searchwindow.h"

// Searches of the customer registers by a part of the name, independent of the workspace.

// Form62 "旅行社查询": peer agencies.
class AgencySearch : public SearchWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form62");
    explicit AgencySearch(QWidget *parent = nullptr);
    static QVector<NamedColumns> namedColumns();
};

// Form63 "单位查询": company customers.
class CompanySearch : public SearchWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form63");
    explicit CompanySearch(QWidget *parent = nullptr);
    static QVector<NamedColumns> namedColumns();
};

// Form64 "个人客户查询": individual customers, registered tourists among them.
class IndividualSearch : public SearchWindow {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form64");
    explicit IndividualSearch(QWidget *parent = nullptr);
    static QVector<NamedColumns> namedColumns();
};
