#include "day_records.h"

#include <QStringList>

namespace veyl::day_document {

namespace {


std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString name(VmaSource source)
{
    switch (source) {
    case VmaSource::automatic:
        return QStringLiteral("automatic");
    case VmaSource::manualSmall:
        return QStringLiteral("manualSmall");
    case VmaSource::manualLarge:
        return QStringLiteral("manualLarge");
    case VmaSource::manualAmount:
        return QStringLiteral("manualAmount");
    }
    return {};
}

VmaSource VmaDetails::sourceFromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    const std::optional<QString> source = r.optionalText(QStringLiteral("source"));
    for (VmaSource s : {VmaSource::manualSmall, VmaSource::manualLarge, VmaSource::manualAmount,
                        VmaSource::automatic}) {
        if (source == name(s))
            return s;
    }
    return r.flag(QStringLiteral("isManual")) ? VmaSource::manualAmount : VmaSource::automatic;
}

VmaDetails VmaDetails::fromJson(const VeylMap& map, const QString& path)
{
    const StoredReader r(map, path);
    VmaDetails d;
    d.country = r.text(QStringLiteral("country"), QStringLiteral("Deutschland"));
    d.amount = r.number(QStringLiteral("amount")).value_or(0);
    d.source = sourceFromJson(map, path);
    // The older flag is type-checked even when "source" decides.
    r.flag(QStringLiteral("isManual"));
    return d;
}

VeylMap VmaDetails::toJson() const
{
    return VeylMap{
        {QStringLiteral("country"), country},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("source"), name(source)},
        {QStringLiteral("isManual"), source != VmaSource::automatic},
    };
}

AttachmentData AttachmentData::fromJson(const VeylMap& map, const Clock& clock, const QString& path)
{
    const StoredReader r(map, path);
    AttachmentData a;
    a.url = r.text(QStringLiteral("url"));
    a.fileName = r.text(QStringLiteral("fileName"));
    if (const std::optional<QString> text = r.optionalText(QStringLiteral("uploadedAt"))) {
        const std::optional<DateTime> at = isoDateTime(*text);
        if (!at)
            throw FieldFormatError(r.keyPath(QStringLiteral("uploadedAt")), *text);
        a.uploadedAt = *at;
    } else {
        a.uploadedAt = clock().toLocal();
        a.uploadedAtUnknown = true;
    }
    a.type = r.text(QStringLiteral("type"), QStringLiteral("other"));
    return a;
}

VeylMap AttachmentData::toJson() const
{
    VeylMap m;
    m.insert(QStringLiteral("url"), url);
    m.insert(QStringLiteral("fileName"), fileName);
    // A time stamped at reading is not stored: the file's real upload time
    // stays unknown instead of becoming the time someone last saved the day.
    if (!uploadedAtUnknown)
        m.insert(QStringLiteral("uploadedAt"), uploadedAt.toIso8601String());
    m.insert(QStringLiteral("type"), type);
    return m;
}

ExpenseEntry ExpenseEntry::fromJson(const VeylMap& map, const Clock& clock, const QString& path)
{
    const StoredReader r(map, path);
    ExpenseEntry e;
    e.description = r.text(QStringLiteral("description"));
    e.amount = r.number(QStringLiteral("amount")).value_or(0);
    e.category = r.optionalText(QStringLiteral("category"));
    e.customer = r.optionalText(QStringLiteral("customer"));
    e.date = r.optionalText(QStringLiteral("date"));
    e.time = r.optionalText(QStringLiteral("time"));
    e.startLocation = r.optionalText(QStringLiteral("startLocation"));
    e.endLocation = r.optionalText(QStringLiteral("endLocation"));
    e.arrivalDate = r.optionalText(QStringLiteral("arrivalDate"));
    e.departureDate = r.optionalText(QStringLiteral("departureDate"));
    e.receipts = r.listOfMaps<AttachmentData>(QStringLiteral("receipts"),
                                              [&clock](const VeylMap& m, const QString& p) {
                                                  return AttachmentData::fromJson(m, clock, p);
                                              });
    e.status = r.optionalText(QStringLiteral("status"));
    return e;
}

VeylMap ExpenseEntry::toJson() const
{
    VeylList receiptMaps;
    receiptMaps.reserve(receipts.size());
    for (const AttachmentData& a : receipts)
        receiptMaps.emplace_back(a.toJson());
    return VeylMap{
        {QStringLiteral("description"), description},
        {QStringLiteral("amount"), amount},
        {QStringLiteral("category"), textValue(category)},
        {QStringLiteral("customer"), textValue(customer)},
        {QStringLiteral("date"), textValue(date)},
        {QStringLiteral("time"), textValue(time)},
        {QStringLiteral("startLocation"), textValue(startLocation)},
        {QStringLiteral("endLocation"), textValue(endLocation)},
        {QStringLiteral("arrivalDate"), textValue(arrivalDate)},
        {QStringLiteral("departureDate"), textValue(departureDate)},
        {QStringLiteral("receipts"), std::move(receiptMaps)},
        {QStringLiteral("status"), textValue(status)},
    };
}

namespace HotelDatum {

std::optional<QDate> bauen(std::optional<int> year, std::optional<int> month, std::optional<int> day)
{
    if (!year || !month || !day)
        return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid() || date.year() != *year || date.month() != *month || date.day() != *day)
        return std::nullopt;
    return date;
}

std::optional<QDate> lesen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.size() == 8 && !t.contains(u'.'))
        return bauen(wholeNumber(t.mid(0, 4)), wholeNumber(t.mid(4, 2)), wholeNumber(t.mid(6, 2)));
    const QStringList parts = t.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    return bauen(wholeNumber(parts[2]), wholeNumber(parts[1]), wholeNumber(parts[0]));
}

QString anzeigen(const QString& text)
{
    const std::optional<QDate> date = lesen(text);
    if (!date)
        return QString();
    return QStringLiteral("%1.%2.%3")
        .arg(date->day(), 2, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->year(), 4, 10, QLatin1Char('0'));
}

} // namespace HotelDatum

VmaDayType vmaTagesart(const VmaDayInput& input)
{
    const bool arrival = input.hotelNightAfter || (input.awayFromHome && input.awayNextDay);
    const bool departure = input.hotelNightBefore || input.awayPreviousDay;
    if (arrival && departure)
        return VmaDayType::fullDay;
    if (arrival)
        return VmaDayType::arrival;
    if (departure)
        return VmaDayType::departure;
    if (input.awayFromHome || input.hoursWorked > 8)
        return VmaDayType::singleDay;
    return VmaDayType::none;
}

bool vmaTrotzStatus(DayStatus status, const VmaDayInput& input)
{
    if (status == DayStatus::none)
        return true;
    if (status != DayStatus::frei && status != DayStatus::wunschfrei)
        return false;
    switch (vmaTagesart(input)) {
    case VmaDayType::fullDay:
    case VmaDayType::arrival:
    case VmaDayType::departure:
        return true;
    case VmaDayType::singleDay:
    case VmaDayType::none:
        return false;
    }
    return false;
}

} // namespace veyl::day_document
