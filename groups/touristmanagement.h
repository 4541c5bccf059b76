#pragma once

#include "match.h"

#include <QWidget>

struct NamedColumns;

class BoundDataSource;
class DataCombo;
class PopupMenuHost;
class QLabel;
class RecordList;

// Form77 "游客管理": the registrations, all or one group's, with what each still owes.
// Opening it brings every registration's outstanding amount up to date.
class TouristManagement : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form77");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit TouristManagement(QWidget *parent = nullptr);
    BoundDataSource *source() const;
    PopupMenuHost *popup() const { return m_popup; }

private:
    void showGroup(int index);
    void showAll();
    void editRegistration();
    void cancelRegistration();
    void countSeats(int listed);

    DataCombo *m_groups;
    QLabel *m_count;
    PopupMenuHost *m_popup;
    RecordList *m_list;
    Match m_listed; // the registrations listed
};
