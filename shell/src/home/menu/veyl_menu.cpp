#include "veyl_menu.h"

#include <QHash>

#include <algorithm>

namespace veyl {

namespace {

constexpr qsizetype kMaxRecents = 5;
constexpr qsizetype kMaxTopUsed = 6;
constexpr int kMaxNumberedFolders = 999;

const QString& viewModePrefix()
{
    static const QString prefix = QString::fromLatin1(kVeylViewModePrefix);
    return prefix;
}

const QString& miscFolder()
{
    static const QString misc = QString::fromLatin1(kVeylMiscFolder);
    return misc;
}

bool sameMembers(const QStringList& a, const QStringList& b)
{
    return QSet<QString>(a.begin(), a.end()) == QSet<QString>(b.begin(), b.end());
}

// Removes the member when present, else adds it at the end.
QStringList toggled(QStringList list, const QString& member)
{
    if (list.contains(member))
        list.removeAll(member);
    else
        list.append(member);
    return list;
}

void appendOnce(QStringList& list, const QString& id)
{
    if (!id.isEmpty() && !list.contains(id))
        list.append(id);
}

} // namespace

bool VeylMenuEntry::belongsTo(const QString& role) const
{
    return (accessLevel && *accessLevel == role) || roles.contains(role);
}

bool VeylMenuEntry::allows(const QSet<QString>& activeRoles) const
{
    if (accessLevel && !activeRoles.contains(*accessLevel))
        return false;
    if (roles.isEmpty())
        return true;
    return roles.intersects(activeRoles);
}

bool VeylMenuState::operator==(const VeylMenuState& other) const
{
    return favorites == other.favorites && recents == other.recents && sameMembers(hidden, other.hidden)
        && smartMode == other.smartMode && folderOrder == other.folderOrder && dashboard == other.dashboard
        && folderNames == other.folderNames && folderAssignments == other.folderAssignments
        && useCounts == other.useCounts && sameMembers(hiddenHomeRows, other.hiddenHomeRows);
}

size_t qHash(const VeylMenuState& state, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, state.favorites);
    seed = combine(seed, state.recents);
    seed = combine(seed, qHashRangeCommutative(state.hidden.begin(), state.hidden.end()));
    seed = combine(seed, state.smartMode);
    seed = combine(seed, state.folderOrder);
    seed = combine(seed, state.dashboard);
    size_t names = 0;
    for (const auto& [key, value] : state.folderNames.entries())
        names += ::qHash(key) ^ (::qHash(value) * 31);
    seed = combine(seed, names);
    size_t assignments = 0;
    for (const auto& [key, value] : state.folderAssignments.entries())
        assignments += ::qHash(key) ^ (::qHash(value) * 31);
    return combine(seed, assignments);
}

VeylMenu::VeylMenu(QList<VeylMenuEntry> entries, QList<VeylMenuFolder> folders, VeylMenuState state)
    : m_entries(std::move(entries)), m_folders(std::move(folders)), m_state(std::move(state))
{
}

QList<VeylMenuEntry> VeylMenu::allowedFor(const QSet<QString>& roles) const
{
    std::optional<QString> viewed;
    for (const QString& role : roles) {
        if (role.startsWith(viewModePrefix())) {
            viewed = role.mid(viewModePrefix().size());
            break;
        }
    }
    QList<VeylMenuEntry> allowed;
    if (!viewed) {
        for (const VeylMenuEntry& entry : m_entries) {
            if (entry.allows(roles))
                allowed.append(entry);
        }
        return allowed;
    }
    // In a view mode only the viewed role counts: its own destinations when
    // it has any, else everything without restriction.
    const bool roleHasEntries = std::any_of(m_entries.begin(), m_entries.end(),
                                            [&](const VeylMenuEntry& e) { return e.belongsTo(*viewed); });
    for (const VeylMenuEntry& entry : m_entries) {
        const bool ok = entry.alwaysVisible || (roleHasEntries ? entry.belongsTo(*viewed) : !entry.isRestricted());
        if (ok)
            allowed.append(entry);
    }
    return allowed;
}

std::optional<VeylMenuEntry> VeylMenu::entryFor(const QString& destinationId) const
{
    for (const VeylMenuEntry& entry : m_entries) {
        if (entry.id == destinationId)
            return entry;
    }
    return std::nullopt;
}

bool VeylMenu::isVisible(const QString& destinationId) const
{
    const auto entry = entryFor(destinationId);
    if (!entry)
        return false;
    return entry->alwaysVisible || !m_state.hidden.contains(destinationId);
}

bool VeylMenu::isApplicationFolder(const QString& folderId) const
{
    return std::any_of(m_folders.begin(), m_folders.end(), [&](const VeylMenuFolder& f) { return f.id == folderId; });
}

QString VeylMenu::homeFolderOf(const QString& destinationId) const
{
    for (const VeylMenuFolder& folder : m_folders) {
        if (folder.id != miscFolder() && folder.destinationIds.contains(destinationId))
            return folder.id;
    }
    return miscFolder();
}

