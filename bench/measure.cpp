/*
 * Takes the benchmark's timing and memory readings. medianMs runs an optional untimed preparation
 * and then the timed work once per repeat. It records wall time with QElapsedTimer and this
 * process's CPU time with clock_gettime, and reports the median of each. Memory is read as kB
 * fields of /proc/self/status, converted to MB. resetPeak clears the high-water mark that peakMb
 * reads.
 */
#include "measure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <ctime>
#include <vector>

namespace measure {
namespace {
double statusField(const char *name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(f.readAll());
    const QRegularExpression re(QStringLiteral("%1:\\s+(\\d+) kB").arg(QLatin1String(name)));
    // A field that is absent gives an empty capture, so the result is 0. For example, 204800 kB
    // becomes 200 MB.
    return re.match(text).captured(1).toDouble() / 1024.0;
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // With an even count the upper middle is taken: {1,2,3,4} gives values[2] = 3. Zero repeats
    // give 0.
    return values.empty() ? 0 : values[values.size() / 2];
}
} // namespace

double medianMs(int repeats, const std::function<void()> &work,
                const std::function<void()> &prepare, double *cpuMs) {
    std::vector<double> times, cpu;
    for (int i = 0; i < repeats; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        const double cpuStart = processCpuMs();
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(processCpuMs() - cpuStart);
    }
    if (cpuMs)
        *cpuMs = median(cpu);
    return median(times);
}

double residentMb() {
    return statusField("VmRSS");
}
double peakMb() {
    return statusField("VmHWM");
}

void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace measure
