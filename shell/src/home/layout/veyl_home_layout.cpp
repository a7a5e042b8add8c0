#include "veyl_home_layout.h"

#include "log/shell_log.h"

#include "errors/failure_text.h"
#include "identity/identity.h"
#include "json/veyl_json.h"
#include "prefs/preferences.h"

#include <algorithm>

namespace veyl {

namespace {

constexpr const char* kStoragePrefix = "veylHomeLayout";
constexpr int kVersion = 1;

std::optional<VeylHomeCardSize> sizeOfWord(const QString& word)
{
    for (VeylHomeCardSize size : {VeylHomeCardSize::small, VeylHomeCardSize::large}) {
        if (storedWord(size) == word)
            return size;
    }
    return std::nullopt;
}

VeylHomeLayoutEntry defaultEntry(const VeylHomeCard& card)
{
    return {card.id, true, card.defaultSize};
}

bool isOffered(const VeylHomeCard& card, const QSet<QString>& roles)
{
    return card.roles.isEmpty() || card.roles.intersects(roles);
}

} // namespace

QString storedWord(VeylHomeCardSize size)
{
    return size == VeylHomeCardSize::small ? QStringLiteral("small") : QStringLiteral("large");
}

VeylHomeLayoutEntry VeylHomeLayoutEntry::copyWith(std::optional<VeylHomeCardSize> newSize,
                                                  std::optional<bool> newVisible) const
{
    return {id, newVisible.value_or(visible), newSize.value_or(size)};
}

QString VeylHomeLayoutEntry::toString() const
{
    return id + u':' + (visible ? QStringLiteral("an") : QStringLiteral("aus")) + u':' + storedWord(size);
}

QList<VeylHomeLayoutEntry> VeylHomeLayout::defaultsFor(const QList<VeylHomeCard>& cards)
{
    QList<VeylHomeLayoutEntry> entries;
    for (const VeylHomeCard& card : cards)
        entries.append(defaultEntry(card));
    return entries;
}

std::optional<VeylHomeLayout> VeylHomeLayout::tryDecode(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    VeylMap json;
    try {
        json = VeylJson::parseObject(*text);
    } catch (const VeylJsonError&) {
        return std::nullopt;
    }
    const VeylValue& version = json.value(u"v");
    if (!version.isInt() || version.toInt() != kVersion)
        return std::nullopt;
    const VeylValue& cards = json.value(u"cards");
    if (!cards.isList())
        return std::nullopt;
    VeylHomeLayout layout;
    QSet<QString> seen;
    for (const VeylValue& element : cards.toList()) {
        if (!element.isMap())
            continue;
        const VeylMap& card = element.toMap();
        const VeylValue& id = card.value(u"id");
        if (!id.isText() || id.toText().isEmpty())
            continue;
        const QString cardId = id.toText();
        if (seen.contains(cardId))
            continue;
        seen.insert(cardId);
        const VeylValue& on = card.value(u"on");
        const bool visible = !(on.isBool() && !on.toBool());
        VeylHomeCardSize size = VeylHomeCardSize::large;
        if (const VeylValue& word = card.value(u"size"); word.isText())
            size = sizeOfWord(word.toText()).value_or(VeylHomeCardSize::large);
        layout.entries.append({cardId, visible, size});
    }
    return layout;
}

QList<VeylHomeLayoutEntry> VeylHomeLayout::resolve(const QList<VeylHomeCard>& cards) const
{
    const auto hasCard = [&](const QString& id) {
        return std::any_of(cards.begin(), cards.end(), [&](const VeylHomeCard& c) { return c.id == id; });
    };
    QList<VeylHomeLayoutEntry> stored;
    QSet<QString> seen;
    for (const VeylHomeLayoutEntry& entry : entries) {
        if (hasCard(entry.id) && !seen.contains(entry.id)) {
            seen.insert(entry.id);
            stored.append(entry);
        }
    }
    // Cards the stored layout did not know yet come first, so a new card is seen.
    QList<VeylHomeLayoutEntry> result;
    for (const VeylHomeCard& card : cards) {
        if (!seen.contains(card.id))
            result.append(defaultEntry(card));
    }
    return result + stored;
}

QString VeylHomeLayout::encode() const
{
    VeylList cards;
    cards.reserve(entries.size());
    for (const VeylHomeLayoutEntry& entry : entries) {
        cards.push_back(VeylMap{{QStringLiteral("id"), entry.id},
                                {QStringLiteral("on"), entry.visible},
                                {QStringLiteral("size"), storedWord(entry.size)}});
    }
    const VeylMap object{{QStringLiteral("v"), kVersion}, {QStringLiteral("cards"), std::move(cards)}};
    return VeylJson::toText(object);
}

VeylHomeLayoutController::VeylHomeLayoutController(QList<VeylHomeCard> cards, QString storageKey,
                                                   prefs::Preferences& preferences, QObject* parent)
    : QObject(parent),
      m_cards(std::move(cards)),
      m_storageKey(std::move(storageKey)),
      m_preferences(preferences),
      m_entries(VeylHomeLayout::defaultsFor(m_cards))
{
}

QString VeylHomeLayoutController::storageKeyFor(const std::optional<VeylSession>& session)
{
    const QString prefix = QString::fromLatin1(kStoragePrefix);
    if (!session)
        return prefix;
    return prefix + u'.' + session->tenant().value() + u'.' + session->user().value();
}

void VeylHomeLayoutController::notify()
{
    if (!m_disposed)
        Q_EMIT changed();
}

void VeylHomeLayoutController::load()
{
    try {
        if (const auto layout = VeylHomeLayout::tryDecode(m_preferences.getText(m_storageKey)))
            m_entries = layout->resolve(m_cards);
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Startseite: Einstellung nicht lesbar, Standard gilt"),
                       std::current_exception());
    }
    notify();
}