QString VeylMenu::folderOf(const QString& destinationId) const
{
    if (const QString* assigned = m_state.folderAssignments.find(destinationId); assigned && !assigned->isEmpty())
        return *assigned;
    return homeFolderOf(destinationId);
}

QStringList VeylMenu::allFolders() const
{
    QStringList ids;
    for (const VeylMenuFolder& folder : m_folders)
        appendOnce(ids, folder.id);
    appendOnce(ids, miscFolder());
    for (const QString& id : m_state.folderNames.keys())
        appendOnce(ids, id);
    for (const auto& [destination, folder] : m_state.folderAssignments.entries())
        appendOnce(ids, folder);
    for (const QString& id : m_state.folderOrder)
        appendOnce(ids, id);
    return ids;
}

QStringList VeylMenu::entriesIn(const QString& folderId, const QSet<QString>& roles) const
{
    QStringList ids;
    for (const VeylMenuEntry& entry : allowedFor(roles)) {
        if (folderOf(entry.id) == folderId && isVisible(entry.id))
            ids.append(entry.id);
    }
    return ids;
}

QStringList VeylMenu::visibleFolders(const QSet<QString>& roles) const
{
    QStringList order = m_state.folderOrder;
    for (const QString& id : allFolders()) {
        if (!order.contains(id))
            order.append(id);
    }
    QStringList visible;
    for (const QString& id : order) {
        if (!visible.contains(id) && !entriesIn(id, roles).isEmpty())
            visible.append(id);
    }
    return visible;
}

QStringList VeylMenu::shownEntries(const QSet<QString>& roles) const
{
    QStringList ids;
    for (const QString& folder : visibleFolders(roles))
        ids += entriesIn(folder, roles);
    return ids;
}

QStringList VeylMenu::topSection() const
{
    QStringList ids;
    for (const QString& id : m_state.smartMode ? m_state.recents : m_state.favorites) {
        if (isVisible(id))
            ids.append(id);
    }
    return ids;
}

QStringList VeylMenu::topUsed(const QSet<QString>& roles) const
{
    QSet<QString> candidates;
    for (const VeylMenuEntry& entry : allowedFor(roles)) {
        if (!entry.alwaysVisible && !m_state.hidden.contains(entry.id))
            candidates.insert(entry.id);
    }
    std::vector<std::pair<QString, qint64>> used;
    for (const auto& [id, count] : m_state.useCounts.entries()) {
        if (candidates.contains(id) && count > 0)
            used.emplace_back(id, count);
    }
    const auto recency = [&](const QString& id) {
        const qsizetype at = m_state.recents.indexOf(id);
        return at < 0 ? m_state.recents.size() : at;
    };
    // Ties on count and recency keep the order of the use counts.
    std::stable_sort(used.begin(), used.end(), [&](const auto& a, const auto& b) {
        if (a.second != b.second)
            return a.second > b.second;
        return recency(a.first) < recency(b.first);
    });
    QStringList ids;
    for (const auto& [id, count] : used) {
        if (ids.size() == kMaxTopUsed)
            break;
        ids.append(id);
    }
    return ids;
}

