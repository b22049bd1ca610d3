/*
 * Builds how the tests start r10-host. The environment drops the display variables and
 * R10PH_PASSWORD and names the settings file. The arguments load the module's library, and
 * runProgram runs both.
 */
#include "host_program_run.h"

namespace testing_support {

QProcessEnvironment hostEnvironment(const QString& configuration) {
    QProcessEnvironment environment = programEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "R10PH_PASSWORD"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("R10PH_CONFIG"), configuration);
    return environment;
}

QStringList hostArguments(const QStringList& arguments) {
    // The library option comes first, so the caller's arguments always follow it.
    return QStringList{QStringLiteral("--library"), QStringLiteral(R10PH_LIBRARY)} + arguments;
}

ProgramRun runHost(const QStringList& arguments, const QString& configuration) {
    return runProgram(QStringLiteral(R10_HOST_PROGRAM), hostArguments(arguments),
                      hostEnvironment(configuration));
}

} // namespace testing_support
