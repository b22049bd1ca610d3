/*
 * Builds the library's one connection from the module configuration at construction.
 */
#include "session/global_library.h"

namespace session {

TGlobal_Library::TGlobal_Library(const ModuleConfiguration& configuration)
    : DBXConnection_(configuration) {}

} // namespace session