std::optional<QString> VeylMenu::nameOf(const QString& folderId) const
{
    const QString* name = m_state.folderNames.find(folderId);
    if (!name)
        return std::nullopt;
    const QString trimmed = name->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

VeylMenuState VeylMenu::recordUse(const QString& destinationId) const
{
    const auto entry = entryFor(destinationId);
    if (!entry || entry->alwaysVisible || m_state.hidden.contains(destinationId))
        return m_state;
    VeylMenuState next = m_state;
    next.recents.removeAll(destinationId);
    next.recents.prepend(destinationId);
    if (next.recents.size() > kMaxRecents)
        next.recents.resize(kMaxRecents);
    const qint64* count = next.useCounts.find(destinationId);
    next.useCounts.insert(destinationId, (count ? *count : 0) + 1);
    return next;
}

VeylMenuState VeylMenu::toggleFavorite(const QString& destinationId) const
{
    const auto entry = entryFor(destinationId);
    if (!entry || entry->alwaysVisible)
        return m_state;
    VeylMenuState next = m_state;
    next.favorites = toggled(next.favorites, destinationId);
    return next;
}

VeylMenuState VeylMenu::toggleHidden(const QString& destinationId) const
{
    const auto entry = entryFor(destinationId);
    if (!entry || entry->alwaysVisible)
        return m_state;
    // Favourites, recents and the dashboard keep the id: where they are shown
    // they are filtered by visibility, so showing it again restores them.
    VeylMenuState next = m_state;
    next.hidden = toggled(next.hidden, destinationId);
    return next;
}

VeylMenuState VeylMenu::toggleDashboard(const QString& destinationId) const
{
    if (!entryFor(destinationId))
        return m_state;
    VeylMenuState next = m_state;
    next.dashboard = toggled(next.dashboard, destinationId);
    return next;
}

VeylMenuState VeylMenu::toggleSmartMode() const
{
    VeylMenuState next = m_state;
    next.smartMode = !next.smartMode;
    return next;
}

VeylMenuState VeylMenu::toggleHomeRow(const QString& rowKey) const
{
    VeylMenuState next = m_state;
    next.hiddenHomeRows = toggled(next.hiddenHomeRows, rowKey);
    return next;
}

QString VeylMenu::freeFolderId() const
{
    const QStringList taken = allFolders();
    for (int i = 1; i <= kMaxNumberedFolders; ++i) {
        const QString id = QStringLiteral("custom%1").arg(i);
        if (!taken.contains(id))
            return id;
    }
    return QStringLiteral("custom%1").arg(taken.size() + 1);
}

std::pair<QString, VeylMenuState> VeylMenu::addFolder(const QString& name) const
{
    const QString id = freeFolderId();
    // A folder without a name is named after its id, so that it exists.
    const QString given = name.trimmed().isEmpty() ? id : name;
    return {id, renameFolder(id, given)};
}

VeylMenuState VeylMenu::renameFolder(const QString& folderId, const QString& name) const
{
    VeylMenuState next = m_state;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        next.folderNames.remove(folderId);
    else
        next.folderNames.insert(folderId, trimmed);
    return next;
}

VeylMenuState VeylMenu::moveToFolder(const QString& destinationId, const QString& folderId) const
{
    if (!entryFor(destinationId))
        return m_state;
    VeylMenuState next = m_state;
    // Back home means no assignment, so a later change of the catalogue's
    // folders still applies.
    if (folderId == homeFolderOf(destinationId))
        next.folderAssignments.remove(destinationId);
    else
        next.folderAssignments.insert(destinationId, folderId);
    return next;
}

VeylMenuState VeylMenu::removeFolder(const QString& folderId) const
{
    if (folderId == miscFolder() || isApplicationFolder(folderId))
        return m_state;
    VeylMenuState next = m_state;
    next.folderNames.remove(folderId);
    next.folderAssignments.removeIf([&](const QString&, const QString& folder) { return folder == folderId; });
    next.folderOrder.removeAll(folderId);
    return next;
}

QString veylMenuSearchForm(const QString& text)
{
    static const QHash<char32_t, QString> replacements = {
        {U'ä', QStringLiteral("a")},  {U'ö', QStringLiteral("o")}, {U'ü', QStringLiteral("u")},
        {U'ß', QStringLiteral("ss")}, {U'á', QStringLiteral("a")}, {U'à', QStringLiteral("a")},
        {U'â', QStringLiteral("a")},  {U'é', QStringLiteral("e")}, {U'è', QStringLiteral("e")},
        {U'ê', QStringLiteral("e")},  {U'í', QStringLiteral("i")}, {U'ó', QStringLiteral("o")},
        {U'ô', QStringLiteral("o")},  {U'ú', QStringLiteral("u")}, {U'ç', QStringLiteral("c")},
        {U'ñ', QStringLiteral("n")},  {U'å', QStringLiteral("a")}, {U'ø', QStringLiteral("o")},
        {U'æ', QStringLiteral("ae")}, {U'š', QStringLiteral("s")}, {U'č', QStringLiteral("c")},
        {U'ř', QStringLiteral("r")},  {U'ž', QStringLiteral("z")}, {U'ě', QStringLiteral("e")},
        {U'ů', QStringLiteral("u")},  {U'ł', QStringLiteral("l")}, {U'ą', QStringLiteral("a")},
        {U'ę', QStringLiteral("e")},  {U'ś', QStringLiteral("s")}, {U'ź', QStringLiteral("z")},
        {U'ż', QStringLiteral("z")},  {U'ć', QStringLiteral("c")}, {U'ń', QStringLiteral("n")},
    };
    QString lowered = text.trimmed().toLower();
    qsizetype hashes = 0;
    while (hashes < lowered.size() && lowered.at(hashes) == u'#')
        ++hashes;
    lowered.remove(0, hashes);
    QString result;
    result.reserve(lowered.size());
    for (const uint code : lowered.toUcs4()) {
        const auto it = replacements.constFind(char32_t(code));
        if (it != replacements.constEnd()) {
            result += it.value();
        } else {
            const char32_t c = code;
            result += QString::fromUcs4(&c, 1);
        }
    }
    return result.trimmed();
}

bool veylMenuMatches(const QString& query, const QString& label, const QStringList& tags)
{
    const QString q = veylMenuSearchForm(query);
    if (q.isEmpty())
        return true;
    if (veylMenuSearchForm(label).contains(q))
        return true;
    return std::any_of(tags.begin(), tags.end(), [&](const QString& tag) { return veylMenuSearchForm(tag).contains(q); });
}

} // namespace veyl
