#include "partner_sharing.h"

#include "value/veyl_value.h"

#include <QHashFunctions>

namespace veyl::letterhead {

QString storedCode(PartnerShareArea area)
{
    switch (area) {
    case PartnerShareArea::contacts: return QStringLiteral("contacts");
    case PartnerShareArea::evuDirectory: return QStringLiteral("evuDirectory");
    case PartnerShareArea::roster: return QStringLiteral("roster");
    case PartnerShareArea::sites: return QStringLiteral("sites");
    }
    return {};
}

QString label(PartnerShareArea area)
{
    switch (area) {
    case PartnerShareArea::contacts: return QStringLiteral("Kontaktverzeichnis");
    case PartnerShareArea::evuDirectory: return QStringLiteral("EVU-Verzeichnis");
    case PartnerShareArea::roster: return QStringLiteral("Dienstplan");
    case PartnerShareArea::sites: return QStringLiteral("Ortskenntnisse und Einsatzorte");
    }
    return {};
}

QString explanation(PartnerShareArea area)
{
    switch (area) {
    case PartnerShareArea::contacts:
        return QStringLiteral("Wer bei uns arbeitet - so, wie der Partner ihn erreichen soll.");
    case PartnerShareArea::evuDirectory: return QStringLiteral("Unsere Einträge zu Auftraggebern und Haltern.");
    case PartnerShareArea::roster:
        return QStringLiteral("Wer von uns wann an welcher Betriebsstelle im Einsatz ist.");
    case PartnerShareArea::sites:
        return QStringLiteral("Was wir ueber Betriebsstellen und Einsatzorte zusammengetragen haben.");
    }
    return {};
}

bool audienceChoosable(PartnerShareArea area)
{
    return area == PartnerShareArea::contacts || area == PartnerShareArea::evuDirectory;
}

PartnerAudience defaultAudience(PartnerShareArea area)
{
    return area == PartnerShareArea::sites ? PartnerAudience::all : PartnerAudience::dispatch;
}

QString storedCode(PartnerShareKey key)
{
    switch (key) {
    case PartnerShareKey::contactNames: return QStringLiteral("names");
    case PartnerShareKey::contactPhones: return QStringLiteral("phones");
    case PartnerShareKey::contactEmails: return QStringLiteral("emails");
    case PartnerShareKey::evuContacts: return QStringLiteral("evuContacts");
    case PartnerShareKey::rosterAssignments: return QStringLiteral("rosterAssignments");
    case PartnerShareKey::rosters: return QStringLiteral("rosters");
    case PartnerShareKey::localKnowledge: return QStringLiteral("localKnowledge");
    case PartnerShareKey::siteDescriptions: return QStringLiteral("siteDescriptions");
    }
    return {};
}

QString label(PartnerShareKey key)
{
    switch (key) {
    case PartnerShareKey::contactNames: return QStringLiteral("Namen");
    case PartnerShareKey::contactPhones: return QStringLiteral("Diensttelefonnummern");
    case PartnerShareKey::contactEmails: return QStringLiteral("E-Mail-Adressen");
    case PartnerShareKey::evuContacts: return QStringLiteral("Einträge im EVU-Verzeichnis");
    case PartnerShareKey::rosterAssignments: return QStringLiteral("Einsätze");
    case PartnerShareKey::rosters: return QStringLiteral("Dienstpläne");
    case PartnerShareKey::localKnowledge: return QStringLiteral("Ortskenntnisse");
    case PartnerShareKey::siteDescriptions: return QStringLiteral("Ortsbeschreibungen");
    }
    return {};
}

QString explanation(PartnerShareKey key)
{
    switch (key) {
    case PartnerShareKey::contactNames: return QStringLiteral("Der Anzeigename der Mitarbeiter.");
    case PartnerShareKey::contactPhones:
        return QStringLiteral("Die Nummer aus dem Nutzerprofil - nur, wer eine eingetragen hat.");
    case PartnerShareKey::contactEmails: return QStringLiteral("Die dienstliche Adresse der Mitarbeiter.");
    case PartnerShareKey::evuContacts:
        return QStringLiteral(
            "Alle Einträge mit Telefon, E-Mail und Ansprechpartnern. Der Partner kann sie nur lesen.");
    case PartnerShareKey::rosterAssignments:
        return QStringLiteral(
            "Die Schichtberichte: wer, wann, an welcher Betriebsstelle. OHNE Zeitkonto, Lohn und Auslagen.");
    case PartnerShareKey::rosters:
        return QStringLiteral("Schichten mit Datum, Zeit und Ort. Urlaub, Krankheit und freie Tage nur als "
                              "„nicht verfügbar“ – ohne Grund.");
    case PartnerShareKey::localKnowledge: return QStringLiteral("Welche Betriebsstellen unsere Leute kennen.");
    case PartnerShareKey::siteDescriptions:
        return QStringLiteral("Unsere Beschreibungen der Einsatzorte - Zufahrt, Gleise, Hinweise.");
    }
    return {};
}

PartnerShareArea areaOf(PartnerShareKey key)
{
    switch (key) {
    case PartnerShareKey::contactNames:
    case PartnerShareKey::contactPhones:
    case PartnerShareKey::contactEmails: return PartnerShareArea::contacts;
    case PartnerShareKey::evuContacts: return PartnerShareArea::evuDirectory;
    case PartnerShareKey::rosterAssignments:
    case PartnerShareKey::rosters: return PartnerShareArea::roster;
    case PartnerShareKey::localKnowledge:
    case PartnerShareKey::siteDescriptions: return PartnerShareArea::sites;
    }
    return PartnerShareArea::contacts;
}

QList<PartnerShareKey> keysOf(PartnerShareArea area)
{
    QList<PartnerShareKey> out;
    for (PartnerShareKey key : kPartnerShareKeys) {
        if (areaOf(key) == area)
            out.append(key);
    }
    return out;
}

QString storedCode(PartnerAudience audience)
{
    return audience == PartnerAudience::all ? QStringLiteral("all") : QStringLiteral("dispatch");
}

QString label(PartnerAudience audience)
{
    return audience == PartnerAudience::all ? QStringLiteral("Alle Mitarbeiter") : QStringLiteral("Nur Disposition");
}

std::optional<PartnerShareArea> partnerShareAreaFromCode(const QString& code)
{
    for (PartnerShareArea area : kPartnerShareAreas) {
        if (storedCode(area) == code)
            return area;
    }
    return std::nullopt;
}

std::optional<PartnerShareKey> partnerShareKeyFromCode(const QString& code)
{
    for (PartnerShareKey key : kPartnerShareKeys) {
        if (storedCode(key) == code)
            return key;
    }
    return std::nullopt;
}

std::optional<PartnerAudience> partnerAudienceFromCode(const QString& code)
{
    for (PartnerAudience audience : kPartnerAudiences) {
        if (storedCode(audience) == code)
            return audience;
    }
    return std::nullopt;
}

PartnerSharing::PartnerSharing(const QStringList& partners, std::set<PartnerShareKey> released,
                               const std::map<PartnerShareArea, PartnerAudience>& audience)
    : m_released(std::move(released))
{
    for (const QString& partner : partners) {
        if (!m_partners.contains(partner))
            m_partners.append(partner);
    }
    for (const auto& [area, chosen] : audience) {
        if (audienceChoosable(area))
            m_audience[area] = chosen;
    }
}

PartnerSharing PartnerSharing::fromStored(const VeylMap& tenant)
{
    QStringList partners;
    for (const VeylValue& v : tenant.value(kPartnerTenants).toList()) {
        if (v.isText())
            partners.append(v.toText());
    }
    std::set<PartnerShareKey> released;
    const VeylMap& sharing = tenant.value(kPartnerSharing).toMap();
    for (PartnerShareKey key : kPartnerShareKeys) {
        if (sharing.value(storedCode(key)).isTrue())
            released.insert(key);
    }
    std::map<PartnerShareArea, PartnerAudience> audience;
    const VeylMap& stored = tenant.value(kPartnerAudience).toMap();
    for (PartnerShareArea area : kPartnerShareAreas) {
        const VeylValue& entry = stored.value(storedCode(area));
        if (!entry.isText())
            continue;
        if (const auto chosen = partnerAudienceFromCode(entry.toText()))
            audience[area] = *chosen;
    }
    return PartnerSharing(partners, std::move(released), audience);
}

VeylMap PartnerSharing::toStored() const
{
    VeylList partners;
    for (const QString& p : m_partners)
        partners.emplace_back(p);
    VeylMap sharing;
    for (PartnerShareKey key : kPartnerShareKeys)
        sharing.insert(storedCode(key), allows(key));
    VeylMap audience;
    for (PartnerShareArea area : kPartnerShareAreas) {
        if (audienceChoosable(area))
            audience.insert(storedCode(area), storedCode(audienceOf(area)));
    }
    return VeylMap{{kPartnerTenants, std::move(partners)},
                   {kPartnerSharing, std::move(sharing)},
                   {kPartnerAudience, std::move(audience)}};
}

PartnerAudience PartnerSharing::audienceOf(PartnerShareArea area) const
{
    if (audienceChoosable(area)) {
        const auto it = m_audience.find(area);
        if (it != m_audience.end())
            return it->second;
    }
    return defaultAudience(area);
}

bool PartnerSharing::reaches(PartnerShareArea area, bool viewerHasDispatchRole) const
{
    return viewerHasDispatchRole || audienceOf(area) == PartnerAudience::all;
}

bool PartnerSharing::lists(const QString& tenantId) const
{
    return m_partners.contains(tenantId.trimmed());
}

bool PartnerSharing::sharesContacts() const
{
    if (m_partners.isEmpty())
        return false;
    for (PartnerShareKey key : keysOf(PartnerShareArea::contacts)) {
        if (allows(key))
            return true;
    }
    return false;
}

QString PartnerSharing::contactReleaseKey() const
{
    auto word = [this](PartnerShareKey key) { return allows(key) ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("n") + word(PartnerShareKey::contactNames) + QStringLiteral("p")
           + word(PartnerShareKey::contactPhones) + QStringLiteral("e") + word(PartnerShareKey::contactEmails);
}

PartnerSharing PartnerSharing::withAudience(PartnerShareArea area, PartnerAudience audience) const
{
    if (!audienceChoosable(area))
        return *this;
    PartnerSharing copy = *this;
    copy.m_audience[area] = audience;
    return copy;
}

PartnerSharing PartnerSharing::withReleased(PartnerShareKey key, bool released) const
{
    PartnerSharing copy = *this;
    if (released)
        copy.m_released.insert(key);
    else
        copy.m_released.erase(key);
    return copy;
}

PartnerSharing PartnerSharing::copyWith(const std::optional<std::set<PartnerShareKey>>& released,
                                        const std::optional<std::map<PartnerShareArea, PartnerAudience>>& audience) const
{
    return PartnerSharing(m_partners, released ? *released : m_released, audience ? *audience : m_audience);
}

QString PartnerSharing::toString() const
{
    QStringList codes;
    for (PartnerShareKey key : m_released)
        codes.append(storedCode(key));
    return QStringLiteral("PartnerSharing(") + m_partners.join(QStringLiteral(", ")) + QStringLiteral(": ")
           + codes.join(QLatin1Char('+')) + QLatin1Char(')');
}

bool PartnerSharing::operator==(const PartnerSharing& other) const
{
    if (m_released != other.m_released)
        return false;
    const std::set<QString> mine(m_partners.cbegin(), m_partners.cend());
    const std::set<QString> theirs(other.m_partners.cbegin(), other.m_partners.cend());
    if (mine != theirs)
        return false;
    for (PartnerShareArea area : kPartnerShareAreas) {
        if (audienceOf(area) != other.audienceOf(area))
            return false;
    }
    return true;
}

size_t qHash(const PartnerSharing& sharing, size_t seed)
{
    QStringList partners = sharing.partners();
    partners.sort();
    size_t h = qHashRange(partners.cbegin(), partners.cend(), seed);
    for (PartnerShareKey key : sharing.released())
        h = qHashMulti(h, int(key));
    for (PartnerShareArea area : kPartnerShareAreas)
        h = qHashMulti(h, int(sharing.audienceOf(area)));
    return h;
}

} // namespace veyl::letterhead
