// The host's own event loop after a modeless report, which also drives the module's windows.
#pragma once

namespace host {

// How the loop is to end: on Enter on a terminal, SIGINT or SIGTERM, or, with closeAfterMs not
// negative, after that many milliseconds, the host closes the module's windows (modal dialogs
// among them) and ends the loop once they are gone.
struct LoopEnd {
    int closeAfterMs = -1;
};

// Runs a GLib main loop on the default main context, as a desktop host does; Qt dispatches its
// events on that context, so the module's windows live in it. When Qt does not run on GLib
// (QT_NO_GLIB), a plain loop of the host's own processes Qt's events instead. False when the
// windows were still open ten seconds after the host closed them: nothing drove them.
bool runHostEventLoop(const LoopEnd& end);

} // namespace host
