#include "shift_report_weather.h"

#include "legacy/compat/legacy_di.h"

#include "json/veyl_json.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QCoroSignal>
#include <QDate>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <chrono>
#include <cmath>
#include <memory>

namespace veyl::legacy::shift_reports {

namespace {

constexpr qint64 kMaxAnswerBytes = 2 * 1024 * 1024;
constexpr Duration kTimeLimit = std::chrono::seconds(20);

// A reply that does not hold what was asked; becomes "response".
[[noreturn]] void invalid(const QString& what)
{
    throw ShiftWeatherException(ShiftWeatherFailure::response, what);
}

qint64 unixSeconds(const DateTime& t) { return t.microsecondsSinceEpoch() / 1000000; }

DateTime fromUnixSeconds(qint64 seconds) { return DateTime::fromMicrosecondsSinceEpoch(seconds * 1000000, true); }

QDate utcDay(const DateTime& t)
{
    const DateTime utc = t.toUtc();
    return QDate(utc.year(), utc.month(), utc.day());
}

DateTime utcMidnight(const QDate& day) { return DateTime::utc(day.year(), day.month(), day.day()); }

bool isAcceptedCode(qint64 code)
{
    static const int codes[] = {0,  1,  2,  3,  45, 48, 51, 53, 55, 56, 57, 61, 63, 65,
                                66, 67, 71, 73, 75, 77, 80, 81, 82, 85, 86, 95, 96, 99};
    for (int accepted : codes)
        if (accepted == code)
            return true;
    return false;
}

// The hourly values of the requested hour.
class Hourly {
public:
    Hourly(const VeylMap& hourly, const VeylMap& units, size_t index, size_t length)
        : m_hourly(hourly), m_units(units), m_index(index), m_length(length)
    {
    }

