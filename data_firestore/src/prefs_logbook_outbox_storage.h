#pragma once

#include "logbook/logbook_outbox.h"

namespace veyl::prefs {
class Preferences;
}

namespace veyl {

// The logbook outboxes' device entries in the device preferences: texts and
// lists of texts, each write committed at once, so a queued trip survives a
// crash or a kill of the program. The preferences must outlive the storage.
class PrefsLogbookOutboxStorage final : public logbook::LogbookOutboxStorage {
public:
    explicit PrefsLogbookOutboxStorage(prefs::Preferences& preferences);

    std::optional<QString> readString(const QString& key) const override;
    void writeString(const QString& key, const QString& text) override;
    QStringList readList(const QString& key) const override;
    void writeList(const QString& key, const QStringList& list) override;
    QStringList keys() const override;

private:
    prefs::Preferences& m_preferences;
};

} // namespace veyl
