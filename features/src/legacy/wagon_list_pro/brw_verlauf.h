#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

// One place of a rulebook that the user opened from a field help. Two entries
// are the same place when their ids are equal; the title does not count.
struct BrwVerlaufEintrag {
    QString kennung;
    std::optional<QString> abschnitt;
    // The title of the field help the place was opened from; may be empty.
    QString titel;

    // kennung + "|" + section (empty when none).
    QString id() const;
    bool operator==(const BrwVerlaufEintrag& other) const { return id() == other.id(); }
};
size_t qHash(const BrwVerlaufEintrag& eintrag, size_t seed = 0);

// The recently opened places of the three rulebooks, one list on the device
// under "brw_verlauf_v1": a JSON array, newest first, at most six objects
// {"k": kennung, "a": section (only when there is one), "t": title (only
// when not empty)}. The device preferences answer at once, so these are
// plain calls. A stored value that cannot be read counts as no history and
// is replaced by the next remembered place; a failed write leaves the old
// history and is only logged: the history is a convenience.
class BrwVerlauf {
public:
    static constexpr const char* kSchluessel = "brw_verlauf_v1";
    static constexpr int kMaxEintraege = 6;

    // Without preferences (none registered) the history is empty and nothing is kept.
    explicit BrwVerlauf(prefs::Preferences* preferences);
    // The device preferences registered in the legacy locator.
    static BrwVerlauf geraet();

    QList<BrwVerlaufEintrag> laden() const;
    // Puts the place first, drops an earlier entry of the same place and
    // keeps the six newest.
    void merken(const BrwVerlaufEintrag& eintrag);

private:
    prefs::Preferences* m_preferences;
};

} // namespace veyl::legacy::wagon_list_pro