    std::optional<double> value(const QString& series, const QString& unit, double low, double high) const
    {
        const VeylValue& values = m_hourly.value(series);
        if (values.isNull())
            return std::nullopt;
        if (!values.isList() || values.toList().size() != m_length)
            invalid(QStringLiteral("Invalid series: ") + series);
        const VeylValue& givenUnit = m_units.value(series);
        if (!givenUnit.isText() || givenUnit.toText() != unit)
            invalid(QStringLiteral("Invalid series: ") + series);
        const VeylValue& element = values.toList()[m_index];
        if (element.isNull())
            return std::nullopt;
        if (!element.isNumber() || !std::isfinite(element.toDouble()) || element.toDouble() < low
            || element.toDouble() > high)
            invalid(QStringLiteral("Invalid value: ") + series);
        return element.toDouble();
    }

private:
    const VeylMap& m_hourly;
    const VeylMap& m_units;
    size_t m_index;
    size_t m_length;
};

std::optional<qint64> rounded(const std::optional<double>& value)
{
    if (!value)
        return std::nullopt;
    return qint64(std::round(*value)); // halves away from zero
}

// The sun time of the day at position j of "daily"; 0 and missing give none.
std::optional<DateTime> sunTime(const VeylMap& daily, const QString& series, size_t j, size_t length)
{
    if (!daily.contains(series) || daily.value(series).isNull())
        return std::nullopt;
    const VeylValue& values = daily.value(series);
    if (!values.isList() || values.toList().size() != length)
        invalid(QStringLiteral("Invalid solar series"));
    const VeylValue& element = values.toList()[j];
    if (element.isNull())
        return std::nullopt;
    if (!element.isNumber() || !std::isfinite(element.toDouble())
        || std::trunc(element.toDouble()) != element.toDouble())
        invalid(QStringLiteral("Invalid solar time"));
    const qint64 seconds = qint64(element.toDouble());
    if (seconds == 0)
        return std::nullopt;
    return fromUnixSeconds(seconds);
}

} // namespace

ShiftWeatherException::ShiftWeatherException(ShiftWeatherFailure failure, const QString& detail)
    : VeylError(detail.isEmpty() ? shiftWeatherMessage(failure) : detail), m_failure(failure)
{
}

QString shiftWeatherMessage(ShiftWeatherFailure failure)
{
    const VeylLocalizations& t = veylTexts();
    switch (failure) {
    case ShiftWeatherFailure::coordinates:
        return t.shiftWeatherCoordinates();
    case ShiftWeatherFailure::startTime:
        return t.shiftWeatherStart();
    case ShiftWeatherFailure::dateRange:
        return t.shiftWeatherDateRange();
    case ShiftWeatherFailure::network:
        return t.shiftWeatherNetwork();
    case ShiftWeatherFailure::response:
        return t.shiftWeatherInvalid();
    case ShiftWeatherFailure::changedSession:
        return t.shiftWeatherSession();
    }
    return QString();
}

QCoro::Task<ShiftWeatherAnswer> QtShiftWeatherHttp::get(QUrl url, Duration limit)
{
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        throw VeylError(QStringLiteral("Kein Wetterdienst eingerichtet"));
    auto manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count());
    request.setTransferTimeout(ms);
    QNetworkReply* reply = manager->get(request);
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
        if (received > kMaxAnswerBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QTimer::singleShot(ms, reply, [reply] { reply->abort(); });
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool failed = *tooLarge || !status.isValid()
                        || (int(reply->error()) >= 1 && int(reply->error()) <= 199);
    ShiftWeatherAnswer answer;
    if (!failed) {
        answer.status = status.toInt();
        answer.body = reply->readAll();
    }
    reply->deleteLater();
    manager->clearConnectionCache();
    manager.reset();
    if (failed)
        throw VeylError(QStringLiteral("Wetterdienst nicht erreichbar"));
    co_return answer;
}

ShiftReportWeather::ShiftReportWeather(std::shared_ptr<ShiftWeatherHttp> http,
                                       std::optional<ShiftWeatherEndpoints> endpoints, Clock clock)
    : m_http(std::move(http)), m_endpoints(std::move(endpoints)), m_clock(std::move(clock))
{
    if (!m_http)
        m_http = std::make_shared<QtShiftWeatherHttp>();
    if (!m_endpoints)
        if (const ShiftWeatherEndpoints* registered = compat::LegacyDi::find<ShiftWeatherEndpoints>())
            m_endpoints = *registered;
}

DateTime ShiftReportWeather::now() const
{
    return m_clock ? m_clock() : DateTime::now();
}

QString ShiftReportWeather::windSector(double degrees)
{
    static const char* const sectors[] = {"N", "NO", "O", "SO", "S", "SW", "W", "NW"};
    const qint64 index = ((qint64(std::round(degrees / 45.0)) % 8) + 8) % 8;
    return QString::fromLatin1(sectors[index]);
}

QString ShiftReportWeather::decimalText(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

bool ShiftReportWeather::usesArchive(const DateTime& start) const
{
    return utcDay(start) < utcDay(now()).addDays(-5);
}

QUrl ShiftReportWeather::requestFor(double latitude, double longitude, const DateTime& start) const
{
    const bool archive = usesArchive(start);
    const QString host = m_endpoints ? (archive ? m_endpoints->archiveHost : m_endpoints->forecastHost) : QString();
    const QString day = utcDay(start).toString(QStringLiteral("yyyy-MM-dd"));
    QString hourly = QStringLiteral("temperature_2m,apparent_temperature,precipitation,surface_pressure,"
                                    "relative_humidity_2m,wind_speed_10m,wind_direction_10m,weather_code,is_day");
    if (!archive)
        hourly += QStringLiteral(",visibility");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("latitude"), decimalText(latitude));
    query.addQueryItem(QStringLiteral("longitude"), decimalText(longitude));
    query.addQueryItem(QStringLiteral("start_date"), day);
    query.addQueryItem(QStringLiteral("end_date"), day);
    query.addQueryItem(QStringLiteral("hourly"), hourly);
    query.addQueryItem(QStringLiteral("daily"), QStringLiteral("sunrise,sunset"));
    query.addQueryItem(QStringLiteral("timezone"), QStringLiteral("GMT"));
    query.addQueryItem(QStringLiteral("timeformat"), QStringLiteral("unixtime"));
    query.addQueryItem(QStringLiteral("temperature_unit"), QStringLiteral("celsius"));
    query.addQueryItem(QStringLiteral("wind_speed_unit"), QStringLiteral("kmh"));
    query.addQueryItem(QStringLiteral("precipitation_unit"), QStringLiteral("mm"));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host.trimmed());
    url.setPath(archive ? QStringLiteral("/v1/archive") : QStringLiteral("/v1/forecast"));
    url.setQuery(query);
    return url;
}

