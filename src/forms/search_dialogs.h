// The module's two long-lived search dialogs, F_PesquisaGlobal7 and F_PesquisaGlobal7Report:
// created hidden at start-up on the session's connection, freed by LibExit.
#pragma once

namespace session {
class DBXConnection;
}

namespace forms {

class TF_PesquisaGlobal7;
class TF_PesquisaGlobal7Report;

// The instances; null before createSearchDialogs and after freeSearchDialogs.
TF_PesquisaGlobal7* F_PesquisaGlobal7();
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report();

// Creates the search dialog, then the multi-selection dialog, both hidden. Needs a widget
// application; raises session::ModuleError without one or when they already exist.
void createSearchDialogs(session::DBXConnection& connection);
// Frees them in the order of their creation, each instance emptied before it is freed. A second
// call frees nothing.
void freeSearchDialogs();

} // namespace forms
