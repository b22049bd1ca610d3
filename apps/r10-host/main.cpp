// r10-host: a stand-in host program. Loads libr10ph.so, resolves its four exports by name and
// calls them in the host's order, printing any error the module raises. No Qt in here.
#include "module/r10ph_exports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct Options {
    std::string library;
    std::string connectionFile;  // a ready connection text
    std::string credentialsFile; // an INI file with user_name, password, default_company
    std::string server;
    std::string user;
    std::string passwordFile;
    std::string company;
    bool openReport = false;
    bool modal = true;
};

void printUsage() {
    std::cerr
        << "usage: r10-host [options]\n"
           "  --library FILE        libr10ph.so to load (default: libr10ph.so beside r10-host)\n"
           "  --connection FILE     the connection text as the host passes it, or else:\n"
           "  --server NAME         SERVER NAME (for the stand-in host, the host file)\n"
           "  --user NAME           USER NAME\n"
           "  --password-file FILE  first line is PASSWORD (default: $R10PH_PASSWORD)\n"
           "  --company CODE        DEFAULT COMPANY, and the company passed to SetEmpresa\n"
           "  --credentials FILE    user_name, password and default_company from the\n"
           "                        [connection] group of FILE (the options above win)\n"
           "  --open-report         call Ex_F_RMapaRegistroPHV6 as well: the report window\n"
           "  --modal | --modeless  how the report opens (default: --modal); a modal call\n"
           "                        returns when the window closes, a modeless one at once,\n"
           "                        and LibExit then waits until the window is closed\n"
           "The module reads its own settings from $R10PH_CONFIG or ~/.config/r10ph/r10ph.conf.\n";
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&](std::string& target) {
            if (i + 1 >= argc)
                return false;
            target = argv[++i];
            return true;
        };
        bool ok = true;
        if (option == "--library")
            ok = value(options.library);
        else if (option == "--connection")
            ok = value(options.connectionFile);
        else if (option == "--credentials")
            ok = value(options.credentialsFile);
        else if (option == "--server")
            ok = value(options.server);
        else if (option == "--user")
            ok = value(options.user);
        else if (option == "--password-file")
            ok = value(options.passwordFile);
        else if (option == "--company")
            ok = value(options.company);
        else if (option == "--open-report")
            options.openReport = true;
        else if (option == "--modal")
            options.modal = true;
        else if (option == "--modeless")
            options.modal = false;
        else
            ok = false;
        if (!ok) {
            std::cerr << "r10-host: bad option " << option << "\n";
            return std::nullopt;
        }
    }
    return options;
}

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// A key of the [connection] group of a simple INI file; empty when it is missing.
std::string iniValue(const std::string& file, const std::string& key) {
    std::istringstream lines(readFile(file));
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line)) {
        line = firstLine(line);
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[connection]";
            continue;
        }
        if (inGroup && line.rfind(key + "=", 0) == 0) {
            std::string value = line.substr(key.size() + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

void readCredentials(Options& options) {
    if (options.credentialsFile.empty())
        return;
    if (options.user.empty())
        options.user = iniValue(options.credentialsFile, "user_name");
    if (options.company.empty())
        options.company = iniValue(options.credentialsFile, "default_company");
}

std::string connectionText(const Options& options) {
    if (!options.connectionFile.empty())
        return readFile(options.connectionFile);
    std::string password;
    if (!options.passwordFile.empty())
        password = firstLine(readFile(options.passwordFile));
    else if (!options.credentialsFile.empty())
        password = iniValue(options.credentialsFile, "password");
    else if (const char* fromEnvironment = std::getenv("R10PH_PASSWORD"))
        password = fromEnvironment;
    return "SERVER NAME=" + options.server + "\r\nUSER NAME=" + options.user +
           "\r\nPASSWORD=" + password + "\r\nDEFAULT COMPANY=" + options.company + "\r\n";
}

std::string defaultLibrary(const char* program) {
    const std::string path = program;
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    return directory + "/../../src/module/libr10ph.so";
}

template <typename Function> Function resolve(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr)
        throw std::runtime_error(std::string("the library does not export ") + name);
    return reinterpret_cast<Function>(symbol);
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        printUsage();
        return 2;
    }
    const std::string libraryPath =
        options->library.empty() ? defaultLibrary(argv[0]) : options->library;
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::cerr << "r10-host: cannot load " << libraryPath << ": " << dlerror() << "\n";
        return 1;
    }
    int status = 0;
    try {
        const auto dbSyncXE = resolve<R10phDBSyncXE>(library, "DBSyncXE");
        const auto setEmpresa = resolve<R10phSetEmpresa>(library, "SetEmpresa");
        const auto report = resolve<R10phExFRMapaRegistroPHV6>(library, "Ex_F_RMapaRegistroPHV6");
        const auto libExit = resolve<R10phLibExit>(library, "LibExit");
        try {
            readCredentials(*options);
            const std::string text = connectionText(*options);
            dbSyncXE(0, 0, text.c_str());
            std::cout << "r10-host: connected\n";
            if (!options->company.empty()) {
                setEmpresa(std::strtod(options->company.c_str(), nullptr));
                std::cout << "r10-host: company " << options->company << "\n";
            }
            if (options->openReport) {
                std::cout << "r10-host: opening the report "
                          << (options->modal ? "modally" : "modelessly") << std::endl;
                report(0, options->modal ? 1u : 0u);
                std::cout << "r10-host: the report export returned" << std::endl;
            }
        } catch (const std::exception& error) {
            std::cerr << "r10-host: " << error.what() << "\n";
            status = 1;
        }
        // With a modeless report open, LibExit returns once the user has closed it.
        std::cout << "r10-host: LibExit" << std::endl;
        libExit();
    } catch (const std::exception& error) {
        std::cerr << "r10-host: " << error.what() << "\n";
        status = 1;
    }
    dlclose(library);
    return status;
}
