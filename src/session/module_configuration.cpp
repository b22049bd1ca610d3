#include "session/module_configuration.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace session {
namespace {

// An unquoted INI value with commas reads back as a list; a password may hold commas.
QString textSetting(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

std::optional<ModuleConfiguration> readModuleConfiguration(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        return std::nullopt;
    QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    settings.beginGroup(QStringLiteral("connection"));
    ModuleConfiguration configuration;
    configuration.driver = textSetting(settings, QStringLiteral("driver"));
    configuration.rolePassword = textSetting(settings, QStringLiteral("role_password"));
    configuration.userName = textSetting(settings, QStringLiteral("user_name"));
    configuration.password = textSetting(settings, QStringLiteral("password"));
    configuration.defaultCompany = textSetting(settings, QStringLiteral("default_company"));
    return configuration;
}

QString moduleConfigurationPath() {
    const QString fromEnvironment = qEnvironmentVariable("R10PH_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QStringLiteral("/.config/r10ph/r10ph.conf");
}

} // namespace session
