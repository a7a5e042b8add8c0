#include "railway_undertaking_contacts.h"

#include "partner_directory.h"
#include "partner_reads.h"

#include "collection/veyl_collections.h"
#include "tenant/tenant_profile_codec.h"

#include "errors/errors.h"

#include <algorithm>

namespace veyl {

namespace {

using directory::ContactPerson;
using directory::ContactPhone;
using directory::MailingList;
using directory::RailwayUndertakingContact;

QString trimmedText(const VeylMap& map, QStringView key)
{
    return VeylDocument::stringOf(map.value(key)).value_or(QString());
}

QStringList texts(const VeylValue& value)
{
    QStringList result;
    if (!value.isList())
        return result;
    for (const VeylValue& item : value.toList())
        if (const std::optional<QString> text = VeylDocument::stringOf(item))
            result.append(*text);
    return result;
}

QList<ContactPhone> phonesOf(const VeylMap& data)
{
    VeylValue list = data.value(u"phoneNumbers");
    if (!list.isList())
        list = data.value(u"telefonnummern");
    QList<ContactPhone> phones;
    if (!list.isList())
        return phones;
    for (const VeylValue& item : list.toList()) {
        if (item.isMap()) {
            const QString number = trimmedText(item.toMap(), u"number");
            if (!number.isEmpty())
                phones.append({trimmedText(item.toMap(), u"label"), number});
        } else if (item.isText()) {
            const QString number = item.toText().trimmed();
            if (!number.isEmpty())
                phones.append({QString(), number});
        }
    }
    return phones;
}

QList<ContactPerson> personsOf(const VeylValue& list)
{
    QList<ContactPerson> persons;
    if (!list.isList())
        return persons;
    for (const VeylValue& item : list.toList()) {
        if (!item.isMap())
            continue;
        const VeylMap& map = item.toMap();
        persons.append(ContactPerson(trimmedText(map, u"name"), trimmedText(map, u"position"),
                                     trimmedText(map, u"phoneNumber"), trimmedText(map, u"email")));
    }
    return persons;
}

QList<MailingList> mailingListsOf(const VeylValue& list)
{
    QList<MailingList> lists;
    if (!list.isList())
        return lists;
    for (const VeylValue& item : list.toList()) {
        if (!item.isMap())
            continue;
        const VeylMap& map = item.toMap();
        const QString subject = trimmedText(map, u"subject");
        lists.append(MailingList(trimmedText(map, u"name"), texts(map.value(u"addresses")),
                                 subject.isEmpty() ? std::nullopt : std::optional<QString>(subject)));
    }
    return lists;
}

VeylList textList(const QStringList& values)
{
    VeylList list;
    for (const QString& value : values)
        list.push_back(value);
    return list;
}

} // namespace

RailwayUndertakingContact RailwayUndertakingContactCodec::read(const VeylDocument& document) const
{
    const VeylMap& data = document.data();
    return RailwayUndertakingContact(document.id(), document.requireString(QStringLiteral("name")),
                                     trimmedText(data, u"vkm"), texts(data.value(u"emails")), phonesOf(data),
                                     personsOf(data.value(u"mitarbeiter")), mailingListsOf(data.value(u"emailVerteiler")),
                                     VeylDocument::stringOf(data.value(u"source"))
                                         .value_or(RailwayUndertakingContact::kDefaultSource));
}

VeylMap RailwayUndertakingContactCodec::write(const RailwayUndertakingContact& contact) const
{
    VeylList phones;
    for (const ContactPhone& phone : contact.phones())
        phones.push_back(VeylMap{{QStringLiteral("label"), phone.label}, {QStringLiteral("number"), phone.number}});
    VeylList persons;
    for (const ContactPerson& person : contact.contactPersons())
        persons.push_back(VeylMap{{QStringLiteral("name"), person.name()},
                                  {QStringLiteral("position"), person.position()},
                                  {QStringLiteral("phoneNumber"), person.phoneNumber()},
                                  {QStringLiteral("email"), person.email()}});
    VeylList lists;
    for (const MailingList& mailingList : contact.mailingLists()) {
        VeylMap map{{QStringLiteral("name"), mailingList.name()},
                    {QStringLiteral("addresses"), textList(mailingList.addresses())}};
        if (mailingList.subject() && !mailingList.subject()->trimmed().isEmpty())
            map.insert(QStringLiteral("subject"), *mailingList.subject());
        lists.push_back(map);
    }
    return VeylMap{{QStringLiteral("name"), contact.name()},
                   {QStringLiteral("vkm"), contact.vkm()},
                   {QStringLiteral("emails"), textList(contact.emails())},
                   {QStringLiteral("phoneNumbers"), phones},
                   {QStringLiteral("mitarbeiter"), persons},
                   {QStringLiteral("emailVerteiler"), lists},
                   {QStringLiteral("source"), contact.source()}};
}

std::optional<QString> RailwayUndertakingContactCodec::idOf(const RailwayUndertakingContact& contact) const
{
    if (contact.id().isEmpty())
        return std::nullopt;
    return contact.id();
}

const RailwayUndertakingContactCodec& railwayUndertakingContactCodec()
{
    static const RailwayUndertakingContactCodec codec;
    return codec;
}

RailwayUndertakingContactRepository::RailwayUndertakingContactRepository(VeylStore* store,
                                                                         const VeylSessionSource* sessionSource,
                                                                         UnreadableDocument onUnreadable,
                                                                         VeylPartnerReads* partners)
    : VeylRepository(store, sessionSource, collections::evuContactsV2, &railwayUndertakingContactCodec()),
      m_onUnreadable(std::move(onUnreadable)), m_partners(partners)
{
}

QCoro::Task<QList<RailwayUndertakingContact>> RailwayUndertakingContactRepository::sortedByName()
{
    QList<RailwayUndertakingContact> contacts = co_await all();
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const RailwayUndertakingContact& a, const RailwayUndertakingContact& b) {
                         return a.name().toLower() < b.name().toLower();
                     });
    co_return contacts;
}

