// r10-host: a stand-in host program. Loads libr10ph.so, resolves its four exports by name and
// calls them in the host's order, printing any error the module raises. No Qt in here: only the
// host's event loop (host_event_loop.cpp) looks at Qt, to drive the module's windows.
#include "host_event_loop.h"
#include "r10ph_exports.h"
#include "session/settings_file.h"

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

// The command line as parseOptions reads it. An empty string means the option was not given, and
// readCredentials fills user, company and password only where they are still empty.
struct Options {
    std::string library;
    std::string connectionFile;  // a ready connection text
    std::string credentialsFile; // the module's settings file: user_name, password, company
    std::string server;
    std::string user;
    std::string passwordFile;
    std::string company;
    std::string password; // from --credentials
    std::string calls;    // --calls: the exports to call, in this order, instead of the host's
    bool help = false;    // --help: the usage, and nothing loaded
    bool openReport = false;
    // --modal and --modeless each overwrite this flag, so whichever comes last on the command line
    // wins.
    bool modal = true;
    // Kept as text so parseOptions can check it through closeAfterMs once every option has been
    // read.
    std::string closeAfter; // --close-after: milliseconds before the host's script closes windows
};

// Goes to stdout for --help and to stderr after a bad command line. R10PH_LIBRARY_SONAME must be a
// string literal macro, since it is joined to the neighbouring literals at compile time.
void printUsage(std::ostream& out) {
    out << "usage: r10-host [options]\n"
           "  --library FILE        libr10ph.so to load (default: " R10PH_LIBRARY_SONAME
           " from the library\n"
           "                        folder r10-host was built or installed with)\n"
           "  --connection FILE     the connection text as the host passes it, or else:\n"
           "  --server NAME         SERVER NAME (for the stand-in host, the host file)\n"
           "  --user NAME           USER NAME\n"
           "  --password-file FILE  first line is PASSWORD (default: $R10PH_PASSWORD)\n"
           "  --company CODE        DEFAULT COMPANY, and the company passed to SetEmpresa\n"
           "  --credentials FILE    user_name, password and default_company from the module's\n"
           "                        settings file FILE (the options above win)\n"
           "  --open-report         call Ex_F_RMapaRegistroPHV6 as well: the report window\n"
           "  --modal | --modeless  how the report opens (default: --modal); a modal call\n"
           "                        returns when the window closes, a modeless one at once,\n"
           "                        and the host then runs its event loop (GLib) until Enter\n"
           "                        on a terminal, Ctrl+C or SIGTERM, and calls LibExit\n"
           "  --close-after MS      with --open-report --modeless: after MS milliseconds of its\n"
           "                        loop the host closes the module's windows and ends its loop\n"
           "  --calls LIST          call the exports in this order instead, each error printed\n"
           "                        and the next call made: a comma-separated list of DBSyncXE,\n"
           "                        SetEmpresa=NUMBER, Ex_F_RMapaRegistroPHV6=0|1 and LibExit\n"
           "  --help                this text\n"
           "The module reads its own settings from $R10PH_CONFIG or ~/.config/r10ph/r10ph.conf.\n";
}

// Gives -1 when --close-after is absent, which the event loop reads as no timed close. Gives
// nullopt when the text is not wholly a decimal number from 0 to one day in milliseconds: "1500"
// gives 1500, while "15s", "-1" and "90000000" give nullopt.
std::optional<int> closeAfterMs(const Options& options) {
    if (options.closeAfter.empty())
        return -1;
    char* end = nullptr;
    const long milliseconds = std::strtol(options.closeAfter.c_str(), &end, 10);
    // end must reach the terminating null, so any trailing text fails. The upper bound also keeps
    // the value inside int for the cast below.
    if (*end != '\0' || milliseconds < 0 || milliseconds > 24L * 3600 * 1000)
        return std::nullopt;
    return int(milliseconds);
}

// Returns nullopt for an unknown option, an option missing its value, or a misused --close-after,
// and main then prints the usage and exits with 2. Options may repeat, and the last value wins.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next argument as this option's value and advances i past it, so the loop does
        // not read the value as an option. Returns false when the option is the last argument, as
        // with a lone "--user".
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
        else if (option == "--calls")
            ok = value(options.calls);
        else if (option == "--help" || option == "-h")
            options.help = true;
        else if (option == "--open-report")
            options.openReport = true;
        else if (option == "--modal")
            options.modal = true;
        else if (option == "--modeless")
            options.modal = false;
        else if (option == "--close-after")
            ok = value(options.closeAfter);
        else
            ok = false;
        if (!ok) {
            std::cerr << "r10-host: bad option " << option << "\n";
            return std::nullopt;
        }
    }
    // This check runs after the loop, so --close-after may come before or after --open-report and
    // --modeless.
    if (!options.closeAfter.empty() &&
        (!options.openReport || options.modal || !closeAfterMs(options).has_value())) {
        std::cerr << "r10-host: --close-after takes a number of milliseconds and needs "
                     "--open-report --modeless\n";
        return std::nullopt;
    }
    return options;
}

