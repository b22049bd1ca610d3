/*
 * Creates a demo host database for tests by running `r10ph hostdb demo` with seed 1, one day and
 * the given heads in a temporary folder; a folder that cannot be made or a failing command throws
 * instead of leaving a half-made host.
 */
#include "demo_host.h"

#include <stdexcept>

namespace testing_support {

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
