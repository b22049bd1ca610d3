// The module's start-up: what it sets for the whole process.
#include "module/module_lifecycle.h"
#include "session/short_date_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleStartUp, SetsTheShortDatePatternToDayMonthYear) {
    const QString saved = session::shortDatePattern();
    session::setShortDatePattern(QStringLiteral("yyyy-MM-dd"));
    module::startUp();
    EXPECT_EQ(session::shortDateText(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    module::libExit();
    session::setShortDatePattern(saved);
}

} // namespace