// Reads the whole file in binary mode, so CR LF line ends reach the caller unchanged. Throws when
// the file cannot be opened; every caller catches the error and prints it.
std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the text up to the first CR or LF, or the whole text when it has neither. A password
// file with CR LF endings therefore loses its CR as well.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// The credentials of the module's settings file (format in session/settings_file.h); the
// options given on the command line win.
void readCredentials(Options& options) {
    if (options.credentialsFile.empty())
        return;
    // Each call to take fills the target from the key only when the command line left the target
    // empty and the file has that key.
    const session::Settings settings = session::readSettingsFile(options.credentialsFile);
    const auto take = [&settings](std::string& target, const char* key) {
        const auto found = settings.find(key);
        if (target.empty() && found != settings.end())
            target = found->second;
    };
    take(options.user, "user_name");
    take(options.company, "default_company");
    // A --password-file names where the password comes from, so the file's password is skipped.
    // connectionText then reads the password file instead.
    if (options.passwordFile.empty())
        take(options.password, "password");
}

// Returns the --connection file as it is, or builds four KEY=VALUE lines ended by CR LF. The
// password comes first from the password file's first line, then from the settings file, then from
// $R10PH_PASSWORD, but only when no settings file was given. For example, server h, user u,
// password p and company 1 give "SERVER NAME=h\r\nUSER NAME=u\r\nPASSWORD=p\r\nDEFAULT
// COMPANY=1\r\n".
std::string connectionText(const Options& options) {
    if (!options.connectionFile.empty())
        return readFile(options.connectionFile);
    std::string password = options.password;
    const char* fromEnvironment = std::getenv("R10PH_PASSWORD");
    if (!options.passwordFile.empty())
        password = firstLine(readFile(options.passwordFile));
    else if (options.credentialsFile.empty() && fromEnvironment != nullptr)
        password = fromEnvironment;
    // A line break would end a value early and start a line of the host's choosing.
    const std::pair<const char*, const std::string*> values[] = {
        {"SERVER NAME", &options.server},
        {"USER NAME", &options.user},
        {"PASSWORD", &password},
        {"DEFAULT COMPANY", &options.company}};
    // The check runs before the text is built and throws naming the key. Empty values pass.
    for (const auto& [name, value] : values) {
        if (value->find_first_of("\r\n") != std::string::npos)
            throw std::runtime_error(std::string("the value of ") + name +
                                     " holds a line break, which a connection text cannot carry");
    }
    return "SERVER NAME=" + options.server + "\r\nUSER NAME=" + options.user +
           "\r\nPASSWORD=" + password + "\r\nDEFAULT COMPANY=" + options.company + "\r\n";
}

// Throws when dlsym finds no symbol of that name. The cast assumes the export has the signature of
// the typedef it is resolved as.
template <typename Function> Function resolve(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr)
        throw std::runtime_error(std::string("the library does not export ") + name);
    return reinterpret_cast<Function>(symbol);
}

// The four resolved functions, handed together to runCalls.
struct Exports {
    R10phDBSyncXE dbSyncXE;
    R10phSetEmpresa setEmpresa;
    R10phExFRMapaRegistroPHV6 report;
    R10phLibExit libExit;
};

