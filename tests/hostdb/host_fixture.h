// A fresh host database file per test, with a user, the module role and host sessions on it.
#pragma once

#include "host_file.h"
#include "qstring_printer.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

using testing_support::HostFile;

class HostFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // A new QSQLITE connection made a host session; raises what prepareConnection raises.
    QSqlDatabase openSession(const QString& user = HostFile::UserName,
                             const QString& password = HostFile::Password);

    QString file() const { return host_.path(); }

private:
    HostFile host_{QList<testing_support::Company>{{1, QVariant()}}}; // the user's only company
    QStringList connections_;
};

// Runs sql with positional values; fails the test on an error.
void execute(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The first column of the first row of sql (an invalid QVariant when there is no row).
QVariant scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The database's error text of sql, empty when it succeeds.
QString errorOf(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
