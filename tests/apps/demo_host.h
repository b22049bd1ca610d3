// A demo host database made by `r10ph hostdb demo` in a temporary folder, and r10ph run on it.
#pragma once

#include "program_run.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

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
