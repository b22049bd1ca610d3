// Running a program in a test and keeping what it printed.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testing_support {

struct ProgramRun {
    int exitCode = -1; // -1 when the program did not start, crashed or did not end
    QString out;
    QString err;
};

// The test's environment with a private runtime folder for Qt.
QProcessEnvironment programEnvironment();

// Runs program with arguments, in programEnvironment() unless given another, up to a minute.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment());

// The standard output of a program that must succeed; "failed: " with the program and its error
// output otherwise, so that a comparison shows why.
QString programOutput(const QString& program, const QStringList& arguments);

} // namespace testing_support
