#include "shift_report.h"

#include "day_document/stored_reading.h"

#include <cmath>

namespace veyl::shift_reports {

namespace {

// Readers of one stored map with the record's type rules; "where" names the
// map in the failure.
class Fields {
public:
    Fields(const VeylMap& map, QString where) : m_map(map), m_where(std::move(where)) {}

    std::optional<QString> text(QStringView key) const
    {
        const VeylValue& value = m_map.value(key);
        if (value.isNull())
            return std::nullopt;
        if (!value.isText())
            fail(key, QStringLiteral("Text"));
        return value.toText();
    }
    std::optional<qint64> whole(QStringView key) const
    {
        const VeylValue& value = m_map.value(key);
        if (value.isNull())
            return std::nullopt;
        if (value.isInt())
            return value.toInt();
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            fail(key, QStringLiteral("Zahl"));
        return qint64(std::trunc(value.toDouble()));
    }
    std::optional<double> decimal(QStringView key) const
    {
        const VeylValue& value = m_map.value(key);
        if (value.isNumber())
            return value.toDouble();
        if (value.isText()) {
            bool ok = false;
            const double parsed = value.toText().trimmed().toDouble(&ok);
            if (ok)
                return parsed;
        }
        return std::nullopt;
    }
    std::optional<DateTime> time(QStringView key) const { return schichtZeit(m_map.value(key)); }
    QStringList texts(QStringView key) const
    {
        const VeylValue& value = m_map.value(key);
        if (value.isNull())
            return {};
        if (!value.isList())
            fail(key, QStringLiteral("Liste"));
        QStringList list;
        for (const VeylValue& element : value.toList()) {
            if (!element.isText())
                fail(key, QStringLiteral("Liste von Texten"));
            list.append(element.toText());
        }
        return list;
    }
    const VeylMap* nested(QStringView key) const
    {
        const VeylValue& value = m_map.value(key);
        return value.isMap() ? &value.toMap() : nullptr;
    }
    bool flag(QStringView key) const
    {
        const VeylValue& value = m_map.value(key);
        if (value.isNull())
            return false;
        if (!value.isBool())
            fail(key, QStringLiteral("Ja/Nein"));
        return value.toBool();
    }

private:
    [[noreturn]] void fail(QStringView key, const QString& expected) const
    {
        throw ShiftReportUnreadable(m_where + key.toString() + QStringLiteral(": ") + expected + QStringLiteral(" erwartet"));
    }

