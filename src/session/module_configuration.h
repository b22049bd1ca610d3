// The module's own settings: database driver, role password and the command line's credentials.
#pragma once

#include <QString>
#include <optional>

namespace session {

// Read from the [connection] group of an INI file. The password fields are secrets: nothing
// prints, logs or shows them.
struct ModuleConfiguration {
    QString driver;       // "QOCI" in production, "QSQLITE" for the stand-in host database
    QString rolePassword; // password of the role KELMO_USER
    // Used only by the command line; the host passes its own credentials in the connection text.
    QString userName;
    QString password;
    QString defaultCompany;
};

// The settings in file; nothing when the file does not exist or cannot be read.
std::optional<ModuleConfiguration> readModuleConfiguration(const QString& file);

// Where the library looks for its settings: $R10PH_CONFIG, else ~/.config/r10ph/r10ph.conf.
QString moduleConfigurationPath();

} // namespace session
