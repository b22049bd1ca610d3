#include "demo_host.h"

#include <QProcess>
#include <stdexcept>

namespace testing_support {

QProcessEnvironment programEnvironment() {
    // Qt warns on standard error without a runtime folder of the user's own.
    static const QTemporaryDir runtimeFolder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
    return environment;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment.isEmpty() ? programEnvironment() : environment);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

ProgramRun runR10ph(const QStringList& arguments) {
    return runProgram(QStringLiteral(R10PH_PROGRAM), arguments);
}

DemoHost::DemoHost(int heads) {
    if (!directory_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    database_ = directory_.filePath(QStringLiteral("host.db"));
    const ProgramRun made =
        runR10ph({QStringLiteral("hostdb"), QStringLiteral("demo"), database_,
                  QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--days"),
                  QStringLiteral("1"), QStringLiteral("--heads"), QString::number(heads)});
    if (made.exitCode != 0)
        throw std::runtime_error("r10ph hostdb demo failed: " + made.err.toStdString());
}

} // namespace testing_support
