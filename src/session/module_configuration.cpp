#include "session/module_configuration.h"

#include "session/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace session {
namespace {

QString setting(const Settings& settings, std::string_view key) {
    const auto found = settings.find(key);
    return found == settings.end() ? QString() : QString::fromStdString(found->second);
}

} // namespace

std::optional<ModuleConfiguration> readModuleConfiguration(const QString& file) {
    if (!QFileInfo(file).exists() && !QFileInfo(file).isSymLink())
        return std::nullopt;
    const Settings settings = readSettingsFile(QFile::encodeName(file).toStdString());
    return ModuleConfiguration{setting(settings, "driver"), setting(settings, "role_password"),
                               setting(settings, "user_name"), setting(settings, "password"),
                               setting(settings, "default_company")};
}

void writeModuleConfiguration(const QString& file, const ModuleConfiguration& configuration) {
    std::vector<std::pair<std::string, std::string>> settings;
    const std::pair<const char*, const QString*> fields[] = {
        {"driver", &configuration.driver},
        {"role_password", &configuration.rolePassword},
        {"user_name", &configuration.userName},
        {"password", &configuration.password},
        {"default_company", &configuration.defaultCompany}};
    for (const auto& [key, value] : fields) {
        if (!value->isEmpty())
            settings.emplace_back(key, value->toStdString());
    }
    const std::string text = settingsText(settings);
    // Created empty and made private before the passwords go in.
    QFile::remove(file);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        out.write(text.data(), qint64(text.size())) != qint64(text.size()) || !out.flush()) {
        const QString reason = out.errorString();
        out.close();
        QFile::remove(file);
        throw SettingsFileError(QStringLiteral("the settings file %1 cannot be written: %2")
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
