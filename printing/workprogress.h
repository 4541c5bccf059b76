#pragma once

#include <QProgressDialog>

// Progress and "取消" for long work done in steps on the user-interface thread. The dialog
// keeps its window's input until the work ends, appears only when the work takes a while,
// and lets the window repaint between steps.
class WorkProgress {
public:
    WorkProgress(QWidget *window, const QString &label, qint64 steps);
    // Records the steps done; false once the user cancelled.
    bool advance(qint64 done);

private:
    QProgressDialog m_dialog;
    qint64 m_steps;
};
