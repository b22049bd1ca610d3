/*
 * Reads this process's own usage through getrusage(RUSAGE_SELF).
 */
#include "process_usage.h"

#include <sys/resource.h>

namespace bench_support {

namespace {

rusage usageNow() {
    // Zero-initialised, so any field getrusage does not fill reads as zero.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

} // namespace

double processorSeconds() {
    const rusage usage = usageNow();
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    // Each timeval counts as seconds plus microseconds over a million, so 1 s and 250000 µs give
    // 1.25.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakMebibytes() {
    return double(usageNow().ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}

} // namespace bench_support
