#pragma once

#include "reportdefinition.h"

class ReportPreview;

namespace printing {

// Shows a list's preview window, not modal, reading the list's table now. A preview of the
// same list that is already open reads again and comes to the front. Returns nullptr when
// the table cannot be read (the reason has been reported).
ReportPreview *showPreview(ReportId id);

} // namespace printing
