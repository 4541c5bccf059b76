#pragma once

#include <QWidget>

// Form67: a dated copy "Travel<date>.mdb" of the database beside it.
class BackupWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form67");
    explicit BackupWindow(QWidget *parent = nullptr);

private:
    void backUp();
};
