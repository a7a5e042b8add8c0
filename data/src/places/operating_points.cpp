#include "operating_points.h"

#include "collection/veyl_collections.h"

#include <QSet>

namespace veyl {

namespace point_fields {

const QString kStatus = QStringLiteral("status");
const QString kOpen = QStringLiteral("offen");
const QString kKontakte = QStringLiteral("kontakte");
const QString kGleisLinks = QStringLiteral("gleisLinks");
const QString kImportantInfo = QStringLiteral("importantInfo");

VeylMap contactMap(const places::OperatingPointContact& contact)
{
    return VeylMap{
        {QStringLiteral("funktion"), contact.funktion.trimmed()},
        {QStringLiteral("name"), contact.name.trimmed()},
        {QStringLiteral("telefon"), contact.telefon.trimmed()},
        {QStringLiteral("langwahl"), contact.langwahl.trimmed()},
        {QStringLiteral("kurzwahl"), contact.kurzwahl.trimmed()},
        {QStringLiteral("erreichbarkeit"), contact.erreichbarkeit.trimmed()},
        {QStringLiteral("link"), contact.link.trimmed()},
    };
}

// Refuses everyone but the operator before anything is read or written.
void requireOperator(const VeylSession& session)
{
    if (!VeylWriteRules::owner.allows(session))
        throw VeylWriteDenied(collections::betriebsstellenVorschlaege.name(), VeylWriteDenialReason::missingRole,
                              VeylWriteRules::owner, session.roles());
}

// The path of a tenant's own operating points, for the operator.
QString tenantPointsPath(const VeylSession& session, const QString& tenantId)
{
    return collections::betriebsstellenUnderTenant.pathFor(
        VeylSession(TenantId(tenantId), session.user(), session.roles()));
}

// Raw handlers: plain functors whose coroutines take their state by value.

// Merges the map into the document only when it exists.
struct UpdateExisting {
    QString path;
    QString id;
    VeylMap map;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(path, id, map, raw); }

    static QCoro::Task<void> run(QString path, QString id, VeylMap map, VeylRawTransaction& raw)
    {
        if (co_await raw.get(path, id))
            raw.set(path, id, map);
    }
};

struct RemoveExisting {
    QString path;
    QString id;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(path, id, raw); }

    static QCoro::Task<void> run(QString path, QString id, VeylRawTransaction& raw)
    {
        if (co_await raw.get(path, id))
            raw.remove(path, id);
    }
};

// Merges track links and important information into a tenant's link
// document: links whose key is stored already are left out, stored
// information stays.
struct MergeLinks {
    QString id;
    QString tenantId;
    QString code;
    QList<VeylMap> links;
    QString info;

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(*this, raw); }

    static QCoro::Task<void> run(MergeLinks self, VeylRawTransaction& raw)
    {
        const QString path = collections::betriebsstellenLinks.name();
        const std::optional<VeylDocument> stored = co_await raw.get(path, self.id);
        const VeylMap old = stored ? stored->data() : VeylMap();
        VeylMap merged{{QStringLiteral("tenantId"), self.tenantId}, {QStringLiteral("kuerzel"), self.code}};
        if (!self.links.isEmpty()) {
            VeylList list;
            QSet<QString> keys;
            const VeylValue& oldLinks = old.value(kGleisLinks);
            if (oldLinks.isList()) {
                for (const VeylValue& link : oldLinks.toList()) {
                    keys.insert(OperatingPointApprovalRepository::linkKey(link));
                    list.push_back(link);
                }
            }
            for (const VeylMap& link : self.links)
                if (!keys.contains(OperatingPointApprovalRepository::linkKey(link)))
                    list.push_back(link);
            merged.insert(kGleisLinks, std::move(list));
        }
        if (!self.info.isEmpty() && !VeylDocument::stringOf(old.value(kImportantInfo)))
            merged.insert(kImportantInfo, self.info);
        raw.set(path, self.id, merged);
    }
};

} // namespace

// --- Shared list ---------------------------------------------------------------

places::OperatingPoint OperatingPointCodec::read(const VeylDocument& document) const
{
    const std::optional<QString> name = document.string(QStringLiteral("A"));
    if (!name) {
        throw VeylFieldError(document.path(), document.id(), QStringLiteral("A"), QStringLiteral("kein Name"),
                             document.has(QStringLiteral("A"))
                                 ? std::optional<VeylValue>(document.data().value(u"A"))
                                 : std::nullopt);
    }
    places::OperatingPoint point;
    point.code = !document.id().isEmpty() ? document.id()
                                          : document.data().value(u"B").textForm().value_or(QString());
    point.name = *name;
    point.latitude = document.number(QStringLiteral("lat"));
    point.longitude = document.number(QStringLiteral("lon"));
    return point;
}

