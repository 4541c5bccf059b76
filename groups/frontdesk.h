#pragma once

#include <QDate>
#include <QWidget>

struct NamedColumns;

class BoundDataSource;
class PopupMenuHost;
class RecordList;
class QCheckBox;
class QDateEdit;
class QGroupBox;

// Form4 "前台处理": groups listed by state or departure date, their details, and the popup
// Form28 leading to registration, tourist management and the group's state.
class FrontDesk : public QWidget {
    Q_OBJECT
public:
    // 'today' presets both date pickers.
    static inline const QString kName = QStringLiteral("Form4");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    explicit FrontDesk(const QDate &today = QDate::currentDate(), QWidget *parent = nullptr);
    BoundDataSource *source() const { return m_source; }
    PopupMenuHost *popup() const { return m_popup; }

private:
    // Frame1(1) "团队查询": the departure dates and the state boxes, and 查询.
    QGroupBox *groupQueryBar();
    void query();
    void listDateRange();
    void flipDatePickers();
    void registerTourist();
    void manageTourists();
    void changeGroupState();

    BoundDataSource *m_source;
    RecordList *m_list;
    QDateEdit *m_begin;
    QDateEdit *m_end;
    QCheckBox *m_useDates;
    QVector<QCheckBox *> m_stateBoxes; // 可报名, 已出团, 已回团, 全部
    PopupMenuHost *m_popup;
};
