// A demo host database made by `r10ph hostdb demo` in a temporary folder, and the programs run on
// it.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

struct ProgramRun {
    int exitCode = -1; // -1 when the program crashed or did not end
    QString out;
    QString err;
};

// The test's environment with a private runtime folder for Qt.
QProcessEnvironment programEnvironment();

// Runs program with arguments, in programEnvironment() unless given another, up to a minute.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment());

// `r10ph arguments...`.
ProgramRun runR10ph(const QStringList& arguments);

class DemoHost {
public:
    // One day (2026-12-01) of the demo with `heads` heads per line: lines 1, 2 (company 1) and 5
    // (company 2) are active lines of type "M"; 3 has type "D", 4 is inactive, 6 is both.
    explicit DemoHost(int heads = 5);

    QString folder() const { return directory_.path(); }
    const QString& database() const { return database_; }
    QString settings() const { return database_ + QStringLiteral(".conf"); }
    static QString date() { return QStringLiteral("2026-12-01"); }

private:
    QTemporaryDir directory_;
    QString database_;
};

} // namespace testing_support