VeylMap OperatingPointCodec::write(const places::OperatingPoint&) const
{
    throw StateError(QStringLiteral("Freigegebene Betriebsstellen werden nur ueber die Freigabe geschrieben."));
}

std::optional<QString> OperatingPointCodec::idOf(const places::OperatingPoint&) const
{
    throw StateError(QStringLiteral("Freigegebene Betriebsstellen werden nur ueber die Freigabe geschrieben."));
}

const OperatingPointCodec& operatingPointCodec()
{
    static const OperatingPointCodec codec;
    return codec;
}

OperatingPointRepository::OperatingPointRepository(VeylStore* store, const VeylSessionSource* sessionSource,
                                                   UnreadableDocument onUnreadable)
    : VeylRepository<places::OperatingPoint>(store, sessionSource, collections::betriebsstellenShared,
                                             &operatingPointCodec()),
      m_onUnreadable(std::move(onUnreadable))
{
}

void OperatingPointRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

// --- Proposals -----------------------------------------------------------------

QString OperatingPointProposalRepository::normalizeCode(const QString& code)
{
    QString normalized = code.trimmed().toUpper();
    normalized.replace(u'/', u'-');
    return normalized;
}

QString OperatingPointProposalRepository::idFor(const VeylSession& session, const QString& code)
{
    return session.tenant().value() + QStringLiteral("__") + normalizeCode(code);
}

QCoro::Task<places::OperatingPointProposal>
OperatingPointProposalRepository::propose(places::OperatingPointProposal proposal)
{
    const QString code = normalizeCode(proposal.code);
    if (code.isEmpty())
        throw ArgumentError(QStringLiteral("ohne Kuerzel"), QStringLiteral("code"), proposal.code);
    const VeylSession session = m_sessionSource->requireSession();
    const QString user = session.user().value();

    QList<places::OperatingPointContact> contacts;
    VeylList contactMaps;
    for (const places::OperatingPointContact& contact : proposal.contacts) {
        if (contact.isEmpty())
            continue;
        contacts.append(contact);
        contactMaps.push_back(point_fields::contactMap(contact));
    }

    const VeylMap tenantPoint{
        {QStringLiteral("A"), proposal.name},
        {QStringLiteral("B"), code},
        {QStringLiteral("lat"), proposal.latitude},
        {QStringLiteral("lon"), proposal.longitude},
        {QStringLiteral("mapLink"), proposal.mapLink},
        {QStringLiteral("wichtigeInfo"), proposal.importantInfo},
        {point_fields::kKontakte, contactMaps},
        {QStringLiteral("erstelltVon"), user},
        {QStringLiteral("erstelltAm"), VeylServerTime{}},
        {point_fields::kStatus, point_fields::kOpen},
    };
    co_await m_store->write(collections::betriebsstellenUnderTenant, code, tenantPoint, session);

    const QString id = idFor(session, code);
    const VeylMap stored{
        {QStringLiteral("kuerzel"), code},
        {QStringLiteral("name"), proposal.name},
        {QStringLiteral("mapLink"), proposal.mapLink},
        {QStringLiteral("lat"), proposal.latitude},
        {QStringLiteral("lon"), proposal.longitude},
        {QStringLiteral("wichtigeInfo"), proposal.importantInfo},
        {point_fields::kKontakte, contactMaps},
        {QStringLiteral("erstelltVon"), user},
        {QStringLiteral("erstellerName"), proposal.creatorName.trimmed()},
        {QStringLiteral("erstelltAm"), VeylServerTime{}},
        {point_fields::kStatus, point_fields::kOpen},
    };
    co_await m_store->write(collections::betriebsstellenVorschlaege, id, stored, session);

    places::OperatingPointProposal result = proposal;
    result.id = id;
    result.code = code;
    result.contacts = contacts;
    result.createdBy = user;
    result.creatorName = proposal.creatorName.trimmed();
    result.status = places::ProposalStatus::open;
    co_return result;
}

// --- Decisions -----------------------------------------------------------------

QString OperatingPointApprovalRepository::linkId(const QString& tenantId, const QString& code)
{
    return tenantId + QStringLiteral("__") + OperatingPointProposalRepository::normalizeCode(code);
}

