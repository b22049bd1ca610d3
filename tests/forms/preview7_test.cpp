#include "forms/preview7.h"

#include <gtest/gtest.h>

namespace {

TEST(Preview7, IsTheVisualizacaoWindow) {
    forms::TCF_Preview7 preview;
    EXPECT_EQ(preview.objectName(), QStringLiteral("CF_Preview7"));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
}

} // namespace
