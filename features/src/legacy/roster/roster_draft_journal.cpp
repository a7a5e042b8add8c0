#include "roster_draft_journal.h"

#include "legacy/compat/legacy_di.h"

#include "prefs/preferences.h"

#include "async/veyl_completion.h"
#include "errors/errors.h"
#include "json/veyl_json.h"

#include <QHash>

#include <exception>

namespace veyl::legacy::roster {

namespace {

const QString kPrefix = QStringLiteral("veyl_roster_pending.");

// The stored object, with the entries that are no texts, or the whole value
// when it is no JSON object, left in `damaged`.
struct Loaded {
    std::map<QString, QString> entries;
    VeylMap damaged;
};

Loaded load(const std::optional<QString>& stored)
{
    Loaded loaded;
    if (!stored)
        return loaded;
    VeylMap object;
    try {
        object = VeylJson::parseObject(*stored);
    } catch (...) {
        loaded.damaged.insert(QStringLiteral("*"), *stored);
        return loaded;
    }
    for (const auto& [dayKey, value] : object) {
        if (value.isText())
            loaded.entries[dayKey] = value.toText();
        else
            loaded.damaged.insert(dayKey, value);
    }
    return loaded;
}

QString textOf(const std::map<QString, QString>& entries)
{
    VeylMap object;
    for (const auto& [dayKey, text] : entries)
        object.insert(dayKey, text);
    return VeylJson::toText(object);
}

// The process-wide order of store writes per journal key.
QHash<QString, VeylCompletionPtr>& remoteTails()
{
    static QHash<QString, VeylCompletionPtr> tails;
    return tails;
}

QCoro::Task<void> runAfter(VeylCompletionPtr previous, std::function<QCoro::Task<void>()> write,
                           VeylCompletionPtr mine, QString key)
{
    co_await *previous;
    std::exception_ptr failure;
    try {
        co_await write();
    } catch (...) {
        failure = std::current_exception();
    }
    QHash<QString, VeylCompletionPtr>& tails = remoteTails();
    const auto tail = tails.constFind(key);
    if (tail != tails.cend() && *tail == mine)
        tails.erase(tail);
    mine->finish(failure);
}

QCoro::Task<void> awaitOutcome(VeylCompletionPtr mine)
{
    co_await *mine;
    if (mine->failure())
        std::rethrow_exception(mine->failure());
}

} // namespace

RosterDraftJournal::RosterDraftJournal(QString tenantId, QString userId, prefs::Preferences* preferences)
    : m_key(keyFor(tenantId, userId)), m_preferences(preferences)
{
}

QString RosterDraftJournal::keyFor(const QString& tenantId, const QString& userId)
{
    const QByteArray json = VeylJson::toUtf8(VeylValue(VeylList{tenantId, userId}));
    return kPrefix + QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding));
}

QString RosterDraftJournal::asideKey() const { return m_key + QStringLiteral(".beiseite"); }

prefs::Preferences* RosterDraftJournal::preferences() const
{
    return m_preferences ? m_preferences : compat::LegacyDi::find<prefs::Preferences>();
}

std::map<QString, QString> RosterDraftJournal::entries() const
{
    prefs::Preferences* device = preferences();
    if (!device)
        return {};
    return load(device->getText(m_key)).entries;
}

void RosterDraftJournal::store(const std::map<QString, QString>& entries, const QString& failureText)
{
    prefs::Preferences* device = preferences();
    if (!device)
        throw StateError(failureText);
    try {
        if (entries.empty()) {
            device->remove(m_key);
            if (!device->contains(m_key))
                return;
        } else {
            const QString text = textOf(entries);
            device->setText(m_key, text);
            if (device->getText(m_key) == text)
                return;
        }
    } catch (...) {
        // The preferences could not write; the caller learns it as below.
    }
    throw StateError(failureText);
}

void RosterDraftJournal::put(const QString& dayKey, const VeylMap& snapshot)
{
    const QString failureText = QStringLiteral("Dienstplanentwurf konnte nicht lokal gespeichert werden");
    const QString text = VeylJson::toText(snapshot);
    std::map<QString, QString> current;
    try {
        current = entries();
    } catch (...) {
        throw StateError(failureText);
    }
    current[dayKey] = text;
    store(current, failureText);
}

