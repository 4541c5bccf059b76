#include "printing.h"

#include "reportpreview.h"
#include "windowhost.h"

namespace printing {

ReportPreview *showPreview(ReportId id) {
    const QString name = reports::definition(id).name;
    if (auto *open = qobject_cast<ReportPreview *>(windowhost::find(name))) {
        if (!open->reload())
            return nullptr;
        windowhost::raise(open);
        return open;
    }
    auto preview = std::make_unique<ReportPreview>(id);
    if (!preview->reload())
        return nullptr;
    windowhost::showSeparate(preview.get());
    return preview.release();
}

} // namespace printing
