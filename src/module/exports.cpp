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

__attribute__((constructor)) void loadModule() {
    module::startUp();
}

} // namespace
