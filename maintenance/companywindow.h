#pragma once

#include <QWidget>

struct NamedColumns;

class BoundDataSource;
class BoundForm;
class QCheckBox;

// Form60 "本单位信息维护": the agency's own particulars, the first row of T_I_Company_Infor;
// a table without a row gets it on the first "确定".
class CompanyWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form60");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit CompanyWindow(QWidget *parent = nullptr);

    BoundDataSource *source() const { return m_source; }

private:
    void save();

    BoundDataSource *m_source;
    BoundForm *m_form;
    QCheckBox *m_international;
};
