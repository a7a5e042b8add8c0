#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::directory {

// One phone number of a directory entry, with an optional label ("Zentrale").
struct ContactPhone {
    QString label;
    QString number;

    QString toString() const;
    bool operator==(const ContactPhone&) const = default;
};

// A contact person of a train operating company; every field is trimmed.
class ContactPerson {
public:
    ContactPerson() = default;
    ContactPerson(const QString& name, const QString& position, const QString& phoneNumber,
                  const QString& email);

    const QString& name() const { return m_name; }
    const QString& position() const { return m_position; }
    const QString& phoneNumber() const { return m_phoneNumber; }
    const QString& email() const { return m_email; }

    bool operator==(const ContactPerson&) const = default;

private:
    QString m_name;
    QString m_position;
    QString m_phoneNumber;
    QString m_email;
};

// A distribution list of a company. Addresses are trimmed and blank ones
// dropped; a blank subject means no subject, so that stored lists edited by
// hand still work.
class MailingList {
public:
    MailingList() = default;
    MailingList(const QString& name, const QStringList& addresses,
                const std::optional<QString>& subject = std::nullopt);

    const QString& name() const { return m_name; }
    const QStringList& addresses() const { return m_addresses; }
    const std::optional<QString>& subject() const { return m_subject; }

    bool operator==(const MailingList&) const = default;

private:
    QString m_name;
    QStringList m_addresses;
    std::optional<QString> m_subject;
};

// A train operating company as the tenant's directory holds it.
class RailwayUndertakingContact {
public:
    // Where an entry comes from when the stored record does not say.
    static inline const QString kDefaultSource = QStringLiteral("Cloud");

    RailwayUndertakingContact() = default;
    RailwayUndertakingContact(QString id, const QString& name, const QString& vkm = {},
                              QStringList emails = {}, QList<ContactPhone> phones = {},
                              QList<ContactPerson> contactPersons = {},
                              QList<MailingList> mailingLists = {},
                              QString source = kDefaultSource);

    const QString& id() const { return m_id; }
    const QString& name() const { return m_name; }
    // Vehicle keeper marking; empty when absent.
    const QString& vkm() const { return m_vkm; }
    const QStringList& emails() const { return m_emails; }
    const QList<ContactPhone>& phones() const { return m_phones; }
    const QList<ContactPerson>& contactPersons() const { return m_contactPersons; }
    const QList<MailingList>& mailingLists() const { return m_mailingLists; }
    const QString& source() const { return m_source; }

    QString toString() const;

    // Lists compare element by element, so order matters.
    bool operator==(const RailwayUndertakingContact&) const = default;

private:
    QString m_id;
    QString m_name;
    QString m_vkm;
    QStringList m_emails;
    QList<ContactPhone> m_phones;
    QList<ContactPerson> m_contactPersons;
    QList<MailingList> m_mailingLists;
    QString m_source = kDefaultSource;
};

// An entry of the tenant's list of useful websites.
struct WebsiteLink {
    QString id;
    QString name;
    QString url;
    QString description;
    QString addedByUserId;
    bool isPredefined = false;
    std::optional<QString> logoUrl;

    // The fields a user may edit; absent ones keep their value.
    struct Changes {
        std::optional<QString> name;
        std::optional<QString> url;
        std::optional<QString> description;
        std::optional<QString> logoUrl;
        // Removes the logo, whatever `logoUrl` says.
        bool clearLogoUrl = false;
    };
    // Id, adder and the predefined flag never change.
    WebsiteLink copyWith(const Changes& changes) const;

    QString toString() const;
    bool operator==(const WebsiteLink&) const = default;
};

size_t qHash(const ContactPhone& phone, size_t seed = 0);
size_t qHash(const ContactPerson& person, size_t seed = 0);
size_t qHash(const MailingList& list, size_t seed = 0);
size_t qHash(const RailwayUndertakingContact& contact, size_t seed = 0);

} // namespace veyl::directory
