/*
 * Builds the workspace table once, each entry holding a window name, a menu action, a caption and
 * an opener. switchWorkspace first asks the window host to close the other exclusive windows and
 * opens the named workspace only when that succeeded.
 */
#include "workspaces.h"

#include "customerworkspace.h"
#include "financeworkspace.h"
#include "frontdesk.h"
#include "groupworkspace.h"
#include "maintenanceworkspace.h"
#include "referenceworkspace.h"
#include "routeworkspace.h"
#include "windowidentity.h"

namespace {

using windows::Placement;

template <class W>
WorkspaceEntry entry(const QString &action, const QString &caption,
                     Placement placement = Placement::Child) {
    // The placement is captured by value, so each entry's opener keeps its own Child or Separate
    // choice.
    return {W::kName, action, caption, [placement] { return windows::open<W>(placement); }};
}

} // namespace

const QVector<WorkspaceEntry> &workspaces() {
    static const QVector<WorkspaceEntry> list = {
        entry<FrontDesk>("qtcl", "前台处理", Placement::Separate),
        entry<RouteWorkspace>("xlgl", "线路管理"),
        entry<GroupWorkspace>("tdjt", "团队计调"),
        entry<CustomerWorkspace>("khgx", "客户关系"),
        entry<FinanceWorkspace>("cwgl", "财务管理"),
        {MaintenanceWorkspace::kName, "xitongweihu", "系统维护",
         [] {
             // The maintenance workspace opens like the others but has its panels hidden each time
             // this opener runs.
             auto *window = windows::open<MaintenanceWorkspace>(Placement::Child);
             window->hidePanels();
             return window;
         }},
        entry<ReferenceWorkspace>("ziliao", "资料录入"),
    };
    return list;
}

QWidget *switchWorkspace(const QString &name) {
    if (!windowhost::closeExclusive(name))
        return nullptr; // the user kept a window's unsaved typing
    for (const WorkspaceEntry &w : workspaces()) {
        if (w.name == name)
            return w.open();
    }
    // A name not in the table opens nothing and returns null.
    return nullptr;
}
