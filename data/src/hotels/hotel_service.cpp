#include "hotel_service.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "identity/identity.h"
#include "log/data_log.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "directory/email_address.h"
#include "errors/errors.h"
#include "errors/failure_text.h"

#include <algorithm>

namespace veyl::hotels {

using hotel::HotelData;

namespace {

VeylSession writingSession(VeylStore* store, const VeylSessionSource* sessions)
{
    if (!store)
        throw StateError(QStringLiteral("Kein Speicher eingetragen."));
    const std::optional<VeylSession> session = sessions ? sessions->sessionOrNull() : std::nullopt;
    if (!session)
        throw StateError(QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    return *session;
}

void putTrimmed(VeylMap& map, const QString& key, const std::optional<QString>& text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        map.insert(key, trimmed);
}

// The record of a hotel entered by hand; refuses what may not be stored.
VeylMap newHotelRecord(const VeylSession& session, const QString& name, const std::optional<QString>& phoneNumber,
                       const std::optional<QString>& location, const std::optional<QString>& notes,
                       const std::optional<QString>& email, const std::optional<QString>& website,
                       const std::optional<places::GeoPosition>& position)
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        throw ArgumentError(QStringLiteral("Ein Hotel braucht einen Namen."), QStringLiteral("name"));
    const QString trimmedWebsite = website.value_or(QString()).trimmed();
    if (!trimmedWebsite.isEmpty() && !hotel::isWebAddress(trimmedWebsite))
        throw ArgumentError(QStringLiteral("Nur http- und https-Adressen."), QStringLiteral("website"), trimmedWebsite);
    const QString normalizedEmail = directory::EmailAddress::normalize(email.value_or(QString()));
    if (!normalizedEmail.isEmpty() && !directory::EmailAddress::isValid(normalizedEmail))
        throw ArgumentError(QStringLiteral("Keine gueltige E-Mail-Adresse."), QStringLiteral("email"), normalizedEmail);

    VeylMap map{{QStringLiteral("name"), trimmedName}};
    putTrimmed(map, QStringLiteral("phoneNumber"), phoneNumber);
    putTrimmed(map, QStringLiteral("location"), location);
    putTrimmed(map, QStringLiteral("notes"), notes);
    if (!trimmedWebsite.isEmpty())
        map.insert(QStringLiteral("website"), trimmedWebsite);
    if (!normalizedEmail.isEmpty())
        map.insert(QStringLiteral("email"), normalizedEmail);
    if (position) {
        map.insert(QStringLiteral("lat"), position->latitude);
        map.insert(QStringLiteral("lon"), position->longitude);
    }
    map.insert(QStringLiteral("source"), places::storedCode(places::HotelSource::manual));
    map.insert(QStringLiteral("createdBy"), session.user().value());
    map.insert(QStringLiteral("createdAt"), DateTime::now().toUtc().toIso8601String());
    return map;
}

void sortByName(QList<HotelData>& hotels)
{
    std::stable_sort(hotels.begin(), hotels.end(),
                     [](const HotelData& a, const HotelData& b) { return a.name.toLower() < b.name.toLower(); });
}

} // namespace

HotelService::HotelService(VeylStore* store, const VeylSessionSource* sessions) : m_store(store), m_sessions(sessions)
{
}

QCoro::Task<QList<HotelData>> HotelService::getAllHotels()
{
    const std::optional<VeylSession> session = m_sessions ? m_sessions->sessionOrNull() : std::nullopt;
    if (!m_store || !session)
        co_return QList<HotelData>();
    std::exception_ptr failure;
    try {
        const VeylQuery query = VeylQuery::of(collections::hotelsUnderTenant, *session);
        const QList<VeylDocument> documents = co_await m_store->fetch(query);
        QList<HotelData> hotels;
        for (const VeylDocument& document : documents) {
            if (document.data().value(u"archived") == VeylValue(true))
                continue;
            HotelData read = HotelData::fromMap(document.data(), document.id());
            if (!read.name.trimmed().isEmpty())
                hotels.append(std::move(read));
        }
        sortByName(hotels);
        co_return hotels;
    } catch (...) {
        failure = std::current_exception();
    }
    qCWarning(veylDataLog).noquote() << QStringLiteral("Hotelverzeichnis nicht lesbar: ") + veylFailureText(failure);
    co_return QList<HotelData>();
}

QCoro::Task<HotelData> HotelService::anlegen(QString name, std::optional<QString> phoneNumber,
                                             std::optional<QString> location, std::optional<QString> notes,
                                             std::optional<QString> email, std::optional<QString> website,
                                             std::optional<places::GeoPosition> position)
{
    const VeylSession session = writingSession(m_store, m_sessions);
    const VeylMap map = newHotelRecord(session, name, phoneNumber, location, notes, email, website, position);
    const QString id = co_await m_store->create(collections::hotelsUnderTenant, map, session);
    // The record holds the texts trimmed and no stations.
    co_return HotelData::fromMap(map, id);
}

} // namespace veyl::hotels
