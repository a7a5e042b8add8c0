#pragma once

#include "shift_reports/shift_report.h"

#include "errors/errors.h"
#include "time/date_time.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace veyl::legacy::shift_reports {

using veyl::shift_reports::LightInfo;
using veyl::shift_reports::ShiftLocation;
using veyl::shift_reports::VisibilityInfo;
using veyl::shift_reports::WeatherInfo;

// Why a weather fetch gave nothing; each has its message in the catalogue.
enum class ShiftWeatherFailure { coordinates, startTime, dateRange, network, response, changedSession };

class ShiftWeatherException : public VeylError {
public:
    explicit ShiftWeatherException(ShiftWeatherFailure failure, const QString& detail = {});
    ShiftWeatherFailure failure() const { return m_failure; }

private:
    ShiftWeatherFailure m_failure;
};

// The German message of a failure ("Bitte gültige Koordinaten …").
QString shiftWeatherMessage(ShiftWeatherFailure failure);

struct ShiftWeatherResult {
    WeatherInfo weather;
    LightInfo light;
    VisibilityInfo visibility;
};

// What one GET gave: the HTTP status and the body.
struct ShiftWeatherAnswer {
    int status = 0;
    QByteArray body;
};

// The weather fetch's HTTP client: one GET with a time limit. Raises on any
// transport failure (no connection, time limit, no host configured).
class ShiftWeatherHttp {
public:
    virtual ~ShiftWeatherHttp() = default;
    [[nodiscard]] virtual QCoro::Task<ShiftWeatherAnswer> get(QUrl url, Duration limit) = 0;
};

// The hosts of the weather service's forecast and archive endpoints: a
// deployment setting ("weatherForecastHost", "weatherArchiveHost"). Without
// them every fetch fails as "network".
struct ShiftWeatherEndpoints {
    QString forecastHost;
    QString archiveHost;
};

// GET over HTTPS with Qt's network client, a new client for every request,
// closed when the request ends. Answers are limited to 2 MiB.
class QtShiftWeatherHttp final : public ShiftWeatherHttp {
public:
    [[nodiscard]] QCoro::Task<ShiftWeatherAnswer> get(QUrl url, Duration limit) override;
};

// The weather client: the values of the shift's start hour at the shift's
// place from the public weather service (forecast for the last 5 days and the
// next 15, archive before that), checked strictly.
class ShiftReportWeather {
public:
    using Clock = std::function<DateTime()>;

    // http: the Qt client by default; endpoints: those the start-up
    // registered, none when it registered none; clock: the system clock.
    explicit ShiftReportWeather(std::shared_ptr<ShiftWeatherHttp> http = {},
                                std::optional<ShiftWeatherEndpoints> endpoints = {}, Clock clock = {});

    // Raises ShiftWeatherException.
    [[nodiscard]] QCoro::Task<ShiftWeatherResult> fetch(std::optional<ShiftLocation> location,
                                                        std::optional<DateTime> start);

    // The request URL for a checked place and start (for tests and logs).
    QUrl requestFor(double latitude, double longitude, const DateTime& start) const;

    // Reads a reply for the start at the coordinates; raises with "response".
    ShiftWeatherResult parse(const QByteArray& body, const DateTime& start, double latitude, double longitude,
                             bool archive) const;

    // "N", "NO", … of a direction in degrees.
    static QString windSector(double degrees);
    // The shortest decimal text that reads back to the number, ".0" for whole ones.
    static QString decimalText(double value);

private:
    DateTime now() const;
    bool usesArchive(const DateTime& start) const;

    std::shared_ptr<ShiftWeatherHttp> m_http;
    std::optional<ShiftWeatherEndpoints> m_endpoints;
    Clock m_clock;
};

} // namespace veyl::legacy::shift_reports
