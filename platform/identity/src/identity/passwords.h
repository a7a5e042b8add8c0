#pragma once

#include <QByteArray>
#include <QString>

namespace veyl::identity {

// argon2id hash in libsodium's self-describing text form.
QByteArray hashPassword(const QString& password);
bool verifyPassword(const QByteArray& hash, const QString& password);
// A random password for a new account, shown once: 16 characters from an
// alphabet without look-alikes (no 0/O, 1/l/I).
QString generatePassword();
// A random token as URL-safe text (32 bytes of entropy).
QString generateToken();
// SHA-256 of a token, hex; only this is stored.
QByteArray tokenHash(const QString& token);

} // namespace veyl::identity
