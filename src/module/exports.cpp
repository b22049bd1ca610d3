// The library's four exports and its start-up at load.
#include "module/connection_text.h"
#include "module/module_lifecycle.h"
#include "module/r10ph_exports.h"

#include <QString>

extern "C" {

void DBSyncXE(uint32_t, uint32_t, const char* connectionText) {
    module::dbSyncXE(module::connectionTextFromHost(connectionText));
}

void SetEmpresa(double company) {
    module::setEmpresa(company);
}

void Ex_F_RMapaRegistroPHV6(uint32_t, uint32_t modalFlag) {
    module::exFRMapaRegistroPHV6((modalFlag & 0xFFu) != 0);
}

void LibExit(void) {
    module::libExit();
}
}

namespace {

// Runs while the library loads, in the same pass as the C++ initialisers of the library's other
// files and before most of them: the linker puts this file first. Whatever start-up reaches (the
// session, the search dialogs and their panel) must therefore use no namespace-scope object of
// another file that needs construction, since such an object would still be empty here (the
// search dialogs once opened with an empty list of comparisons this way). Those files keep
// constant tables or function-local statics; a test checks their libraries for initialisers.
__attribute__((constructor)) void loadModule() {
    module::startUp();
}

} // namespace
