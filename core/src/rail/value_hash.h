#pragma once

#include "time/date_time.h"

#include <QHash>
#include <QString>

#include <optional>
#include <type_traits>
#include <vector>

// Hash combination for the plain values of this folder: every field that
// takes part in equality goes into the hash, absent fields included.
namespace veyl::rail::detail {

class HashBuilder {
public:
    explicit HashBuilder(size_t seed) : m_hash(seed) {}

    template <typename T>
    HashBuilder& add(const T& value)
    {
        mix(hashOf(value));
        return *this;
    }

    template <typename T>
    HashBuilder& add(const std::optional<T>& value)
    {
        if (value) {
            mix(1);
            mix(hashOf(*value));
        } else {
            mix(0);
        }
        return *this;
    }

    template <typename T>
    HashBuilder& add(const std::vector<T>& values)
    {
        mix(values.size());
        for (const T& value : values) add(value);
        return *this;
    }

    size_t result() const { return m_hash; }

private:
    static size_t hashOf(const DateTime& value)
    {
        return ::qHash(value.microsecondsSinceEpoch()) ^ size_t(value.isUtc());
    }
    template <typename T>
    static size_t hashOf(const T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            return ::qHash(static_cast<std::underlying_type_t<T>>(value));
        } else {
            using ::qHash;
            return qHash(value);
        }
    }
    void mix(size_t h) { m_hash ^= h + 0x9e3779b97f4a7c15ULL + (m_hash << 6) + (m_hash >> 2); }

    size_t m_hash;
};

} // namespace veyl::rail::detail
