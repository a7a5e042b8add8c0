#pragma once

#include <QString>

#include <functional>

namespace veyl {

// One random byte from a cryptographically secure source.
using VeylRandomByte = std::function<quint8()>;

// The system's secure source.
quint8 veylSecureRandomByte();

// A record id of length characters, each drawn uniformly from A-Z, a-z, 0-9
// (bytes of 248 or more are drawn again, so every character is equally
// likely).
QString veylRandomId(const VeylRandomByte& random, int length = 20);

} // namespace veyl
