#pragma once

class QWidget;
class RecordPanel;
struct RecordPanelDescription;
class TempDatabase;

// A clerk's two edits of one record in a record panel: the tests of every panel run them.
namespace savedrecord {
// Stores three records "甲", "乙", "丙" in the panel's table, each required field filled.
void storeThree(const RecordPanelDescription &panel, const TempDatabase &db);
// With the three records listed: a click on "乙", 修改, its first required field retyped,
// 保存; again 修改, retyped, 保存. The form and the grid stay on "乙" after each save, and
// only "乙" is changed.
void editTheSecondTwice(QWidget *window, RecordPanel *panel, const TempDatabase &db);
} // namespace savedrecord
