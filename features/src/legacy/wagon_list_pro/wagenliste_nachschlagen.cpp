#include "wagenliste_nachschlagen.h"

#include "gelieferte_datei.h"
#include "geraete_wagenbestand.h"
#include "pro_daten.h"
#include "wagon_data_utils.h"

#include "legacy/compat/compat_log.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "places/operating_points.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "errors/errors.h"
#include "errors/failure_text.h"
#include "rail/wagon_number.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace veyl::legacy::wagon_list_pro {
namespace {

QString wnText(const char* text)
{
    return QString::fromUtf8(text);
}

void wnLog(const QString& prefix, std::exception_ptr error)
{
    compat::compatLog(prefix + veylFailureText(error));
}

QList<VeylMap> wnObjects(const VeylValue& list)
{
    QList<VeylMap> maps;
    for (const VeylValue& item : list.toList())
        if (item.isMap())
            maps.append(item.toMap());
    return maps;
}

QCoro::Task<QList<VeylMap>> wnOrEmpty(QCoro::Task<QList<VeylMap>> task, QString failurePrefix)
{
    try {
        QList<VeylMap> list = co_await std::move(task);
        co_return list;
    } catch (...) {
        wnLog(failurePrefix, std::current_exception());
    }
    co_return QList<VeylMap>{};
}

// The queue the workers of stammdatenFuerAlle share.
struct WnQueue {
    QStringList keys;
    qsizetype next = 0;
    QMap<QString, VeylMap> found;
};

QCoro::Task<void> wnWorker(ProDaten daten, std::shared_ptr<WnQueue> queue, QList<VeylMap> suggestions)
{
    while (queue->next < queue->keys.size()) {
        const QString key = queue->keys.at(queue->next++);
        const std::optional<VeylMap> data = co_await WagenlisteNachschlagen::stammdaten(daten, key, suggestions);
        if (data)
            queue->found.insert(key, *data);
    }
}

QCoro::Task<QMap<QString, VeylMap>> wnAll(ProDaten daten, QStringList numbers, QList<VeylMap> suggestions)
{
    auto queue = std::make_shared<WnQueue>();
    for (const QString& number : numbers) {
        const QString digits = rail::UicCheckDigit::digitsOnly(number);
        if (digits.size() >= 11 && !queue->keys.contains(digits.left(11)))
            queue->keys.append(digits.left(11));
    }
    const qsizetype count = std::min<qsizetype>(queue->keys.size(), WagenlisteNachschlagen::kGleichzeitig);
    std::vector<QCoro::Task<void>> workers;
    workers.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        workers.push_back(wnWorker(daten, queue, suggestions));
    for (QCoro::Task<void>& worker : workers)
        co_await std::move(worker);
    co_return queue->found;
}

QCoro::Task<std::optional<VeylMap>> wnOne(ProDaten daten, QString number, QList<VeylMap> suggestions)
{
    const QString digits = rail::UicCheckDigit::digitsOnly(number);
    if (digits.size() < 11)
        co_return std::nullopt;
    const QString key = digits.left(11);
    VeylMap found;
    try {
        found = co_await daten.wagenStammdaten(key);
    } catch (...) {
        wnLog(wnText("Stammdaten ") + key + wnText(" aus der Datenbank nicht lesbar: "), std::current_exception());
    }
    if (found.isEmpty()) {
        try {
            found = GeraeteWagenbestand::instanz().dokument(key);
        } catch (...) {
            wnLog(wnText("Stammdaten ") + key + wnText(" auf dem Geraet nicht lesbar: "), std::current_exception());
        }
    }
    if (found.isEmpty()) {
        for (const VeylMap& suggestion : suggestions) {
            if (suggestion.value(wnText("wagennummer")).textForm().value_or(QString()).startsWith(key)) {
                found = suggestion;
                break;
            }
        }
    }
    if (found.isEmpty())
        co_return std::nullopt;
    VeylMap normalised = WagonDataUtils::normalizeWagonData(found);
    normalised.insert(wnText("Wagennummer_RAW_11_DIGIT"), key);
    co_return normalised;
}

QList<VeylMap> wnFileStations()
{
    try {
        const VeylValue file = GelieferteDatei::json(wnText("betriebsstellen_mit_koordinaten.json"));
        const VeylValue& stations = file.isMap() ? file.toMap().value(wnText("bahnhof")) : VeylValue();
        if (stations.isList())
            return wnObjects(stations);
    } catch (...) {
        wnLog(wnText("Bahnhofsdatei nicht lesbar: "), std::current_exception());
    }
    return {};
}

QCoro::Task<QList<VeylMap>> wnStations(ProDaten daten, std::function<void(QList<VeylMap>)> early)
{
    const QList<VeylMap> file = wnFileStations();
    if (!file.isEmpty() && early)
        early(WagenlisteNachschlagen::zusammen({file}));
    QCoro::Task<QList<VeylMap>> sharedRead =
        wnOrEmpty(daten.bahnhoefe(), wnText("Bahnhoefe aus der Datenbank nicht lesbar: "));
    const QList<VeylMap> shared = co_await std::move(sharedRead);
    QCoro::Task<QList<VeylMap>> ownRead =
        wnOrEmpty(daten.mandantenBahnhoefe(), wnText("Bahnhoefe des Mandanten nicht lesbar: "));
    const QList<VeylMap> own = co_await std::move(ownRead);
    co_return WagenlisteNachschlagen::zusammen({file, shared, own});
}

// --- the facade's station operations ------------------------------------

QCoro::Task<QList<VeylMap>> wnShared(VeylStore* store, const VeylSessionSource* sessions)
{
    OperatingPointRepository points(store, sessions);
    const QList<places::OperatingPoint> all = co_await points.all();
    QList<VeylMap> stations;
    stations.reserve(all.size());
    for (const places::OperatingPoint& point : all)
        stations.append(VeylMap{{wnText("A"), point.name},
                                {wnText("B"), point.code},
                                {wnText("lat"), point.latitude.value_or(0.0)},
                                {wnText("lon"), point.longitude.value_or(0.0)}});
    co_return stations;
}

VeylValue wnCoordinate(const VeylMap& data, const char* key)
{
    const VeylValue& value = data.value(wnText(key));
    return value.isNull() ? VeylValue(0.0) : value;
}

QCoro::Task<QList<VeylMap>> wnTenantStations(VeylStore* store, VeylSession session)
{
    try {
        const VeylQuery query = VeylQuery::of(collections::betriebsstellenUnderTenant, session);
        const QList<VeylDocument> documents = co_await store->fetch(query);
        QList<VeylMap> stations;
        for (const VeylDocument& document : documents) {
            const VeylMap& data = document.data();
            const VeylValue& code = data.value(wnText("B"));
            stations.append(VeylMap{
                {wnText("A"), data.value(wnText("A")).textForm().value_or(QString())},
                {wnText("B"), code.isNull() ? document.id() : code.textForm().value_or(QString())},
                {wnText("lat"), wnCoordinate(data, "lat")},
                {wnText("lon"), wnCoordinate(data, "lon")},
                {wnText("mapLink"), data.value(wnText("mapLink")).textForm().value_or(QString())},
                {wnText("nurMandant"), true},
            });
        }
        co_return stations;
    } catch (...) {
        wnLog(wnText("Mandanten-Bahnhöfe nicht ladbar: "), std::current_exception());
    }
    co_return QList<VeylMap>{};
}

places::OperatingPointProposal wnProposalOf(const BetriebsstelleVorschlag& vorschlag)
{
    places::OperatingPointProposal proposal;
    proposal.code = vorschlag.kuerzel;
    proposal.name = vorschlag.name;
    proposal.mapLink = vorschlag.mapLink;
    proposal.latitude = vorschlag.lat;
    proposal.longitude = vorschlag.lon;
    proposal.importantInfo = vorschlag.wichtigeInfo;
    for (const StationKontakt& k : vorschlag.kontakte)
        proposal.contacts.append({k.funktion, k.name, k.telefon, k.langwahl, k.kurzwahl, k.erreichbarkeit, k.link});
    proposal.creatorName = vorschlag.erstellerName;
    proposal.status = places::ProposalStatus::open;
    return proposal;
}

BetriebsstelleVorschlag wnVorschlagAus(const places::OperatingPointProposal& stored, const QString& tenant)
{
    BetriebsstelleVorschlag vorschlag;
    vorschlag.id = stored.id;
    vorschlag.kuerzel = stored.code;
    vorschlag.name = stored.name;
    vorschlag.mapLink = stored.mapLink;
    vorschlag.lat = stored.latitude;
    vorschlag.lon = stored.longitude;
    vorschlag.wichtigeInfo = stored.importantInfo;
    for (const places::OperatingPointContact& c : stored.contacts)
        if (!c.isEmpty())
            vorschlag.kontakte.append({c.funktion, c.name, c.telefon, c.langwahl, c.kurzwahl, c.erreichbarkeit, c.link});
    vorschlag.tenantId = tenant;
    vorschlag.erstelltVon = stored.createdBy;
    vorschlag.erstellerName = stored.creatorName;
    // The repository knows one status, the first.
    vorschlag.status = VorschlagStatus::offen;
    return vorschlag;
}

QCoro::Task<BetriebsstelleVorschlag> wnPropose(VeylStore* store, const VeylSessionSource* sessions, VeylSession session,
                                               BetriebsstelleVorschlag vorschlag)
{
    OperatingPointProposalRepository proposals(store, sessions);
    const places::OperatingPointProposal proposal = wnProposalOf(vorschlag);
    const places::OperatingPointProposal stored = co_await proposals.propose(proposal);
    co_return wnVorschlagAus(stored, session.tenant().value());
}

template <typename T>
QCoro::Task<T> wnValue(T value)
{
    co_return value;
}

} // namespace

