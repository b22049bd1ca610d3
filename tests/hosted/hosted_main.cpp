// Entry point of the hosted tests. With --host-application the test is a host with a Qt
// application of its own, made before the library loads; without, the library makes its own.
#include "hosted_library.h"

#include <QApplication>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    bool hostApplication = false;
    for (int i = 1; i < argc; ++i)
        hostApplication = hostApplication || std::strcmp(argv[i], "--host-application") == 0;
    std::unique_ptr<QApplication> application;
    if (hostApplication)
        application = std::make_unique<QApplication>(argc, argv);
    ::testing::AddGlobalTestEnvironment(new hosted::HostedLibrary(hostApplication));
    return RUN_ALL_TESTS();
}
