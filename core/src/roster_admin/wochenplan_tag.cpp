#include "wochenplan_tag.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "day_document/shift_entries.h"
#include "roster_admin/wochenplan_datum.h"
#include "roster_day_rules/tagesstatus.h"

#include <QDate>

#include <algorithm>

namespace veyl::roster_admin {

namespace {

using day_document::DayData;
using day_document::ShiftSpecificData;

QString getrimmt(const std::optional<QString>& text)
{
    return text ? text->trimmed() : QString();
}

bool standardAbwesenheit(const ShiftSpecificData& shift, const QDate& datum)
{
    return roster::Tagesstatus::istUrlaubKrankStandardzeit(shift, datum);
}

WochenplanSchicht schichtVon(const ShiftSpecificData& shift)
{
    WochenplanSchicht schicht;
    schicht.beginn = shift.scheduleStartTime ? shift.scheduleStartTime : shift.startTime;
    schicht.ende = shift.scheduleEndTime ? shift.scheduleEndTime : shift.endTime;
    schicht.taetigkeit = shift.activity.text().trimmed();
    schicht.kunde = shift.clientName.text().trimmed();
    schicht.ort = shift.locationName.text().trimmed();
    schicht.ds100 = getrimmt(shift.locationDs100);
    QStringList bemerkungen;
    for (const QString& text : {shift.remarks.text().trimmed(), shift.employeeRemarks.text().trimmed()}) {
        if (!text.isEmpty())
            bemerkungen.append(text);
    }
    schicht.bemerkung = bemerkungen.join(QStringLiteral(" · "));
    schicht.ausfall = shift.istAusfall();
    schicht.bereitschaft = schicht.taetigkeit.toLower().contains(QStringLiteral("bereitschaft"))
                           || shift.serviceType == day_document::ServiceType::bereitschaft;
    return schicht;
}

bool gezeigt(const ShiftSpecificData& shift, const QDate& datum)
{
    return TagInhalt::hatPlanInhalt(shift) || ((shift.startTime || shift.endTime) && !standardAbwesenheit(shift, datum))
           || !shift.trainRuns.empty();
}

Bestaetigung::Stand bestaetigungVon(const VeylMap& roh, const QString& schluessel, const QMap<QString, int>& fassungen)
{
    if (Bestaetigung::bestaetigt(roh, schluessel, fassungen))
        return Bestaetigung::Stand::bestaetigt;
    const VeylValue& revision = roh.value(u"dispoRevision");
    if (revision.isInt() && revision.toInt() > 0)
        return Bestaetigung::Stand::offen;
    return Bestaetigung::Stand::keine;
}

} // namespace

QList<WochenplanSchicht> WochenplanTag::aktiveSchichten() const
{
    QList<WochenplanSchicht> aktiv;
    for (const WochenplanSchicht& schicht : schichten) {
        if (!schicht.ausfall)
            aktiv.append(schicht);
    }
    return aktiv;
}

std::optional<int> WochenplanTag::fruehesterBeginn() const
{
    std::optional<int> fruehester;
    const QDate tag = datum.date();
    for (const WochenplanSchicht& schicht : schichten) {
        if (schicht.ausfall || !schicht.beginn)
            continue;
        const DateTime beginn = schicht.beginn->toLocal();
        const int minuten = static_cast<int>(tag.daysTo(beginn.date())) * 1440 + beginn.hour() * 60 + beginn.minute();
        if (!fruehester || minuten < *fruehester)
            fruehester = minuten;
    }
    return fruehester;
}

bool WochenplanTag::hatKonflikt() const
{
    return EinsatzMaengel::hatKonflikt(maengel);
}

bool WochenplanTag::hatInhalt() const
{
    return status != day_document::DayStatus::none || !schichten.isEmpty() || !hotel.isEmpty() || !bemerkung.isEmpty();
}

WochenplanTag WochenplanTag::leer(const DateTime& tag)
{
    WochenplanTag leer;
    leer.datum = WochenplanDatum::tag(tag);
    leer.warnTag = WarnTag::leer(leer.datum);
    return leer;
}

WochenplanTag WochenplanTag::aus(const std::optional<VeylMap>& roh, const DateTime& tag,
                                 const QStringList& eigeneBetriebe, const QMap<QString, int>& fassungen,
                                 const EvuFreigabenStand& freigaben)
{
    const DateTime d = WochenplanDatum::tag(tag);
    if (!roh)
        return leer(d);
    const QDate datum = d.date();
    WochenplanTag modell;
    modell.datum = d;
    modell.inhalt = TagInhalt::von(roh, datum);
    modell.quittiert = roh->value(u"isAcknowledged").isTrue();
    modell.warnTag = WarnTag::leer(d);
    std::optional<DayData> day;
    try {
        day.emplace(DayData::fromJson(*roh));
    } catch (const std::exception&) {
        modell.lesbar = false;
        return modell;
    }
    try {
        modell.status = day->dayStatus;
        for (const ShiftSpecificData& shift : day->shifts) {
            if (gezeigt(shift, datum))
                modell.schichten.append(schichtVon(shift));
        }
        modell.hotel = day->hotelName.text().trimmed();
        modell.bemerkung = day->remarks.text().trimmed();
        modell.bestaetigung = bestaetigungVon(*roh, dayKeyOf(datum), fassungen);
        modell.bereitschaft = std::any_of(modell.schichten.begin(), modell.schichten.end(),
                                          [](const WochenplanSchicht& s) { return s.bereitschaft && !s.ausfall; })
                              || modell.bemerkung.toLower().contains(QStringLiteral("bereitschaft"));
        modell.maengel = EinsatzMaengel::pruefen(*day, eigeneBetriebe, freigaben);
        modell.warnTag = WarnTag::aus(*day, d);
    } catch (...) {
        day->disposeControllers();
        throw;
    }
    day->disposeControllers();
    return modell;
}

} // namespace veyl::roster_admin
