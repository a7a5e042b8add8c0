#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

// The last three train operating companies opened in the recipient dialog,
// newest first, as names on the device. Each signed-in user of each tenant
// has a list of their own ("email_evu_history.<tenant>.<user>"), so company
// names never cross from one account to another; signed out there is no
// history at all.
class EmailHistoryService {
public:
    static constexpr int kMaxEntries = 3;
    static inline const QString kBaseKey = QStringLiteral("email_evu_history");

    // key: the full key; none keeps no history.
    EmailHistoryService(prefs::Preferences* preferences, std::optional<QString> key);
    // The device store and the signed-in user's key from the legacy locator.
    static EmailHistoryService fuerAngemeldeten();

    bool aktiv() const { return m_preferences && m_key; }
    // The stored names; empty when nothing is stored or there is no history.
    QStringList getHistory() const;
    // Moves (or puts) the name to the front and keeps the first three.
    void addToHistory(const QString& name);

private:
    prefs::Preferences* m_preferences;
    std::optional<QString> m_key;
};

} // namespace veyl::legacy::wagon_list_pro
