// Salted SHA-256 password hashes, the only form in which the host keeps passwords.
#pragma once

#include <QString>

namespace hostdb {

struct PasswordHash {
    QString salt; // 32 hex digits
    QString hash; // 64 hex digits: SHA-256 of salt + UTF-8 password
};

PasswordHash hashPassword(const QString& password);
bool passwordMatches(const QString& password, const QString& salt, const QString& hash);

// A fresh random password of letters and digits, from the system's random source.
QString randomPassword(int length = 20);

} // namespace hostdb
