/*
 * Builds the group search window from one fixed description: caption, size, label, grid, the
 * T_Group_BaseInfor table searched on StrGroupID, and four shown columns.
 */
#include "groupsearch.h"

namespace {

const SearchWindowDescription kGroups = {
    .caption = "团队查询",
    .width = 7500,
    .height = 5250,
    .label = "团队编号:",
    .labelName = "Label1",
    .grid = "DataGrid1",
    .table = "T_Group_BaseInfor",
    .column = "StrGroupID",
    .columns = {{"团队编号", "strGroupID"},
                {"所属线路", "strLineName"},
                {"团队等级", "strGroupDegree"},
                {"团队状态", "intGroupState"}},
    .emptyTextListsAll = true,
};

} // namespace

GroupSearch::GroupSearch(QWidget *parent) : SearchWindow(kName, kGroups, parent) {}

// Reads the columns from the same description the window is built from.
QVector<NamedColumns> GroupSearch::namedColumns() {
    return namedcolumns::ofSearch(kName, kGroups);
}
