#include "tagesstatus_bereich.h"

#include "day_document/day_data.h"
#include "roster_day_rules/tagesstatus.h"
#include "time/date_time.h"

#include <array>

namespace veyl::roster_admin {

using day_document::DayData;
using day_document::DayStatus;

namespace TagesstatusBereich {

StatusTagPlan planen(const QDate& tag, DayStatus status, const std::optional<QString>& tenantId,
                     const std::optional<VeylMap>& gespeichert)
{
    StatusTagPlan plan{.tag = tag, .schluessel = dayKeyOf(tag)};
    DayData day = gespeichert ? DayData::fromJson(*gespeichert) : DayData();
    plan.hatSchichten = gespeichert && roster::Tagesstatus::hatSchichten(day, tag);
    if (gespeichert && day.dayStatus == status)
        return plan;

    const bool schichtenGeaendert = roster::Tagesstatus::setzen(day, status, tag);
    if (!gespeichert || schichtenGeaendert) {
        day.date = plan.schluessel;
        plan.daten = day.toJson();
    } else {
        plan.daten.insert(QStringLiteral("dayStatus"), day_document::name(status));
        plan.daten.insert(QStringLiteral("date"), plan.schluessel);
    }
    plan.daten.insert(QStringLiteral("isConfirmed"), false);
    plan.daten.insert(QStringLiteral("isAcknowledged"), false);
    if (tenantId && !tenantId->trimmed().isEmpty())
        plan.daten.insert(QStringLiteral("tenantId"), tenantId->trimmed());
    plan.geaendert = true;
    return plan;
}

std::vector<QDate> tage(const QDate& von, const QDate& bis)
{
    std::vector<QDate> result;
    for (QDate day = von; day.isValid() && day <= bis; day = day.addDays(1))
        result.push_back(day);
    return result;
}

} // namespace TagesstatusBereich

TagesstatusAnzeige TagesstatusAnzeige::aus(const QList<TimeOffRequest>& antraege, bool krankSichtbar,
                                           const QString& userId, DayStatus gespeichert, const QDate& tag)
{
    std::array<bool, 3> offen{};
    for (const TimeOffRequest& antrag : antraege) {
        if (antrag.userId != userId || antrag.status != RequestStatus::pending)
            continue;
        if (tag < antrag.startDate.date() || tag > antrag.endDate.date())
            continue;
        if (antrag.type == RequestType::krank && !krankSichtbar)
            continue;
        offen[std::size_t(antrag.type)] = true;
    }
    TagesstatusAnzeige anzeige;
    anzeige.status = gespeichert == DayStatus::krank && !krankSichtbar ? DayStatus::none : gespeichert;
    for (RequestType art : {RequestType::urlaub, RequestType::wunschfrei, RequestType::krank}) {
        if (offen[std::size_t(art)])
            anzeige.offeneArten.push_back(art);
    }
    return anzeige;
}

} // namespace veyl::roster_admin
