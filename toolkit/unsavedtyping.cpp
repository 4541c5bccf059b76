/*
 * Installs a guard, parented to the window so that it dies with it, as the window's event filter.
 * On a close with typing pending, it asks the user and ignores the event unless they agree to drop
 * the typing, so the window stays open. holdsUnsavedTyping finds that guard among the window's
 * children and asks the same check.
 */
#include "unsavedtyping.h"

#include "bounddatasource.h"
#include "messages.h"

#include <QEvent>
#include <QWidget>

namespace {

class UnsavedTypingGuard : public QObject {
public:
    UnsavedTypingGuard(QWidget *window, std::function<bool()> pending)
        : QObject(window), m_window(window), m_pending(std::move(pending)) {}
    bool pending() const { return m_pending(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_window || event->type() != QEvent::Close || !m_pending())
            return false;
        if (messages::askDropTyping(m_window->windowTitle()))
            return false;
        event->ignore();
        return true;
    }

private:
    QWidget *m_window;
    std::function<bool()> m_pending;
};

bool holdsTyping(const QWidget *window) {
    const auto sources = window->findChildren<BoundDataSource *>();
    return std::any_of(sources.begin(), sources.end(),
                       [](const BoundDataSource *s) { return s->isDirty(); });
}

} // namespace

void guardUnsavedTyping(QWidget *window, std::function<bool()> pending) {
    if (!pending)
        pending = [window] { return holdsTyping(window); };
    window->installEventFilter(new UnsavedTypingGuard(window, std::move(pending)));
}

bool holdsUnsavedTyping(const QWidget *window) {
    for (const QObject *child : window->children()) {
        // Only the first guard found answers, and a window without a guard reports false even when
        // its sources are dirty.
        if (const auto *guard = dynamic_cast<const UnsavedTypingGuard *>(child))
            return guard->pending();
    }
    return false;
}
