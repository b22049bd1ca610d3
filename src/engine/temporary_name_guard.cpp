/*
 * Removes a temporary file's name if SIGINT, SIGTERM or SIGHUP arrives while it exists. The
 * handler unlinks the watched name relative to an open folder descriptor, restores the signal's
 * earlier action and raises it again. The guard saves the earlier actions and installs the
 * handler, and its destructor puts them back. HeldSignals blocks the three signals so that the
 * shared name and folder are never changed while a handler could read them.
 */
#include "engine/temporary_name_guard.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Slot order here matches previousActions and slotOf.
constexpr int guardedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler reads; written only while the signals are held back.
volatile sig_atomic_t watchedFolder = -1;
char watchedName[256];
struct sigaction previousActions[3];

int slotOf(int signal) {
    for (int slot = 0; slot < 3; ++slot) {
        if (guardedSignals[slot] == signal)
            return slot;
    }
    return -1;
}

// Async-signal-safe: unlinkat, sigaction and raise only.
void removeWatchedName(int signal) {
    // A folder of -1 means no name is watched.
    if (watchedFolder >= 0)
        unlinkat(watchedFolder, watchedName, 0);
    // Cleared so a second signal does not remove the name again.
    watchedFolder = -1;
    const int slot = slotOf(signal);
    if (slot >= 0)
        sigaction(signal, &previousActions[slot], nullptr);
    // Delivered again once this handler returns, now to what was there before.
    raise(signal);
}

sigset_t guardedSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : guardedSignals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

HeldSignals::HeldSignals() {
    const sigset_t set = guardedSet();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

HeldSignals::~HeldSignals() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

TemporaryNameGuard::TemporaryNameGuard() {
    struct sigaction action {};
    action.sa_handler = removeWatchedName;
    // The other guarded signals stay blocked while the handler runs, so none can interrupt it
    // halfway.
    action.sa_mask = guardedSet();
    const HeldSignals held;
    for (int slot = 0; slot < 3; ++slot) {
        sigaction(guardedSignals[slot], nullptr, &previousActions[slot]);
        // An ignored signal keeps being ignored, yet its action is still saved and restored by the
        // destructor.
        if (previousActions[slot].sa_handler != SIG_IGN)
            sigaction(guardedSignals[slot], &action, nullptr);
    }
}

TemporaryNameGuard::~TemporaryNameGuard() {
    const HeldSignals held;
    watchedFolder = -1;
    for (int slot = 0; slot < 3; ++slot)
        sigaction(guardedSignals[slot], &previousActions[slot], nullptr);
}

void TemporaryNameGuard::watch(int folder, const QByteArray& name) {
    // Longer names are cut to 255 bytes so the terminating zero always fits.
    const size_t length = std::min<size_t>(size_t(name.size()), sizeof watchedName - 1);
    std::memcpy(watchedName, name.constData(), length);
    watchedName[length] = '\0';
    watchedFolder = folder;
}

} // namespace engine
