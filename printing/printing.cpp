#include "printing.h"

#include "reportpreview.h"
#include "windowhost.h"

namespace printing {

namespace {

ReportPreview *shown(std::unique_ptr<ReportPreview> preview) {
    if (!preview->reload())
        return nullptr;
    windowhost::showSeparate(preview.get());
    return preview.release();
}

} // namespace

ReportPreview *showPreview(ReportId id) {
    const QString name = reports::definition(id).name;
    if (auto *open = qobject_cast<ReportPreview *>(windowhost::find(name))) {
        if (!open->reload())
            return nullptr;
        windowhost::raise(open);
        return open;
    }
    return shown(std::make_unique<ReportPreview>(id));
}

ReportPreview *showPreview(const ReportDefinition &definition, const QVector<QVariantList> &rows) {
    if (QWidget *open = windowhost::find(definition.name)) {
        open->setObjectName(QString());
        open->close();
        open->deleteLater();
    }
    return shown(std::make_unique<ReportPreview>(definition, rows));
}

} // namespace printing
