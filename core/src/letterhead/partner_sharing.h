#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>

namespace veyl {
class VeylMap;
}

namespace veyl::letterhead {

// The areas of data that a tenant can release to partner tenants.
enum class PartnerShareArea { contacts, evuDirectory, roster, sites };

// Who at the partner sees released data.
enum class PartnerAudience { dispatch, all };

// The single releases, each belonging to one area.
enum class PartnerShareKey {
    contactNames,
    contactPhones,
    contactEmails,
    evuContacts,
    rosterAssignments,
    rosters,
    localKnowledge,
    siteDescriptions,
};

inline constexpr PartnerShareArea kPartnerShareAreas[] = {
    PartnerShareArea::contacts, PartnerShareArea::evuDirectory, PartnerShareArea::roster, PartnerShareArea::sites};
inline constexpr PartnerShareKey kPartnerShareKeys[] = {
    PartnerShareKey::contactNames,      PartnerShareKey::contactPhones, PartnerShareKey::contactEmails,
    PartnerShareKey::evuContacts,       PartnerShareKey::rosterAssignments, PartnerShareKey::rosters,
    PartnerShareKey::localKnowledge,    PartnerShareKey::siteDescriptions};
inline constexpr PartnerAudience kPartnerAudiences[] = {PartnerAudience::dispatch, PartnerAudience::all};

// Stored code, German label and explanation of each value, as the release
// page shows them.
QString storedCode(PartnerShareArea area);
QString label(PartnerShareArea area);
QString explanation(PartnerShareArea area);
// Whether the tenant may choose the area's audience.
bool audienceChoosable(PartnerShareArea area);
PartnerAudience defaultAudience(PartnerShareArea area);

QString storedCode(PartnerShareKey key);
QString label(PartnerShareKey key);
QString explanation(PartnerShareKey key);
PartnerShareArea areaOf(PartnerShareKey key);
// The keys of an area in enumeration order.
QList<PartnerShareKey> keysOf(PartnerShareArea area);

QString storedCode(PartnerAudience audience);
QString label(PartnerAudience audience);

std::optional<PartnerShareArea> partnerShareAreaFromCode(const QString& code);
std::optional<PartnerShareKey> partnerShareKeyFromCode(const QString& code);
std::optional<PartnerAudience> partnerAudienceFromCode(const QString& code);

// What a tenant releases to which partner tenants. Audiences are kept only
// for the areas whose audience may be chosen; the others always use their
// default, whatever is stored.
class PartnerSharing {
public:
    static inline const QString kPartnerTenants = QStringLiteral("partnerTenants");
    static inline const QString kPartnerSharing = QStringLiteral("partnerSharing");
    static inline const QString kPartnerAudience = QStringLiteral("partnerAudience");

    PartnerSharing() = default;
    PartnerSharing(const QStringList& partners, std::set<PartnerShareKey> released,
                   const std::map<PartnerShareArea, PartnerAudience>& audience = {});

    // Reads the three stored fields of a tenant document. A key is released
    // only by an entry of exactly true; an audience entry counts only when it
    // is the code of an audience.
    static PartnerSharing fromStored(const VeylMap& tenant);
    // The three fields: the partner list, every key's release flag and the
    // effective audience of each area whose audience may be chosen.
    VeylMap toStored() const;

    // Partner tenant ids in stored order, without duplicates.
    const QStringList& partners() const { return m_partners; }
    const std::set<PartnerShareKey>& released() const { return m_released; }
    // Only areas whose audience may be chosen.
    const std::map<PartnerShareArea, PartnerAudience>& audience() const { return m_audience; }

    bool allows(PartnerShareKey key) const { return m_released.count(key) > 0; }
    PartnerAudience audienceOf(PartnerShareArea area) const;
    // Whether a viewer of a partner sees the area: dispatch roles always, the
    // others when the area is released to all.
    bool reaches(PartnerShareArea area, bool viewerHasDispatchRole) const;
    bool lists(const QString& tenantId) const;
    bool sharesContacts() const;
    // Changes whenever the contact release changes ("ntruepfalseefalse").
    QString contactReleaseKey() const;

    // Unchanged for an area whose audience may not be chosen.
    PartnerSharing withAudience(PartnerShareArea area, PartnerAudience audience) const;
    PartnerSharing withReleased(PartnerShareKey key, bool released) const;
    PartnerSharing copyWith(const std::optional<std::set<PartnerShareKey>>& released,
                            const std::optional<std::map<PartnerShareArea, PartnerAudience>>& audience = {}) const;

    QString toString() const;

    bool operator==(const PartnerSharing& other) const;

private:
    QStringList m_partners;
    std::set<PartnerShareKey> m_released;
    std::map<PartnerShareArea, PartnerAudience> m_audience;
};

size_t qHash(const PartnerSharing& sharing, size_t seed = 0);

} // namespace veyl::letterhead
