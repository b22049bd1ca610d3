#include <QApplication>
#include <gtest/gtest.h>

// The tests act as a Qt host: the library they load uses this application object.
int main(int argc, char** argv) {
    // Test discovery runs without the test environment; it must not need a display either.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
