#include "evu_service.h"

#include "data/shipped_data.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/kunden_schluessel.h"

#include "directory/railway_undertaking_contacts.h"
#include "document/veyl_document.h"
#include "document/veyl_field_error.h"
#include "identity/identity.h"

#include "errors/failure_text.h"
#include "json/veyl_json.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace veyl::legacy::keepers {

namespace {

QString keyOf(const QString& name)
{
    return name.trimmed().toLower();
}

// A text of the shipped object, trimmed; empty when absent.
QString shippedText(const VeylMap& object, const QString& key)
{
    const VeylValue& value = object.value(key);
    if (value.isNull())
        return QString();
    if (!value.isText())
        throw VeylJsonError(QStringLiteral("\"") + key + QStringLiteral("\" ist kein Text"));
    return value.toText().trimmed();
}

// The companies in the order of their keys, a key held once.
class OrderedContacts {
public:
    void put(const QString& key, const EvuContact& contact)
    {
        if (!m_byKey.contains(key))
            m_order.append(key);
        m_byKey.insert(key, contact);
    }
    void removeIf(const std::function<bool(const EvuContact&)>& drop)
    {
        QList<QString> kept;
        for (const QString& key : std::as_const(m_order)) {
            if (drop(m_byKey.value(key)))
                m_byKey.remove(key);
            else
                kept.append(key);
        }
        m_order = kept;
    }
    QList<EvuContact> values() const
    {
        QList<EvuContact> contacts;
        contacts.reserve(m_order.size());
        for (const QString& key : m_order)
            contacts.append(m_byKey.value(key));
        return contacts;
    }

private:
    QList<QString> m_order;
    QHash<QString, EvuContact> m_byKey;
};

EvuContact withEmails(const EvuContact& c, const QStringList& emails)
{
    return EvuContact(c.id(), c.name(), c.vkm(), emails, c.phones(), c.contactPersons(), c.mailingLists(), c.source());
}

} // namespace

EvuService::EvuService(VeylStore* store, const VeylSessionSource* sessions, QString dataFolder)
    : m_store(store), m_sessions(sessions), m_dataFolder(std::move(dataFolder))
{
}

void EvuService::readShippedList(const QByteArray& json, QList<EvuContact>& into)
{
    const VeylValue root = VeylJson::parse(json);
    if (!root.isList())
        throw VeylJsonError(QStringLiteral("avv_evu.json ist keine JSON-Liste"));
    QHash<QString, qsizetype> positions;
    for (qsizetype i = 0; i < into.size(); ++i)
        positions.insert(keyOf(into[i].name()), i);
    for (const VeylValue& item : root.toList()) {
        if (!item.isMap())
            continue;
        const QString email = shippedText(item.toMap(), QStringLiteral("Email"));
        const QString name = shippedText(item.toMap(), QStringLiteral("Name"));
        if (name.isEmpty())
            continue;
        const bool isAddress = email.contains(u'@');
        const QString key = keyOf(name);
        const auto known = positions.constFind(key);
        if (known == positions.constEnd()) {
            positions.insert(key, into.size());
            into.append(EvuContact(QString(), name, QString(), isAddress ? QStringList{email} : QStringList(), {}, {},
                                   {}, kShippedSource));
            continue;
        }
        const EvuContact present = into.at(*known);
        if (isAddress && !present.emails().contains(email))
            into[*known] = withEmails(present, present.emails() + QStringList{email});
    }
}

QList<EvuContact> EvuService::combine(const QList<EvuContact>& shipped, const QList<EvuContact>& tenantDirectory)
{
    OrderedContacts contacts;
    for (const EvuContact& company : shipped)
        contacts.put(keyOf(company.name()), company);
    QSet<QString> directoryKeys;
    for (const EvuContact& company : tenantDirectory) {
        if (company.name().trimmed().isEmpty())
            continue;
        const QString customerKey = compat::kundenSchluessel(company.name());
        if (!customerKey.isEmpty())
            directoryKeys.insert(customerKey);
    }
    contacts.removeIf([&](const EvuContact& company) {
        return directoryKeys.contains(compat::kundenSchluessel(company.name()));
    });
    for (const EvuContact& company : tenantDirectory) {
        if (!company.name().trimmed().isEmpty())
            contacts.put(keyOf(company.name()), company);
    }
    return contacts.values();
}

QCoro::Task<QList<EvuContact>> EvuService::loadEvuContactsFromFirestore()
{
    if (!m_store || !m_sessions || !m_sessions->sessionOrNull())
        co_return QList<EvuContact>();
    const UnreadableDocument skip = [](const VeylDocument& document, const VeylFieldError& error) {
        compat::compatLog(QStringLiteral("EVU-Verzeichnis: ") + document.id() + QStringLiteral(" nicht lesbar - ")
                          + veylFailureText(error));
    };
    std::exception_ptr failure;
    try {
        RailwayUndertakingContactRepository directory(m_store, m_sessions, skip);
        const QList<EvuContact> contacts = co_await directory.sortedByName();
        co_return contacts;
    } catch (...) {
        failure = std::current_exception();
    }
    compat::compatLog(QStringLiteral("Error loading all EVUs: ") + veylFailureText(failure));
    co_return QList<EvuContact>();
}

QCoro::Task<QList<EvuContact>> EvuService::loadAllEvuContactsCombined()
{
    QList<EvuContact> shipped;
    try {
        readShippedList(data_files::readShippedFile(QString::fromLatin1(kShippedFileName), m_dataFolder), shipped);
    } catch (const std::exception& error) {
        compat::compatLog(QStringLiteral("EvuService: avv_evu.json nicht geladen: ") + veylFailureText(error));
    }
    const QList<EvuContact> tenantDirectory = co_await loadEvuContactsFromFirestore();
    co_return combine(shipped, tenantDirectory);
}

} // namespace veyl::legacy::keepers
