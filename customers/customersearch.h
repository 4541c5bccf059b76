#pragma once

#include <QDialog>

class BoundDataSource;
class QLineEdit;
class RecordList;
struct SearchDescription;

// A search of one customer register by a part of the name, on a data source of its own:
// "查询" lists the records whose name contains the text exactly as typed, blanks included.
class CustomerSearch : public QDialog {
    Q_OBJECT
public:
    BoundDataSource *source() const;

protected:
    CustomerSearch(const QString &name, const SearchDescription &description, QWidget *parent);

private:
    void search();

    const SearchDescription &m_description;
    QLineEdit *m_text;
    RecordList *m_list;
};

// Form62 "旅行社查询": peer agencies.
class AgencySearch : public CustomerSearch {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form62");
    explicit AgencySearch(QWidget *parent = nullptr);
};

// Form63 "单位查询": company customers.
class CompanySearch : public CustomerSearch {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form63");
    explicit CompanySearch(QWidget *parent = nullptr);
};

// Form64 "个人客户查询": individual customers, registered tourists among them.
class IndividualSearch : public CustomerSearch {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form64");
    explicit IndividualSearch(QWidget *parent = nullptr);
};
