#include "veyl_menu_controller.h"

#include "home/menu/veyl_menu_state_codec.h"
#include "log/shell_log.h"

#include "errors/failure_text.h"
#include "identity/identity.h"
#include "prefs/preferences.h"

#include <algorithm>

namespace veyl {

namespace {

constexpr const char* kStoragePrefix = "veylMenu";

} // namespace

VeylMenuController::VeylMenuController(QList<VeylMenuEntry> entries, QList<VeylMenuFolder> folders,
                                       QString storageKey, prefs::Preferences& preferences, QObject* parent)
    : QObject(parent),
      m_entries(std::move(entries)),
      m_folders(std::move(folders)),
      m_storageKey(std::move(storageKey)),
      m_preferences(preferences)
{
}

QString VeylMenuController::storageKeyFor(const std::optional<VeylSession>& session)
{
    const QString prefix = QString::fromLatin1(kStoragePrefix);
    if (!session)
        return prefix;
    return prefix + u'.' + session->tenant().value() + u'.' + session->user().value();
}

VeylMenuState VeylMenuController::stateOf(const QString& viewMode) const
{
    const VeylMenuState* state = m_states.find(viewMode);
    return state ? *state : VeylMenuState{};
}

void VeylMenuController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

VeylMenuState VeylMenuController::cleaned(VeylMenuState state) const
{
    // Ids the application no longer has leave the lists that show them; use
    // counts and folder assignments keep them (they do no harm and return
    // when the destination does).
    const auto known = [this](const QString& id) {
        return std::any_of(m_entries.begin(), m_entries.end(), [&](const VeylMenuEntry& e) { return e.id == id; });
    };
    const auto keepKnown = [&](QStringList& list) { list.removeIf([&](const QString& id) { return !known(id); }); };
    keepKnown(state.favorites);
    keepKnown(state.recents);
    keepKnown(state.hidden);
    keepKnown(state.dashboard);
    return state;
}

void VeylMenuController::load()
{
    if (m_loading)
        return;
    m_loading = true;
    notify();
    try {
        const QString text = m_preferences.getText(m_storageKey).value_or(QString());
        if (!text.isEmpty()) {
            const auto decoded = VeylMenuStateCodec::decodeAll(text);
            if (decoded.failure)
                qCWarning(veylShellLog).noquote() << QStringLiteral("Menue nicht lesbar, bleibt leer: ") + *decoded.failure;
            if (!decoded.problems.isEmpty())
                qCWarning(veylShellLog).noquote() << QStringLiteral("Menue: nicht lesbar, Vorgabe gilt: ")
                                                         + decoded.problems.join(QStringLiteral("; "));
            for (const auto& [viewMode, state] : decoded.states.entries())
                m_states.insert(viewMode, cleaned(state));
        }
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Menue nicht lesbar, bleibt leer"), std::current_exception());
    }
    m_loading = false;
    notify();
}

void VeylMenuController::setRoles(const QSet<QString>& roles)
{
    if (roles == m_roles)
        return;
    m_roles = roles;
    if (!availableViewModes().contains(m_viewMode))
        m_viewMode = QString::fromLatin1(userViewMode);
    notify();
}

QStringList VeylMenuController::availableViewModes() const
{
    const QString user = QString::fromLatin1(userViewMode);
    QStringList held;
    for (const QString& role : m_roles) {
        if (role != user)
            held.append(role);
    }
    std::sort(held.begin(), held.end());
    held.prepend(user);
    return held;
}

QSet<QString> VeylMenuController::activeRoles() const
{
    if (m_viewMode == QLatin1String(userViewMode))
        return m_roles;
    if (m_roles.contains(m_viewMode))
        return {m_viewMode, QString::fromLatin1(kVeylViewModePrefix) + m_viewMode};
    return {};
}

void VeylMenuController::setViewMode(const QString& viewMode)
{
    if (viewMode == m_viewMode || !availableViewModes().contains(viewMode))
        return;
    m_viewMode = viewMode;
    notify();
}

VeylMenu VeylMenuController::menu() const
{
    return VeylMenu(m_entries, m_folders, stateOf(m_viewMode));
}

QStringList VeylMenuController::shownEntries() const
{
    return menu().shownEntries(activeRoles());
}

void VeylMenuController::store(const VeylMenuState& next)
{
    if (next == stateOf(m_viewMode))
        return;
    m_states.insert(m_viewMode, next);
    notify();
    save();
}

void VeylMenuController::save()
{
    // A failed write leaves the change in memory; the next change writes the
    // whole map again. Nobody waits for the write, so the failure is reported
    // here rather than handed to a caller that would never see it.
    try {
        m_preferences.setText(m_storageKey, VeylMenuStateCodec::encodeAll(m_states));
    } catch (const std::exception&) {
        veylReportFailure(veylShellLog(), QStringLiteral("Menue speichern"), std::current_exception(), m_reportError);
    }
}

void VeylMenuController::recordUse(const QString& destinationId)
{
    store(menu().recordUse(destinationId));
}

void VeylMenuController::toggleFavorite(const QString& destinationId)
{
    store(menu().toggleFavorite(destinationId));
}

void VeylMenuController::toggleHidden(const QString& destinationId)
{
    store(menu().toggleHidden(destinationId));
}

void VeylMenuController::toggleDashboard(const QString& destinationId)
{
    store(menu().toggleDashboard(destinationId));
}

void VeylMenuController::toggleSmartMode()
{
    store(menu().toggleSmartMode());
}

void VeylMenuController::toggleHomeRow(const QString& rowKey)
{
    store(menu().toggleHomeRow(rowKey));
}

QString VeylMenuController::addFolder(const QString& name)
{
    auto [id, next] = menu().addFolder(name);
    store(next);
    return id;
}

void VeylMenuController::renameFolder(const QString& folderId, const QString& name)
{
    store(menu().renameFolder(folderId, name));
}

void VeylMenuController::moveToFolder(const QString& destinationId, const QString& folderId)
{
    store(menu().moveToFolder(destinationId, folderId));
}

void VeylMenuController::removeFolder(const QString& folderId)
{
    store(menu().removeFolder(folderId));
}

void VeylMenuController::dispose()
{
    m_disposed = true;
}

} // namespace veyl
