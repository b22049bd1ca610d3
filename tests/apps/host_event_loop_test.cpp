// r10-host's event loop with a module's window open, as the host runs it after a modeless report.
#include "host_event_loop.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

struct StopCase {
    const char* name;
    int closeAfterMs; // -1: none, the host is stopped by SIGTERM
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class HostEventLoopStop : public ::testing::TestWithParam<StopCase> {};

// A modal dialog runs a loop nested in the host's: the host's loop ends only once the host has
// closed it, and the window under it.
TEST_P(HostEventLoopStop, ClosesAModalDialogOfTheModuleAndEnds) {
    QWidget window;
    window.show();
    QPointer<QDialog> dialog = new QDialog(&window);
    bool dialogEnded = false;
    QTimer::singleShot(10, &window, [&] {
        if (GetParam().closeAfterMs < 0)
            QTimer::singleShot(100, [] { std::raise(SIGTERM); });
        dialog->exec();
        dialogEnded = true;
    });
    // Should the host not close the dialog, it ends here and the test fails instead of hanging.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the host left the dialog open";
            dialog->reject();
            window.close();
        }
    });
    guard.start(8000);
    QElapsedTimer clock;
    clock.start();

    EXPECT_TRUE(host::runHostEventLoop({GetParam().closeAfterMs}));

    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(dialogEnded);
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Stops, HostEventLoopStop,
                         ::testing::Values(StopCase{"stopSignal", -1},
                                           StopCase{"closeScript", 200}),
                         [](const ::testing::TestParamInfo<StopCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