QCoro::Task<ShiftWeatherResult> ShiftReportWeather::fetch(std::optional<ShiftLocation> location,
                                                          std::optional<DateTime> start)
{
    const std::optional<double> lat = location ? location->lat : std::nullopt;
    const std::optional<double> lng = location ? location->lng : std::nullopt;
    if (!lat || !lng || !std::isfinite(*lat) || !std::isfinite(*lng) || std::abs(*lat) > 90 || std::abs(*lng) > 180)
        throw ShiftWeatherException(ShiftWeatherFailure::coordinates);
    if (!start)
        throw ShiftWeatherException(ShiftWeatherFailure::startTime);
    const DateTime requested = start->toUtc();
    const QDate day = utcDay(requested);
    const QDate today = utcDay(now());
    if (day < QDate(1940, 1, 1) || day >= today.addDays(16))
        throw ShiftWeatherException(ShiftWeatherFailure::dateRange);
    const bool archive = usesArchive(requested);
    const QUrl url = requestFor(*lat, *lng, requested);

    std::shared_ptr<ShiftWeatherHttp> http = m_http;
    ShiftWeatherAnswer answer;
    try {
        if (url.host().isEmpty())
            throw VeylError(QStringLiteral("Kein Wetterdienst eingerichtet"));
        answer = co_await http->get(url, kTimeLimit);
    } catch (const std::exception& e) {
        throw ShiftWeatherException(ShiftWeatherFailure::network, QString::fromUtf8(e.what()));
    }
    if (answer.status != 200)
        throw ShiftWeatherException(ShiftWeatherFailure::network, QStringLiteral("HTTP %1").arg(answer.status));
    co_return parse(answer.body, requested, *lat, *lng, archive);
}

