#include "printing.h"

#include "reportpreview.h"
#include "windowidentity.h"

namespace printing {

namespace {

// A preview that cannot read its table has reported why and does not open.
ReportPreview *loaded(std::unique_ptr<ReportPreview> preview) {
    return preview->reload() ? preview.release() : nullptr;
}

} // namespace

ReportPreview *showPreview(ReportId id) {
    const QString name = reports::definition(id).name;
    // A preview already open reads its table again before it comes to the front.
    if (auto *open = qobject_cast<ReportPreview *>(windowhost::find(name)); open && !open->reload())
        return nullptr;
    return windows::open<ReportPreview>(name, windows::Placement::Separate, [id] {
        return loaded(std::make_unique<ReportPreview>(id));
    });
}

ReportPreview *showPreview(const ReportDefinition &definition, const QVector<QVariantList> &rows) {
    if (QWidget *open = windowhost::find(definition.name)) {
        open->setObjectName(QString());
        open->close();
        open->deleteLater();
    }
    return windows::open<ReportPreview>(definition.name, windows::Placement::Separate, [&] {
        return loaded(std::make_unique<ReportPreview>(definition, rows));
    });
}

} // namespace printing
