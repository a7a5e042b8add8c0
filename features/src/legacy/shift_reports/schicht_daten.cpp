#include "schicht_daten.h"

#include "shift_report_weather.h"

#include "legacy/compat/compat_log.h"
#include "legacy/compat/ruduvuza.h"

#include "collection/veyl_collections.h"
#include "files/veyl_file_store.h"
#include "places/operating_points.h"
#include "roster/daily_entry_repository.h"
#include "roster/day_keys.h"
#include "shift_reports/shift_report_repository.h"
#include "store/veyl_store.h"

#include "async/veyl_stream_once.h"

#include <QUuid>

#include <exception>

namespace veyl::legacy::shift_reports {

using veyl::shift_reports::ShiftLocation;
using veyl::shift_reports::ShiftReportRepository;
using veyl::shift_reports::ShiftReportSigned;
using veyl::shift_reports::ShiftReportStatus;

namespace {

const QString kSigned = QStringLiteral("Bericht ist bereits signiert.");
const QString kNobody = QStringLiteral("Niemand angemeldet");

const QList<VeylRole>& maintainers()
{
    static const QList<VeylRole> roles{VeylRole::admin, VeylRole::dispatcher, VeylRole::owner};
    return roles;
}

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}

// The first value of the keys whose text form, trimmed, is not empty: the
// shift map first, then the day document.
std::optional<QString> firstText(const VeylMap& shift, const VeylMap& day, std::initializer_list<const char16_t*> keys)
{
    for (const VeylMap* map : {&shift, &day})
        for (const char16_t* key : keys) {
            const std::optional<QString> text = map->value(QStringView(key)).textForm();
            if (text && !text->trimmed().isEmpty())
                return text->trimmed();
        }
    return std::nullopt;
}

std::optional<DateTime> firstTime(const VeylMap& shift, const VeylMap& day, QStringView key)
{
    if (const std::optional<DateTime> time = veyl::shift_reports::schichtZeit(shift.value(key)))
        return time;
    return veyl::shift_reports::schichtZeit(day.value(key));
}

bool hasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

DateTime localMidnight(const DateTime& day)
{
    const DateTime local = day.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

struct SchichtDaten::Zugang {
    VeylStore* store = nullptr;
    const VeylSessionSource* sessions = nullptr;
    VeylSession session;
    std::shared_ptr<ShiftReportRepository> berichte;
};

SchichtDaten::SchichtDaten(VeylStore* store, const VeylSessionSource* sessions, std::shared_ptr<ShiftReportWeather> weather,
                           Clock clock)
    : m_store(store), m_sessions(sessions), m_weather(std::move(weather)), m_clock(std::move(clock))
{
    if (!m_weather)
        m_weather = std::make_shared<ShiftReportWeather>();
}

SchichtDaten::~SchichtDaten() = default;

DateTime SchichtDaten::jetzt() const
{
    return m_clock ? m_clock() : DateTime::now().toLocal();
}

std::optional<SchichtDaten::Zugang> SchichtDaten::zugang() const
{
    const compat::Ruduvuza ruduvuza(m_sessions);
    VeylStore* store = m_store ? m_store : ruduvuza.speicher();
    const VeylSessionSource* sessions = ruduvuza.sessions();
    if (!store || !sessions)
        return std::nullopt;
    const std::optional<VeylSession> session = sessions->sessionOrNull();
    if (!session)
        return std::nullopt;
    return Zugang{store, sessions, *session, std::make_shared<ShiftReportRepository>(store, sessions)};
}

SchichtDaten::Zugang SchichtDaten::pflicht() const
{
    std::optional<Zugang> access = zugang();
    if (!access)
        throw StateError(kNobody);
    return std::move(*access);
}

QString SchichtDaten::mandantId() const
{
    const std::optional<VeylSession> session = compat::Ruduvuza(m_sessions).sitzung();
    return session ? session->tenant().value() : QString();
}

QString SchichtDaten::nutzerId() const
{
    const std::optional<VeylSession> session = compat::Ruduvuza(m_sessions).sitzung();
    return session ? session->user().value() : QString();
}

bool SchichtDaten::darfOeffnen() const
{
    const std::optional<Zugang> access = zugang();
    return access && access->session.hasAnyRole(maintainers());
}

QCoro::Task<MergeResult> SchichtDaten::ausDienstplan(DateTime day)
{
    std::optional<Zugang> access = zugang();
    if (!access)
        co_return MergeResult::error;
    MergeResult outcome = MergeResult::error;
    try {
        const DateTime local = day.toLocal();
        veyl::roster::DailyEntryRepository days(*access->store, *access->sessions);
        const std::optional<VeylDocument> dayDocument = co_await days.documentFor(local);
        if (!dayDocument)
            co_return MergeResult::noDailyEntry;

        const QString id = ShiftReportRepository::idFor(access->session.user().value(), local);
        const std::optional<VeylDocument> stored = co_await access->berichte->documentById(id);
        ShiftReport report = stored ? ShiftReport::fromDocument(id, stored->data())
                                    : ShiftReport::newDraft(id, access->session.user().value(),
                                                            access->session.tenant().value(), localMidnight(local));
        if (report.isLocked())
            co_return MergeResult::alreadySigned;

        const VeylMap& dayMap = dayDocument->data();
        const VeylValue& shifts = dayMap.value(u"shifts");
        const VeylMap none;
        const VeylMap& shift = shifts.isList() && !shifts.toList().empty() && shifts.toList().front().isMap()
                                   ? shifts.toList().front().toMap()
                                   : none;
        const std::optional<QString> stationText = firstText(shift, dayMap, {u"locationName", u"location"});
        const std::optional<QString> ds100Text = firstText(shift, dayMap, {u"locationDs100", u"ds100"});
        const std::optional<QString> customerText = firstText(shift, dayMap, {u"clientName", u"evuCustomer"});
        std::optional<QString> remarksText;
        const std::optional<QString> shiftRemarks = shift.value(u"remarks").textForm();
        if (&shift != &none && hasText(shiftRemarks))
            remarksText = shiftRemarks;
        else
            remarksText = firstText(shift, dayMap, {u"remarksShift1", u"remarks"});

        std::optional<places::OperatingPoint> point;
        const QString code = ds100Text.value_or(QString()).toUpper().trimmed();
        if (!code.isEmpty() && !code.contains(u'/')) {
            try {
                OperatingPointRepository points(access->store, access->sessions);
                point = co_await points.byId(code);
            } catch (const std::exception& e) {
                compat::compatLog(QStringLiteral("Betriebsstelle ") + code + QStringLiteral(" nicht lesbar: ")
                                  + QString::fromUtf8(e.what()));
            }
        }
        const std::optional<QString> pointName =
            point && !point->name.trimmed().isEmpty() ? std::optional<QString>(point->name) : std::nullopt;

        if (report.location) {
            ShiftLocation& location = *report.location;
            if (pointName)
                location.station = pointName;
            else if (stationText)
                location.station = stationText;
            if (ds100Text)
                location.ds100 = ds100Text;
            if (point && point->latitude)
                location.lat = point->latitude;
            if (point && point->longitude)
                location.lng = point->longitude;
        } else {
            ShiftLocation location;
            location.station = pointName ? pointName : stationText;
            location.ds100 = ds100Text;
            if (point) {
                location.lat = point->latitude;
                location.lng = point->longitude;
            }
            report.location = location;
        }
        if (!hasText(report.remarks))
            report.remarks = remarksText;
        if (!hasText(report.customer))
            report.customer = customerText;

        const auto takeTime = [&](std::optional<DateTime>& field, QStringView key) {
            if (const std::optional<DateTime> time = firstTime(shift, dayMap, key))
                field = time;
        };
        takeTime(report.plannedStart, u"scheduleStartTime");
        takeTime(report.plannedEnd, u"scheduleEndTime");
        takeTime(report.actualStart, u"startTime");
        takeTime(report.actualEnd, u"endTime");

        co_await access->berichte->recordDocument(id, report.toMap());
        co_return MergeResult::success;
    } catch (const ShiftReportSigned&) {
        outcome = MergeResult::alreadySigned;
    } catch (...) {
        compat::compatLog(QStringLiteral("Error in ausDienstplan: ") + errorText(std::current_exception()));
        outcome = MergeResult::error;
    }
    co_return outcome;
}

QCoro::Task<VeylMap> SchichtDaten::gleicheRueckwirkendAb()
{
    if (nutzerId().isEmpty())
        co_return VeylMap{{QStringLiteral("status"), "error"}, {QStringLiteral("message"), "Nicht eingeloggt"}};
    const DateTime now = jetzt().toLocal();
    int processed = 0;
    // Calendar days, not 24-hour steps: a day with a clock change is still one day.
    for (int back = 0; back < 60; ++back) {
        const DateTime day = DateTime::local(now.year(), now.month(), now.day() - back, 12);
        if (co_await ausDienstplan(day) == MergeResult::success)
            ++processed;
    }
    co_return VeylMap{{QStringLiteral("status"), "success"}, {QStringLiteral("processed"), processed}};
}

QCoro::Task<std::optional<ShiftReport>> SchichtDaten::ladeBericht(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    std::optional<Zugang> access = zugang();
    if (!access)
        co_return std::nullopt;
    const std::optional<VeylDocument> document = co_await access->berichte->documentById(id);
    if (!document)
        co_return std::nullopt;
    const QString author = document->data().value(u"userId").toText();
    if (!access->session.hasAnyRole(maintainers()) && !author.isEmpty() && author != access->session.user().value())
        co_return std::nullopt;
    co_return ShiftReport::fromDocument(document->id(), document->data());
}

QCoro::Task<QString> SchichtDaten::speichereBericht(ShiftReport report)
{
    if (report.isLocked())
        throw StateError(kSigned);
    Zugang access = pflicht();
    const QString id = report.id.isEmpty() ? ShiftReportRepository::idFor(access.session.user().value(), report.date)
                                           : report.id;
    try {
        co_return co_await access.berichte->recordDocument(id, speicherMap(report));
    } catch (const ShiftReportSigned&) {
        throw StateError(kSigned);
    }
}

VeylMap SchichtDaten::speicherMap(const ShiftReport& report)
{
    VeylMap map = report.toMap();
    // What the editor lets the user empty goes from the stored report too.
    for (const char16_t* key : {u"activitySubType", u"customer", u"trainNumber", u"remarks", u"pauseMinutes"})
        if (!map.contains(QStringView(key)))
            map.insert(QString::fromUtf16(key), VeylDelete{});
    return map;
}

QCoro::Task<void> SchichtDaten::reicheEin(QString id)
{
    Zugang access = pflicht();
    co_await access.berichte->submit(id);
}

QCoro::Task<void> SchichtDaten::oeffneWieder(QString id, QString reason)
{
    Zugang access = pflicht();
    co_await access.berichte->reopen(id, reason);
}

VeylStream<Berichtsliste> SchichtDaten::berichte(bool ganzerMandant)
{
    std::optional<Zugang> access = zugang();
    if (!access)
        return veylStreamOf(Berichtsliste{});
    const bool alle = ganzerMandant && access->session.hasAnyRole(maintainers());
    const std::optional<QString> nur = alle ? std::nullopt : std::optional<QString>(access->session.user().value());
    return access->berichte->watchDocuments(nur).map([](const QList<VeylDocument>& documents) {
        Berichtsliste liste;
        for (const VeylDocument& document : documents) {
            try {
                liste.berichte.append(ShiftReport::fromDocument(document.id(), document.data()));
            } catch (const std::exception& e) {
                ++liste.unlesbar;
                compat::compatLog(QStringLiteral("Schichtbericht ") + document.id() + QStringLiteral(" nicht lesbar: ")
                                  + QString::fromUtf8(e.what()));
            }
        }
        return liste;
    });
}

QCoro::Task<QString> SchichtDaten::verknuepfeMitTag(DateTime day, std::optional<QString> wagonListId,
                                                    std::optional<QString> meldezettelId,
                                                    std::optional<QString> damageProtocolId,
                                                    std::optional<VeylMap> snapshotMeta)
{
    Zugang access = pflicht();
    const DateTime local = day.toLocal();
    const QString id =
        co_await access.berichte->linkToDay(damageProtocolId, local, meldezettelId, snapshotMeta, wagonListId);
    co_await ausDienstplan(local);
    co_return id;
}

QCoro::Task<QString> SchichtDaten::verknuepfeMitLaufenderSchicht(std::optional<QString> wagonListId,
                                                                 std::optional<QString> meldezettelId,
                                                                 std::optional<QString> damageProtocolId,
                                                                 std::optional<VeylMap> snapshotMeta)
{
    co_return co_await verknuepfeMitTag(jetzt(), wagonListId, meldezettelId, damageProtocolId, snapshotMeta);
}

QCoro::Task<std::optional<VeylMap>> SchichtDaten::ladeReferenz(SchichtReferenz kind, QString id)
{
    std::optional<Zugang> access = zugang();
    const QString trimmed = id.trimmed();
    if (!access || trimmed.isEmpty() || trimmed.contains(u'/'))
        co_return std::nullopt;
    const VeylCollection* collection = nullptr;
    switch (kind) {
    case SchichtReferenz::wagenliste:
        collection = &collections::unifiedWagonLists;
        break;
    case SchichtReferenz::meldezettel:
        collection = &collections::meldezettelRecords;
        break;
    case SchichtReferenz::schadprotokoll:
        collection = &collections::damageProtocols;
        break;
    case SchichtReferenz::bremszettel:
        co_return std::nullopt;
    }
    const std::optional<VeylDocument> document = co_await access->store->read(*collection, trimmed, access->session);
    if (!document)
        co_return std::nullopt;
    co_return document->data();
}

QCoro::Task<QString> SchichtDaten::ladeBildHoch(QByteArray bytes, QString reportId)
{
    co_return co_await ladeHoch(std::move(bytes), std::move(reportId),
                                QStringLiteral("img_") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                    + QStringLiteral(".jpg"),
                                QStringLiteral("image/jpeg"));
}

QCoro::Task<QString> SchichtDaten::ladeAnhangHoch(QByteArray bytes, QString reportId)
{
    co_return co_await ladeHoch(std::move(bytes), std::move(reportId),
                                QStringLiteral("att_") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                    + QStringLiteral(".m4a"),
                                QStringLiteral("audio/mp4"));
}

QCoro::Task<QString> SchichtDaten::ladeHoch(QByteArray bytes, QString reportId, QString name, QString contentType)
{
    VeylFileStore* files = compat::Ruduvuza(m_sessions).files();
    std::optional<Zugang> access = zugang();
    if (!files || !access)
        throw StateError(QStringLiteral("Kein Dateispeicher - niemand angemeldet"));
    const VeylFileRef ref(VeylFileArea::shiftReports, reportId, name);
    co_await pruefeDateiRecht(*access, reportId);
    const VeylStoredFile file = co_await files->upload(ref, std::move(bytes), contentType, access->session);
    co_return file.path;
}

QCoro::Task<void> SchichtDaten::pruefeDateiRecht(const Zugang& access, QString reportId)
{
    // Another user's report takes files only from a session that may open it.
    if (const std::optional<VeylDocument> stored = co_await access.berichte->documentById(reportId)) {
        const QString author = stored->data().value(u"userId").toText();
        if (!author.isEmpty() && author != access.session.user().value() && !access.session.hasAnyRole(maintainers()))
            throw VeylWriteDenied(collections::shiftReports.name(), VeylWriteDenialReason::notAuthor,
                                  VeylWriteRules::maintenance, access.session.roles());
    }
}

QCoro::Task<bool> SchichtDaten::entferneDatei(QString reportId, QString path)
{
    VeylFileStore* files = compat::Ruduvuza(m_sessions).files();
    std::optional<Zugang> access = zugang();
    if (!files || !access)
        throw StateError(QStringLiteral("Kein Dateispeicher - niemand angemeldet"));
    const QString name = path.section(u'/', -1);
    std::optional<VeylFileRef> ref;
    try {
        ref.emplace(VeylFileArea::shiftReports, reportId, name);
    } catch (const ArgumentError&) {
        co_return false;
    }
    // Only the very path an upload into this report's folder gives.
    if (files->pathFor(*ref, access->session) != path)
        co_return false;
    co_await pruefeDateiRecht(*access, reportId);
    co_return co_await files->remove(*ref, access->session);
}

QCoro::Task<ShiftReport> SchichtDaten::fetchWeather(ShiftReport report)
{
    if (report.isLocked())
        throw StateError(kSigned);
    const std::optional<VeylSession> before = compat::Ruduvuza(m_sessions).sitzung();
    if (!before)
        throw ShiftWeatherException(ShiftWeatherFailure::changedSession);
    Zugang access = pflicht();

    std::optional<ShiftLocation> location = report.location;
    if (!location || !location->lat || !location->lng) {
        const QString code = location ? location->ds100.value_or(QString()).trimmed().toUpper() : QString();
        if (!code.isEmpty() && !code.contains(u'/')) {
            OperatingPointRepository points(access.store, access.sessions);
            const std::optional<places::OperatingPoint> point = co_await points.byId(code);
            if (point && point->latitude && point->longitude) {
                location->lat = point->latitude;
                location->lng = point->longitude;
            }
        }
    }
    const std::optional<DateTime> start = report.actualStart ? report.actualStart : report.plannedStart;
    const ShiftWeatherResult result = co_await m_weather->fetch(location, start);

    const std::optional<VeylSession> after = compat::Ruduvuza(m_sessions).sitzung();
    if (!after || after->tenant() != before->tenant() || after->user() != before->user())
        throw ShiftWeatherException(ShiftWeatherFailure::changedSession);

    const QString id =
        report.id.isEmpty() ? ShiftReportRepository::idFor(after->user().value(), report.date) : report.id;
    // Each block is replaced whole: what this fetch did not deliver is cleared.
    const auto block = [](std::initializer_list<const char16_t*> keys, const VeylMap& fetched) {
        VeylMap map;
        for (const char16_t* key : keys)
            map.insert(QString::fromUtf16(key), VeylValue());
        for (const auto& [key, value] : fetched)
            map.insert(key, value);
        return map;
    };
    VeylMap map = report.toMap();
    map.insert(QStringLiteral("location"), location ? VeylValue(location->toMap()) : VeylValue());
    map.insert(QStringLiteral("weatherInfo"),
               block({u"tempC", u"feelsLikeC", u"precipitationMm", u"windKmh", u"windDir", u"pressureHpa",
                      u"humidityPct", u"code", u"summary"},
                     result.weather.toMap()));
    map.insert(QStringLiteral("lightInfo"), block({u"sunrise", u"sunset", u"civilTwilightStart", u"civilTwilightEnd",
                                                   u"phaseAtStart", u"moonPhase"},
                                                  result.light.toMap()));
    map.insert(QStringLiteral("visibilityInfo"),
               block({u"rangeMeters", u"fogProbability", u"qualitative"}, result.visibility.toMap()));
    co_await access.berichte->recordDocument(id, map);
    co_return ShiftReport::fromDocument(id, map);
}

} // namespace veyl::legacy::shift_reports
