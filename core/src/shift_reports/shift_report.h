#pragma once

#include "errors/errors.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::shift_reports {

// The life-cycle state of a report. Signed and archived reports are closed:
// only a reopen changes them, and this program never signs or archives.
// ("signed" is spelt with an underscore: the word is taken by the language.)
enum class ShiftReportStatus { draft, submitted, signed_, archived, reopened };

// The stored name ("draft", …).
QString wireName(ShiftReportStatus status);
// "Entwurf", "Eingereicht", "Signiert", "Archiviert", "Wiedereroeffnet".
QString statusLabel(ShiftReportStatus status);
// The exact stored names; anything else (also "Signed") is a draft.
ShiftReportStatus statusOf(const VeylValue& stored);
// Signed or archived.
bool isClosedStatus(ShiftReportStatus status);

// A stored report map that cannot be read (a field of the wrong kind).
class ShiftReportUnreadable : public VeylError {
public:
    using VeylError::VeylError;
};

struct AuditMeta {
    std::optional<QString> createdBy;
    std::optional<QString> lastEditBy;
    qint64 reopenCount = 0;
    std::optional<DateTime> lastReopenAt;
    std::optional<QString> lastReopenBy;
    std::optional<DateTime> immutableSince;

    static AuditMeta fromMap(const VeylMap& map);
    VeylMap toMap() const;
};

struct SignatureEntry {
    DateTime signedAt;
    std::optional<QString> hash;
    std::optional<QString> uid;
    std::optional<QString> name;

    static SignatureEntry fromMap(const VeylMap& map);
    VeylMap toMap() const;
};

// Where a shift took place. The coordinates are stored as "geo" only when
// both are present.
struct ShiftLocation {
    std::optional<QString> federalState;
    std::optional<QString> city;
    std::optional<QString> station;
    std::optional<QString> ds100;
    std::optional<double> lat;
    std::optional<double> lng;

    static ShiftLocation fromMap(const VeylMap& map);
    VeylMap toMap() const;
};

// Fetched weather values of one hour.
struct WeatherInfo {
    std::optional<DateTime> fetchedAt;
    std::optional<DateTime> observedAt;
    std::optional<DateTime> requestedAt;
    std::optional<double> latitude;
    std::optional<double> longitude;
    QString provider = QStringLiteral("open-meteo");
    std::optional<double> tempC;
    std::optional<double> feelsLikeC;
    std::optional<double> precipitationMm;
    std::optional<double> windKmh;
    std::optional<QString> windDir;
    std::optional<qint64> pressureHpa;
    std::optional<qint64> humidityPct;
    std::optional<qint64> code;
    std::optional<QString> summary;

    static WeatherInfo fromMap(const VeylMap& map);
    VeylMap toMap() const;
};

struct LightInfo {
    std::optional<DateTime> sunrise;
    std::optional<DateTime> sunset;
    std::optional<DateTime> civilTwilightStart;
    std::optional<DateTime> civilTwilightEnd;
    std::optional<QString> phaseAtStart;
    std::optional<QString> moonPhase;

    static LightInfo fromMap(const VeylMap& map);
    VeylMap toMap() const;
};

struct VisibilityInfo {
    std::optional<qint64> rangeMeters;
    std::optional<double> fogProbability;
    std::optional<QString> qualitative;

    static VisibilityInfo fromMap(const VeylMap& map);
    VeylMap toMap() const;
};

