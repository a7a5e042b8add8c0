#pragma once

#include <QByteArray>
#include <QString>

namespace veyl::identity {

// argon2id hash in libsodium's self-describing text form.
QByteArray hashPassword(const QString& password);
// False for an empty hash too, after the same work as a real check.
bool verifyPassword(const QByteArray& hash, const QString& password);
// The check for an address without an account: one verification against a
// hash of a random password, made once per process with the parameters of
// real hashes. It always fails; it exists so that an unknown address costs
// what a known one costs and the time of a refusal tells nothing.
void verifyWithoutAccount(const QString& password);

// argon2id runs of this process so far, so tests can check what a path
// costs without timing it.
struct PasswordWork {
    quint64 hashes = 0;
    quint64 verifications = 0;
};
PasswordWork passwordWork();

// A random password for a new account, shown once: 16 characters from an
// alphabet without look-alikes (no 0/O, 1/l/I).
QString generatePassword();
// A random token as URL-safe text (32 bytes of entropy).
QString generateToken();
// SHA-256 of a token, hex; only this is stored.
QByteArray tokenHash(const QString& token);

} // namespace veyl::identity
