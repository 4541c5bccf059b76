/*
 * Renders benchmark rows as a Markdown table under a level-two heading, one line per BenchRow,
 * with a dash wherever a value is marked as not taken.
 */
#include "report.h"

QString formatTable(const QString &title, const QString &raw, const QVector<BenchRow> &rows) {
    QString out = QStringLiteral("## %1\n\n| operation | ours (ms) | raw %2 (ms) | ours/raw | "
                                 "memory added (MB) | CPU ours / raw (ms) |\n"
                                 "|---|---:|---:|---:|---:|---:|\n")
                      .arg(title, raw);
    for (const BenchRow &r : rows) {
        // A dash unless the raw time is positive, which covers both -1 and 0; 12.0 ours over 4.0
        // raw prints 3.00.
        const QString ratio =
            r.rawMs > 0 ? QString::number(r.oursMs / r.rawMs, 'f', 2) : QStringLiteral("-");
        const QString memory =
            r.memoryMb < 0 ? QStringLiteral("-") : QString::number(r.memoryMb, 'f', 1);
        // Only oursCpuMs decides the dash; when it is set, rawCpuMs is printed beside it as it
        // stands.
        const QString cpu =
            r.oursCpuMs < 0 ? QStringLiteral("-")
                            : QStringLiteral("%1 / %2").arg(QString::number(r.oursCpuMs, 'f', 1),
                                                            QString::number(r.rawCpuMs, 'f', 1));
        out += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                   .arg(r.operation, QString::number(r.oursMs, 'f', 3),
                        r.rawMs < 0 ? QStringLiteral("-") : QString::number(r.rawMs, 'f', 3), ratio,
                        memory, cpu);
    }
    return out + QLatin1Char('\n');
}
