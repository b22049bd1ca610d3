// A fresh host database file per test, with a user, the module role and host sessions on it.
#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

inline const QString testUser = QStringLiteral("tester");
inline const QString testPassword = QStringLiteral("user-secret-41");
inline const QString testRolePassword = QStringLiteral("role-secret-97");

class HostFixture : public ::testing::Test {
protected:
    // Creates the file; tester may work for company 1 only.
    void SetUp() override;
    void TearDown() override;

    // A new QSQLITE connection made a host session; raises what prepareConnection raises.
    QSqlDatabase openSession(const QString& user = testUser,
                             const QString& password = testPassword);

    QString file() const { return file_; }

private:
    QTemporaryDir folder_;
    QString file_;
    QStringList connections_;
};

// Runs sql with positional values; fails the test on an error.
void execute(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The first column of the first row of sql (an invalid QVariant when there is no row).
QVariant scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The database's error text of sql, empty when it succeeds.
QString errorOf(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
