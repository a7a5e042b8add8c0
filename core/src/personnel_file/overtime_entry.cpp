#include "overtime_entry.h"

#include "day_document/legacy_store_values.h"
#include "payroll_terms.h"
#include "stored_kinds.h"

namespace veyl::personnel_file {

namespace {

DateTime startOfDay(const DateTime& date)
{
    const DateTime local = date.toLocal();
    return DateTime::local(local.year(), local.month(), local.day());
}

} // namespace

OvertimeEntry OvertimeEntry::fromMap(const QString& id, const VeylMap& map)
{
    const kinds::Fields f{map};
    OvertimeEntry e;
    e.id = id;
    e.userId = f.textForm("userId");
    e.date = day_document::SafeDateParser::parse(f.at("date"));
    e.hours = kinds::Number::read(f.at("hours"), QStringLiteral("hours"), 0);
    const std::optional<QString> reason = f.optionalText("reason");
    e.reason = OvertimeReason::isValid(reason) ? *reason : QStringLiteral("korrektur");
    e.note = f.textForm("note");
    e.createdByUid = f.textForm("createdByUid");
    e.createdByName = f.textForm("createdByName");
    e.createdAt = f.date("createdAt");
    e.storniert = f.at("storniert").isTrue();
    e.stornoBegruendung = f.textForm("stornoBegruendung");
    e.storniertVonUid = f.textForm("storniertVonUid");
    e.storniertVonName = f.textForm("storniertVonName");
    e.storniertAm = f.date("storniertAm");
    return e;
}

OvertimeEntry OvertimeEntry::fromFirestore(const QString& id, const std::optional<VeylMap>& data)
{
    return fromMap(id, data.value_or(VeylMap()));
}

VeylMap OvertimeEntry::toFirestore() const
{
    VeylMap map{
        {QStringLiteral("userId"), userId},
        {QStringLiteral("date"), day_document::Timestamp::fromDate(startOfDay(date)).toValue()},
        {QStringLiteral("hours"), hours},
        {QStringLiteral("reason"), reason},
        {QStringLiteral("note"), note},
        {QStringLiteral("createdByUid"), createdByUid},
        {QStringLiteral("createdByName"), createdByName},
        {QStringLiteral("createdAt"),
         createdAt ? day_document::Timestamp::fromDate(*createdAt).toValue() : day_document::serverZeit()},
        {QStringLiteral("storniert"), storniert},
        {QStringLiteral("stornoBegruendung"), stornoBegruendung},
        {QStringLiteral("storniertVonUid"), storniertVonUid},
        {QStringLiteral("storniertVonName"), storniertVonName},
    };
    if (storniertAm)
        map.insert(QStringLiteral("storniertAm"), day_document::Timestamp::fromDate(*storniertAm).toValue());
    return map;
}

QString OvertimeEntry::toString() const
{
    return QStringLiteral("OvertimeEntry(") + date.toIso8601String() + QStringLiteral(", ") + doubleTextForm(hours)
           + QStringLiteral(" h, ") + reason + (storniert ? QStringLiteral(", STORNIERT") : QString()) + u')';
}

double OvertimeEntry::summe(const std::vector<OvertimeEntry>& entries, const std::optional<DateTime>& von)
{
    const std::optional<DateTime> first = von ? std::optional(startOfDay(*von)) : std::nullopt;
    double sum = 0;
    for (const OvertimeEntry& e : entries) {
        if (e.storniert)
            continue;
        if (first && startOfDay(e.date).isBefore(*first))
            continue;
        sum += e.hours;
    }
    return sum;
}

} // namespace veyl::personnel_file
