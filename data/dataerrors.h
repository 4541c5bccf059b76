#pragma once

#include <QString>
#include <functional>

// Database errors are reported here, never swallowed: the program shows them in a message
// box, tests record them. Without a handler they go to the debug log.
namespace dataerrors {
using Handler = std::function<void(const QString &message)>;
void setHandler(Handler handler);

// Sends explained(message) to the handler.
void report(const QString &message);

// 'technical' (which may carry the engine's English text) preceded by one Chinese sentence
// naming the cause, when the engine's text names one the user can act on; otherwise the
// engine's own text, a server's without its lines of context.
QString explained(const QString &technical);
} // namespace dataerrors
