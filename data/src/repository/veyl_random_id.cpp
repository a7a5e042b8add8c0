#include "veyl_random_id.h"

#include <QRandomGenerator>

namespace veyl {

quint8 veylSecureRandomByte() { return quint8(QRandomGenerator::system()->generate()); }

QString veylRandomId(const VeylRandomByte& random, int length)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString id;
    id.reserve(length);
    while (id.size() < length) {
        const quint8 byte = random();
        // 248 = 4 × 62: drawing again keeps every character equally likely.
        if (byte >= 248)
            continue;
        id.append(alphabet.at(byte % 62));
    }
    return id;
}

} // namespace veyl