QString OperatingPointApprovalRepository::linkKey(const VeylValue& link)
{
    if (!link.isMap())
        return QString();
    const VeylMap& map = link.toMap();
    static const QStringList keys{QStringLiteral("text"), QStringLiteral("phoneNumber"), QStringLiteral("langwahl"),
                                  QStringLiteral("url")};
    QStringList parts;
    for (const QString& key : keys)
        parts.append(map.value(key).textForm().value_or(QString()));
    return parts.join(u'|');
}

QCoro::Task<void> OperatingPointApprovalRepository::approve(VeylSession session, QString code,
                                                            QList<VeylMap> trackLinks, QString importantInfo,
                                                            QString mapLink, QString name, VeylMap proposal,
                                                            QString proposalId, QString submitter, QString tenantId)
{
    point_fields::requireOperator(session);
    const QString normalized = OperatingPointProposalRepository::normalizeCode(code);
    if (normalized.isEmpty())
        throw ArgumentError(QStringLiteral("ohne Kuerzel"), QStringLiteral("code"), code);
    const QString user = session.user().value();

    // No coordinates: those of the shipped list stay.
    const VeylMap approved{
        {QStringLiteral("A"), name.trimmed()},
        {QStringLiteral("B"), normalized},
        {QStringLiteral("mapLink"), mapLink.trimmed()},
        {QStringLiteral("freigegebenVon"), user},
        {QStringLiteral("freigegebenAm"), VeylServerTime{}},
        {QStringLiteral("eingereichtVon"), submitter},
    };
    co_await m_store->write(collections::betriebsstellenShared, normalized, approved, session);

    const QString info = importantInfo.trimmed();
    if (!trackLinks.isEmpty() || !info.isEmpty()) {
        point_fields::MergeLinks merge{linkId(tenantId, normalized), tenantId, normalized, trackLinks, info};
        co_await m_store->rawRunTransaction(session, std::move(merge));
    }

    VeylMap decided = proposal;
    if (VeylValue* kuerzel = decided.find(u"kuerzel"); kuerzel && kuerzel->isText())
        *kuerzel = kuerzel->toText().trimmed().toUpper();
    decided.insert(QStringLiteral("tenantId"), tenantId);
    decided.insert(point_fields::kStatus, QStringLiteral("freigegeben"));
    decided.insert(QStringLiteral("entschiedenVon"), user);
    decided.insert(QStringLiteral("entschiedenAm"), VeylServerTime{});
    point_fields::UpdateExisting update{collections::betriebsstellenVorschlaege.name(), proposalId, std::move(decided)};
    co_await m_store->rawRunTransaction(session, std::move(update));

    // The tenant's own point has served its purpose; the approval stands
    // whether or not it can be removed.
    try {
        point_fields::RemoveExisting removal{point_fields::tenantPointsPath(session, tenantId), normalized};
        co_await m_store->rawRunTransaction(session, std::move(removal));
    } catch (...) {
    }
}

QCoro::Task<void> OperatingPointApprovalRepository::reject(VeylSession session, QString code, QString proposalId,
                                                           QString reason, QString tenantId)
{
    point_fields::requireOperator(session);
    const QString user = session.user().value();
    VeylMap decided{
        {point_fields::kStatus, QStringLiteral("abgelehnt")},
        {QStringLiteral("entschiedenVon"), user},
        {QStringLiteral("entschiedenAm"), VeylServerTime{}},
    };
    const QString trimmedReason = reason.trimmed();
    if (!trimmedReason.isEmpty())
        decided.insert(QStringLiteral("ablehnungsgrund"), trimmedReason);
    point_fields::UpdateExisting update{collections::betriebsstellenVorschlaege.name(), proposalId, std::move(decided)};
    co_await m_store->rawRunTransaction(session, std::move(update));

    // The tenant keeps its point, marked as rejected.
    try {
        point_fields::UpdateExisting mark{point_fields::tenantPointsPath(session, tenantId),
                            OperatingPointProposalRepository::normalizeCode(code),
                            VeylMap{{point_fields::kStatus, QStringLiteral("abgelehnt")}}};
        co_await m_store->rawRunTransaction(session, std::move(mark));
    } catch (...) {
    }
}

VeylStream<QList<VeylDocument>> OperatingPointApprovalRepository::watchAll(const VeylSession& session)
{
    point_fields::requireOperator(session);
    return m_store->watch(VeylQuery::acrossAllTenants(collections::betriebsstellenVorschlaege, session));
}

} // namespace veyl