// --calls: each export of the list in turn, whatever the order; a host that calls out of order
// gets an error from each call it may not make, and the module stays usable. 1 when any raised.
int runCalls(Options options, const Exports& exports) {
    // options is taken by value, so readCredentials fills only this copy.
    int status = 0;
    try {
        // A failed credentials read is printed and counted in status, but the calls still run with
        // what the command line gave.
        readCredentials(options);
    } catch (const std::exception& error) {
        std::cerr << "r10-host: " << error.what() << "\n";
        status = 1;
    }
    std::istringstream list(options.calls);
    std::string call;
    // Splits the list on commas. An empty item, as in "A,,B", has an empty name and is reported as
    // naming no export.
    while (std::getline(list, call, ',')) {
        const std::size_t equals = call.find('=');
        const std::string name = call.substr(0, equals);
        // Holds the text after the first '=', or nothing when there is none. A bare "SetEmpresa"
        // therefore passes strtod an empty string, which gives 0.
        const std::string argument = equals == std::string::npos ? "" : call.substr(equals + 1);
        try {
            // The connection text is built anew for each DBSyncXE, so a bad password file fails
            // that call only. Ex_F_RMapaRegistroPHV6 opens modelessly only for exactly "0"; any
            // other argument, or none, opens it modally.
            if (name == "DBSyncXE")
                exports.dbSyncXE(0, 0, connectionText(options).c_str());
            else if (name == "SetEmpresa")
                exports.setEmpresa(std::strtod(argument.c_str(), nullptr));
            else if (name == "Ex_F_RMapaRegistroPHV6")
                exports.report(0, argument == "0" ? 0u : 1u);
            else if (name == "LibExit")
                exports.libExit();
            else
                throw std::runtime_error("no export is named " + name);
            // Printed only when the call did not throw.
            std::cout << "r10-host: " << call << " returned\n";
        } catch (const std::exception& error) {
            std::cerr << "r10-host: " << call << ": " << error.what() << "\n";
            // A failing call sets status to 1, and the loop goes on to the next call.
            status = 1;
        }
    }
    return status;
}

} // namespace

// Exits with 2 for a bad command line and 0 for --help. Exits with 1 when the library won't load,
// an export is missing, a step throws, or the module's windows stay open; otherwise with 0.
int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        printUsage(std::cerr);
        return 2;
    }
    if (options->help) {
        printUsage(std::cout);
        return 0;
    }
    const std::string libraryPath =
        options->library.empty() ? std::string(R10PH_LIBRARY_SONAME) : options->library;
    // RTLD_NOW binds every undefined symbol of the library at load, so a missing dependency fails
    // here with dlerror's text rather than at a later call. RTLD_LOCAL keeps the library's symbols
    // out of the global lookup.
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::cerr << "r10-host: cannot load " << libraryPath << ": " << dlerror() << "\n";
        return 1;
    }
    int status = 0;
    try {
        // All four exports are resolved before any is called, so a library lacking one is refused
        // without a single call.
        const auto dbSyncXE = resolve<R10phDBSyncXE>(library, "DBSyncXE");
        const auto setEmpresa = resolve<R10phSetEmpresa>(library, "SetEmpresa");
        const auto report = resolve<R10phExFRMapaRegistroPHV6>(library, "Ex_F_RMapaRegistroPHV6");
        const auto libExit = resolve<R10phLibExit>(library, "LibExit");
        // --calls replaces the host's own sequence. LibExit still runs after the list, whether the
        // list called it or not.
        if (!options->calls.empty()) {
            status = runCalls(*options, {dbSyncXE, setEmpresa, report, libExit});
            libExit();
            dlclose(library);
            return status;
        }
        // A failure in the connection, company or report step is printed here, and LibExit below
        // still runs.
        try {
            readCredentials(*options);
            const std::string text = connectionText(*options);
            dbSyncXE(0, 0, text.c_str());
            std::cout << "r10-host: connected\n";
            // SetEmpresa is called only when a company is known. strtod gives 0 for a code that is
            // not a number, while the message prints the code as it was typed.
            if (!options->company.empty()) {
                setEmpresa(std::strtod(options->company.c_str(), nullptr));
                std::cout << "r10-host: company " << options->company << "\n";
            }
            if (options->openReport) {
                std::cout << "r10-host: opening the report "
                          << (options->modal ? "modally" : "modelessly") << std::endl;
                // A modal call (1) returns only once the report window has closed; a modeless one
                // (0) returns at once.
                report(0, options->modal ? 1u : 0u);
                std::cout << "r10-host: the report export returned" << std::endl;
                // Only a modeless report makes the host run its own loop. closeAfterMs gives -1
                // when --close-after is absent, and parseOptions has already refused any value it
                // could not read.
                if (!options->modal &&
                    !host::runHostEventLoop({closeAfterMs(*options).value_or(-1)})) {
                    std::cerr << "r10-host: the module's windows did not close: no event loop "
                                 "drove them\n";
                    status = 1;
                }
            }
        } catch (const std::exception& error) {
            std::cerr << "r10-host: " << error.what() << "\n";
            status = 1;
        }
        std::cout << "r10-host: LibExit" << std::endl;
        // Reached after any failure of the connection, company or report steps. It is not reached
        // when resolving an export threw.
        libExit();
    } catch (const std::exception& error) {
        std::cerr << "r10-host: " << error.what() << "\n";
        status = 1;
    }
    // The library is unloaded only after LibExit has returned, or after resolving an export
    // failed.
    dlclose(library);
    return status;
}
