#pragma once

#include "home/menu/veyl_text_map.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace veyl {

// The role code prefix by which a view mode is handed to the menu model:
// "ansicht:" followed by the viewed role's code.
inline constexpr const char* kVeylViewModePrefix = "ansicht:";
// The fallback folder; it exists even when no folder specification has it.
inline constexpr const char* kVeylMiscFolder = "misc";

// One destination as the menu sees it. Equal when the ids are equal.
struct VeylMenuEntry {
    QString id;
    bool alwaysVisible = false;
    // When present, the user must hold exactly this role code.
    std::optional<QString> accessLevel;
    // When not empty, the user must hold at least one of these role codes.
    QSet<QString> roles;

    bool isRestricted() const { return accessLevel.has_value() || !roles.isEmpty(); }
    bool belongsTo(const QString& role) const;
    bool allows(const QSet<QString>& activeRoles) const;

    bool operator==(const VeylMenuEntry& other) const { return id == other.id; }
};

// One folder of the application and the destinations it files, in
// destination order. Equal when the ids are equal.
struct VeylMenuFolder {
    QString id;
    QStringList destinationIds;

    bool operator==(const VeylMenuFolder& other) const { return id == other.id; }
};

// The user's arrangement of the menu in one view mode. A plain value: every
// change of the menu makes a new one. `hidden` and `hiddenHomeRows` are sets
// kept in the order their members were added (so they are stored the same
// way every time); they compare as sets.
struct VeylMenuState {
    QStringList favorites;
    // Most recent first; at most five after each use.
    QStringList recents;
    QStringList hidden;
    // The drawer's top section shows the recents (on) or the favourites (off).
    bool smartMode = true;
    // A stored folder order; folders missing from it follow in menu order.
    QStringList folderOrder;
    QStringList dashboard;
    // Folder id → user-given name.
    VeylTextMap<QString> folderNames;
    // Destination id → folder id, for destinations moved out of their folder.
    VeylTextMap<QString> folderAssignments;
    // Destination id → how often it was opened.
    VeylTextMap<qint64> useCounts;
    QStringList hiddenHomeRows;

    bool operator==(const VeylMenuState& other) const;
};

// Combines what equality compares except the use counts and hidden
// dashboard rows (which do not enter the hash); order-free for `hidden`.
size_t qHash(const VeylMenuState& state, size_t seed = 0);

// The menu of one view mode: the application's entries and folders with the
// user's state. Every operation is pure; the changing ones give the new state
// (the unchanged state where they do not apply).
class VeylMenu {
public:
    VeylMenu(QList<VeylMenuEntry> entries, QList<VeylMenuFolder> folders, VeylMenuState state);

    const QList<VeylMenuEntry>& entries() const { return m_entries; }
    const QList<VeylMenuFolder>& folders() const { return m_folders; }
    const VeylMenuState& state() const { return m_state; }

    // The entries these role codes allow, in entry order. A member
    // "ansicht:<role>" narrows the menu to that role's view.
    QList<VeylMenuEntry> allowedFor(const QSet<QString>& roles) const;
    // Not hidden (or always visible) and known; roles do not count here.
    bool isVisible(const QString& destinationId) const;
    std::optional<VeylMenuEntry> entryFor(const QString& destinationId) const;
    QString folderOf(const QString& destinationId) const;
    // Application folders, "misc", named folders, assigned folders, stored
    // order; each id once.
    QStringList allFolders() const;
    // Folders that show at least one entry, in display order.
    QStringList visibleFolders(const QSet<QString>& roles) const;
    QStringList entriesIn(const QString& folderId, const QSet<QString>& roles) const;
    // All shown destination ids in menu order.
    QStringList shownEntries(const QSet<QString>& roles) const;
    // Recents (smart mode) or favourites, visible ones only.
    QStringList topSection() const;
    // At most six most used destinations: by count, then by recency.
    QStringList topUsed(const QSet<QString>& roles) const;
    // The user-given name of a folder, trimmed; none when missing or blank.
    std::optional<QString> nameOf(const QString& folderId) const;

    VeylMenuState recordUse(const QString& destinationId) const;
    VeylMenuState toggleFavorite(const QString& destinationId) const;
    VeylMenuState toggleHidden(const QString& destinationId) const;
    VeylMenuState toggleDashboard(const QString& destinationId) const;
    VeylMenuState toggleSmartMode() const;
    VeylMenuState toggleHomeRow(const QString& rowKey) const;
    // The new folder's id ("custom" and the first free number) and the state.
    std::pair<QString, VeylMenuState> addFolder(const QString& name) const;
    VeylMenuState renameFolder(const QString& folderId, const QString& name) const;
    VeylMenuState moveToFolder(const QString& destinationId, const QString& folderId) const;
    // Only user folders can be removed; their destinations go home.
    VeylMenuState removeFolder(const QString& folderId) const;

private:
    bool isApplicationFolder(const QString& folderId) const;
    QString homeFolderOf(const QString& destinationId) const;
    QString freeFolderId() const;

    QList<VeylMenuEntry> m_entries;
    QList<VeylMenuFolder> m_folders;
    VeylMenuState m_state;
};

// The form in which the drawer's search compares texts: trimmed, lower case,
// leading "#" removed, accents and the Nordic, Polish and Czech letters
// reduced (ä → a, ß → ss, æ → ae, ...).
QString veylMenuSearchForm(const QString& text);
// True when the query (in search form) is empty or found in the label or in
// one of the search tags.
bool veylMenuMatches(const QString& query, const QString& label, const QStringList& tags);

} // namespace veyl
