#pragma once

#include "reportdefinition.h"

class ReportPreview;

namespace printing {

// Shows a list's preview window, not modal, reading the list's table now. A preview of the
// same list that is already open reads again and comes to the front. Returns nullptr when
// the table cannot be read (the reason has been reported).
ReportPreview *showPreview(ReportId id);
// The same for a composed list with the rows its caller read; an open preview of that name
// gives way to the new one.
ReportPreview *showPreview(const ReportDefinition &definition, const QVector<QVariantList> &rows);

} // namespace printing
