#include "host_event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <glib.h>
#include <iostream>
#include <poll.h>
#include <string_view>
#include <unistd.h>

namespace host {
namespace {

constexpr int tickMs = 20;
// How long the module's windows may take to close once the host has closed them.
constexpr int closingLimitMs = 10000;

volatile std::sig_atomic_t stopSignalled = 0;

void onStopSignal(int) {
    stopSignalled = 1;
}

// Enter (or end of input) on a terminal; no input is read when stdin is no terminal.
bool enterPressed() {
    if (isatty(STDIN_FILENO) == 0)
        return false;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0)
        return false;
    char buffer[256];
    const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
    return read <= 0 || std::string_view(buffer, std::size_t(read)).find('\n') != std::string::npos;
}

QList<QWindow*> visibleWindows() {
    QList<QWindow*> visible;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            visible.append(window);
    }
    return visible;
}

// What the host does every tick; true when its loop is to end. Its loop ends once the module's
// windows are closed: the host closes them when the script's time has come or the user stops
// the host (Enter, SIGINT, SIGTERM). A modal dialog of the module runs a loop nested in the
// host's, which can end only once that dialog has closed.
class LoopScript {
public:
    explicit LoopScript(const LoopEnd& end) : end_(end) { clock_.start(); }

    bool tick() {
        if (!closing_.isValid() && (stopSignalled != 0 || enterPressed() || scriptsTime()))
            closeWindows();
        if (!closing_.isValid())
            return false;
        if (visibleWindows().isEmpty())
            return true;
        if (closing_.elapsed() >= closingLimitMs) {
            for (const QWindow* window : visibleWindows())
                std::cerr << "r10-host: still open: " << window->objectName().toStdString() << "\n";
            failed = true;
            return true;
        }
        return false;
    }

    bool failed = false;

private:
    bool scriptsTime() const {
        return end_.closeAfterMs >= 0 && clock_.elapsed() >= end_.closeAfterMs;
    }

    void closeWindows() {
        closing_.start();
        std::cout << "r10-host: closing the module's windows" << std::endl;
        // From a Qt timer, as a click on a window's close box arrives from its event queue: only
        // a loop that drives Qt fires it.
        for (QWindow* window : visibleWindows())
            QTimer::singleShot(1, window, [window] { window->close(); });
    }

    LoopEnd end_;
    QElapsedTimer clock_;
    QElapsedTimer closing_;
};

bool qtRunsOnGlib() {
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher != nullptr && dispatcher->inherits("QEventDispatcherGlib");
}

struct GlibLoop {
    GMainLoop* loop;
    LoopScript* script;
};

gboolean glibTick(gpointer data) {
    auto* glib = static_cast<GlibLoop*>(data);
    if (!glib->script->tick())
        return G_SOURCE_CONTINUE;
    g_main_loop_quit(glib->loop);
    return G_SOURCE_REMOVE;
}

void runGlibLoop(LoopScript& script) {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    GlibLoop glib{loop, &script};
    g_timeout_add(tickMs, glibTick, &glib);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
}

void runPlainLoop(LoopScript& script) {
    while (!script.tick()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, tickMs);
        usleep(tickMs * 1000);
    }
}

} // namespace

bool runHostEventLoop(const LoopEnd& end) {
    stopSignalled = 0;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    LoopScript script(end);
    const bool glib = qtRunsOnGlib();
    std::cout << "r10-host: running the host's event loop ("
              << (glib ? "GLib" : "a plain loop: Qt does not run on GLib here") << ")";
    if (end.closeAfterMs < 0)
        std::cout << (isatty(STDIN_FILENO) != 0 ? "; press Enter or Ctrl+C to end the host"
                                                : "; SIGINT or SIGTERM ends the host");
    std::cout << std::endl;
    if (glib)
        runGlibLoop(script);
    else
        runPlainLoop(script);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::cout << "r10-host: the host's event loop ended" << std::endl;
    return !script.failed;
}

} // namespace host