ShiftWeatherResult ShiftReportWeather::parse(const QByteArray& body, const DateTime& start, double latitude,
                                             double longitude, bool archive) const
{
    VeylMap reply;
    try {
        reply = VeylJson::parseObject(body);
    } catch (const std::exception&) {
        invalid(QStringLiteral("Unexpected time reference"));
    }
    const VeylValue& offset = reply.value(u"utc_offset_seconds");
    if (reply.value(u"error").isTrue() || !offset.isNumber() || offset.toDouble() != 0)
        invalid(QStringLiteral("Unexpected time reference"));
    const VeylValue& hourlyValue = reply.value(u"hourly");
    const VeylValue& unitsValue = reply.value(u"hourly_units");
    if (!hourlyValue.isMap() || !unitsValue.isMap() || !hourlyValue.toMap().value(u"time").isList())
        invalid(QStringLiteral("Requested hour missing"));
    const VeylMap& hourly = hourlyValue.toMap();
    const VeylList& times = hourly.value(u"time").toList();

    const DateTime requested = start.toUtc();
    const qint64 hour = unixSeconds(requested) - ((unixSeconds(requested) % 3600) + 3600) % 3600;
    std::optional<size_t> index;
    for (size_t i = 0; i < times.size(); ++i) {
        if (times[i].isNumber() && times[i].toDouble() == double(hour)) {
            if (index)
                invalid(QStringLiteral("Requested hour missing"));
            index = i;
        }
    }
    if (!index)
        invalid(QStringLiteral("Requested hour missing"));

    const Hourly values(hourly, unitsValue.toMap(), *index, times.size());
    const std::optional<double> temperature = values.value(QStringLiteral("temperature_2m"), QStringLiteral("°C"), -100, 70);
    const std::optional<double> code = values.value(QStringLiteral("weather_code"), QStringLiteral("wmo code"), 0, 99);
    if (!temperature || !code || std::trunc(*code) != *code || !isAcceptedCode(qint64(*code)))
        invalid(QStringLiteral("Missing or unknown weather"));
    const std::optional<double> dayFlag = values.value(QStringLiteral("is_day"), QString(), 0, 1);
    if (dayFlag && *dayFlag != 0 && *dayFlag != 1)
        invalid(QStringLiteral("Invalid day flag"));

    std::optional<DateTime> sunrise;
    std::optional<DateTime> sunset;
    if (reply.contains(u"daily")) {
        const VeylValue& dailyValue = reply.value(u"daily");
        if (!dailyValue.isMap() || !dailyValue.toMap().value(u"time").isList())
            invalid(QStringLiteral("Daily date missing"));
        const VeylMap& daily = dailyValue.toMap();
        const VeylList& days = daily.value(u"time").toList();
        const qint64 midnight = unixSeconds(utcMidnight(utcDay(requested)));
        std::optional<size_t> j;
        for (size_t i = 0; i < days.size() && !j; ++i)
            if (days[i].isNumber() && days[i].toDouble() == double(midnight))
                j = i;
        if (!j)
            invalid(QStringLiteral("Daily date missing"));
        sunrise = sunTime(daily, QStringLiteral("sunrise"), *j, days.size());
        sunset = sunTime(daily, QStringLiteral("sunset"), *j, days.size());
    }

    ShiftWeatherResult result;
    LightInfo& light = result.light;
    light.sunrise = sunrise;
    light.sunset = sunset;
    if (sunrise && sunset && *sunrise < *sunset)
        light.phaseAtStart = requested < *sunrise  ? QStringLiteral("night")
                             : requested < *sunset ? QStringLiteral("day")
                                                   : QStringLiteral("night");
    else if (dayFlag)
        light.phaseAtStart = *dayFlag == 1 ? QStringLiteral("day") : QStringLiteral("night");

    WeatherInfo& weather = result.weather;
    weather.fetchedAt = now().toUtc();
    weather.observedAt = fromUnixSeconds(hour);
    weather.requestedAt = requested;
    weather.latitude = latitude;
    weather.longitude = longitude;
    weather.provider = archive ? QStringLiteral("open-meteo-archive") : QStringLiteral("open-meteo-forecast");
    weather.tempC = temperature;
    weather.code = qint64(*code);
    weather.feelsLikeC = values.value(QStringLiteral("apparent_temperature"), QStringLiteral("°C"), -150, 100);
    weather.precipitationMm = values.value(QStringLiteral("precipitation"), QStringLiteral("mm"), 0, 2000);
    weather.pressureHpa = rounded(values.value(QStringLiteral("surface_pressure"), QStringLiteral("hPa"), 100, 1200));
    weather.humidityPct = rounded(values.value(QStringLiteral("relative_humidity_2m"), QStringLiteral("%"), 0, 100));
    weather.windKmh = values.value(QStringLiteral("wind_speed_10m"), QStringLiteral("km/h"), 0, 500);
    if (const std::optional<double> direction =
            values.value(QStringLiteral("wind_direction_10m"), QStringLiteral("°"), 0, 360))
        weather.windDir = windSector(*direction);
    if (!archive)
        result.visibility.rangeMeters = rounded(values.value(QStringLiteral("visibility"), QStringLiteral("m"), 0, 1000000));
    return result;
}

} // namespace veyl::legacy::shift_reports
