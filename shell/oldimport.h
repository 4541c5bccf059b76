#pragma once

class QWidget;

// "导入旧数据": an agency's old Access database replaces the current data, after the user saw
// what the file holds; the data stays as it was unless everything came across.
namespace oldimport {
void run(QWidget *parent);
}
