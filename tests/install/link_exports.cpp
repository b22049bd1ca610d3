// Linked against the installed library by name: the installed header must declare the library's
// four symbols with C linkage, or the link fails. Run, it releases the module as a host would.
#include <cstdio>
#include <r10ph_exports.h>

int main() {
    const R10phDBSyncXE dbSyncXE = &DBSyncXE;
    const R10phSetEmpresa setEmpresa = &SetEmpresa;
    const R10phExFRMapaRegistroPHV6 report = &Ex_F_RMapaRegistroPHV6;
    const R10phLibExit libExit = &LibExit;
    libExit();
    std::printf("link_exports: linked to %p %p %p, released by LibExit\n",
                reinterpret_cast<void*>(dbSyncXE), reinterpret_cast<void*>(setEmpresa),
                reinterpret_cast<void*>(report));
    return 0;
}
