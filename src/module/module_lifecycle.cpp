#include "module/module_lifecycle.h"

#include "forms/qt_translations.h"
#include "forms/search_dialogs.h"
#include "hostdb/host_db_dialect.h"
#include "messages/user_messages.h"
#include "module/connection_text.h"
#include "module/report_export.h"
#include "report_window/report_window.h"
#include "session/database_error.h"
#include "session/global_library.h"
#include "session/module_configuration.h"
#include "session/session_set_up.h"
#include "session/short_date_pattern.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace module {
namespace {

using messages::UserMessage;
using messages::userMessage;

enum class State { Loaded, Released };

struct LoadedModule {
    State state = State::Loaded;
    QString startUpFailure;
    QString configurationPath;
    bool configurationFound = false;
    std::unique_ptr<QApplication> ownApplication;
    std::unique_ptr<QTranslator> qtTranslations;
    std::unique_ptr<session::TGlobal_Library> Global_Library;
};

// Deliberately never destroyed: the host releases everything with LibExit before unloading, and
// destructors running at process exit must not reach into Qt after it has shut down.
LoadedModule& loaded() {
    static auto* module = new LoadedModule;
    return *module;
}

// The module's own application object when the host has none. Qt keeps references to argc and
// argv for the object's lifetime. Without any display a headless host still works offscreen.
std::unique_ptr<QApplication> makeOwnApplication() {
    static char name[] = "r10ph";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    static int argc = 1;
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        argc = 3;
    return std::make_unique<QApplication>(argc, argv);
}

LoadedModule& usableModule() {
    LoadedModule& module = loaded();
    if (module.state == State::Released)
        throw session::ModuleError(userMessage(UserMessage::ModuleReleased).toStdString());
    if (!module.startUpFailure.isEmpty())
        throw session::ModuleError(
            userMessage(UserMessage::ModuleNotStarted, {module.startUpFailure}).toStdString());
    return module;
}

session::DBXConnection& connectedSession() {
    session::DBXConnection& connection = usableModule().Global_Library->connection();
    if (!connection.isOpen())
        throw session::ModuleError(userMessage(UserMessage::NotConnectedYet).toStdString());
    return connection;
}

// With the module's own application object, the application and the windows' code end with
// LibExit and the host's unload, so no window may outlive them: each open modeless report window
// is closed as its user would close it, and freed even if it refused to close.
void closeModelessWindows() {
    for (report_ph::TF_RMapaRegistroPHV6* window : openModelessReportWindows()) {
        const QPointer<report_ph::TF_RMapaRegistroPHV6> open = window;
        window->endSession();
        window->close();
        delete open.data();
    }
}

} // namespace

void startUp() {
    LoadedModule& module = loaded();
    // The library starts once per load; code linked statically (tests) may start it again after
    // LibExit, and then gets a module as fresh as a new load's.
    module.state = State::Loaded;
    module.startUpFailure.clear();
    try {
        if (QCoreApplication::instance() == nullptr)
            module.ownApplication = makeOwnApplication();
        // The library carries the stand-in host file for the demo, r10-host and its tests: a
        // configuration with driver=QSQLITE runs on it.
        hostdb::registerHostDbDialect();
        module.configurationPath = session::moduleConfigurationPath();
        const auto configuration = session::readModuleConfiguration(module.configurationPath);
        module.configurationFound = configuration.has_value();
        module.Global_Library = std::make_unique<session::TGlobal_Library>(
            configuration.value_or(session::ModuleConfiguration{}));
        module.qtTranslations = forms::installQtPortugueseTranslations();
        forms::createSearchDialogs(module.Global_Library->connection());
        session::setShortDatePattern(session::ModuleShortDatePattern);
    } catch (const std::exception& error) {
        // Raising out of the library's load would end the host; the next export reports it.
        module.startUpFailure = QString::fromUtf8(error.what());
    }
}

void dbSyncXE(const QString& connectionText) {
    LoadedModule& module = usableModule();
    if (!module.configurationFound)
        throw session::ModuleError(
            userMessage(UserMessage::ConfigurationMissing, {module.configurationPath})
                .toStdString());
    const ConnectionText parsed = parseConnectionText(connectionText);
    session::DBXConnection& connection = module.Global_Library->connection();
    connection.setParameters(parsed.serverName, parsed.userName, parsed.password,
                             parsed.defaultCompany);
    connection.open();
}

void setEmpresa(double company) {
    session::setSessionCompany(connectedSession(), company);
}

void exFRMapaRegistroPHV6(bool modal) {
    Ex_F_RMapaRegistroPHV6(connectedSession(), modal);
}

void libExit() {
    LoadedModule& module = loaded();
    if (module.state == State::Released)
        return;
    module.state = State::Released;
    if (module.ownApplication)
        closeModelessWindows();
    // In a host with an application of its own, modeless windows stay open in the host's loop;
    // their session ends here.
    for (report_ph::TF_RMapaRegistroPHV6* window : openModelessReportWindows())
        window->endSession();
    forms::freeSearchDialogs();
    module.Global_Library.reset();
    // A host's application keeps its own language once the module is gone.
    module.qtTranslations.reset();
    module.ownApplication.reset();
}

} // namespace module