// One wagon inspector's report of one shift of one day ("shift_reports",
// per tenant, id "<user>_<yyyyMMdd>", schema version 2). A value: copy and
// change the fields. toMap leaves out what is absent, so a merged write
// never removes a stored value it does not know.
struct ShiftReport {
    // Empty for a report never stored.
    QString id;
    QString userId;
    QString tenantId;
    DateTime date;
    std::optional<DateTime> plannedStart;
    std::optional<DateTime> plannedEnd;
    std::optional<DateTime> actualStart;
    std::optional<DateTime> actualEnd;
    std::optional<qint64> pauseMinutes;
    std::optional<qint64> overtimeMinutes;
    std::optional<QString> weather;
    std::optional<QString> lightConditions;
    std::optional<QString> visibility;
    std::optional<WeatherInfo> weatherInfo;
    std::optional<LightInfo> lightInfo;
    std::optional<VisibilityInfo> visibilityInfo;
    std::optional<ShiftLocation> location;
    QString activityType = QStringLiteral("Kastelor-Dienst");
    std::optional<QString> activitySubType;
    std::optional<QString> customer;
    std::optional<QString> trainNumber;
    std::optional<QString> remarks;
    std::optional<QString> aiSummary;
    std::optional<QString> voiceMemoPath;
    QStringList imageUrls;
    QStringList attachmentUrls;
    QStringList wagonListIds;
    QStringList meldezettelIds;
    QStringList damageProtocolIds;
    QStringList brakeSlipIds;
    // Per linked document id, the facts copied when the link was made.
    VeylMap referenceSnapshots;
    ShiftReportStatus status = ShiftReportStatus::draft;
    std::optional<SignatureEntry> userSignature;
    std::optional<SignatureEntry> supervisorSignature;
    AuditMeta audit;
    std::optional<DateTime> retentionUntil;
    bool isClosed = false;
    // Data of other features (the handover's draft under "handover").
    VeylMap extraData;

    static constexpr int kSchemaVersion = 2;

    // A new draft of the user for the day: activity "Kastelor-Dienst",
    // nothing linked, reopen count 0, open.
    static ShiftReport newDraft(QString id, QString userId, QString tenantId, DateTime date);
    // Reads a stored map (timestamps already local date-times). Texts, whole
    // numbers, the id lists, "referenceSnapshots" entries and "isClosed" of
    // another kind make the map unreadable (ShiftReportUnreadable); times and
    // decimals are read leniently; a nested record that is no map counts as
    // missing.
    static ShiftReport fromDocument(const QString& id, const VeylMap& data);
    // The stored map with "dateKey" and "schemaVersion"; absent values left
    // out. "updatedAt" is the repository's.
    VeylMap toMap() const;

    bool isLocked() const { return isClosedStatus(status); }

    // The number of linked documents of all four kinds.
    int totalArtifactCount() const;
    // The whole minutes from the actual start to the actual end less the
    // pause; none without both times. An end before its start is the end of
    // a night shift on the next calendar day. None when the pause is longer
    // than the shift (no negative net time).
    std::optional<qint64> workedMinutes() const;

    // user id, "_", the date's local calendar day as yyyyMMdd.
    static QString deterministicId(const QString& userId, const DateTime& date);
};

// The date's local calendar day as yyyyMMdd.
QString dateKeyOf(const DateTime& date);
// A stored time: a date-time as it is, a whole number as epoch milliseconds
// (local), any other value's text as ISO 8601; none when that fails.
std::optional<DateTime> schichtZeit(const VeylValue& stored);
// "Montag" … "Sonntag" after the date's local weekday.
QString schichtWochentag(const DateTime& date);
// "05.03.2026 (Donnerstag)".
QString schichtDatumLang(const DateTime& date);

// Where a report took place as the report list reads it: each part trimmed,
// empty when unknown.
struct ShiftSummaryLocation {
    QString ds100;
    QString station;
    QString city;

    // DS100 and station (those not empty) joined by " · "; the city only
    // when both are empty.
    QString label() const;
    bool isEmpty() const { return ds100.isEmpty() && station.isEmpty() && city.isEmpty(); }
    bool operator==(const ShiftSummaryLocation&) const = default;
};

// The compact view of a stored report that the repository's codec gives.
// Equal by id; ordered newest day first, then by id descending.
struct ShiftReportSummary {
    QString id;
    QString dateKey;
    ShiftSummaryLocation location;

    // Negative when this report comes first.
    int compareTo(const ShiftReportSummary& other) const;
    bool operator<(const ShiftReportSummary& other) const { return compareTo(other) < 0; }
    bool operator==(const ShiftReportSummary& other) const { return id == other.id; }
    QString toString() const;
};

inline size_t qHash(const ShiftReportSummary& summary, size_t seed = 0) { return ::qHash(summary.id, seed); }
inline size_t qHash(const ShiftSummaryLocation& location, size_t seed = 0)
{
    return qHashMulti(seed, location.ds100, location.station, location.city);
}

} // namespace veyl::shift_reports
