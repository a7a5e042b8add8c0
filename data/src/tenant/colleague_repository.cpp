#include "colleague_repository.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include <algorithm>

namespace veyl {

namespace {

QList<staff::Colleague> decodeExcept(const QList<VeylDocument>& documents, const std::optional<QString>& skippedId)
{
    QList<staff::Colleague> colleagues;
    colleagues.reserve(documents.size());
    for (const VeylDocument& document : documents)
        if (!skippedId || document.id() != *skippedId)
            colleagues.append(ColleagueCodec::read(document));
    return ColleagueRepository::sorted(std::move(colleagues));
}

} // namespace

staff::Colleague ColleagueCodec::read(const VeylDocument& document)
{
    staff::Colleague colleague;
    colleague.id = document.id();
    colleague.displayName = document.string(QStringLiteral("displayName")).value_or(QString());
    const VeylValue& function = document.data().value(u"function");
    colleague.function
        = staff::parseColleagueFunction(function.isText() ? std::optional<QString>(function.toText()) : std::nullopt);
    colleague.deployable = document.data().value(u"deployable").isTrue();
    return colleague;
}

QList<staff::Colleague> ColleagueRepository::sorted(QList<staff::Colleague> colleagues)
{
    std::stable_sort(colleagues.begin(), colleagues.end(), [](const staff::Colleague& a, const staff::Colleague& b) {
        return a.displayName.toLower() < b.displayName.toLower();
    });
    return colleagues;
}

QCoro::Task<QList<staff::Colleague>> ColleagueRepository::all()
{
    const VeylSession session = m_sessionSource->requireSession();
    const QList<VeylDocument> documents = co_await m_store->fetch(VeylQuery::of(collections::kollegen, session));
    co_return decodeExcept(documents, std::nullopt);
}

QCoro::Task<QList<staff::Colleague>> ColleagueRepository::withFunction(staff::ColleagueFunction function)
{
    QList<staff::Colleague> colleagues = co_await all();
    colleagues.removeIf([function](const staff::Colleague& c) { return c.function != function; });
    co_return colleagues;
}

QCoro::Task<std::optional<staff::Colleague>> ColleagueRepository::byId(QString id)
{
    id = id.trimmed();
    if (id.isEmpty() || id.contains(u'/'))
        co_return std::nullopt;
    const VeylSession session = m_sessionSource->requireSession();
    const std::optional<VeylDocument> document = co_await m_store->read(collections::kollegen, id, session);
    if (!document)
        co_return std::nullopt;
    co_return ColleagueCodec::read(*document);
}

QCoro::Task<QList<staff::Colleague>> ColleagueRepository::others()
{
    const VeylSession session = m_sessionSource->requireSession();
    const QList<VeylDocument> documents = co_await m_store->fetch(VeylQuery::of(collections::kollegen, session));
    co_return decodeExcept(documents, session.user().value());
}

VeylStream<QList<staff::Colleague>> ColleagueRepository::watchOthers()
{
    const VeylSession session = m_sessionSource->requireSession();
    const QString self = session.user().value();
    return m_store->watch(VeylQuery::of(collections::kollegen, session))
        .map([self](const QList<VeylDocument>& documents) { return decodeExcept(documents, self); });
}

} // namespace veyl
