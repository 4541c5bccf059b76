#pragma once

#include <QString>
#include <functional>

class QSqlError;
struct sqlite3;

// Database errors are reported here, never swallowed: the program shows them in a message
// box, tests record them. Without a handler they go to the debug log.
namespace dataerrors {
using Handler = std::function<void(const QString &message)>;
void setHandler(Handler handler);

// Sends explained(message) to the handler. While the server is out of reach, its first report
// is sent and the others of the same outage are not: every window opened would say it again.
void report(const QString &message);
// The same for a save that failed, which is never held back: each one is said.
void reportFailedSave(const QString &message);

// The engine's text of a failure with the code that tells its cause before it: "[SQLite 13] …"
// for SQLite's extended result code, "[SQLSTATE 23505] …" for PostgreSQL's. explained() and
// isOutage() decide by that code. Only what comes without one is read by its words: libpq's own
// texts for a connection it could not make or lost, and Qt's driver's.
QString technical(const QSqlError &error);
QString technical(int sqliteCode, const QString &text);
QString technical(QLatin1String sqlstate, const QString &text);
// The last failure on a SQLite connection of our own.
QString technical(sqlite3 *db);

// What a message box shows for 'technical' (which may carry the engine's English text): one
// Chinese sentence naming the cause, when the engine's text names one the user can act on;
// otherwise our own text (a server's raised message without its lines of context), its engine
// words left out. Whatever is left out goes to the log file, whose path the sentence names.
QString explained(const QString &technical);
// explained() for a refusal of ours that ends in an engine's failure ("表 X 第 3 行无法写入：…"):
// its Chinese opening (which table, which row) is kept before the sentence.
QString explainedAfter(const QString &text);
// Whether 'text' carries an engine's failure tagged with its code by technical().
bool carriesCode(const QString &text);
// Whether 'text' holds English words (two in a row), as an engine's messages do and ours do not.
bool hasEngineText(const QString &text);

// Whether the failure says the server cannot be reached or has dropped the connection.
bool isOutage(const QString &technical);

// The server answered a new connection: the outage, if any, is over.
void serverAnswered();
// How many times the server has answered a new connection, to tell whether it has since a moment.
int serverAnswers();
// A statement got no answer within 'seconds' and was given up: the next report of a broken
// connection says so.
void noteSilentServer(int seconds);
} // namespace dataerrors
