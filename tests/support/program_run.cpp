#include "program_run.h"

#include <QProcess>
#include <QTemporaryDir>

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
    const bool ended = process.waitForFinished(60000);
    // Why the program did not end (never started, or timed out), told before it is stopped.
    const QString notEnded = ended ? QString() : process.errorString();
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    const bool normalExit = ended && process.exitStatus() == QProcess::NormalExit;
    return {normalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()) + notEnded};
}

QString programOutput(const QString& program, const QStringList& arguments) {
    const ProgramRun run = runProgram(program, arguments);
    if (run.exitCode != 0)
        return QStringLiteral("failed: ") + program + QLatin1Char(' ') + run.err;
    return run.out;
}

} // namespace testing_support
