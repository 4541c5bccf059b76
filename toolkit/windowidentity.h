#pragma once

#include "windowhost.h"

// Every window class names itself once, with the name its objectName carries:
//     static inline const QString kName = QStringLiteral("Form3");
// and is found, opened once and closed by its class through these calls, so that no window
// name is typed anywhere else.
namespace windows {

using windowhost::Placement;

template <class W> W *find() {
    return qobject_cast<W *>(windowhost::find(W::kName));
}

// False when the window stayed open: its user kept unsaved typing.
template <class W> bool close() {
    return windowhost::close(W::kName);
}

// The open W comes to the front; otherwise 'create' makes one, shown as 'placement' says
// (a separate window centred on 'centredOn', or on the screen).
template <class W>
W *open(Placement placement, const std::function<W *()> &create,
        const QWidget *centredOn = nullptr) {
    return qobject_cast<W *>(windowhost::openOnce(W::kName, placement, create, centredOn));
}

template <class W> W *open(Placement placement, const QWidget *centredOn = nullptr) {
    return open<W>(placement, std::function<W *()>([] { return new W; }), centredOn);
}

// A window named by what it shows (a preview by its list) rather than by its class: the open
// one of that name comes to the front; otherwise 'create' makes one, or refuses with nullptr.
template <class W>
W *open(const QString &name, Placement placement, const std::function<W *()> &create,
        const QWidget *centredOn = nullptr) {
    return qobject_cast<W *>(windowhost::openOnce(name, placement, create, centredOn));
}

} // namespace windows
