// Entry point of every test program: a Qt application object (drivers, fonts, painting and the
// module's windows need one) that runs headless unless a platform is chosen, with the stand-in host
// file's dialect registered for the QSQLITE driver.
#include "hostdb/host_db_dialect.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs the binaries at build time, without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    hostdb::registerHostDbDialect();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
