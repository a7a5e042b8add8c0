#include "roster_admin/woche_kennzahlen.h"

#include "day_document/day_data.h"
#include "day_document/shift_data.h"
#include "day_document/shift_entries.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "roster_admin/wochenplan_datum.h"
#include "working_time/working_time_act.h"

#include <vector>

namespace veyl::roster_admin {

namespace {

DateTime wkMitternacht(const QDate& tag)
{
    return DateTime::local(tag.year(), tag.month(), tag.day());
}

Duration wkArbeitszeit(const std::vector<working_time::WorkPeriod>& perioden)
{
    if (perioden.empty())
        return Duration::zero();
    return working_time::WorkingTimeAct::workingDay(perioden).worked;
}

} // namespace

QString toString(WochenLage lage)
{
    switch (lage) {
    case WochenLage::vorbei:
        return QStringLiteral("WochenLage.vorbei");
    case WochenLage::laufend:
        return QStringLiteral("WochenLage.laufend");
    case WochenLage::kommend:
        return QStringLiteral("WochenLage.kommend");
    }
    return QString();
}

QString toString(WochenDatenStand stand)
{
    switch (stand) {
    case WochenDatenStand::laedt:
        return QStringLiteral("WochenDatenStand.laedt");
    case WochenDatenStand::geladen:
        return QStringLiteral("WochenDatenStand.geladen");
    case WochenDatenStand::fehler:
        return QStringLiteral("WochenDatenStand.fehler");
    }
    return QString();
}

bool WochenKennzahlen::istBereitschaft(const QString& taetigkeit, bool dienstartBereitschaft)
{
    return dienstartBereitschaft || taetigkeit.trimmed().toLower().contains(QStringLiteral("bereitschaft"));
}

QList<QDate> WochenKennzahlen::tageDerWoche(const QDate& tag)
{
    const QDate montag = WochenplanDatum::montag(wkMitternacht(tag)).date();
    QList<QDate> tage;
    tage.reserve(7);
    for (int i = 0; i < 7; ++i)
        tage.append(montag.addDays(i));
    return tage;
}

WochenKennzahlen WochenKennzahlen::rechnen(const DateTime& jetzt, const QDate& tag, const TagQuelle& quelle)
{
    WochenKennzahlen k;
    const QList<QDate> tage = tageDerWoche(tag);
    k.montag = tage.first();
    const DateTime montag = wkMitternacht(k.montag);
    const DateTime naechsterMontag = WochenplanDatum::tag(montag, 7);

    for (const QDate& datum : tage) {
        const day_document::DayData* daten = quelle ? quelle(datum) : nullptr;
        if (!daten)
            continue;
        switch (daten->dayStatus) {
        case day_document::DayStatus::frei:
            k.freieTage.append(datum);
            continue;
        case day_document::DayStatus::wunschfrei:
            k.wunschfreiTage.append(datum);
            continue;
        case day_document::DayStatus::none:
            break;
        default:
            continue;
        }
        const WarnTag warnTag = WarnTag::aus(*daten, wkMitternacht(datum));
        std::vector<working_time::WorkPeriod> gezaehlt;
        std::vector<working_time::WorkPeriod> beendet;
        std::vector<working_time::WorkPeriod> bereitschaft;
        for (const WarnSchicht& s : warnTag.schichten) {
            const day_document::ShiftSpecificData& schicht = daten->shifts.at(std::size_t(s.index));
            const bool standby = istBereitschaft(
                schicht.activity.text(), schicht.serviceType == day_document::ServiceType::bereitschaft);
            if (standby) {
                bereitschaft.push_back(s.periode);
                continue;
            }
            ++k.schichten;
            gezaehlt.push_back(s.periode);
            if (!(jetzt < s.periode.span.end)) {
                ++k.schichtenBeendet;
                beendet.push_back(s.periode);
                if (schicht.startTime && schicht.endTime)
                    ++k.beendetMitIst;
            }
        }
        k.geplanteZeit += wkArbeitszeit(gezaehlt);
        k.bisherZeit += wkArbeitszeit(beendet);
        if (!bereitschaft.empty()) {
            k.bereitschaftsTage.append(datum);
            k.bereitschaftsZeit += wkArbeitszeit(bereitschaft);
        }
    }

    k.kalenderwoche = WochenplanDatum::isoKw(montag);
    if (jetzt < montag)
        k.lage = WochenLage::kommend;
    else if (jetzt < naechsterMontag)
        k.lage = WochenLage::laufend;
    else
        k.lage = WochenLage::vorbei;
    return k;
}

} // namespace veyl::roster_admin
