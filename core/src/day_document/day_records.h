#pragma once

#include "day_status.h"
#include "stored_reading.h"
#include "vma_day.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace veyl::day_document {

// Where the per-diem amount of a day comes from; stored by name.
enum class VmaSource { automatic, manualSmall, manualLarge, manualAmount };

QString name(VmaSource source);

// The per-diem details of one day.
struct VmaDetails {
    // Country name as the per-diem table spells it.
    QString country = QStringLiteral("Deutschland");
    // Euros: the computed amount for automatic, the entered one for manualAmount.
    double amount = 0;
    VmaSource source = VmaSource::automatic;

    static VmaDetails fromJson(const VeylMap& map, const QString& path = {});
    // "source", and the older flag "isManual" when there is none.
    static VmaSource sourceFromJson(const VeylMap& map, const QString& path = {});
    // "country", "amount", "source", "isManual" (true unless automatic).
    VeylMap toJson() const;
    bool operator==(const VmaDetails&) const = default;
};

// One stored file of a day, a shift or an expense receipt.
struct AttachmentData {
    QString url;
    QString fileName;
    DateTime uploadedAt;
    QString type = QStringLiteral("other");
    // The stored map carried no "uploadedAt": uploadedAt is the time of
    // reading, shown but never written back as if it had been stored.
    bool uploadedAtUnknown = false;

    // A missing "uploadedAt" reads as the clock's now; a text that is no
    // ISO 8601 date-time fails with FieldFormatError.
    static AttachmentData fromJson(const VeylMap& map, const Clock& clock, const QString& path = {});
    VeylMap toJson() const;
    bool operator==(const AttachmentData&) const = default;
};

// One expense of the day. The date, time and status texts are kept as the
// expense feature writes them.
struct ExpenseEntry {
    QString description;
    double amount = 0;
    std::optional<QString> category;
    std::optional<QString> customer;
    std::optional<QString> date;
    std::optional<QString> time;
    std::optional<QString> startLocation;
    std::optional<QString> endLocation;
    std::optional<QString> arrivalDate;
    std::optional<QString> departureDate;
    std::vector<AttachmentData> receipts;
    std::optional<QString> status;

    static ExpenseEntry fromJson(const VeylMap& map, const Clock& clock, const QString& path = {});
    VeylMap toJson() const;
    bool operator==(const ExpenseEntry&) const = default;
};

// The hotel arrival and departure dates of a day are free texts: the pickers
// write "yyyyMMdd", people type "dd.MM.yyyy".
namespace HotelDatum {
// The calendar date of the text, or none.
std::optional<QDate> lesen(const QString& text);
// "dd.MM.yyyy" of the date the text names; empty when it names none.
QString anzeigen(const QString& text);
// A valid calendar date of the parts (each a whole number), or none.
std::optional<QDate> bauen(std::optional<int> year, std::optional<int> month, std::optional<int> day);
} // namespace HotelDatum

// Whether a per diem can be due on a day of this status: always on a working
// day, never on holiday, sickness, cancellation or availability, and on a day
// off only when the day is an arrival, departure or full day of a trip.
bool vmaTrotzStatus(DayStatus status, const VmaDayInput& input);
// The per-diem day type of a day off, from the input alone.
VmaDayType vmaTagesart(const VmaDayInput& input);

} // namespace veyl::day_document
