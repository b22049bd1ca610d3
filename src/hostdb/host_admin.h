// Administration of a host database file: users, role passwords, company permissions, clock.
#pragma once

#include <QList>
#include <QString>

namespace hostdb {

// The role every module session enables before it reads the host's tables.
inline constexpr const char* ModuleRole = "KELMO_USER";

// Creates or replaces the user (stored upper case, as the host compares names) with the
// companies it may work for; the password is kept only as a salted hash.
void setUser(const QString& file, const QString& userName, const QString& password,
             const QList<int>& companies);

// Creates or replaces a password role.
void setRolePassword(const QString& file, const QString& role, const QString& password);

// Makes the server clock (SYSDATE) run this many seconds ahead of the machine clock.
void setServerClockOffset(const QString& file, qint64 seconds);

// What a client needs to open a session on a host file.
struct HostCredentials {
    QString userName;
    QString password;
    QString rolePassword;
    int defaultCompany = 0; // the lowest company code, 0 when the file has no company
};

// Gives the module role and a user named userName fresh random passwords; the user may work
// for every company the file holds.
HostCredentials createCredentials(const QString& file, const QString& userName);

} // namespace hostdb
