/*
 * Makes and checks salted SHA-256 password hashes, and draws random passwords from the system's
 * random source. hashPassword makes a fresh salt and digests it with the password. passwordMatches
 * digests the given password again with the stored salt and compares the result with the stored
 * hash.
 */
#include "hostdb/password_hash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace hostdb {

namespace {

QString digest(const QString& salt, const QString& password) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The salt goes in as the bytes of its text, so the digest covers the 32 hex digits and not
    // the 16 raw bytes behind them; the hex digits are ASCII, so Latin-1 reproduces them
    // unchanged.
    hash.addData(salt.toLatin1());
    hash.addData(password.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

PasswordHash hashPassword(const QString& password) {
    QByteArray salt(16, '\0');
    // 16 bytes / 4 = 4 words of 32 bits, which fills every byte of salt.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QString saltText = QString::fromLatin1(salt.toHex());
    return {saltText, digest(saltText, password)};
}

bool passwordMatches(const QString& password, const QString& salt, const QString& hash) {
    const QString computed = digest(salt, password);
    // A hash of another length, an empty one included, fails here without the loop.
    if (computed.size() != hash.size()) {
        return false;
    }
    // Compare every character so the time taken does not tell how much of the hash matched.
    int difference = 0;
    for (qsizetype i = 0; i < computed.size(); ++i) {
        difference |= computed.at(i).unicode() ^ hash.at(i).unicode();
    }
    return difference == 0;
}

QString randomPassword(int length) {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
    QString password;
    password.reserve(length);
    for (int i = 0; i < length; ++i) {
        // bounded(56) picks each of the 56 characters with equal chance. The alphabet leaves out
        // I, O, l, o, 0 and 1. A length of 0 gives an empty password.
        password.append(alphabet.at(QRandomGenerator::system()->bounded(alphabet.size())));
    }
    return password;
}

} // namespace hostdb
