// The module's long-lived objects from the library's load to LibExit, and the work of each export.
#pragma once

#include <QString>

namespace module {

// At load: the application object (the host's, or the module's own when the process has none),
// Global_Library, the search dialogs F_PesquisaGlobal7 and F_PesquisaGlobal7Report, then the
// short date pattern. Never raises: a failure is kept and raised by the next export.
void startUp();

void dbSyncXE(const QString& connectionText);
void setEmpresa(double company);
void exFRMapaRegistroPHV6(bool modal);
// Frees the two search dialogs, Global_Library (closing the session), then the module's own
// application object; returns without waiting for the user. With its own application the module
// first closes and frees every open modeless report window, since neither the application nor the
// library outlives LibExit. In a host with an application of its own, modeless windows stay open
// in the host's loop, without a session. A second call does nothing.
void libExit();

} // namespace module
