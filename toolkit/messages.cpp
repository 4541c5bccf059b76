/*
 * Every message box goes through one MessageService, held in a function-local static; the default
 * BoxService shows a modal QMessageBox over the active window. The messages helpers turn text,
 * title and icon into a MessageRequest and return whether OK was chosen. setService swaps the held
 * service and hands back the old one. routeDataErrors sends data-layer errors down the same path
 * as warnings.
 */
#include "messages.h"

#include "dataerrors.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class BoxService : public MessageService {
public:
    bool show(const MessageRequest &r) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.title.isEmpty() ? messages::kAppTitle : r.title);
        box.setText(r.text);
        // Indexed by the Icon enum's value, so this order must stay None, Information, Warning,
        // Critical, Question.
        static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Question};
        box.setIcon(icons[static_cast<int>(r.icon)]);
        if (r.buttons == MessageRequest::Buttons::OkCancel) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        return box.exec() == QMessageBox::Ok;
    }
};

std::unique_ptr<MessageService> &service() {
    static std::unique_ptr<MessageService> s = std::make_unique<BoxService>();
    return s;
}

} // namespace

namespace messages {

void show(const QString &text, const QString &title, MessageRequest::Icon icon) {
    service()->show({text, title, MessageRequest::Buttons::Ok, icon});
}

bool ask(const QString &text, const QString &title) {
    return service()->show(
        {text, title, MessageRequest::Buttons::OkCancel, MessageRequest::Icon::Question});
}

bool askDelete() {
    return ask(QStringLiteral("确定删除记录吗?"), QStringLiteral("删除！"));
}

bool askDropTyping(const QString &title) {
    return ask(QStringLiteral("“%1”中有尚未保存的内容，放弃这些内容吗？").arg(title));
}

std::unique_ptr<MessageService> setService(std::unique_ptr<MessageService> next) {
    if (!next)
        next = std::make_unique<BoxService>();
    // A nullptr argument was already replaced by a BoxService, so the holder never ends up empty;
    // after the swap 'next' holds the previous service, which goes back to the caller.
    std::swap(service(), next);
    return next;
}

void routeDataErrors() {
    dataerrors::setHandler(
        [](const QString &m) { show(m, QString(), MessageRequest::Icon::Warning); });
}

} // namespace messages