const VeylHomeCard* VeylHomeLayoutController::cardFor(const QString& cardId) const
{
    for (const VeylHomeCard& card : m_cards) {
        if (card.id == cardId)
            return &card;
    }
    return nullptr;
}

QList<VeylHomeLayoutEntry> VeylHomeLayoutController::offered(const QSet<QString>& roles) const
{
    QList<VeylHomeLayoutEntry> result;
    for (const VeylHomeLayoutEntry& entry : m_entries) {
        const VeylHomeCard* card = cardFor(entry.id);
        if (card && isOffered(*card, roles))
            result.append(entry);
    }
    return result;
}

QList<VeylHomeLayoutEntry> VeylHomeLayoutController::shown(const QSet<QString>& roles) const
{
    QList<VeylHomeLayoutEntry> result;
    for (const VeylHomeLayoutEntry& entry : offered(roles)) {
        if (entry.visible)
            result.append(entry);
    }
    return result;
}

void VeylHomeLayoutController::move(int from, int to, const QSet<QString>& roles)
{
    QList<VeylHomeLayoutEntry> list = offered(roles);
    const int n = int(list.size());
    if (from < 0 || from >= n)
        return;
    const int target = std::clamp(to, 0, n - 1);
    if (target == from)
        return;
    list.move(from, target);
    // Offered places take the reordered entries in turn; the others stay put.
    QSet<QString> offeredIds;
    for (const VeylHomeLayoutEntry& entry : list)
        offeredIds.insert(entry.id);
    qsizetype next = 0;
    for (VeylHomeLayoutEntry& entry : m_entries) {
        if (offeredIds.contains(entry.id))
            entry = list.at(next++);
    }
    save();
}

void VeylHomeLayoutController::change(const QString& cardId, const VeylHomeLayoutEntry& changedEntry)
{
    for (VeylHomeLayoutEntry& entry : m_entries) {
        if (entry.id == cardId) {
            if (entry == changedEntry)
                return;
            entry = changedEntry;
            save();
            return;
        }
    }
}

void VeylHomeLayoutController::setSize(const QString& cardId, VeylHomeCardSize size)
{
    if (!cardFor(cardId))
        return;
    for (const VeylHomeLayoutEntry& entry : m_entries) {
        if (entry.id == cardId) {
            change(cardId, entry.copyWith(size));
            return;
        }
    }
}

void VeylHomeLayoutController::setVisible(const QString& cardId, bool visible)
{
    for (const VeylHomeLayoutEntry& entry : m_entries) {
        if (entry.id == cardId) {
            change(cardId, entry.copyWith(std::nullopt, visible));
            return;
        }
    }
}

void VeylHomeLayoutController::save()
{
    notify();
    try {
        m_preferences.setText(m_storageKey, VeylHomeLayout{m_entries}.encode());
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Startseite: Einstellung nicht gespeichert"),
                       std::current_exception());
    }
}

void VeylHomeLayoutController::reset()
{
    m_entries = VeylHomeLayout::defaultsFor(m_cards);
    notify();
    try {
        m_preferences.remove(m_storageKey);
    } catch (const std::exception&) {
        veylLogFailure(veylShellLog(), QStringLiteral("Startseite: Einstellung nicht geloescht"), std::current_exception());
    }
}

void VeylHomeLayoutController::dispose()
{
    m_disposed = true;
}

} // namespace veyl
