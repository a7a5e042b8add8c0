#include "tag_inhalt.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "roster_admin/plan_felder.h"
#include "roster_admin/tag_felder.h"
#include "roster_day_rules/tagesstatus.h"

#include <QDate>

#include <algorithm>

namespace veyl::roster_admin {

namespace {

using day_document::DayData;
using day_document::ShiftSpecificData;

bool belegt(const QString& text)
{
    return !text.trimmed().isEmpty();
}

bool belegt(const std::optional<QString>& text)
{
    return text && belegt(*text);
}

// The day's content kinds, each added once at its first finding.
class Funde {
public:
    void add(Schutzart art)
    {
        if (!m_arten.contains(art))
            m_arten.append(art);
    }
    QList<Schutzart> arten() const { return m_arten; }

private:
    QList<Schutzart> m_arten;
};

void schichtArten(const ShiftSpecificData& shift, const QDate& datum, Funde& funde)
{
    if ((shift.startTime || shift.endTime) && !roster::Tagesstatus::istUrlaubKrankStandardzeit(shift, datum))
        funde.add(Schutzart::istZeiten);
    if (!shift.pauseTimes.empty() || !shift.pauseEntries.empty())
        funde.add(Schutzart::pausen);
    if (!shift.trainRuns.empty())
        funde.add(Schutzart::zugfahrten);
    if (!shift.waitingTimes.empty() || !shift.outsideActivities.empty())
        funde.add(Schutzart::wartezeiten);
    if (shift.locoTakeover)
        funde.add(Schutzart::lokuebernahme);
    if (!shift.bestaetigteHinweise.isEmpty())
        funde.add(Schutzart::hinweise);
    if (shift.travelBefore || shift.travelAfter)
        funde.add(Schutzart::reisen);
    if (!shift.attachments.empty())
        funde.add(Schutzart::schichtBelege);
    if (shift.isSonderstunden || shift.sonderRate != 0)
        funde.add(Schutzart::sonderstunden);
}

bool unbekannterSchluessel(const VeylMap& map, const QSet<QString>& bekannt)
{
    return std::any_of(map.begin(), map.end(), [&](const VeylMap::Entry& eintrag) {
        return !bekannt.contains(eintrag.first) && TagInhalt::hatWert(eintrag.second);
    });
}

void tagArten(const VeylMap& tag, Funde& funde)
{
    const VeylValue& schichten = tag.value(u"shifts");
    if (schichten.isList()) {
        for (const VeylValue& schicht : schichten.toList()) {
            if (schicht.isMap() && unbekannterSchluessel(schicht.toMap(), TagFelder::bekanntSchicht())) {
                funde.add(Schutzart::unbekanntSchicht);
                break;
            }
        }
    }
    if (TagInhalt::hatWert(tag.value(u"expenses")))
        funde.add(Schutzart::auslagen);
    if (TagInhalt::hatWert(tag.value(u"attachments")))
        funde.add(Schutzart::belege);
    if (TagInhalt::hatWert(tag.value(u"vmaDetails")))
        funde.add(Schutzart::vma);
    if (tag.value(u"fruehstueckChecked").isTrue() || tag.value(u"abwesenheitChecked").isTrue())
        funde.add(Schutzart::verpflegung);
    if (tag.value(u"isPauseViolationAcknowledged").isTrue())
        funde.add(Schutzart::pausenhinweis);
    static const QStringList quittung{"isAcknowledged", "acknowledgedBy",     "acknowledgedAt",  "isConfirmed",
                                      "confirmationTime", "confirmedByDriverAt", "viewedByDriverAt"};
    if (std::any_of(quittung.begin(), quittung.end(),
                    [&](const QString& key) { return TagInhalt::hatWert(tag.value(key)); }))
        funde.add(Schutzart::quittung);
    if (unbekannterSchluessel(tag, TagFelder::bekanntTag()))
        funde.add(Schutzart::unbekannt);
}

bool tagPlan(const DayData& day)
{
    if (day.dayStatus != day_document::DayStatus::none || day.showNextHotel)
        return true;
    for (const auto* text : {&day.hotelName, &day.hotelPhone, &day.hotelLocation, &day.arrivalDate, &day.departureDate,
                             &day.nextHotelName, &day.nextHotelPhone, &day.nextHotelLocation, &day.remarks}) {
        if (belegt(text->text()))
            return true;
    }
    return false;
}

QList<Schutzart> ohne(const QList<Schutzart>& arten, auto weg)
{
    QList<Schutzart> rest;
    for (Schutzart art : arten) {
        if (!weg(art))
            rest.append(art);
    }
    return rest;
}

} // namespace

bool anSchicht(Schutzart art)
{
    return static_cast<int>(art) <= static_cast<int>(Schutzart::unbekanntSchicht);
}

QList<Schutzart> TagInhalt::anSchichten() const
{
    return ohne(schutz, [](Schutzart art) { return !anSchicht(art); });
}

QList<Schutzart> TagInhalt::istUndAbrechnung() const
{
    return ohne(schutz, [](Schutzart art) { return art == Schutzart::quittung || art == Schutzart::unbekannt; });
}

TagInhalt TagInhalt::von(const std::optional<VeylMap>& tag, const QDate& datum)
{
    if (!tag)
        return {};
    std::optional<DayData> day;
    try {
        day.emplace(DayData::fromJson(*tag));
    } catch (const std::exception&) {
        return {.lesbar = false, .planInhalt = true, .schutz = {Schutzart::unbekannt}};
    }
    TagInhalt inhalt;
    try {
        Funde funde;
        for (const ShiftSpecificData& shift : day->shifts)
            schichtArten(shift, datum, funde);
        tagArten(*tag, funde);
        inhalt.schutz = funde.arten();
        inhalt.planInhalt = tagPlan(*day);
        for (const ShiftSpecificData& shift : day->shifts) {
            const bool plan = hatPlanInhalt(shift);
            inhalt.planInhalt = inhalt.planInhalt || plan;
            inhalt.hatPlanSchicht = inhalt.hatPlanSchicht || (plan && !shift.isCancelled);
            inhalt.hatStornierteSchicht = inhalt.hatStornierteSchicht || shift.isCancelled;
        }
    } catch (...) {
        day->disposeControllers();
        throw;
    }
    day->disposeControllers();
    return inhalt;
}

bool TagInhalt::hatWert(const VeylValue& wert)
{
    // As the plan fields count values, except that every number is filled.
    return wert.isNumber() || PlanFelder::belegt(wert);
}

bool TagInhalt::hatPlanInhalt(const ShiftSpecificData& shift)
{
    if (shift.isCancelled || shift.scheduleStartTime || shift.scheduleEndTime || shift.serviceType)
        return true;
    return belegt(shift.evuCustomer) || belegt(shift.locationDs100) || belegt(shift.dienstbeginnOrt)
           || belegt(shift.dienstendeOrt) || belegt(shift.clientName.text()) || belegt(shift.clientPhone.text())
           || belegt(shift.activity.text()) || belegt(shift.locationName.text()) || belegt(shift.contactName.text())
           || belegt(shift.contactPhone.text()) || belegt(shift.remarks.text());
}

} // namespace veyl::roster_admin
