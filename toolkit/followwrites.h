#pragma once

#include <QStringList>
#include <functional>

class BoundDataSource;
class QObject;

// What shows a table reads it again when the record writer has changed it, whichever window
// wrote: a list or total on screen never shows a row as it was before a save.
namespace followwrites {

// Calls 'reread' after every write to one of 'tables', for as long as 'context' lives.
void tables(QObject *context, const QStringList &tables, std::function<void()> reread);

// The source reads again in place after a write to a table it shows; its own writes and rows
// being typed into are left alone. 'listed' (optional) is told the new row count.
void source(BoundDataSource *source, std::function<void(int)> listed = {});

} // namespace followwrites
