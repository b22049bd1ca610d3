// Removes a temporary file's name when SIGINT, SIGTERM or SIGHUP ends the process while it exists.
#pragma once

#include <QByteArray>
#include <csignal>

namespace engine {

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime, so that creating, renaming or removing
// a temporary name and telling the guard about it happen as one step.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t previous_;
};

// While it lives, the three signals first remove the watched name (in the folder open as a file
// descriptor), then do what they did before (end the process, or run the handler that was set). A
// signal that was ignored stays ignored. One guard at a time: the report runs on one thread.
class TemporaryNameGuard {
public:
    TemporaryNameGuard();
    ~TemporaryNameGuard();
    TemporaryNameGuard(const TemporaryNameGuard&) = delete;
    TemporaryNameGuard& operator=(const TemporaryNameGuard&) = delete;

    // Call while HeldSignals holds the signals.
    void watch(int folder, const QByteArray& name);
};

} // namespace engine
