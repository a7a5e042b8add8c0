#include "app_user.h"

#include "document_snapshot.h"

#include "document/veyl_document.h"
#include "value/veyl_value.h"

namespace veyl::compat {

namespace {

std::optional<QString> nonBlankText(const VeylMap& map, QStringView key)
{
    const VeylValue& value = map.value(key);
    if (!value.isText() || value.toText().trimmed().isEmpty())
        return std::nullopt;
    return value.toText(); // kept as stored
}

std::optional<DateTime> dateTimeOf(const VeylValue& value)
{
    if (value.isTimestamp())
        return value.toTimestamp();
    if (value.isText())
        return DateTime::tryParse(value.toText());
    return std::nullopt;
}

} // namespace

DocumentSnapshot DocumentSnapshot::of(const VeylDocument& document, std::optional<QString> ownerId)
{
    return DocumentSnapshot(document.id(), document.data(), std::move(ownerId));
}

QString AppUser::role() const
{
    return roles.isEmpty() ? QStringLiteral("user") : roles.constFirst();
}

QSet<VeylRole> AppUser::effectiveRoles() const
{
    if (roleSet)
        return *roleSet;
    VeylList codes;
    for (const QString& code : roles)
        codes.emplace_back(code);
    return VeylRoles::parseAll(codes);
}

bool AppUser::isOwner() const { return roles.contains(QStringLiteral("owner")); }
bool AppUser::isAdmin() const { return roles.contains(QStringLiteral("admin")) || isOwner(); }
bool AppUser::isTeamLead() const { return roles.contains(QStringLiteral("teamLead")); }
bool AppUser::isManagement() const { return isOwner() || isTeamLead() || isAdmin(); }
bool AppUser::canManageHR() const { return isAdmin() || roles.contains(QStringLiteral("accounting")); }
bool AppUser::canManageRoster() const { return isAdmin() || roles.contains(QStringLiteral("dispatcher")); }
bool AppUser::isDriver() const { return effectiveRoles().contains(VeylRole::driver); }
bool AppUser::isKastelor() const { return effectiveRoles().contains(VeylRole::kastelor); }
bool AppUser::isDeployable() const { return isDriver() || isKastelor(); }

bool AppUser::hasRoleInfo() const
{
    for (VeylRole role : effectiveRoles()) {
        if (role != VeylRole::user && role != VeylRole::powerUser)
            return true;
    }
    return false;
}

bool AppUser::isActiveAt(const DateTime& time) const
{
    if (accountDeletedAt || isAccessLocked)
        return false;
    return !accessValidUntil || accessValidUntil->isAfter(time);
}

AppUser AppUser::fromMap(const QString& id, const VeylMap& map)
{
    AppUser user;
    user.id = id;
    const VeylValue& stored = map.value(u"roles");
    const bool admin = map.value(u"isAdmin").isTrue();
    QSet<VeylRole> set;
    if (stored.isList()) {
        VeylList texts;
        for (const VeylValue& entry : stored.toList()) {
            if (entry.isText())
                user.roles.append(entry.toText());
            if (const auto text = entry.textForm())
                texts.emplace_back(*text);
        }
        set = VeylRoles::parseAll(texts);
    }
    if (admin && !user.roles.contains(QStringLiteral("admin")))
        user.roles.append(QStringLiteral("admin"));
    if (const auto single = map.value(u"role").textForm()) {
        if (const auto parsed = VeylRoles::tryParse(*single))
            set.insert(*parsed);
    }
    if (admin)
        set.insert(VeylRole::admin);
    if (map.value(u"isKastelor").isTrue())
        set.insert(VeylRole::kastelor);
    if (map.value(u"isDriver").isTrue())
        set.insert(VeylRole::driver);
    user.roleSet = set;

    user.tenantId = nonBlankText(map, u"tenantId").value_or(QString());
    user.displayName = nonBlankText(map, u"displayName");
    user.email = nonBlankText(map, u"email").value_or(QString());
    user.federalState = nonBlankText(map, u"federalState");
    user.phoneNumber = nonBlankText(map, u"phoneNumber");
    user.isAccessLocked = map.value(u"isAccessLocked").isTrue();
    user.accessValidUntil = dateTimeOf(map.value(u"accessValidUntil"));
    user.accountDeletedAt = dateTimeOf(map.value(u"accountDeletedAt"));
    return user;
}

AppUser AppUser::fromFirestore(const DocumentSnapshot& snapshot)
{
    return fromMap(snapshot.id(), snapshot.data().value_or(VeylMap()));
}

} // namespace veyl::compat
