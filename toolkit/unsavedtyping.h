#pragma once

#include <functional>

class QWidget;

// Keeps 'window' open while it holds typing never saved, unless the user agrees to drop it:
// every close (its own 取消, its frame's close box, a list-bar or workspace switch) asks
// "“<title>”中有尚未保存的内容，放弃这些内容吗？" first. 'pending' says whether such typing is
// held; by default any data source inside the window holding typed values.
void guardUnsavedTyping(QWidget *window, std::function<bool()> pending = {});
// Whether a close of 'window' would ask that question now.
bool holdsUnsavedTyping(const QWidget *window);
