/*
 * Maps the settings file to ModuleConfiguration and back, with one key-to-field table driving both
 * directions. readModuleConfiguration parses through readSettingsFile and then checks the role
 * password. writeModuleConfiguration renders through settingsText and writes an owner-only file.
 * moduleConfigurationPath picks which file both use.
 */
#include "session/module_configuration.h"

#include "session/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace session {
namespace {

// Each key of the file and the field that holds its value, in the order they are written.
constexpr std::pair<const char*, QString ModuleConfiguration::*> settingFields[] = {
    {"driver", &ModuleConfiguration::driver},
    {"role_password", &ModuleConfiguration::rolePassword},
    {"user_name", &ModuleConfiguration::userName},
    {"password", &ModuleConfiguration::password},
    {"default_company", &ModuleConfiguration::defaultCompany}};

} // namespace

void requireQuotableRolePassword(const QString& rolePassword) {
    if (rolePassword.contains(QLatin1Char('"')) || rolePassword.contains(QChar(u'\0')))
        throw SettingsFileError(
            "a senha do papel (role_password) contém aspas duplas (\") ou um caractere NUL, que "
            "o Oracle não aceita numa senha de papel; nenhuma sessão foi aberta com ela");
}

std::optional<ModuleConfiguration> readModuleConfiguration(const QString& file) {
    // A symlink whose target is missing is not treated as absent: it goes on to readSettingsFile,
    // which raises that the file does not exist.
    if (!QFileInfo(file).exists() && !QFileInfo(file).isSymLink())
        return std::nullopt;
    const Settings settings = readSettingsFile(QFile::encodeName(file).toStdString());
    ModuleConfiguration configuration;
    for (const auto& [key, field] : settingFields) {
        const auto found = settings.find(key);
        if (found != settings.end())
            configuration.*field = QString::fromStdString(found->second);
    }
    try {
        requireQuotableRolePassword(configuration.rolePassword);
    } catch (const SettingsFileError& refused) {
        throw SettingsFileError(QStringLiteral("o arquivo de configurações %1: %2")
                                    .arg(file, QString::fromUtf8(refused.what()))
                                    .toStdString());
    }
    return configuration;
}

void writeModuleConfiguration(const QString& file, const ModuleConfiguration& configuration) {
    std::vector<std::pair<std::string, std::string>> settings;
    for (const auto& [key, field] : settingFields) {
        const QString& value = configuration.*field;
        // Empty fields are skipped; reading the file back gives the same empty strings, since
        // absent keys leave their fields empty.
        if (!value.isEmpty())
            settings.emplace_back(key, value.toStdString());
    }
    // The text is built and checked before the old file is removed, so a value that settingsText
    // refuses leaves the existing file untouched.
    const std::string text = settingsText(settings);
    // Created empty and made private before the passwords go in.
    QFile::remove(file);
    QFile out(file);
    // NewOnly fails if something recreated the path after the remove. Permissions are narrowed
    // while the file is still empty, and a failure at any step deletes the partial file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        out.write(text.data(), qint64(text.size())) != qint64(text.size()) || !out.flush()) {
        const QString reason = out.errorString();
        out.close();
        QFile::remove(file);
        throw SettingsFileError(
            QStringLiteral("o arquivo de configurações %1 não pôde ser gravado: %2")
                .arg(file, reason)
                .toStdString());
    }
}

QString moduleConfigurationPath() {
    const QString fromEnvironment = qEnvironmentVariable("R10PH_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QStringLiteral("/.config/r10ph/r10ph.conf");
}

} // namespace session
