#include "session/module_configuration.h"
#include "session/short_date_pattern.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace session;

namespace {

TEST(ModuleConfiguration, ReadsTheConnectionGroup) {
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("r10ph.conf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[connection]\ndriver=QSQLITE\nrole_password=a,b=c\nuser_name=OPERADOR\n"
              "password=\"x;y\"\ndefault_company=12\n");
    out.close();
    const auto configuration = readModuleConfiguration(file);
    ASSERT_TRUE(configuration.has_value());
    EXPECT_EQ(configuration->driver, QStringLiteral("QSQLITE"));
    EXPECT_EQ(configuration->rolePassword, QStringLiteral("a,b=c"));
    EXPECT_EQ(configuration->userName, QStringLiteral("OPERADOR"));
    EXPECT_EQ(configuration->password, QStringLiteral("x;y"));
    EXPECT_EQ(configuration->defaultCompany, QStringLiteral("12"));
}

TEST(ModuleConfiguration, AMissingFileGivesNothing) {
    QTemporaryDir directory;
    EXPECT_FALSE(readModuleConfiguration(directory.filePath(QStringLiteral("nada.conf"))));
}

TEST(ModuleConfiguration, ThePathComesFromTheEnvironmentFirst) {
    const QByteArray saved = qgetenv("R10PH_CONFIG");
    qputenv("R10PH_CONFIG", "/tmp/outro.conf");
    EXPECT_EQ(moduleConfigurationPath(), QStringLiteral("/tmp/outro.conf"));
    qunsetenv("R10PH_CONFIG");
    EXPECT_TRUE(moduleConfigurationPath().endsWith(QStringLiteral("/.config/r10ph/r10ph.conf")));
    if (!saved.isNull())
        qputenv("R10PH_CONFIG", saved);
}

TEST(ShortDatePattern, DatesFollowThePatternSet) {
    const QString saved = shortDatePattern();
    setShortDatePattern(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(shortDateText(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
    setShortDatePattern(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(shortDateText(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    EXPECT_EQ(shortDateText(QDate()), QString());
    setShortDatePattern(saved);
}

} // namespace
