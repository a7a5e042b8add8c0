#include "roster/roster_options.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"
#include "value/veyl_value.h"

#include <algorithm>

namespace veyl::roster {

namespace roster_options_intern {

const QList<VeylRole> kMaintainers{VeylRole::admin, VeylRole::dispatcher, VeylRole::owner};

bool isUsableId(const QString& id)
{
    return !id.trimmed().isEmpty() && !id.contains(u'/');
}

// Outside the coroutines: GCC 12 cannot build braced maps of literals in one.
VeylMap newEntry(RosterOptionCategory category, const QString& label, const QString& creator)
{
    return VeylMap{{"category", code(category)}, {"label", label}, {"createdBy", creator}, {"createdAt", VeylServerTime{}}};
}

} // namespace roster_options_intern

using namespace roster_options_intern;

QString code(RosterOptionCategory category)
{
    switch (category) {
    case RosterOptionCategory::waitingReason:
        return QStringLiteral("standzeit_grund");
    case RosterOptionCategory::outsideActivity:
        return QStringLiteral("taetigkeit_ausserhalb");
    case RosterOptionCategory::dispoActivity:
        return QStringLiteral("dispo_taetigkeit");
    }
    return {};
}

std::optional<RosterOptionCategory> tryParseRosterOptionCategory(const QString& stored)
{
    for (const RosterOptionCategory category : {RosterOptionCategory::waitingReason,
                                                RosterOptionCategory::outsideActivity,
                                                RosterOptionCategory::dispoActivity})
        if (code(category) == stored)
            return category;
    return std::nullopt;
}

std::optional<RosterOption> RosterOption::fromDocument(const VeylDocument& document)
{
    const std::optional<RosterOptionCategory> category =
        tryParseRosterOptionCategory(document.data().value(u"category").toText());
    const QString label = document.string(QStringLiteral("label")).value_or(QString()).trimmed();
    if (!category || label.isEmpty())
        return std::nullopt;
    return RosterOption{document.id(), *category, label,
                        document.string(QStringLiteral("createdBy")).value_or(QString())};
}

bool RosterOption::isDuplicate(const QString& label, const QStringList& labels)
{
    const QString wanted = label.trimmed().toLower();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QString& existing) { return existing.trimmed().toLower() == wanted; });
}

QString RosterOption::toString() const
{
    return QStringLiteral("RosterOption(") + id + QStringLiteral(", ") + code(category) + QStringLiteral(", ") +
           label + u')';
}

std::size_t qHash(const RosterOption& option, std::size_t seed)
{
    return qHashMulti(seed, option.id, option.label);
}

RosterOptionRepository::RosterOptionRepository(VeylStore& store, const VeylSessionSource& sessions)
    : m_store(store), m_sessions(sessions)
{
}

VeylStream<QList<RosterOption>> RosterOptionRepository::watch() const
{
    const VeylSession session = m_sessions.requireSession();
    return m_store.watch(VeylQuery::of(collections::dienstplanOptions, session))
        .map([](const QList<VeylDocument>& documents) {
            QList<RosterOption> options;
            for (const VeylDocument& document : documents)
                if (std::optional<RosterOption> option = RosterOption::fromDocument(document))
                    options.append(*option);
            std::stable_sort(options.begin(), options.end(), [](const RosterOption& a, const RosterOption& b) {
                return a.label.toLower() < b.label.toLower();
            });
            return options;
        });
}

QCoro::Task<bool> RosterOptionRepository::add(RosterOptionCategory category, QString label,
                                              QStringList existingLabels)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty() || RosterOption::isDuplicate(trimmed, existingLabels))
        co_return false;
    const VeylSession session = m_sessions.requireSession();
    co_await m_store.create(collections::dienstplanOptions, newEntry(category, trimmed, session.user().value()),
                            session);
    co_return true;
}

bool RosterOptionRepository::mayChange(const RosterOption& option) const
{
    const std::optional<VeylSession> session = m_sessions.sessionOrNull();
    if (!session)
        return false;
    return (!option.createdBy.isEmpty() && option.createdBy == session->user().value()) ||
           session->hasAnyRole(kMaintainers);
}

QCoro::Task<std::optional<RosterOption>> RosterOptionRepository::changeable(QString id)
{
    if (!isUsableId(id))
        co_return std::nullopt;
    const VeylSession session = m_sessions.requireSession();
    const std::optional<VeylDocument> document =
        co_await m_store.read(collections::dienstplanOptions, id, session);
    if (!document)
        co_return std::nullopt;
    std::optional<RosterOption> option = RosterOption::fromDocument(*document);
    if (!option)
        co_return std::nullopt;
    if (!mayChange(*option))
        throw VeylWriteDenied(collections::dienstplanOptions.name(), VeylWriteDenialReason::notAuthor,
                              VeylWriteRules::maintenance, session.roles());
    co_return option;
}

QCoro::Task<void> RosterOptionRepository::rename(QString id, QString label)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        co_return;
    const std::optional<RosterOption> option = co_await changeable(id);
    if (!option)
        co_return;
    VeylMap change;
    change.insert(QStringLiteral("label"), trimmed);
    co_await m_store.update(collections::dienstplanOptions, option->id, change, m_sessions.requireSession());
}

QCoro::Task<bool> RosterOptionRepository::remove(QString id)
{
    const std::optional<RosterOption> option = co_await changeable(id);
    if (!option)
        co_return false;
    co_return co_await m_store.remove(collections::dienstplanOptions, option->id, m_sessions.requireSession());
}

} // namespace veyl::roster
