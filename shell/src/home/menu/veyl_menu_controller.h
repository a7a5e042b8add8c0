#pragma once

#include "home/menu/veyl_menu.h"

#include "async/veyl_failure_reporter.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace veyl {

class VeylSession;
namespace prefs {
class Preferences;
}

// The menu of the signed-in home page: the application's entries and
// folders, the user's role codes, the current view mode and one menu state
// per view mode. Hands out menu snapshots, applies the user's changes, tells
// its listeners through changed(), and keeps all view modes' states as one
// JSON text in the device preferences. The view mode itself is not stored:
// every start is in the user's own view.
class VeylMenuController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* userViewMode = "user";

    VeylMenuController(QList<VeylMenuEntry> entries, QList<VeylMenuFolder> folders, QString storageKey,
                       prefs::Preferences& preferences, QObject* parent = nullptr);

    // "veylMenu.<tenant>.<user>", or "veylMenu" without a session.
    static QString storageKeyFor(const std::optional<VeylSession>& session);

    // Where caught write failures go besides the log (the error reporter).
    void setErrorReporter(VeylFailureReporter reporter) { m_reportError = std::move(reporter); }

    const QList<VeylMenuEntry>& entries() const { return m_entries; }
    const QList<VeylMenuFolder>& folders() const { return m_folders; }
    const QString& storageKey() const { return m_storageKey; }
    const QString& viewMode() const { return m_viewMode; }
    const QSet<QString>& roles() const { return m_roles; }
    bool isLoading() const { return m_loading; }
    bool isDisposed() const { return m_disposed; }
    // The state of a view mode; the default state when it has none.
    VeylMenuState stateOf(const QString& viewMode) const;
    // The view modes that have a state, in the order they were stored or made.
    QStringList storedViewModes() const { return m_states.keys(); }

    // Reads the stored states. Each view mode is read on its own: a member of
    // the wrong type takes its default and the others are still read, so the
    // next save cannot wipe the menus of other view modes.
    void load();
    // Replaces the role codes; a view mode whose role is gone falls back to
    // the user's own view.
    void setRoles(const QSet<QString>& roles);
    // "user" first, then the held role codes other than "user" in text order.
    QStringList availableViewModes() const;
    // The role codes the menu applies in the current view mode.
    QSet<QString> activeRoles() const;
    void setViewMode(const QString& viewMode);

    VeylMenu menu() const;
    // The destination ids of the menu in menu order, for the current view.
    QStringList shownEntries() const;

    // Changes of the current view mode's state; each stores all states.
    void recordUse(const QString& destinationId);
    void toggleFavorite(const QString& destinationId);
    void toggleHidden(const QString& destinationId);
    void toggleDashboard(const QString& destinationId);
    void toggleSmartMode();
    void toggleHomeRow(const QString& rowKey);
    // The new folder's id.
    QString addFolder(const QString& name);
    void renameFolder(const QString& folderId, const QString& name);
    void moveToFolder(const QString& destinationId, const QString& folderId);
    void removeFolder(const QString& folderId);

    // Ends notifications; changes still update memory and the preferences.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void notify();
    void store(const VeylMenuState& next);
    void save();
    VeylMenuState cleaned(VeylMenuState state) const;

    QList<VeylMenuEntry> m_entries;
    QList<VeylMenuFolder> m_folders;
    QString m_storageKey;
    prefs::Preferences& m_preferences;
    QString m_viewMode = QString::fromLatin1(userViewMode);
    QSet<QString> m_roles;
    VeylTextMap<VeylMenuState> m_states;
    bool m_loading = false;
    bool m_disposed = false;
    VeylFailureReporter m_reportError;
};

} // namespace veyl
