#pragma once

#include "recordpaneldescription.h"
#include "reportdefinition.h"

#include <functional>

// One customer register: its record panel and the context menu of its grid. The three
// registers differ only in these rows.
struct CustomerRegister {
    RecordPanelDescription panel;
    QString popupHost; // the hidden window carrying the grid's context menu
    QString popupCaption;
    QString printCaption; // item "dayin"
    ReportId report;
    bool separatorBeforeSearch;
    QString searchItem;
    QString searchCaption;
    std::function<void()> openSearch;
};

namespace registers {

extern const CustomerRegister kAgencies;
extern const CustomerRegister kCompanies;
extern const CustomerRegister kIndividuals;

} // namespace registers
