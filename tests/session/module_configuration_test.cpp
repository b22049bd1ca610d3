/*
 * Checks two process-wide settings, where the configuration file is looked up and how short dates
 * are formatted. Each is put back afterwards so later tests see the values they started with.
 */
#include "session/module_configuration.h"
#include "session/short_date_pattern.h"

#include <gtest/gtest.h>

using namespace session;

namespace {

TEST(ModuleConfiguration, ThePathComesFromTheEnvironmentFirst) {
    const QByteArray saved = qgetenv("R10PH_CONFIG");
    qputenv("R10PH_CONFIG", "/tmp/outro.conf");
    EXPECT_EQ(moduleConfigurationPath(), QStringLiteral("/tmp/outro.conf"));
    qunsetenv("R10PH_CONFIG");
    EXPECT_TRUE(moduleConfigurationPath().endsWith(QStringLiteral("/.config/r10ph/r10ph.conf")));
    // qgetenv gives a null array when the variable was unset, and in that case it stays unset
    // after the test.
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