QCoro::Task<std::optional<VeylMap>> WagenlisteNachschlagen::stammdaten(ProDaten daten, QString nummer,
                                                                       QList<VeylMap> vorschlaege)
{
    return wnOne(std::move(daten), std::move(nummer), std::move(vorschlaege));
}

QCoro::Task<QMap<QString, VeylMap>> WagenlisteNachschlagen::stammdatenFuerAlle(ProDaten daten, QStringList nummern,
                                                                              QList<VeylMap> vorschlaege)
{
    return wnAll(std::move(daten), std::move(nummern), std::move(vorschlaege));
}

QCoro::Task<QList<VeylMap>> WagenlisteNachschlagen::bahnhoefe(ProDaten daten,
                                                              std::function<void(QList<VeylMap>)> frueh)
{
    return wnStations(std::move(daten), std::move(frueh));
}

QList<VeylMap> WagenlisteNachschlagen::rid()
{
    try {
        const VeylValue file = GelieferteDatei::json(wnText("rid_2023.json"));
        return file.isList() ? wnObjects(file) : QList<VeylMap>{};
    } catch (...) {
        wnLog(wnText("RID-Datei nicht lesbar: "), std::current_exception());
    }
    return {};
}

QList<VeylMap> WagenlisteNachschlagen::zusammen(const QList<QList<VeylMap>>& listen)
{
    QList<VeylMap> stations;
    QHash<QString, qsizetype> at;
    for (const QList<VeylMap>& list : listen) {
        for (const VeylMap& station : list) {
            const QString key = station.value(wnText("B")).textForm().value_or(QString()).trimmed().toUpper();
            if (key.isEmpty())
                continue;
            const auto found = at.constFind(key);
            if (found != at.constEnd()) {
                stations[*found] = station;
            } else {
                at.insert(key, stations.size());
                stations.append(station);
            }
        }
    }
    std::stable_sort(stations.begin(), stations.end(), [](const VeylMap& a, const VeylMap& b) {
        return a.value(QStringLiteral("A")).textForm().value_or(QString()).toLower()
            < b.value(QStringLiteral("A")).textForm().value_or(QString()).toLower();
    });
    return stations;
}

// --- ProDaten: stations ------------------------------------------------------

QCoro::Task<QList<VeylMap>> ProDaten::bahnhoefe() const
{
    if (!eigeneSitzung())
        return wnValue(QList<VeylMap>{});
    return wnShared(speicher(), sitzungsquelle());
}

QCoro::Task<QList<VeylMap>> ProDaten::mandantenBahnhoefe() const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        return wnValue(QList<VeylMap>{});
    return wnTenantStations(speicher(), *session);
}

QCoro::Task<BetriebsstelleVorschlag> ProDaten::bahnhofVorschlagen(BetriebsstelleVorschlag vorschlag) const
{
    const std::optional<VeylSession> session = eigeneSitzung();
    if (!session)
        throw StateError(niemandAngemeldet());
    return wnPropose(speicher(), sitzungsquelle(), *session, std::move(vorschlag));
}

} // namespace veyl::legacy::wagon_list_pro
