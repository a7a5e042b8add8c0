#include "plan_felder.h"

#include "tag_felder.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "roster_day_rules/tagesstatus.h"

#include <array>

namespace veyl::roster_admin::PlanFelder {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ShiftSpecificData;

namespace {

constexpr std::array kStatus = {DayStatus::frei,       DayStatus::none,      DayStatus::urlaub, DayStatus::krank,
                                DayStatus::wunschfrei, DayStatus::storniert, DayStatus::verfuegbar};

VeylList alsListe(const std::vector<VeylMap>& maps)
{
    VeylList list;
    list.reserve(maps.size());
    for (const VeylMap& map : maps)
        list.emplace_back(map);
    return list;
}

std::vector<VeylMap> mapsIn(const VeylValue& value)
{
    std::vector<VeylMap> maps;
    if (!value.isList())
        return maps;
    for (const VeylValue& element : value.toList())
        if (element.isMap())
            maps.push_back(element.toMap());
    return maps;
}

bool istNichtLeereListe(const VeylValue& value)
{
    return value.isList() && !value.toList().empty();
}

bool istNichtLeererText(const VeylValue& value)
{
    return value.isText() && !value.toText().isEmpty();
}

// The day's flat time and pause keys into one shift (suffix "" or "2").
void zeitenFalten(VeylMap& schicht, const VeylMap& tag, const QString& endung)
{
    for (const char* key : {"scheduleStartTime", "scheduleEndTime", "startTime", "endTime"}) {
        const QString schluessel = QString::fromLatin1(key);
        const VeylValue& flach = tag.value(schluessel + endung);
        if (schicht.value(schluessel).isNull() && !flach.isNull())
            schicht.insert(schluessel, flach);
    }
    const VeylValue& pausen = tag.value(QStringLiteral("pauseTimes") + endung);
    if (!belegt(schicht.value(u"pauseTimes")) && istNichtLeereListe(pausen))
        schicht.insert(QStringLiteral("pauseTimes"), pausen);
}

// ISO-8601 text of the local time; none for none.
VeylValue isoLokal(const std::optional<DateTime>& zeit)
{
    return zeit ? VeylValue(zeit->toLocal().toIso8601String()) : VeylValue();
}

DateTime umKalendertage(const DateTime& wert, int tage)
{
    if (wert.isUtc())
        return DateTime::utc(wert.year(), wert.month(), wert.day() + tage, wert.hour(), wert.minute(), wert.second(),
                             wert.millisecond(), wert.microsecond());
    return DateTime::local(wert.year(), wert.month(), wert.day() + tage, wert.hour(), wert.minute(), wert.second(),
                           wert.millisecond(), wert.microsecond());
}

int kalendertageZwischen(const DateTime& von, const DateTime& bis)
{
    return int(QDate(von.year(), von.month(), von.day()).daysTo(QDate(bis.year(), bis.month(), bis.day())));
}

} // namespace

DayStatus statusVon(const std::optional<VeylMap>& tag)
{
    if (!tag)
        return DayStatus::none;
    const std::optional<QString> gespeichert = tag->value(u"dayStatus").textForm();
    if (!gespeichert)
        return DayStatus::none;
    for (DayStatus status : kStatus)
        if (name(status) == *gespeichert)
            return status;
    return DayStatus::none;
}

std::vector<VeylMap> wirksameSchichten(const std::optional<VeylMap>& tag)
{
    if (!tag)
        return {};
    std::vector<VeylMap> schichten = mapsIn(tag->value(u"shifts"));
    if (!schichten.empty()) {
        VeylMap& erste = schichten.front();
        zeitenFalten(erste, *tag, QString());
        for (const char* key : {"locationName", "clientName"}) {
            const QString schluessel = QString::fromLatin1(key);
            const VeylValue& flach = tag->value(schluessel);
            if (!belegt(erste.value(schluessel)) && istNichtLeererText(flach))
                erste.insert(schluessel, flach);
        }
        for (const char* key : {"travelBefore", "travelAfter"}) {
            const QString schluessel = QString::fromLatin1(key);
            const VeylValue& flach = tag->value(schluessel);
            if (erste.value(schluessel).isNull() && flach.isMap())
                erste.insert(schluessel, flach);
        }
        if (schichten.size() >= 2)
            zeitenFalten(schichten[1], *tag, QStringLiteral("2"));
        return schichten;
    }
    DayData tagDaten = DayData::fromJson(*tag);
    const VeylMap gelesen = tagDaten.toJson();
    tagDaten.disposeControllers();
    return mapsIn(gelesen.value(u"shifts"));
}

VeylMap schichtFelder(const std::vector<VeylMap>& schichten)
{
    const VeylMap leer;
    const VeylMap& erste = schichten.empty() ? leer : schichten.front();
    const VeylMap* zweite = schichten.size() >= 2 ? &schichten[1] : nullptr;
    const auto text = [](const VeylMap& schicht, QStringView key) {
        const VeylValue& wert = schicht.value(key);
        return wert.isText() ? wert : VeylValue(QString());
    };
    const auto pausen = [](const VeylMap& schicht) {
        const VeylValue& wert = schicht.value(u"pauseTimes");
        return wert.isList() ? wert : VeylValue(VeylList());
    };
    VeylMap felder;
    felder.insert(QStringLiteral("shifts"), alsListe(schichten));
    for (const char* key : {"clientName", "clientPhone", "activity", "locationName", "contactName", "contactPhone"})
        felder.insert(QString::fromLatin1(key), text(erste, QString::fromLatin1(key)));
    for (const char* key : {"scheduleStartTime", "scheduleEndTime", "startTime", "endTime"})
        felder.insert(QString::fromLatin1(key), erste.value(QString::fromLatin1(key)));
    felder.insert(QStringLiteral("pauseTimes"), pausen(erste));
    felder.insert(QStringLiteral("isManualEntryModeShift1"), erste.value(u"isManualEntryMode").isTrue());
    felder.insert(QStringLiteral("locationDs100"), erste.value(u"locationDs100"));
    felder.insert(QStringLiteral("remarksShift1"), text(erste, u"remarks"));
    felder.insert(QStringLiteral("showSecondShift"), zweite != nullptr);
    for (const char* key : {"scheduleStartTime", "scheduleEndTime", "startTime", "endTime"})
        felder.insert(QString::fromLatin1(key) + u'2',
                      zweite ? zweite->value(QString::fromLatin1(key)) : VeylValue());
    felder.insert(QStringLiteral("pauseTimes2"), zweite ? pausen(*zweite) : VeylValue(VeylList()));
    felder.insert(QStringLiteral("isManualEntryModeShift2"), zweite && zweite->value(u"isManualEntryMode").isTrue());
    felder.insert(QStringLiteral("locationDs100Shift2"), zweite ? zweite->value(u"locationDs100") : VeylValue());
    felder.insert(QStringLiteral("remarksShift2"), zweite ? text(*zweite, u"remarks") : VeylValue(QString()));
    felder.insert(QStringLiteral("travelBefore"), VeylValue());
    felder.insert(QStringLiteral("travelAfter"), VeylValue());
    return felder;
}

bool belegt(const VeylValue& wert)
{
    switch (wert.kind()) {
    case VeylValue::Kind::Null:
        return false;
    case VeylValue::Kind::Text:
        return !wert.toText().trimmed().isEmpty();
    case VeylValue::Kind::Bool:
        return wert.isTrue();
    case VeylValue::Kind::Int:
    case VeylValue::Kind::Double:
        return wert.toDouble() != 0;
    case VeylValue::Kind::List:
        return !wert.toList().empty();
    case VeylValue::Kind::Map:
        return !wert.toMap().isEmpty();
    default:
        return true;
    }
}

bool schichtHatPlan(const VeylMap& schicht)
{
    for (const QString& key : TagFelder::planSchicht())
        if (belegt(schicht.value(key)))
            return true;
    return false;
}

bool hatSchichtPlan(const std::optional<VeylMap>& tag)
{
    for (const VeylMap& schicht : wirksameSchichten(tag))
        if (schichtHatPlan(schicht))
            return true;
    return false;
}

bool hatPlan(const std::optional<VeylMap>& tag)
{
    if (!tag)
        return false;
    if (statusVon(tag) != DayStatus::none)
        return true;
    for (const QString& key : TagFelder::planTag())
        if (key != u"dayStatus" && belegt(tag->value(key)))
            return true;
    return hatSchichtPlan(tag);
}

bool standardzeit(const VeylMap& schicht, const DateTime& datum)
{
    if (!schicht.value(u"isManualEntryMode").isTrue())
        return false;
    try {
        ShiftSpecificData gelesen = ShiftSpecificData::fromJson(schicht);
        const bool standard = roster::Tagesstatus::istUrlaubKrankStandardzeit(gelesen, datum.date());
        gelesen.disposeControllers();
        return standard;
    } catch (const VeylError&) {
        return false;
    }
}

bool schichtHatIst(const VeylMap& schicht, const DateTime& datum)
{
    const bool standard = standardzeit(schicht, datum);
    for (const auto& [key, wert] : schicht) {
        if (TagFelder::planSchicht().contains(key) || key == u"isManualEntryMode")
            continue;
        if (standard && (key == u"startTime" || key == u"endTime"))
            continue;
        if (belegt(wert))
            return true;
    }
    return false;
}

bool hatIstOderAbrechnung(const VeylMap& tag, const DateTime& datum)
{
    for (const QString& key : TagFelder::abrechnung())
        if (belegt(tag.value(key)))
            return true;
    for (const VeylMap& schicht : wirksameSchichten(tag))
        if (schichtHatIst(schicht, datum))
            return true;
    return false;
}

VeylMap planAus(const std::optional<VeylMap>& tag)
{
    std::vector<VeylMap> plaene;
    for (const VeylMap& schicht : wirksameSchichten(tag)) {
        VeylMap plan;
        for (const QString& key : TagFelder::planSchicht())
            plan.insert(key, schicht.contains(key) ? schicht.value(key) : TagFelder::leerSchicht(key));
        plaene.push_back(std::move(plan));
    }
    while (!plaene.empty() && !schichtHatPlan(plaene.back()))
        plaene.pop_back();

    VeylMap plan;
    for (const QString& key : TagFelder::planTag())
        plan.insert(key, tag && tag->contains(key) ? tag->value(key) : TagFelder::leerTag(key));
    plan.insert(QStringLiteral("dayStatus"), name(statusVon(tag)));
    plan.insert(QStringLiteral("shifts"), alsListe(plaene));
    return plan;
}

std::optional<VeylMap> statusAenderung(const std::optional<VeylMap>& tag, DayStatus status, const DateTime& datum)
{
    if (tag && statusVon(tag) == status)
        return std::nullopt;
    std::vector<VeylMap> schichten = wirksameSchichten(tag);
    if (schichten.empty())
        schichten.emplace_back();

    VeylMap aenderung;
    aenderung.insert(QStringLiteral("dayStatus"), name(status));
    ShiftSpecificData erste;
    try {
        erste = ShiftSpecificData::fromJson(schichten.front());
    } catch (const VeylError&) {
        return aenderung;
    }
    DayData::Args args;
    args.dayStatus = statusVon(tag);
    args.initialShifts.push_back(std::move(erste));
    DayData neu(std::move(args));
    const bool geaendert = roster::Tagesstatus::setzen(neu, status, datum.date());
    if (geaendert) {
        const ShiftSpecificData& gesetzt = neu.shifts.front();
        VeylMap& vorn = schichten.front();
        vorn.insert(QStringLiteral("startTime"), isoLokal(gesetzt.startTime));
        vorn.insert(QStringLiteral("endTime"), isoLokal(gesetzt.endTime));
        vorn.insert(QStringLiteral("isManualEntryMode"), gesetzt.isManualEntryMode);
        for (const auto& [key, wert] : schichtFelder(schichten))
            aenderung.insert(key, wert);
    }
    neu.disposeControllers();
    return aenderung;
}

VeylMap zusammenfuehren(const std::optional<VeylMap>& ziel, const VeylMap& quelle, const DateTime& datum)
{
    const VeylMap plan = planAus(quelle);
    const std::vector<VeylMap> planSchichten = mapsIn(plan.value(u"shifts"));
    const VeylMap aenderung = statusAenderung(ziel, statusVon(plan), datum).value_or(VeylMap());

    std::vector<VeylMap> zielSchichten;
    if (ziel || aenderung.contains(u"shifts")) {
        VeylMap arbeitstag = ziel.value_or(VeylMap());
        for (const auto& [key, wert] : aenderung)
            arbeitstag.insert(key, wert);
        zielSchichten = wirksameSchichten(arbeitstag);
    }

    const size_t anzahl = std::max({zielSchichten.size(), planSchichten.size(), size_t(1)});
    std::vector<VeylMap> schichten;
    schichten.reserve(anzahl);
    for (size_t i = 0; i < anzahl; ++i) {
        VeylMap schicht = i < zielSchichten.size() ? zielSchichten[i] : VeylMap();
        const VeylMap* planSchicht = i < planSchichten.size() ? &planSchichten[i] : nullptr;
        for (const QString& key : TagFelder::planSchicht())
            schicht.insert(key, planSchicht && planSchicht->contains(key) ? planSchicht->value(key)
                                                                          : TagFelder::leerSchicht(key));
        schichten.push_back(std::move(schicht));
    }
    const size_t behalten = std::max(planSchichten.size(), size_t(1));
    while (schichten.size() > behalten && !schichtHatIst(schichten.back(), datum))
        schichten.pop_back();

    VeylMap ergebnis = aenderung;
    for (const QString& key : TagFelder::planTag())
        ergebnis.insert(key, plan.value(key));
    for (const auto& [key, wert] : schichtFelder(schichten))
        ergebnis.insert(key, wert);
    return ergebnis;
}

VeylMap mitStatus(const VeylMap& tag, DayStatus status)
{
    VeylMap kopie = tag;
    kopie.insert(QStringLiteral("dayStatus"), name(status));
    return kopie;
}

VeylMap bereitschaft(const DateTime& datum, const QString& evu, const std::optional<VeylMap>& tag)
{
    const DateTime beginn = DateTime::local(datum.year(), datum.month(), datum.day(), 8, 0);
    DateTime ende = DateTime::local(datum.year(), datum.month(), datum.day(), 16, 30);
    if (!ende.isAfter(beginn))
        ende = DateTime::local(datum.year(), datum.month(), datum.day() + 1, 16, 30);

    VeylMap plan = planAus(tag);
    plan.insert(QStringLiteral("dayStatus"), QStringLiteral("none"));
    plan.insert(QStringLiteral("remarks"), QStringLiteral("Dienstbeginn / -ende nach Bedarf."));
    plan.insert(QStringLiteral("hotelName"), QString());
    plan.insert(QStringLiteral("hotelPhone"), QString());
    plan.insert(QStringLiteral("hotelLocation"), QString());
    plan.insert(QStringLiteral("showNextHotel"), false);

    VeylMap schicht;
    for (const QString& key : TagFelder::planSchicht())
        schicht.insert(key, TagFelder::leerSchicht(key));
    schicht.insert(QStringLiteral("clientName"), evu.trimmed());
    schicht.insert(QStringLiteral("activity"), QStringLiteral("Bereitschaft"));
    schicht.insert(QStringLiteral("locationName"), QStringLiteral("Wohnort"));
    schicht.insert(QStringLiteral("remarks"), QStringLiteral("Bereitschaft"));
    schicht.insert(QStringLiteral("scheduleStartTime"), beginn.toIso8601String());
    schicht.insert(QStringLiteral("scheduleEndTime"), ende.toIso8601String());
    plan.insert(QStringLiteral("shifts"), VeylList{VeylValue(schicht)});
    return plan;
}

VeylValue verschoben(const VeylValue& wert, int tage)
{
    if (tage == 0)
        return wert;
    if (wert.isTimestamp())
        return umKalendertage(*wert.toTimestamp(), tage);
    if (wert.isText() && !wert.toText().isEmpty()) {
        if (const std::optional<DateTime> zeit = DateTime::tryParse(wert.toText()))
            return umKalendertage(*zeit, tage).toIso8601String();
    }
    return wert;
}

VeylMap planAufDatum(const VeylMap& plan, const DateTime& von, const DateTime& bis)
{
    const int tage = kalendertageZwischen(von, bis);
    VeylList schichten;
    for (const VeylMap& schicht : mapsIn(plan.value(u"shifts"))) {
        VeylMap verschobeneSchicht;
        for (const auto& [key, wert] : schicht) {
            if (key == u"scheduleStartTime" || key == u"scheduleEndTime")
                verschobeneSchicht.insert(key, verschoben(wert, tage));
            else
                verschobeneSchicht.insert(key, wert);
        }
        schichten.emplace_back(verschobeneSchicht);
    }
    VeylMap kopie = plan;
    kopie.insert(QStringLiteral("shifts"), schichten);
    return kopie;
}

} // namespace veyl::roster_admin::PlanFelder
