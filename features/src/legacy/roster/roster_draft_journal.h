#pragma once

#include "value/veyl_value.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::roster {

// What the journal held at start: the readable drafts by day key, and the
// day keys of drafts that could not be read and were set aside.
struct RosterDrafts {
    std::map<QString, VeylMap> entwuerfe;
    QStringList beiseitegelegt;
};

// The device's copy of the roster edits that the store has not taken yet,
// one per tenant and user of the device. One preference value under `key`
// holds a JSON object from day key to the JSON text of the day's snapshot;
// without entries the key is removed. Every change rewrites that one value
// in a single write of the preferences, so a crash leaves the old or the new
// journal, never half of one.
//
// The preferences answer at once, so each change runs without a suspension
// on the UI thread and no two changes of one key ever interleave. Store
// writes of the same tenant and user are put in one process-wide order
// (serializeSave), also across a closed and a reopened roster.
class RosterDraftJournal {
public:
    // preferences: none for the registered ones; without any, every change
    // fails and reading finds nothing.
    RosterDraftJournal(QString tenantId, QString userId, prefs::Preferences* preferences = nullptr);

    // "veyl_roster_pending." + URL-safe Base64 (with "=" padding) of the UTF-8
    // JSON array [tenant id, user id].
    static QString keyFor(const QString& tenantId, const QString& userId);
    const QString& key() const { return m_key; }
    // Where unreadable drafts are kept aside: the key + ".beiseite".
    QString asideKey() const;

    // Stores the day's snapshot; StateError "Dienstplanentwurf konnte nicht
    // lokal gespeichert werden" when the preferences did not take it.
    void put(const QString& dayKey, const VeylMap& snapshot);
    // Removes the day's entry only while it is exactly this snapshot (a newer
    // edit's entry stays); StateError "Dienstplanpuffer konnte nicht
    // aktualisiert werden" when the preferences did not take the change.
    void removeIfUnchanged(const QString& dayKey, const VeylMap& snapshot);
    // Drops the day's entry whatever it holds.
    void remove(const QString& dayKey);
    // Moves the day's entry under asideKey (a draft that does not read as a
    // day).
    void beiseitelegen(const QString& dayKey);
    // The drafts. An entry that is not the JSON text of an object, or a
    // stored value that is not a JSON object of texts, is moved under
    // asideKey (merged with what lies there) and named in beiseitegelegt;
    // the rest is restored. A failure of the preferences themselves passes
    // on.
    RosterDrafts read();

    // Runs the write after every earlier write of this tenant and user has
    // ended (successfully or not) and gives its own outcome.
    [[nodiscard]] QCoro::Task<void> serializeSave(std::function<QCoro::Task<void>()> write) const;

private:
    prefs::Preferences* preferences() const;
    std::map<QString, QString> entries() const;
    void setAside(const VeylMap& damaged);
    void store(const std::map<QString, QString>& entries, const QString& failureText);

    QString m_key;
    prefs::Preferences* m_preferences;
};

} // namespace veyl::legacy::roster
