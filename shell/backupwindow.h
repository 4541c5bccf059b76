#pragma once

#include <QWidget>

class QLineEdit;

// Form67: a dated copy "Travel<date>.mdb" of the database in the backup folder, which the user
// may choose; the choice is kept in the settings.
class BackupWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("Form67");
    explicit BackupWindow(QWidget *parent = nullptr);

private:
    void chooseFolder();
    void backUp();

    QLineEdit *m_text1;
};