QCoro::Task<QList<PartnerEvuContact>> RailwayUndertakingContactRepository::ofPartners()
{
    if (!m_partners)
        throw StateError(QStringLiteral("Die Partner sind hier nicht erreichbar."));
    const VeylSession current = session();
    const QString own = current.tenant().value();
    const bool dispatcher = current.hasRole(VeylRole::dispatcher);
    PartnerDirectoryRepository directory(&store(), &sessionSource(), m_partners);
    QList<PartnerEvuContact> contacts;
    for (const QString& partner : co_await directory.mutualPartners()) {
        try {
            const std::optional<VeylDocument> tenant = co_await m_partners->tenant(partner);
            if (!tenant)
                continue;
            const letterhead::PartnerSharing sharing = TenantProfileCodec::readPartnerSharing(*tenant);
            if (!sharing.lists(own) || !sharing.allows(letterhead::PartnerShareKey::evuContacts)
                || !sharing.reaches(letterhead::PartnerShareArea::evuDirectory, dispatcher))
                continue;
            const letterhead::TenantProfile profile = TenantProfileCodec::read(*tenant);
            const QString name = !profile.companyName.isEmpty() ? profile.companyName
                : !profile.name.isEmpty()                       ? profile.name
                                                                : partner;
            for (const VeylDocument& document : co_await m_partners->evuContacts(partner)) {
                try {
                    contacts.append({name, codec().read(document)});
                } catch (const VeylFieldError& error) {
                    onUnreadable(document, error);
                }
            }
        } catch (const VeylReadDenied&) {
        }
    }
    std::stable_sort(contacts.begin(), contacts.end(), [](const PartnerEvuContact& a, const PartnerEvuContact& b) {
        return a.contact.name().toLower() < b.contact.name().toLower();
    });
    co_return contacts;
}

void RailwayUndertakingContactRepository::onUnreadable(const VeylDocument& document, const VeylFieldError& error)
{
    if (m_onUnreadable)
        m_onUnreadable(document, error);
}

} // namespace veyl
