#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace veyl {

// A map from text to value that keeps the order in which keys were first
// added: folder names, folder assignments and use counts are stored and
// walked in that order. Assigning to an existing key keeps its place.
// Equality is that of maps (same keys with the same values, any order).
template <typename V>
class VeylTextMap {
public:
    using Entry = std::pair<QString, V>;

    const std::vector<Entry>& entries() const { return m_entries; }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    const V* find(const QString& key) const
    {
        for (const auto& entry : m_entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    bool contains(const QString& key) const { return find(key) != nullptr; }

    void insert(const QString& key, V value)
    {
        for (auto& entry : m_entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        m_entries.emplace_back(key, std::move(value));
    }

    bool remove(const QString& key)
    {
        return removeIf([&](const QString& k, const V&) { return k == key; }) > 0;
    }

    template <typename Predicate>
    qsizetype removeIf(Predicate predicate)
    {
        const auto before = m_entries.size();
        std::erase_if(m_entries, [&](const Entry& entry) { return predicate(entry.first, entry.second); });
        return qsizetype(before - m_entries.size());
    }

    QStringList keys() const
    {
        QStringList result;
        for (const auto& entry : m_entries)
            result.append(entry.first);
        return result;
    }

    bool operator==(const VeylTextMap& other) const
    {
        if (m_entries.size() != other.m_entries.size())
            return false;
        for (const auto& entry : m_entries) {
            const V* theirs = other.find(entry.first);
            if (!theirs || !(*theirs == entry.second))
                return false;
        }
        return true;
    }

private:
    std::vector<Entry> m_entries;
};

} // namespace veyl
