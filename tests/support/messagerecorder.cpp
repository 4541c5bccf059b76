/*
 * A message service for tests that records each request instead of showing it, and answers from a
 * queue.
 */
#include "messagerecorder.h"

MessageRecorder *MessageRecorder::install() {
    auto recorder = std::make_unique<MessageRecorder>();
    MessageRecorder *raw = recorder.get();
    messages::setService(std::move(recorder));
    messages::routeDataErrors();
    return raw;
}

void MessageRecorder::uninstall() {
    messages::setService(nullptr);
}

bool MessageRecorder::show(const MessageRequest &r) {
    shown.append({r.text, r.title.isEmpty() ? messages::kAppTitle : r.title, r.buttons, r.icon});
    // Queued answers are used in order; once none remain, every message is answered true.
    return answers.isEmpty() ? true : answers.takeFirst();
}

QStringList MessageRecorder::texts() const {
    QStringList t;
    for (const Shown &s : shown)
        t << s.text;
    return t;
}
