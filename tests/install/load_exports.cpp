// A host's view of an installed libr10ph.so: built with only the installed header, it loads the
// library from the path given, resolves the four exports by name and calls DBSyncXE without a
// module configuration, which must fail with the library's error naming the file it looked for.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <r10ph_exports.h>
#include <stdexcept>
#include <string>

namespace {

template <typename Function> Function resolve(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr)
        throw std::runtime_error(std::string("the library does not export ") + name);
    return reinterpret_cast<Function>(symbol);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: load_exports LIBRARY MISSING_CONFIGURATION\n");
        return 2;
    }
    setenv("R10PH_CONFIG", argv[2], 1);
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "load_exports: cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    try {
        const auto dbSyncXE = resolve<R10phDBSyncXE>(library, "DBSyncXE");
        resolve<R10phSetEmpresa>(library, "SetEmpresa");
        resolve<R10phExFRMapaRegistroPHV6>(library, "Ex_F_RMapaRegistroPHV6");
        const auto libExit = resolve<R10phLibExit>(library, "LibExit");
        std::string error;
        try {
            dbSyncXE(0, 0, "");
        } catch (const std::runtime_error& raised) {
            error = raised.what();
        }
        libExit();
        if (error.find(argv[2]) == std::string::npos) {
            std::fprintf(stderr, "load_exports: DBSyncXE without a configuration raised \"%s\"\n",
                         error.c_str());
            return 1;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "load_exports: %s\n", failure.what());
        return 1;
    }
    std::printf("load_exports: %s has the four exports and reports its errors\n", argv[1]);
    return 0;
}
