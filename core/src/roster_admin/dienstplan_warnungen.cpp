#include "roster_admin/dienstplan_warnungen.h"

#include "day_document/day_data.h"

#include <QStringBuilder>

#include <algorithm>

namespace veyl::roster_admin {

using day_document::DayData;
using day_document::DayStatus;
using day_document::ServiceType;
using day_document::ShiftSpecificData;
using day_document::TrainRunEntry;
using dispatch::TrainRun;
using working_time::TimeSpan;
using working_time::WorkingTimeLimit;
using working_time::WorkingTimeLimits;

namespace {

bool warnEchteFahrt(const TrainRunEntry& fahrt)
{
    if (fahrt.serviceType == ServiceType::ausfall)
        return false;
    return !fahrt.trainNumber.trimmed().isEmpty() || !fahrt.departureLocation.trimmed().isEmpty()
           || !fahrt.arrivalLocation.trimmed().isEmpty() || fahrt.departureTime || fahrt.arrivalTime;
}

void warnOrteAnhaengen(const ShiftSpecificData& schicht, QStringList& orte)
{
    const QString ort = schicht.locationName.text().trimmed();
    if (!ort.isEmpty() && !schicht.activity.text().contains(QStringLiteral("bereitschaft"), Qt::CaseInsensitive)
        && !ort.contains(QStringLiteral("wohnort"), Qt::CaseInsensitive))
        orte.append(ort);
    for (const TrainRunEntry& fahrt : schicht.trainRuns) {
        const QString von = fahrt.departureLocation.trimmed();
        if (!von.isEmpty())
            orte.append(von);
        const QString bis = fahrt.arrivalLocation.trimmed();
        if (!bis.isEmpty())
            orte.append(bis);
    }
}

// The break spans of a shift: its pause entries, or only when it has none,
// the older begin/end pairs.
std::vector<TimeSpan> warnPausen(const ShiftSpecificData& schicht)
{
    std::vector<TimeSpan> pausen;
    if (!schicht.pauseEntries.empty()) {
        for (const auto& eintrag : schicht.pauseEntries)
            if (const auto span = TimeSpan::resolve(eintrag.startTime, eintrag.endTime))
                pausen.push_back(*span);
        return pausen;
    }
    for (std::size_t i = 0; i + 1 < schicht.pauseTimes.size(); i += 2)
        if (const auto span = TimeSpan::resolve(schicht.pauseTimes[i], schicht.pauseTimes[i + 1]))
            pausen.push_back(*span);
    return pausen;
}

QString warnDauerRoh(const std::optional<Duration>& d)
{
    if (!d)
        return QStringLiteral("null");
    return QString::number(std::chrono::duration_cast<std::chrono::minutes>(*d).count()) + QStringLiteral(" min");
}

bool warnKennungEnthalten(const QStringList& kennungen, const std::optional<QString>& gespeichert)
{
    if (!gespeichert)
        return false;
    const QString id = gespeichert->trimmed();
    return !id.isEmpty() && kennungen.contains(id);
}

bool warnFahrerIn(const TrainRun& fahrt, const QStringList& kennungen)
{
    return warnKennungEnthalten(kennungen, fahrt.driverId);
}

// The scheduled times overlap: each starts before the other ends.
bool warnFahrtenUeberschneiden(const TrainRun& a, const TrainRun& b)
{
    return a.scheduledDeparture < b.scheduledArrival && b.scheduledDeparture < a.scheduledArrival;
}

std::optional<Duration> warnGesetzlich(Duration soll, Duration gesetzlich)
{
    if (soll == gesetzlich)
        return std::nullopt;
    return gesetzlich;
}

std::vector<const WarnSchicht*> warnSchichtenDerTage(const WarnTag& tag, const std::optional<WarnTag>& vortag,
                                                     const std::optional<WarnTag>& folgetag)
{
    std::vector<const WarnSchicht*> alle;
    for (const std::optional<WarnTag>* t : {&vortag, &folgetag})
        if (t->has_value())
            for (const WarnSchicht& s : (*t)->schichten)
                alle.push_back(&s);
    for (const WarnSchicht& s : tag.schichten)
        alle.push_back(&s);
    return alle;
}

} // namespace

WarnTag WarnTag::leer(const DateTime& datum)
{
    WarnTag tag;
    tag.datum = working_time::dateOnly(datum);
    return tag;
}

bool WarnTag::arbeitstag(DayStatus status)
{
    return status == DayStatus::none || status == DayStatus::verfuegbar;
}

WarnTag WarnTag::aus(const DayData& tag, const DateTime& datum)
{
    WarnTag warnTag = leer(datum);
    warnTag.status = tag.dayStatus;
    if (!arbeitstag(tag.dayStatus))
        return warnTag;
    for (std::size_t i = 0; i < tag.shifts.size(); ++i) {
        const ShiftSpecificData& schicht = tag.shifts[i];
        if (schicht.istAusfall())
            continue;
        if (std::any_of(schicht.trainRuns.begin(), schicht.trainRuns.end(), warnEchteFahrt))
            warnTag.echteFahrt = true;
        warnOrteAnhaengen(schicht, warnTag.orte);
        const bool mitIst = schicht.startTime && schicht.endTime;
        const std::optional<TimeSpan> span = mitIst ? TimeSpan::resolve(schicht.startTime, schicht.endTime)
                                                    : TimeSpan::resolve(schicht.scheduleStartTime,
                                                                        schicht.scheduleEndTime);
        if (span)
            warnTag.schichten.push_back(WarnSchicht{int(i), working_time::WorkPeriod::anchored(*span, warnPausen(schicht))});
        warnTag.hatSchicht = true;
    }
    return warnTag;
}

WarnTag WarnTag::ausRoh(const std::optional<VeylMap>& roh, const DateTime& datum)
{
    if (!roh)
        return leer(datum);
    std::optional<DayData> tag;
    try {
        tag.emplace(DayData::fromJson(VeylMap(*roh)));
    } catch (const std::exception&) {
        return leer(datum);
    }
    WarnTag warnTag;
    try {
        warnTag = aus(*tag, datum);
    } catch (...) {
        tag->disposeControllers();
        throw;
    }
    tag->disposeControllers();
    return warnTag;
}

working_time::WorkingDay WarnTag::arbeitstagZahlen() const
{
    std::vector<working_time::WorkPeriod> perioden;
    perioden.reserve(schichten.size());
    for (const WarnSchicht& s : schichten)
        perioden.push_back(s.periode);
    return working_time::WorkingTimeAct::workingDay(perioden);
}

DienstplanWarnungGruppe gruppe(DienstplanWarnungArt art)
{
    using A = DienstplanWarnungArt;
    using G = DienstplanWarnungGruppe;
    switch (art) {
    case A::ruhezeitVorher:
    case A::ruhezeitNachher:
        return G::ruhezeit;
    case A::pausen:
    case A::ohnePause:
        return G::pausen;
    case A::tagesarbeitszeit:
        return G::tagesarbeitszeit;
    case A::schichtenUeberschneiden:
    case A::schichtUeberschneidetNachbartag:
    case A::zugfahrtenUeberschneiden:
        return G::ueberschneidung;
    case A::zugfahrtAusserhalbSchicht:
    case A::zugfahrtOhneSchicht:
        return G::zugfahrtSchicht;
    case A::zugfahrtTrotzAbwesenheit:
    case A::schichtTrotzAbwesenheit:
        return G::abwesenheit;
    case A::evuOhneFreigabe:
    case A::evuGesperrt:
        return G::evu;
    case A::zugfahrtKonflikt:
        return G::konflikt;
    case A::qualifikation:
        return G::qualifikation;
    }
    return G::qualifikation;
}

QString name(DienstplanWarnungArt art)
{
    static const char* const namen[] = {
        "ruhezeitVorher",           "ruhezeitNachher",
        "pausen",                   "ohnePause",
        "tagesarbeitszeit",         "schichtenUeberschneiden",
        "schichtUeberschneidetNachbartag", "zugfahrtAusserhalbSchicht",
        "zugfahrtOhneSchicht",      "zugfahrtTrotzAbwesenheit",
        "zugfahrtenUeberschneiden", "evuOhneFreigabe",
        "evuGesperrt",              "schichtTrotzAbwesenheit",
        "zugfahrtKonflikt",         "qualifikation",
    };
    return QString::fromLatin1(namen[int(art)]);
}

QString name(DienstplanWarnungGruppe gruppe)
{
    static const char* const namen[] = {"ruhezeit",        "pausen", "tagesarbeitszeit",
                                        "ueberschneidung", "zugfahrtSchicht", "abwesenheit",
                                        "evu",             "konflikt", "qualifikation"};
    return QString::fromLatin1(namen[int(gruppe)]);
}

QString DienstplanWarnung::toString() const
{
    return QStringLiteral("DienstplanWarnung(") % name(art) % QStringLiteral(", schicht: ") % QString::number(schicht)
           % QStringLiteral(", ist: ") % warnDauerRoh(ist) % QStringLiteral(", soll: ") % warnDauerRoh(soll)
           % QStringLiteral(", gesetzlich: ") % warnDauerRoh(gesetzlich) % QStringLiteral(", zug: ") % zug
           % QStringLiteral(", text: ") % text % QStringLiteral(", qualifikation: ")
           % (qualifikation ? qualifikation->toString() : QStringLiteral("null")) % u')';
}

std::vector<DienstplanWarnung> dienstplanWarnungen(const QList<TrainRun>& fahrten, const WarnTag& tag,
                                                   const std::optional<WarnTag>& vortag,
                                                   const std::optional<WarnTag>& folgetag,
                                                   const WorkingTimeLimits& grenzen, const QStringList& kennungenRoh,
                                                   const std::vector<EinsatzMangel>& maengel,
                                                   const DienstplanWarnungZusatz& zusatz)
{
    using A = DienstplanWarnungArt;
    const WorkingTimeLimits gesetz = WorkingTimeLimits::statutory();
    QStringList kennungen;
    for (const QString& k : kennungenRoh)
        kennungen.append(k.trimmed());
    std::vector<DienstplanWarnung> warnungen;
    const auto neu = [&](A art) -> DienstplanWarnung& {
        DienstplanWarnung w;
        w.art = art;
        warnungen.push_back(w);
        return warnungen.back();
    };

    const working_time::WorkingDay zahlen = tag.arbeitstagZahlen();
    const Duration minRest = grenzen[WorkingTimeLimit::minRest];
    const std::optional<Duration> restGesetz = warnGesetzlich(minRest, gesetz[WorkingTimeLimit::minRest]);

    // 1, 2: rest to the neighbouring days.
    const working_time::WorkingDay vorZahlen = vortag ? vortag->arbeitstagZahlen() : working_time::WorkingDay();
    if (const auto luecke = working_time::WorkingTimeAct::shortRestBetween(vorZahlen, zahlen, minRest)) {
        DienstplanWarnung& w = neu(A::ruhezeitVorher);
        w.ist = luecke->rest();
        w.soll = minRest;
        w.gesetzlich = restGesetz;
        w.zeitpunkt = luecke->earlier.end;
    }
    const working_time::WorkingDay nachZahlen = folgetag ? folgetag->arbeitstagZahlen() : working_time::WorkingDay();
    if (const auto luecke = working_time::WorkingTimeAct::shortRestBetween(zahlen, nachZahlen, minRest)) {
        DienstplanWarnung& w = neu(A::ruhezeitNachher);
        w.ist = luecke->rest();
        w.soll = minRest;
        w.gesetzlich = restGesetz;
        w.zeitpunkt = luecke->later.start;
    }

    // 3: breaks, stretch, daily time.
    if (zahlen.span) {
        const Duration noetig = grenzen.requiredBreak(zahlen.worked);
        if (zahlen.breaks < noetig) {
            DienstplanWarnung& w = neu(A::pausen);
            w.ist = zahlen.breaks;
            w.soll = noetig;
            w.gesetzlich = warnGesetzlich(noetig, gesetz.requiredBreak(zahlen.worked));
            w.arbeitszeit = zahlen.worked;
        }
        const Duration amStueck = grenzen[WorkingTimeLimit::maxUninterrupted];
        if (zahlen.longestStretch > amStueck) {
            DienstplanWarnung& w = neu(A::ohnePause);
            w.ist = zahlen.longestStretch;
            w.soll = amStueck;
            w.gesetzlich = warnGesetzlich(amStueck, gesetz[WorkingTimeLimit::maxUninterrupted]);
        }
        const Duration tagHoechst = grenzen[WorkingTimeLimit::maxDaily];
        if (zahlen.worked > tagHoechst) {
            DienstplanWarnung& w = neu(A::tagesarbeitszeit);
            w.ist = zahlen.worked;
            w.soll = tagHoechst;
            w.gesetzlich = warnGesetzlich(tagHoechst, gesetz[WorkingTimeLimit::maxDaily]);
        }
    }

    // 4: overlapping shifts of the day.
    for (const auto& [i, j] : zahlen.overlappingPairs) {
        DienstplanWarnung& w = neu(A::schichtenUeberschneiden);
        w.schicht = tag.schichten[std::size_t(i)].index;
        w.zweiteSchicht = tag.schichten[std::size_t(j)].index;
    }

    // 5: shifts overlapping a neighbour's duty.
    for (const std::optional<WarnTag>* nachbar : {&vortag, &folgetag}) {
        if (!nachbar->has_value())
            continue;
        for (const WarnSchicht& s : tag.schichten) {
            const bool trifft = std::any_of((*nachbar)->schichten.begin(), (*nachbar)->schichten.end(),
                                            [&](const WarnSchicht& n) { return s.periode.span.overlaps(n.periode.span); });
            if (!trifft)
                continue;
            DienstplanWarnung& w = neu(A::schichtUeberschneidetNachbartag);
            w.schicht = s.index;
            w.nachbartag = (*nachbar)->datum;
        }
    }

    // 6: the day's runs of this person.
    const QDate kalendertag = tag.datum.toLocal().date();
    QList<TrainRun> tagesFahrten;
    for (const TrainRun& fahrt : fahrten) {
        if (fahrt.status == dispatch::TrainRunStatus::cancelled)
            continue;
        if (fahrt.scheduledDeparture.toLocal().date() != kalendertag)
            continue;
        if (warnFahrerIn(fahrt, kennungen) || warnKennungEnthalten(kennungen, fahrt.kastelorId))
            tagesFahrten.append(fahrt);
    }
    std::stable_sort(tagesFahrten.begin(), tagesFahrten.end(), [](const TrainRun& a, const TrainRun& b) {
        return a.scheduledDeparture < b.scheduledDeparture;
    });

    // 7: runs against the shifts and the day status.
    const bool arbeitstag = WarnTag::arbeitstag(tag.status);
    const std::vector<const WarnSchicht*> umliegend = warnSchichtenDerTage(tag, vortag, folgetag);
    for (const TrainRun& fahrt : tagesFahrten) {
        if (!(fahrt.scheduledDeparture < fahrt.scheduledArrival))
            continue;
        const TimeSpan s{fahrt.scheduledDeparture, fahrt.scheduledArrival};
        if (arbeitstag) {
            const bool drin = std::any_of(umliegend.begin(), umliegend.end(),
                                          [&](const WarnSchicht* x) { return x->periode.span.contains(s); });
            if (drin)
                continue;
            const bool teils = std::any_of(umliegend.begin(), umliegend.end(),
                                           [&](const WarnSchicht* x) { return x->periode.span.overlaps(s); });
            DienstplanWarnung& w = neu(teils ? A::zugfahrtAusserhalbSchicht : A::zugfahrtOhneSchicht);
            w.zug = fahrt.trainNumber;
            w.fahrzeit = s;
        } else {
            DienstplanWarnung& w = neu(A::zugfahrtTrotzAbwesenheit);
            w.zug = fahrt.trainNumber;
            w.fahrzeit = s;
            w.text = day_document::label(tag.status);
        }
    }

    // 8: runs overlapping each other, unless both are driven by this person.
    for (qsizetype i = 0; i < tagesFahrten.size(); ++i) {
        for (qsizetype j = i + 1; j < tagesFahrten.size(); ++j) {
            const TrainRun& a = tagesFahrten[i];
            const TrainRun& b = tagesFahrten[j];
            if (!warnFahrtenUeberschneiden(a, b))
                continue;
            const bool beideSelbst = warnFahrerIn(a, kennungen) && warnFahrerIn(b, kennungen)
                                     && a.driverId->trimmed() == b.driverId->trimmed();
            if (beideSelbst)
                continue;
            DienstplanWarnung& w = neu(A::zugfahrtenUeberschneiden);
            w.zug = a.trainNumber;
            w.zweiterZug = b.trainNumber;
        }
    }

    // 9: deployment deficiencies.
    for (const EinsatzMangel& mangel : maengel) {
        std::optional<A> art;
        switch (mangel.art) {
        case EinsatzMangelArt::keineFreigabe:
            art = A::evuOhneFreigabe;
            break;
        case EinsatzMangelArt::gesperrt:
            art = A::evuGesperrt;
            break;
        case EinsatzMangelArt::schichtTrotzAbwesenheit:
            art = A::schichtTrotzAbwesenheit;
            break;
        case EinsatzMangelArt::freigabenUnbekannt:
        case EinsatzMangelArt::freigabenLaden:
            break;
        }
        if (!art)
            continue;
        DienstplanWarnung& w = neu(*art);
        w.schicht = mangel.schicht;
        w.text = mangel.text;
    }

    // 10: the planner's conflicts of the person's own runs.
    QList<TrainRun> eigene;
    for (const TrainRun& fahrt : tagesFahrten)
        if (warnFahrerIn(fahrt, kennungen))
            eigene.append(fahrt);
    QSet<QString> gesehen;
    for (const dispatch::ConflictRecord& konflikt : zusatz.konflikte) {
        const auto fahrt = std::find_if(eigene.begin(), eigene.end(),
                                        [&](const TrainRun& f) { return f.id == konflikt.trainRunId; });
        if (fahrt == eigene.end() || gesehen.contains(konflikt.id))
            continue;
        if (konflikt.type == QLatin1String(dispatch::ConflictType::qualificationDeadline)
            || konflikt.type == QLatin1String(dispatch::ConflictType::missingRouteKnowledge))
            continue;
        gesehen.insert(konflikt.id);
        DienstplanWarnung& w = neu(A::zugfahrtKonflikt);
        w.zug = fahrt->trainNumber;
        w.konflikt = konflikt;
    }

    // 11: qualifications.
    if (arbeitstag && (tag.hatSchicht || !eigene.isEmpty())) {
        std::optional<QString> person;
        for (const QString& k : kennungen) {
            if (!k.isEmpty() && zusatz.qualifikation.person(k)) {
                person = k;
                break;
            }
        }
        if (person) {
            QList<staff::RequiredLocation> orte;
            for (const QString& ort : tag.orte)
                orte.append(staff::RequiredLocation{ort, {}});
            const auto keinLangname = [](const QString&) { return std::optional<QString>(); };
            for (const TrainRun& fahrt : eigene)
                orte.append(staff::AssignmentQualifications::locationsOfRun(
                    fahrt.startStation, keinLangname, fahrt.requiredRouteKnowledge, fahrt.endStation));
            const day_document::EinsatzRolle rolle = (!eigene.isEmpty() || tag.echteFahrt)
                                                         ? day_document::EinsatzRolle::lokfuehrer
                                                         : day_document::EinsatzRolle::kastelor;
            DateTime letzter = tag.datum;
            for (const WarnSchicht& s : tag.schichten)
                letzter = std::max(letzter,
                                   staff::AssignmentQualifications::lastDayOf(s.periode.span.start, s.periode.span.end));
            for (const TrainRun& fahrt : eigene)
                letzter = std::max(letzter, staff::AssignmentQualifications::lastDayOf(fahrt.scheduledDeparture,
                                                                                      fahrt.scheduledArrival));
            const DateTime stichtag = zusatz.stichtag.value_or(DateTime::now());
            for (const staff::AssignmentHint& hinweis :
                 zusatz.qualifikation.hinweise(stichtag, person, rolle, tag.datum, std::nullopt, letzter, orte)) {
                DienstplanWarnung& w = neu(A::qualifikation);
                w.qualifikation = hinweis;
                w.zeitpunkt = tag.datum;
            }
        }
    }
    return warnungen;
}

QSet<int> erklaerungBei(const std::vector<DienstplanWarnung>& warnungen)
{
    QSet<int> positionen;
    QSet<int> gruppen;
    for (std::size_t i = 0; i < warnungen.size(); ++i) {
        const int g = int(gruppe(warnungen[i].art));
        if (gruppen.contains(g))
            continue;
        gruppen.insert(g);
        positionen.insert(int(i));
    }
    return positionen;
}

} // namespace veyl::roster_admin
