#pragma once

#include <QString>
#include <QVector>

// One measured operation: ours beside the engine's own C API doing the same work.
struct BenchRow {
    QString operation;
    double oursMs = 0;
    double rawMs = 0;     // -1 when ours runs no statement, so the engine has nothing to do
    double memoryMb = -1; // resident memory added by opening a window; -1 when not a window
    double oursCpuMs = -1, rawCpuMs = -1; // CPU time of the same runs; -1 when not taken
};

// A table per size, as text; 'raw' names the C API ("SQLite", "libpq").
QString formatTable(const QString &title, const QString &raw, const QVector<BenchRow> &rows);
