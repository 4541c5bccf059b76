#pragma once

#include <QVector>
#include <QWidget>

struct NamedColumns;

class BoundDataSource;
class DataGrid;
class QCheckBox;

// Form13 "[权限组管理]": the eight rights of the account clicked in the list. "确定" writes
// nothing before an account was clicked, and never takes the maintenance right from the
// last account holding it.
class RightsWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form13");
    // The columns it names, checked against the schema by a test.
    static QVector<NamedColumns> namedColumns();
    static inline const QString kNoAccountChosen =
        QStringLiteral("请先在操作员列表中点选一个操作员！");
    static inline const QString kLastMaintainer =
        QStringLiteral("至少要有一个帐号拥有“系统维护权”，否则将无人能够进入系统维护。"
                       "信息未保存！");

    explicit RightsWindow(QWidget *parent = nullptr);
    BoundDataSource *accounts() const { return m_accounts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A framed box per right, two to a row, named Check1(n).
    QWidget *rightBoxes(QWidget *parent);
    void chooseRow(int row);
    void showRights();
    void markChosen();
    void tickAll(bool ticked);
    void save();
    static int maintenanceIndex();

    BoundDataSource *m_accounts;
    DataGrid *m_list;
    QVector<QCheckBox *> m_boxes;
    QString m_chosenId;        // lngid of the account chosen, whose rights the boxes show
    bool m_marking = false;    // the list moves by the window's own doing, not the user's
    bool m_userMoving = false; // a key or a button is down in the list: its moves are the user's
};
