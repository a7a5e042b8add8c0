#include "directory_entries.h"

#include <QHash>

namespace veyl::directory {

QString ContactPhone::toString() const
{
    return label.isEmpty() ? number : label + QStringLiteral(": ") + number;
}

ContactPerson::ContactPerson(const QString& name, const QString& position,
                             const QString& phoneNumber, const QString& email)
    : m_name(name.trimmed()),
      m_position(position.trimmed()),
      m_phoneNumber(phoneNumber.trimmed()),
      m_email(email.trimmed())
{
}

MailingList::MailingList(const QString& name, const QStringList& addresses,
                         const std::optional<QString>& subject)
    : m_name(name.trimmed())
{
    for (const QString& address : addresses) {
        const QString trimmed = address.trimmed();
        if (!trimmed.isEmpty())
            m_addresses.append(trimmed);
    }
    if (subject && !subject->trimmed().isEmpty())
        m_subject = subject->trimmed();
}

RailwayUndertakingContact::RailwayUndertakingContact(QString id, const QString& name,
                                                     const QString& vkm, QStringList emails,
                                                     QList<ContactPhone> phones,
                                                     QList<ContactPerson> contactPersons,
                                                     QList<MailingList> mailingLists,
                                                     QString source)
    : m_id(std::move(id)),
      m_name(name.trimmed()),
      m_vkm(vkm.trimmed()),
      m_emails(std::move(emails)),
      m_phones(std::move(phones)),
      m_contactPersons(std::move(contactPersons)),
      m_mailingLists(std::move(mailingLists)),
      m_source(std::move(source))
{
}

QString RailwayUndertakingContact::toString() const
{
    QString s = QStringLiteral("RailwayUndertakingContact(") + m_name;
    if (!m_vkm.isEmpty())
        s += QStringLiteral(", ") + m_vkm;
    return s + QLatin1Char(')');
}

WebsiteLink WebsiteLink::copyWith(const Changes& changes) const
{
    WebsiteLink copy = *this;
    if (changes.name)
        copy.name = *changes.name;
    if (changes.url)
        copy.url = *changes.url;
    if (changes.description)
        copy.description = *changes.description;
    if (changes.clearLogoUrl)
        copy.logoUrl.reset();
    else if (changes.logoUrl)
        copy.logoUrl = changes.logoUrl;
    return copy;
}

QString WebsiteLink::toString() const
{
    return QStringLiteral("WebsiteLink(") + name + QStringLiteral(", ") + url + QLatin1Char(')');
}

size_t qHash(const ContactPhone& phone, size_t seed)
{
    return qHashMulti(seed, phone.label, phone.number);
}

size_t qHash(const ContactPerson& person, size_t seed)
{
    return qHashMulti(seed, person.name(), person.position(), person.phoneNumber(), person.email());
}

size_t qHash(const MailingList& list, size_t seed)
{
    return qHashMulti(seed, list.name(), list.subject().value_or(QString()), list.subject().has_value(),
                      qHashRange(list.addresses().cbegin(), list.addresses().cend()));
}

size_t qHash(const RailwayUndertakingContact& contact, size_t seed)
{
    return qHashMulti(seed, contact.id(), contact.name(), contact.vkm(), contact.source(),
                      qHashRange(contact.emails().cbegin(), contact.emails().cend()),
                      qHashRange(contact.phones().cbegin(), contact.phones().cend()),
                      qHashRange(contact.contactPersons().cbegin(), contact.contactPersons().cend()),
                      qHashRange(contact.mailingLists().cbegin(), contact.mailingLists().cend()));
}

} // namespace veyl::directory
