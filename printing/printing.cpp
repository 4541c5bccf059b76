#include "printing.h"

#include "reportpreview.h"
#include "windowhost.h"

namespace printing {

ReportPreview *showPreview(ReportId id) {
    const QString name = reports::definition(id).name;
    if (auto *open = qobject_cast<ReportPreview *>(WindowHost::find(name))) {
        if (!open->reload())
            return nullptr;
        WindowHost::raise(open);
        return open;
    }
    auto preview = std::make_unique<ReportPreview>(id);
    if (!preview->reload())
        return nullptr;
    WindowHost::showSeparate(preview.get());
    return preview.release();
}

} // namespace printing
