#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QWidget;

// The seven exclusive workspaces, in toolbar order, and how each is opened.
struct WorkspaceEntry {
    QString name;    // window name
    QString action;  // menu item name
    QString caption; // menu and toolbar caption
    // Shows the workspace, or brings the open one to the front.
    std::function<QWidget *()> open;
};

const QVector<WorkspaceEntry> &workspaces();

// Closes the other workspaces and the change-password window, then shows (or brings
// forward) the workspace of that window name.
QWidget *switchWorkspace(const QString &name);
