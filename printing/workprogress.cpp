#include "workprogress.h"

#include <QCoreApplication>

namespace {
constexpr int kScale = 1000; // the bar counts thousandths, whatever the number of steps
}

WorkProgress::WorkProgress(QWidget *window, const QString &label, qint64 steps)
    : m_dialog(label, QStringLiteral("取消"), 0, kScale, window),
      m_steps(std::max<qint64>(1, steps)) {
    m_dialog.setObjectName(QStringLiteral("WorkProgress"));
    m_dialog.setWindowTitle(window ? window->windowTitle() : QString());
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(500);
    m_dialog.setAutoReset(false);
    m_dialog.setValue(0);
}

bool WorkProgress::advance(qint64 done) {
    m_dialog.setValue(int(done * kScale / m_steps));
    // Input waits while the dialog is hidden; once shown it takes the clicks itself.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !m_dialog.wasCanceled();
}