void RosterDraftJournal::removeIfUnchanged(const QString& dayKey, const VeylMap& snapshot)
{
    const QString failureText = QStringLiteral("Dienstplanpuffer konnte nicht aktualisiert werden");
    const QString expected = VeylJson::toText(snapshot);
    std::map<QString, QString> current;
    try {
        current = entries();
    } catch (...) {
        throw StateError(failureText);
    }
    const auto found = current.find(dayKey);
    if (found == current.end())
        return;
    if (found->second != expected) {
        // The same snapshot read back from the journal may be written with
        // other number forms ("5" and "5.0"); the values decide.
        bool same = false;
        try {
            same = VeylJson::parseObject(found->second) == snapshot;
        } catch (...) {
        }
        if (!same)
            return;
    }
    current.erase(found);
    store(current, failureText);
}

void RosterDraftJournal::remove(const QString& dayKey)
{
    const QString failureText = QStringLiteral("Dienstplanpuffer konnte nicht aktualisiert werden");
    std::map<QString, QString> current = entries();
    if (current.erase(dayKey) == 0)
        return;
    store(current, failureText);
}

RosterDrafts RosterDraftJournal::read()
{
    RosterDrafts drafts;
    prefs::Preferences* device = preferences();
    if (!device)
        return drafts;
    Loaded loaded = load(device->getText(m_key));
    std::map<QString, QString> kept;
    for (const auto& [dayKey, text] : loaded.entries) {
        try {
            drafts.entwuerfe.emplace(dayKey, VeylJson::parseObject(text));
            kept.emplace(dayKey, text);
        } catch (...) {
            loaded.damaged.insert(dayKey, text);
        }
    }
    if (loaded.damaged.isEmpty())
        return drafts;
    for (const auto& [dayKey, value] : loaded.damaged)
        drafts.beiseitegelegt.append(dayKey);
    // Set the damaged drafts aside first, so that nothing is lost when the
    // journal is rewritten without them.
    setAside(loaded.damaged);
    store(kept, QStringLiteral("Dienstplanpuffer konnte nicht aktualisiert werden"));
    return drafts;
}

void RosterDraftJournal::setAside(const VeylMap& damaged)
{
    prefs::Preferences* device = preferences();
    if (!device)
        return;
    VeylMap aside;
    const std::optional<QString> earlier = device->getText(asideKey());
    if (earlier) {
        try {
            aside = VeylJson::parseObject(*earlier);
        } catch (...) {
            aside.insert(QStringLiteral("*"), *earlier);
        }
    }
    for (const auto& [dayKey, value] : damaged) {
        // An earlier draft set aside for the same day keeps its place.
        QString name = dayKey;
        for (int n = 2; aside.contains(name); ++n)
            name = dayKey + u'#' + QString::number(n);
        aside.insert(name, value);
    }
    device->setText(asideKey(), VeylJson::toText(aside, VeylJson::Unwritable::asNull));
}

void RosterDraftJournal::beiseitelegen(const QString& dayKey)
{
    std::map<QString, QString> current = entries();
    const auto found = current.find(dayKey);
    if (found == current.end())
        return;
    setAside(VeylMap{{dayKey, found->second}});
    current.erase(found);
    store(current, QStringLiteral("Dienstplanpuffer konnte nicht aktualisiert werden"));
}

QCoro::Task<void> RosterDraftJournal::serializeSave(std::function<QCoro::Task<void>()> write) const
{
    QHash<QString, VeylCompletionPtr>& tails = remoteTails();
    VeylCompletionPtr previous = tails.value(m_key);
    if (!previous)
        previous = VeylCompletion::finished();
    auto mine = std::make_shared<VeylCompletion>();
    tails.insert(m_key, mine);
    [[maybe_unused]] QCoro::Task<void> running = runAfter(previous, std::move(write), mine, m_key);
    return awaitOutcome(mine);
}

} // namespace veyl::legacy::roster