    const VeylMap& m_map;
    QString m_where;
};

void put(VeylMap& map, const QString& key, const std::optional<QString>& value)
{
    if (value)
        map.insert(key, *value);
}
void put(VeylMap& map, const QString& key, const std::optional<DateTime>& value)
{
    if (value)
        map.insert(key, *value);
}
void put(VeylMap& map, const QString& key, const std::optional<double>& value)
{
    if (value)
        map.insert(key, *value);
}
void put(VeylMap& map, const QString& key, const std::optional<qint64>& value)
{
    if (value)
        map.insert(key, *value);
}

VeylList listOf(const QStringList& texts)
{
    VeylList list;
    list.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        list.emplace_back(text);
    return list;
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

QString wireName(ShiftReportStatus status)
{
    switch (status) {
    case ShiftReportStatus::draft:
        return QStringLiteral("draft");
    case ShiftReportStatus::submitted:
        return QStringLiteral("submitted");
    case ShiftReportStatus::signed_:
        return QStringLiteral("signed");
    case ShiftReportStatus::archived:
        return QStringLiteral("archived");
    case ShiftReportStatus::reopened:
        return QStringLiteral("reopened");
    }
    return QStringLiteral("draft");
}

QString statusLabel(ShiftReportStatus status)
{
    switch (status) {
    case ShiftReportStatus::draft:
        return QStringLiteral("Entwurf");
    case ShiftReportStatus::submitted:
        return QStringLiteral("Eingereicht");
    case ShiftReportStatus::signed_:
        return QStringLiteral("Signiert");
    case ShiftReportStatus::archived:
        return QStringLiteral("Archiviert");
    case ShiftReportStatus::reopened:
        return QStringLiteral("Wiedereroeffnet");
    }
    return QStringLiteral("Entwurf");
}

ShiftReportStatus statusOf(const VeylValue& stored)
{
    if (!stored.isText())
        return ShiftReportStatus::draft;
    const QString name = stored.toText();
    for (ShiftReportStatus status : {ShiftReportStatus::submitted, ShiftReportStatus::signed_,
                                     ShiftReportStatus::archived, ShiftReportStatus::reopened})
        if (name == wireName(status))
            return status;
    return ShiftReportStatus::draft;
}

bool isClosedStatus(ShiftReportStatus status)
{
    return status == ShiftReportStatus::signed_ || status == ShiftReportStatus::archived;
}

AuditMeta AuditMeta::fromMap(const VeylMap& map)
{
    const Fields f(map, QStringLiteral("audit."));
    AuditMeta audit;
    audit.createdBy = f.text(u"createdBy");
    audit.lastEditBy = f.text(u"lastEditBy");
    audit.reopenCount = f.whole(u"reopenCount").value_or(0);
    audit.lastReopenAt = f.time(u"lastReopenAt");
    audit.lastReopenBy = f.text(u"lastReopenBy");
    audit.immutableSince = f.time(u"immutableSince");
    return audit;
}

VeylMap AuditMeta::toMap() const
{
    VeylMap map;
    put(map, QStringLiteral("createdBy"), createdBy);
    put(map, QStringLiteral("lastEditBy"), lastEditBy);
    map.insert(QStringLiteral("reopenCount"), reopenCount);
    put(map, QStringLiteral("lastReopenAt"), lastReopenAt);
    put(map, QStringLiteral("lastReopenBy"), lastReopenBy);
    put(map, QStringLiteral("immutableSince"), immutableSince);
    return map;
}

SignatureEntry SignatureEntry::fromMap(const VeylMap& map)
{
    const Fields f(map, QStringLiteral("signature."));
    SignatureEntry entry;
    entry.signedAt = f.time(u"signedAt").value_or(DateTime::now().toLocal());
    entry.hash = f.text(u"hash");
    entry.uid = f.text(u"uid");
    entry.name = f.text(u"name");
    return entry;
}

VeylMap SignatureEntry::toMap() const
{
    VeylMap map;
    map.insert(QStringLiteral("signedAt"), signedAt);
    put(map, QStringLiteral("hash"), hash);
    put(map, QStringLiteral("uid"), uid);
    put(map, QStringLiteral("name"), name);
    return map;
}

ShiftLocation ShiftLocation::fromMap(const VeylMap& map)
{
    const Fields f(map, QStringLiteral("location."));
    ShiftLocation location;
    location.federalState = f.text(u"federalState");
    location.city = f.text(u"city");
    location.station = f.text(u"station");
    location.ds100 = f.text(u"ds100");
    if (const VeylMap* geo = f.nested(u"geo")) {
        const Fields g(*geo, QStringLiteral("location.geo."));
        location.lat = g.decimal(u"lat");
        location.lng = g.decimal(u"lng");
    }
    return location;
}

VeylMap ShiftLocation::toMap() const
{
    VeylMap map;
    put(map, QStringLiteral("federalState"), federalState);
    put(map, QStringLiteral("city"), city);
    put(map, QStringLiteral("station"), station);
    put(map, QStringLiteral("ds100"), ds100);
    if (lat && lng)
        map.insert(QStringLiteral("geo"), VeylMap{{QStringLiteral("lat"), *lat}, {QStringLiteral("lng"), *lng}});
    return map;
}

WeatherInfo WeatherInfo::fromMap(const VeylMap& map)
{
    const Fields f(map, QStringLiteral("weatherInfo."));
    WeatherInfo info;
    info.fetchedAt = f.time(u"fetchedAt");
    info.observedAt = f.time(u"observedAt");
    info.requestedAt = f.time(u"requestedAt");
    info.latitude = f.decimal(u"latitude");
    info.longitude = f.decimal(u"longitude");
    info.provider = f.text(u"provider").value_or(QStringLiteral("open-meteo"));
    info.tempC = f.decimal(u"tempC");
    info.feelsLikeC = f.decimal(u"feelsLikeC");
    info.precipitationMm = f.decimal(u"precipitationMm");
    info.windKmh = f.decimal(u"windKmh");
    info.windDir = f.text(u"windDir");
    info.pressureHpa = f.whole(u"pressureHpa");
    info.humidityPct = f.whole(u"humidityPct");
    info.code = f.whole(u"code");
    info.summary = f.text(u"summary");
    return info;
}

VeylMap WeatherInfo::toMap() const
{
    VeylMap map;
    put(map, QStringLiteral("fetchedAt"), fetchedAt);
    put(map, QStringLiteral("observedAt"), observedAt);
    put(map, QStringLiteral("requestedAt"), requestedAt);
    put(map, QStringLiteral("latitude"), latitude);
    put(map, QStringLiteral("longitude"), longitude);
    map.insert(QStringLiteral("provider"), provider);
    put(map, QStringLiteral("tempC"), tempC);
    put(map, QStringLiteral("feelsLikeC"), feelsLikeC);
    put(map, QStringLiteral("precipitationMm"), precipitationMm);
    put(map, QStringLiteral("windKmh"), windKmh);
    put(map, QStringLiteral("windDir"), windDir);
    put(map, QStringLiteral("pressureHpa"), pressureHpa);
    put(map, QStringLiteral("humidityPct"), humidityPct);
    put(map, QStringLiteral("code"), code);
    put(map, QStringLiteral("summary"), summary);
    return map;
}

LightInfo LightInfo::fromMap(const VeylMap& map)
{
    const Fields f(map, QStringLiteral("lightInfo."));
    LightInfo info;
    info.sunrise = f.time(u"sunrise");
    info.sunset = f.time(u"sunset");
    info.civilTwilightStart = f.time(u"civilTwilightStart");
    info.civilTwilightEnd = f.time(u"civilTwilightEnd");
    info.phaseAtStart = f.text(u"phaseAtStart");
    info.moonPhase = f.text(u"moonPhase");
    return info;
}

VeylMap LightInfo::toMap() const
{
    VeylMap map;
    put(map, QStringLiteral("sunrise"), sunrise);
    put(map, QStringLiteral("sunset"), sunset);
    put(map, QStringLiteral("civilTwilightStart"), civilTwilightStart);
    put(map, QStringLiteral("civilTwilightEnd"), civilTwilightEnd);
    put(map, QStringLiteral("phaseAtStart"), phaseAtStart);
    put(map, QStringLiteral("moonPhase"), moonPhase);
    return map;
}

VisibilityInfo VisibilityInfo::fromMap(const VeylMap& map)
{
    const Fields f(map, QStringLiteral("visibilityInfo."));
    VisibilityInfo info;
    info.rangeMeters = f.whole(u"rangeMeters");
    info.fogProbability = f.decimal(u"fogProbability");
    info.qualitative = f.text(u"qualitative");
    return info;
}

VeylMap VisibilityInfo::toMap() const
{
    VeylMap map;
    put(map, QStringLiteral("rangeMeters"), rangeMeters);
    put(map, QStringLiteral("fogProbability"), fogProbability);
    put(map, QStringLiteral("qualitative"), qualitative);
    return map;
}

ShiftReport ShiftReport::newDraft(QString id, QString userId, QString tenantId, DateTime date)
{
    ShiftReport report;
    report.id = std::move(id);
    report.userId = std::move(userId);
    report.tenantId = std::move(tenantId);
    report.date = date;
    return report;
}

ShiftReport ShiftReport::fromDocument(const QString& id, const VeylMap& data)
{
    const Fields f(data, QString());
    ShiftReport r;
    r.id = id;
    r.userId = f.text(u"userId").value_or(QString());
    r.tenantId = f.text(u"tenantId").value_or(QString());
    r.date = f.time(u"date").value_or(DateTime::now().toLocal());
    r.plannedStart = f.time(u"plannedStart");
    r.plannedEnd = f.time(u"plannedEnd");
    r.actualStart = f.time(u"actualStart");
    r.actualEnd = f.time(u"actualEnd");
    r.pauseMinutes = f.whole(u"pauseMinutes");
    r.overtimeMinutes = f.whole(u"overtimeMinutes");
    r.weather = f.text(u"weather");
    r.lightConditions = f.text(u"lightConditions");
    r.visibility = f.text(u"visibility");
    if (const VeylMap* map = f.nested(u"weatherInfo"))
        r.weatherInfo = WeatherInfo::fromMap(*map);
    if (const VeylMap* map = f.nested(u"lightInfo"))
        r.lightInfo = LightInfo::fromMap(*map);
    if (const VeylMap* map = f.nested(u"visibilityInfo"))
        r.visibilityInfo = VisibilityInfo::fromMap(*map);
    if (const VeylMap* map = f.nested(u"location"))
        r.location = ShiftLocation::fromMap(*map);
    r.activityType = f.text(u"activityType").value_or(QStringLiteral("Kastelor-Dienst"));
    r.activitySubType = f.text(u"activitySubType");
    r.customer = f.text(u"customer");
    r.trainNumber = f.text(u"trainNumber");
    r.remarks = f.text(u"remarks");
    r.aiSummary = f.text(u"aiSummary");
    r.voiceMemoPath = f.text(u"voiceMemoPath");
    r.imageUrls = f.texts(u"imageUrls");
    r.attachmentUrls = f.texts(u"attachmentUrls");
    r.wagonListIds = f.texts(u"wagonListIds");
    r.meldezettelIds = f.texts(u"meldezettelIds");
    r.damageProtocolIds = f.texts(u"damageProtocolIds");
    r.brakeSlipIds = f.texts(u"brakeSlipIds");
    if (const VeylMap* snapshots = f.nested(u"referenceSnapshots")) {
        for (const auto& [key, value] : *snapshots) {
            if (!value.isMap())
                throw ShiftReportUnreadable(QStringLiteral("referenceSnapshots.") + key + QStringLiteral(": Map erwartet"));
            r.referenceSnapshots.insert(key, value);
        }
    }
    f.text(u"status"); // a status of another kind makes the map unreadable
    r.status = statusOf(data.value(u"status"));
    if (const VeylMap* map = f.nested(u"userSignature"))
        r.userSignature = SignatureEntry::fromMap(*map);
    if (const VeylMap* map = f.nested(u"supervisorSignature"))
        r.supervisorSignature = SignatureEntry::fromMap(*map);
    if (const VeylMap* map = f.nested(u"audit"))
        r.audit = AuditMeta::fromMap(*map);
    r.retentionUntil = f.time(u"retentionUntil");
    r.isClosed = f.flag(u"isClosed");
    if (const VeylMap* extra = f.nested(u"extraData"))
        r.extraData = *extra;
    return r;
}

VeylMap ShiftReport::toMap() const
{
    VeylMap map;
    map.insert(QStringLiteral("userId"), userId);
    map.insert(QStringLiteral("tenantId"), tenantId);
    map.insert(QStringLiteral("date"), date);
    map.insert(QStringLiteral("dateKey"), dateKeyOf(date));
    put(map, QStringLiteral("plannedStart"), plannedStart);
    put(map, QStringLiteral("plannedEnd"), plannedEnd);
    put(map, QStringLiteral("actualStart"), actualStart);
    put(map, QStringLiteral("actualEnd"), actualEnd);
    put(map, QStringLiteral("pauseMinutes"), pauseMinutes);
    put(map, QStringLiteral("overtimeMinutes"), overtimeMinutes);
    put(map, QStringLiteral("weather"), weather);
    put(map, QStringLiteral("lightConditions"), lightConditions);
    put(map, QStringLiteral("visibility"), visibility);
    if (weatherInfo)
        map.insert(QStringLiteral("weatherInfo"), weatherInfo->toMap());
    if (lightInfo)
        map.insert(QStringLiteral("lightInfo"), lightInfo->toMap());
    if (visibilityInfo)
        map.insert(QStringLiteral("visibilityInfo"), visibilityInfo->toMap());
    if (location)
        map.insert(QStringLiteral("location"), location->toMap());
    map.insert(QStringLiteral("activityType"), activityType);
    put(map, QStringLiteral("activitySubType"), activitySubType);
    put(map, QStringLiteral("customer"), customer);
    put(map, QStringLiteral("trainNumber"), trainNumber);
    put(map, QStringLiteral("remarks"), remarks);
    put(map, QStringLiteral("aiSummary"), aiSummary);
    put(map, QStringLiteral("voiceMemoPath"), voiceMemoPath);
    map.insert(QStringLiteral("imageUrls"), listOf(imageUrls));
    map.insert(QStringLiteral("attachmentUrls"), listOf(attachmentUrls));
    map.insert(QStringLiteral("wagonListIds"), listOf(wagonListIds));
    map.insert(QStringLiteral("meldezettelIds"), listOf(meldezettelIds));
    map.insert(QStringLiteral("damageProtocolIds"), listOf(damageProtocolIds));
    map.insert(QStringLiteral("brakeSlipIds"), listOf(brakeSlipIds));
    if (!referenceSnapshots.isEmpty())
        map.insert(QStringLiteral("referenceSnapshots"), referenceSnapshots);
    map.insert(QStringLiteral("status"), wireName(status));
    if (userSignature)
        map.insert(QStringLiteral("userSignature"), userSignature->toMap());
    if (supervisorSignature)
        map.insert(QStringLiteral("supervisorSignature"), supervisorSignature->toMap());
    map.insert(QStringLiteral("audit"), audit.toMap());
    put(map, QStringLiteral("retentionUntil"), retentionUntil);
    map.insert(QStringLiteral("isClosed"), isClosed);
    map.insert(QStringLiteral("extraData"), extraData);
    map.insert(QStringLiteral("schemaVersion"), kSchemaVersion);
    return map;
}

QString ShiftReport::deterministicId(const QString& userId, const DateTime& date)
{
    return userId + u'_' + dateKeyOf(date);
}

QString dateKeyOf(const DateTime& date)
{
    const DateTime local = date.toLocal();
    return QStringLiteral("%1%2%3")
        .arg(local.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(local.month()), twoDigits(local.day()));
}

std::optional<DateTime> schichtZeit(const VeylValue& stored)
{
    if (stored.isNull())
        return std::nullopt;
    if (stored.isTimestamp())
        return stored.toTimestamp();
    if (stored.isInt())
        return DateTime::fromMillisecondsSinceEpoch(stored.toInt(), false);
    if (stored.isDouble() && std::isfinite(stored.toDouble()) && std::trunc(stored.toDouble()) == stored.toDouble())
        return DateTime::fromMillisecondsSinceEpoch(qint64(stored.toDouble()), false);
    const std::optional<QString> text = stored.textForm();
    if (!text)
        return std::nullopt;
    return DateTime::tryParse(text->trimmed());
}

QString schichtWochentag(const DateTime& date)
{
    static const char* const names[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    return QString::fromLatin1(names[date.toLocal().weekday() - 1]);
}

QString schichtDatumLang(const DateTime& date)
{
    const DateTime local = date.toLocal();
    return twoDigits(local.day()) + u'.' + twoDigits(local.month()) + u'.' + QString::number(local.year())
        + QStringLiteral(" (") + schichtWochentag(local) + u')';
}

int ShiftReport::totalArtifactCount() const
{
    return int(wagonListIds.size() + meldezettelIds.size() + damageProtocolIds.size() + brakeSlipIds.size());
}

std::optional<qint64> ShiftReport::workedMinutes() const
{
    if (!actualStart || !actualEnd)
        return std::nullopt;
    const DateTime end = *actualEnd < *actualStart ? day_document::amFolgetag(*actualEnd) : *actualEnd;
    const qint64 minutes = (end.millisecondsSinceEpoch() - actualStart->millisecondsSinceEpoch()) / 60000
        - pauseMinutes.value_or(0);
    if (minutes < 0)
        return std::nullopt;
    return minutes;
}

QString ShiftSummaryLocation::label() const
{
    QStringList parts;
    if (!ds100.isEmpty())
        parts.append(ds100);
    if (!station.isEmpty())
        parts.append(station);
    if (parts.isEmpty())
        return city;
    return parts.join(QStringLiteral(" · "));
}

int ShiftReportSummary::compareTo(const ShiftReportSummary& other) const
{
    if (dateKey != other.dateKey)
        return dateKey > other.dateKey ? -1 : 1;
    if (id != other.id)
        return id > other.id ? -1 : 1;
    return 0;
}

QString ShiftReportSummary::toString() const
{
    return QStringLiteral("ShiftReport(") + dateKey + QStringLiteral(", ") + location.label() + u')';
}

} // namespace veyl::shift_reports
