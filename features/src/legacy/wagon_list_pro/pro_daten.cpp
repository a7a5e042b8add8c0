#include "pro_daten.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/legacy_di.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"
#include "tenant/colleague_repository.h"

#include "async/veyl_stream_once.h"
#include "errors/errors.h"
#include "errors/failure_text.h"

#include "prefs/preferences.h"

#include <algorithm>

// Stored wagon lists, drafts, train-preparation records and colleagues.
// Coroutines here are free functions over copied arguments (rule 1 of
// core/src/async/README.md), so a facade may go while its calls run.

namespace veyl::legacy::wagon_list_pro {

namespace {

QString pdText(const char* text)
{
    return QString::fromUtf8(text);
}

QList<UnifiedWagonList> pdNewestFirst(const QList<VeylDocument>& documents, const DateTime& readAt)
{
    QList<UnifiedWagonList> lists;
    lists.reserve(documents.size());
    for (const VeylDocument& document : documents)
        lists.append(UnifiedWagonList::fromDocument(document, readAt));
    std::stable_sort(lists.begin(), lists.end(),
                     [](const UnifiedWagonList& a, const UnifiedWagonList& b) { return a.createdAt > b.createdAt; });
    return lists;
}

[[noreturn]] void pdNobody()
{
    throw StateError(ProDaten::niemandAngemeldet());
}

[[noreturn]] void pdNotOwnTenant()
{
    throw StateError(pdText("Empfänger gehört nicht zum eigenen Mandanten"));
}

void pdLogUnreadableBeforeSave(const QString& id, std::exception_ptr error)
{
    compat::compatLog(pdText("Liste ") + id + pdText(" vor dem Speichern nicht lesbar: ") + veylFailureText(error));
}

QCoro::Task<QString> pdSaveList(VeylStore* store, VeylSession session, UnifiedWagonList list)
{
    VeylMap map = list.toFirestore();
    map.insert(pdText("userId"), session.user().value());
    if (list.id.isEmpty()) {
        const QString created = co_await store->create(collections::unifiedWagonLists, map, session);
        co_return created;
    }
    std::optional<VeylDocument> stored;
    try {
        stored = co_await store->read(collections::unifiedWagonLists, list.id, session);
    } catch (...) {
        // Saving without knowing the stored list would make the current
        // user its owner: the save fails and the editor keeps its list.
        pdLogUnreadableBeforeSave(list.id, std::current_exception());
        throw;
    }
    if (stored) {
        const QString owner = stored->data().value(pdText("userId")).textForm().value_or(QString()).trimmed();
        if (!owner.isEmpty())
            map.insert(pdText("userId"), owner);
        if (const std::optional<DateTime> created = stored->timestamp(pdText("createdAt")))
            map.insert(pdText("createdAt"), *created);
    }
    co_await store->write(collections::unifiedWagonLists, list.id, map, session);
    co_return list.id;
}

QCoro::Task<std::optional<UnifiedWagonList>> pdLoadList(VeylStore* store, VeylSession session, QString id,
                                                         DateTime readAt)
{
    const std::optional<VeylDocument> document = co_await store->read(collections::unifiedWagonLists, id, session);
    if (!document)
        co_return std::nullopt;
    co_return UnifiedWagonList::fromDocument(*document, readAt);
}

QCoro::Task<QString> pdShareList(VeylStore* store, const VeylSessionSource* sessions, VeylSession session,
                                 UnifiedWagonList list, QString senderName, QString recipientId, DateTime now)
{
    ColleagueRepository colleagues(store, sessions);
    const std::optional<staff::Colleague> recipient = co_await colleagues.byId(recipientId);
    if (!recipient || recipient->id == session.user().value())
        pdNotOwnTenant();
    UnifiedWagonList copy;
    copy.userId = recipient->id;
    copy.tenantId = session.tenant().value();
    copy.type = list.type;
    copy.createdAt = now;
    copy.header = list.header;
    copy.wagons = list.wagons;
    copy.extra = list.extra;
    copy.isReceived = true;
    copy.extra.insert(pdText("sharedBy"), senderName);
    copy.extra.insert(pdText("originalDocId"), list.id);
    const VeylMap map = copy.toFirestore();
    const QString created = co_await store->create(collections::unifiedWagonLists, map, session);
    co_return created;
}

QCoro::Task<bool> pdDeleteList(VeylStore* store, VeylSession session, QString id)
{
    const QString own = session.user().value();
    VeylRemoveDecision ownerOnly = [own](const VeylDocument& stored) {
        return stored.data().value(QStringLiteral("userId")).textForm().value_or(QString()).trimmed() == own;
    };
    const bool removed = co_await store->removeChecked(collections::unifiedWagonLists, id, session, std::move(ownerOnly));
    co_return removed;
}

QCoro::Task<QString> pdSaveRecord(VeylStore* store, VeylSession session, VeylMap record, QString id)
{
    if (id.isEmpty()) {
        const QString created = co_await store->create(collections::meldezettelRecords, record, session);
        co_return created;
    }
    co_await store->write(collections::meldezettelRecords, id, record, session);
    co_return id;
}

QCoro::Task<void> pdDeleteRecord(VeylStore* store, VeylSession session, QString id)
{
    [[maybe_unused]] const bool removed = co_await store->remove(collections::meldezettelRecords, id, session);
}

QCoro::Task<QList<staff::Colleague>> pdTrainDrivers(VeylStore* store, const VeylSessionSource* sessions)
{
    try {
        ColleagueRepository colleagues(store, sessions);
        QList<staff::Colleague> drivers = co_await colleagues.withFunction(staff::ColleagueFunction::trainDriver);
        co_return drivers;
    } catch (...) {
        compat::compatLog(pdText("Kollegenverzeichnis nicht lesbar: ") + veylFailureText(std::current_exception()));
    }
    co_return QList<staff::Colleague>{};
}

template <typename T>
QCoro::Task<T> pdValue(T value)
{
    co_return value;
}

QCoro::Task<void> pdNothing()
{
    co_return;
}

} // namespace

ProDaten::ProDaten(std::shared_ptr<const VeylSessionSource> listenSitzung, Uhr uhr)
    : m_listenSitzung(std::move(listenSitzung)), m_uhr(std::move(uhr)), m_cache(std::make_shared<Cache>())
{
}

ProDaten::~ProDaten() = default;

VeylStore* ProDaten::speicher()
{
    return compat::LegacyDi::find<VeylStore>();
}

const VeylSessionSource* ProDaten::sitzungsquelle()
{
    return compat::LegacyDi::find<VeylSessionSource>();
}

std::optional<VeylSession> ProDaten::eigeneSitzung() const
{
    const VeylSessionSource* sessions = sitzungsquelle();
    if (!speicher() || !sessions)
        return std::nullopt;
    return sessions->sessionOrNull();
}

std::optional<VeylSession> ProDaten::listenSitzungOderEigene() const
{
    if (!speicher())
        return std::nullopt;
    if (m_listenSitzung)
        return m_listenSitzung->sessionOrNull();
    const VeylSessionSource* sessions = sitzungsquelle();
    return sessions ? sessions->sessionOrNull() : std::nullopt;
}

DateTime ProDaten::jetzt() const
{
    return m_uhr ? m_uhr() : DateTime::now();
}

VeylStream<QList<UnifiedWagonList>> ProDaten::gespeicherteListen(bool received, std::optional<int> limit) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        return veylStreamOf(QList<UnifiedWagonList>{});
    QList<VeylFilter> filters{
        {QStringLiteral("userId"), VeylOp::isEqualTo, session->user().value()},
        {QStringLiteral("isReceived"), VeylOp::isEqualTo, received},
    };
    QList<VeylOrder> orders;
    if (limit)
        orders.append({QStringLiteral("createdAt"), true});
    const VeylQuery query = VeylQuery::of(collections::unifiedWagonLists, *session, filters, orders, limit);
    const ProDaten self = *this;
    return speicher()->watch(query).map(
        [self](const QList<VeylDocument>& documents) { return pdNewestFirst(documents, self.jetzt()); });
}

