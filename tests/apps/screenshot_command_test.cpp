// r10ph screenshot on a demo host: every window it names is painted to a picture.
#include "demo_host.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::DemoHost;
using testing_support::ProgramRun;
using testing_support::runR10ph;

namespace {

TEST(ScreenshotCommand, PaintsEveryWindowItNames) {
    const DemoHost host;
    // The pictures go to a temporary folder of their own, passed as --out and removed with the
    // test.
    const QTemporaryDir out;
    const ProgramRun run = runR10ph({QStringLiteral("screenshot"), QStringLiteral("--db"),
                                     host.database(), QStringLiteral("--out"), out.path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* name : {"report_window", "preview", "search_dialog", "multi_search_dialog"}) {
        // Each named window must be written as name.png; a missing or unreadable file loads as a
        // null QImage.
        const QImage picture(out.filePath(QLatin1String(name) + QStringLiteral(".png")));
        EXPECT_FALSE(picture.isNull()) << name;
        // A width over 300 pixels shows the window was painted at more than a token size.
        EXPECT_GT(picture.width(), 300) << name;
    }
}

} // namespace
