// The module's own settings: database driver, role password and the command line's credentials.
#pragma once

#include <QString>
#include <optional>

namespace session {

// The [connection] group of the settings file (format in settings_file.h and the README). The
// password fields are secrets: nothing prints, logs or shows them.
struct ModuleConfiguration {
    QString driver;       // "QOCI" in production, "QSQLITE" for the stand-in host database
    QString rolePassword; // password of the role KELMO_USER
    // Used only by the command line; the host passes its own credentials in the connection text.
    QString userName;
    QString password;
    QString defaultCompany;
};

// Raises SettingsFileError unless Oracle can take the role password as a quoted identifier:
// the role is enabled with KELMO_USER IDENTIFIED BY "<password>", which a '"' would end (and
// what follows it would become statement text) and which cannot hold a NUL.
void requireQuotableRolePassword(const QString& rolePassword);

// The settings in file; nothing when the file does not exist. Raises SettingsFileError (a
// std::runtime_error) when it is not a regular file, cannot be read, breaks the format or holds
// a role password that requireQuotableRolePassword refuses.
std::optional<ModuleConfiguration> readModuleConfiguration(const QString& file);

// Writes configuration to file, replacing it, readable and writable by its owner only; keys with
// an empty value are left out. Raises SettingsFileError when a value cannot be written (a line
// break in it) or the file cannot be written.
void writeModuleConfiguration(const QString& file, const ModuleConfiguration& configuration);

// Where the library looks for its settings: $R10PH_CONFIG, else ~/.config/r10ph/r10ph.conf.
QString moduleConfigurationPath();

} // namespace session
