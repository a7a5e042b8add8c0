#include "passwords.h"

#include <QCryptographicHash>

#include <sodium.h>

#include <atomic>
#include <stdexcept>

namespace veyl::identity {

namespace {

std::atomic<quint64> hashCount{0};
std::atomic<quint64> verificationCount{0};

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

bool verifyHash(const QByteArray& hash, const QString& password)
{
    ++verificationCount;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray terminated = hash + '\0';
    return crypto_pwhash_str_verify(terminated.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

// Made at the first check of an unknown address rather than at start-up:
// most processes never need it.
const QByteArray& dummyHash()
{
    static const QByteArray hash = hashPassword(generateToken());
    return hash;
}

} // namespace

QByteArray hashPassword(const QString& password)
{
    ensureSodium();
    ++hashCount;
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QByteArray(out);
}

bool verifyPassword(const QByteArray& hash, const QString& password)
{
    ensureSodium();
    if (hash.isEmpty()) {
        verifyWithoutAccount(password);
        return false;
    }
    return verifyHash(hash, password);
}

void verifyWithoutAccount(const QString& password)
{
    ensureSodium();
    verifyHash(dummyHash(), password);
}

PasswordWork passwordWork()
{
    return {hashCount.load(), verificationCount.load()};
}

QString generatePassword()
{
    ensureSodium();
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    constexpr uint32_t n = sizeof(alphabet) - 1;
    QString out;
    for (int i = 0; i < 16; ++i)
        out.append(QLatin1Char(alphabet[randombytes_uniform(n)]));
    return out;
}

QString generateToken()
{
    ensureSodium();
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray tokenHash(const QString& token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace veyl::identity
