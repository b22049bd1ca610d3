// What this process has used so far, as the operating system counts it.
#pragma once

namespace bench_support {

// Processor time (user and system) of the whole process, in seconds: on a busy machine it shows
// what wall time hides.
double processorSeconds();
// The largest resident set the process has had, in MiB.
double peakMebibytes();

} // namespace bench_support