QCoro::Task<std::optional<UnifiedWagonList>> ProDaten::ladeListe(QString id) const
{
    const std::optional<VeylSession> session = listenSitzungOderEigene();
    if (!session || id.trimmed().isEmpty())
        return pdValue<std::optional<UnifiedWagonList>>(std::nullopt);
    return pdLoadList(speicher(), *session, std::move(id), jetzt());
}

QCoro::Task<QString> ProDaten::speichereListe(UnifiedWagonList list) const
{
    const std::optional<VeylSession> session = listenSitzungOderEigene();
    if (!session)
        pdNobody();
    return pdSaveList(speicher(), *session, std::move(list));
}

bool ProDaten::darfListeAktualisieren(const QString& ownerId) const
{
    const std::optional<VeylSession> session = listenSitzungOderEigene();
    if (!session)
        return false;
    if (ownerId.isEmpty() || ownerId == session->user().value())
        return true;
    return session->hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner});
}

QCoro::Task<QString> ProDaten::teileListe(UnifiedWagonList list, QString senderName, QString recipientId) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        pdNobody();
    return pdShareList(speicher(), sitzungsquelle(), *session, std::move(list), std::move(senderName),
                       std::move(recipientId), jetzt());
}

QCoro::Task<bool> ProDaten::loescheListe(QString id) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session || id.trimmed().isEmpty())
        return pdValue(false);
    return pdDeleteList(speicher(), *session, std::move(id));
}

WagonDraftStore ProDaten::entwurf(const QString& key) const
{
    return WagonDraftStore(compat::LegacyDi::find<prefs::Preferences>(), key);
}

VeylStream<QList<VeylDocument>> ProDaten::meldezettel() const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        return veylStreamOf(QList<VeylDocument>{});
    const VeylQuery query =
        VeylQuery::of(collections::meldezettelRecords, *session, {}, {{QStringLiteral("erstelltAm"), true}});
    return speicher()->watch(query);
}

QCoro::Task<std::optional<VeylDocument>> ProDaten::meldezettelLesen(QString id) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        pdNobody();
    return speicher()->read(collections::meldezettelRecords, std::move(id), *session);
}

QCoro::Task<QString> ProDaten::speichereMeldezettel(VeylMap record, QString id) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        pdNobody();
    return pdSaveRecord(speicher(), *session, std::move(record), std::move(id));
}

QCoro::Task<void> ProDaten::loescheMeldezettel(QString id) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session || id.trimmed().isEmpty())
        return pdNothing();
    return pdDeleteRecord(speicher(), *session, std::move(id));
}

VeylStream<QList<staff::Colleague>> ProDaten::kollegen() const
{
    if (!eigeneSitzung())
        return veylStreamOf(QList<staff::Colleague>{});
    return ColleagueRepository(speicher(), sitzungsquelle()).watchOthers();
}

QCoro::Task<QList<staff::Colleague>> ProDaten::zugfuehrerKollegen() const
{
    if (!eigeneSitzung())
        return pdValue(QList<staff::Colleague>{});
    return pdTrainDrivers(speicher(), sitzungsquelle());
}

std::optional<QString> ProDaten::nutzerId() const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    return session ? std::optional<QString>(session->user().value()) : std::nullopt;
}

} // namespace veyl::legacy::wagon_list_pro
