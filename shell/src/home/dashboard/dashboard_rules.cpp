#include "home/dashboard/dashboard_rules.h"

#include "home/catalog/veyl_app_spec.h"

#include <algorithm>

namespace veyl::dashboard {

namespace {

void addOnce(QStringList& list, const QString& id)
{
    if (!list.contains(id))
        list.append(id);
}

} // namespace

QStringList vorschlaege(const VeylMenu& menu, const VeylAppSpec* spec)
{
    QStringList sources;
    if (spec) {
        for (const VeylDestination& destination : spec->destinations)
            if (destination.inBottomBar)
                sources.append(destination.id);
    }
    sources += menu.state().recents;
    sources += menu.state().favorites;

    QStringList result;
    for (const QString& id : sources) {
        if (result.contains(id))
            continue;
        const std::optional<VeylMenuEntry> entry = menu.entryFor(id);
        if (!entry)
            continue;
        if (entry->alwaysVisible || !menu.state().hidden.contains(id))
            result.append(id);
    }
    return result;
}

DashboardSets dashboardSets(const VeylMenu& menu, const QSet<QString>& activeRoles, const VeylAppSpec* spec,
                            const VeylHomeLayoutController* layout)
{
    DashboardSets sets;
    const QString dashboardId = QString::fromLatin1(kDashboardId);
    for (const VeylMenuEntry& entry : menu.allowedFor(activeRoles))
        addOnce(sets.allowed, entry.id);
    const auto showable = [&](const QString& id) { return id != dashboardId && sets.allowed.contains(id); };

    const VeylMenuState& state = menu.state();
    for (const QString& id : state.dashboard)
        if (showable(id))
            addOnce(sets.pinned, id);
    for (const QString& id : vorschlaege(menu, spec))
        if (sets.allowed.contains(id) && id != dashboardId && !sets.pinned.contains(id))
            sets.suggestions.append(id);

    for (const QString& id : menu.topUsed(activeRoles)) {
        if (sets.frequent.size() == 3)
            break;
        if (showable(id))
            addOnce(sets.frequent, id);
    }
    for (const QString& id : state.recents) {
        if (sets.recent.size() == 3)
            break;
        if (showable(id))
            addOnce(sets.recent, id);
    }
    sets.showFrequent = !state.hiddenHomeRows.contains(QString::fromLatin1(kFrequentRow));
    sets.showRecent = !state.hiddenHomeRows.contains(QString::fromLatin1(kRecentRow));

    if (spec) {
        for (const VeylHomeCard& card : spec->homeCards) {
            const bool offered = card.roles.isEmpty()
                || std::any_of(card.roles.begin(), card.roles.end(),
                               [&](const QString& role) { return activeRoles.contains(role); });
            if (offered)
                sets.cards.append(card);
        }
    }

    QList<VeylHomeLayoutEntry> entries;
    if (layout) {
        entries = layout->shown(activeRoles);
    } else {
        for (const VeylHomeCard& card : sets.cards)
            entries.append({card.id, true, VeylHomeCardSize::large});
    }
    for (const VeylHomeLayoutEntry& entry : entries)
        for (const VeylHomeCard& card : sets.cards)
            if (card.id == entry.id)
                sets.board.append({entry.size, card});

    sets.wide = sets.cards.size() >= 2;
    return sets;
}

int rasterSpalten(int availableWidth)
{
    return std::clamp(std::max(availableWidth, 0) / 130, 3, 8);
}

int kachelBreite(int availableWidth, int columns)
{
    if (columns < 1)
        return 0;
    return std::max(0, (availableWidth - (columns - 1) * 10) / columns);
}

int boardSpalten(int width, std::optional<int> maximum)
{
    int columns = width >= 1560 ? 4 : width >= 1080 ? 3 : width >= 680 ? 2 : 1;
    if (maximum)
        columns = std::min(columns, std::max(*maximum, 1));
    return columns;
}

int kachelnJeZeile(int width)
{
    return std::clamp((std::max(width, 0) + 12) / 192, 2, 8);
}

int boardKachelBreite(int width, int tiles)
{
    if (tiles < 1)
        return 0;
    return std::max(0, (width - (tiles - 1) * 12) / tiles);
}

QList<BoardGroup> boardGroups(const QList<BoardPair>& pairs)
{
    QList<BoardGroup> groups;
    for (const BoardPair& pair : pairs) {
        if (groups.isEmpty() || groups.last().size != pair.size)
            groups.append({pair.size, {}});
        groups.last().cards.append(pair.card);
    }
    return groups;
}

int maxContentWidth(bool wide)
{
    return wide ? 1920 : 720;
}

} // namespace veyl::dashboard
