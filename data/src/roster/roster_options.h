#pragma once

#include "async/veyl_stream.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::roster {

// The choice lists of the roster that a tenant extends with its own
// entries; the code is what "category" stores.
enum class RosterOptionCategory {
    // "standzeit_grund": reasons of waiting times.
    waitingReason,
    // "taetigkeit_ausserhalb": activities outside train runs.
    outsideActivity,
    // "dispo_taetigkeit": activities that dispatch assigns.
    dispoActivity,
};

QString code(RosterOptionCategory category);
// Exact match of one of the three codes; none for anything else.
std::optional<RosterOptionCategory> tryParseRosterOptionCategory(const QString& code);

// One entry a user of the tenant added to a choice list.
struct RosterOption {
    QString id;
    RosterOptionCategory category = RosterOptionCategory::waitingReason;
    QString label;
    // Empty when the document names no creator.
    QString createdBy;

    // None unless the category code is known and the trimmed label is not
    // empty; the label is kept trimmed.
    static std::optional<RosterOption> fromDocument(const VeylDocument& document);
    // Whether a label of the list equals the label, both trimmed and in
    // lower case.
    static bool isDuplicate(const QString& label, const QStringList& labels);

    // Id and label decide.
    bool operator==(const RosterOption& other) const { return id == other.id && label == other.label; }
    QString toString() const;
};

std::size_t qHash(const RosterOption& option, std::size_t seed = 0);

// The tenant's own choice-list entries ("dienstplan_options"). Everybody of
// the tenant reads and adds; an entry is renamed or deleted by its creator
// and by admin, dispatcher and owner (else VeylWriteDenied notAuthor). The
// store and the session source must outlive the repository and what it
// hands out.
class RosterOptionRepository {
public:
    RosterOptionRepository(VeylStore& store, const VeylSessionSource& sessions);

    // Every readable entry of the tenant, sorted by the lower-cased label,
    // anew on every change. Without a session the stream fails.
    VeylStream<QList<RosterOption>> watch() const;
    // False for a blank label and for one that isDuplicate finds among the
    // existing labels (the caller's list; the collection is not read).
    // Store failures pass on.
    [[nodiscard]] QCoro::Task<bool> add(RosterOptionCategory category, QString label, QStringList existingLabels);
    // The session's user created it, or the session holds admin, dispatcher
    // or owner. False without a session.
    bool mayChange(const RosterOption& option) const;
    // Trims the label; nothing for a blank label or a missing or unreadable
    // entry. No duplicate check.
    [[nodiscard]] QCoro::Task<void> rename(QString id, QString label);
    // False for a missing or unreadable entry; else the store's answer.
    [[nodiscard]] QCoro::Task<bool> remove(QString id);

private:
    // The entry if the session may change it; none when it is missing or
    // unreadable; VeylWriteDenied when the session may not.
    [[nodiscard]] QCoro::Task<std::optional<RosterOption>> changeable(QString id);

    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl::roster
