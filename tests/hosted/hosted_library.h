// The shipped libr10ph.so as a host loads it: dlopen, the four exports by name, a demo host file.
#pragma once

#include "r10ph_exports.h"
#include "raised_by.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class QWidget;

namespace hosted {

// One load of the library for the whole test program, as a host loads it once: set up before the
// first test, LibExit and unload after the last (checked there).
class HostedLibrary : public ::testing::Environment {
public:
    // hostApplication: the host made its own QApplication before loading the library.
    explicit HostedLibrary(bool hostApplication) : hostApplication_(hostApplication) {}

    void SetUp() override;
    void TearDown() override;

    // DBSyncXE with the demo's credentials, then SetEmpresa with its company.
    void connect() const;

    R10phDBSyncXE DBSyncXE = nullptr;
    R10phSetEmpresa SetEmpresa = nullptr;
    R10phExFRMapaRegistroPHV6 Ex_F_RMapaRegistroPHV6 = nullptr;
    R10phLibExit LibExit = nullptr;

private:
    void makeDemoHostFile();
    void checkLibExit();

    bool hostApplication_;
    QTemporaryDir folder_;
    QString hostFile_;
    QString user_;
    QString password_;
    QString company_;
    void* library_ = nullptr;
};

// The environment of this test program.
HostedLibrary& library();

// A top-level window of the process (shown or hidden) with this object name; null when none.
QWidget* topLevel(const QString& objectName);

using testing_support::raisedBy;

} // namespace hosted
