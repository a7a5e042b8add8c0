#include "roster_admin/einsatz_pruefung.h"

#include "day_document/day_status.h"
#include "dispatch/conflict_engine.h"
#include "due_date/due_date.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "roster_admin/plan_felder.h"
#include "roster_admin/tag_felder.h"
#include "working_time/time_span.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <vector>

namespace veyl::roster_admin {

using staff::AssignmentAbsence;
using staff::AssignmentQualification;
using staff::AssignmentQualificationKind;
using staff::PlanningHint;

namespace {

DateTime einsatzVortag(const DateTime& tag)
{
    const DateTime mittag = DateTime::local(tag.year(), tag.month(), tag.day() - 1, 12);
    return working_time::dateOnly(mittag);
}

DateTime einsatzFolgetag(const DateTime& tag)
{
    const DateTime mittag = DateTime::local(tag.year(), tag.month(), tag.day() + 1, 12);
    return working_time::dateOnly(mittag);
}

QString einsatzWarnSchluessel(const DienstplanWarnung& warnung)
{
    return name(warnung.art) + u'|' + warnung.text;
}

std::optional<QString> einsatzZug(const QString& zug)
{
    return zug.isEmpty() ? std::nullopt : std::optional<QString>(zug);
}

// Only the warnings the change newly causes become notes; a rest or daily
// limit already broken before is not reported again, even if it gets worse.
PlanningHints einsatzArbeitszeit(const EinsatzFrage& frage, const DateTime& tag)
{
    const DateTime vortagDatum = einsatzVortag(tag);
    const DateTime folgetagDatum = einsatzFolgetag(tag);
    const WarnTag vortag = WarnTag::ausRoh(frage.vortag, vortagDatum);
    const WarnTag folgetag = WarnTag::ausRoh(frage.folgetag, folgetagDatum);
    const WarnTag jetzt = WarnTag::ausRoh(frage.tagDokument, tag);
    const VeylMap danachRoh = EinsatzPruefung::tagMit(frage.tagDokument, frage.ohne, frage.neueSchichten);
    const WarnTag danach = WarnTag::ausRoh(danachRoh, tag);

    const std::vector<EinsatzMangel> maengelJetzt =
        EinsatzMaengel::pruefenRoh(frage.tagDokument, frage.eigeneFirmen, frage.evu);
    const std::vector<EinsatzMangel> maengelDanach =
        EinsatzMaengel::pruefenRoh(danachRoh, frage.eigeneFirmen, frage.evu);

    const std::vector<DienstplanWarnung> vorher = dienstplanWarnungen(
        frage.aktuelleFahrten, jetzt, vortag, folgetag, frage.grenzen, frage.kennungen, maengelJetzt);
    const std::vector<DienstplanWarnung> nachher = dienstplanWarnungen(
        frage.aktuelleFahrten + frage.neueFahrten, danach, vortag, folgetag, frage.grenzen, frage.kennungen,
        maengelDanach);

    QHash<QString, int> bekannt;
    for (const DienstplanWarnung& warnung : vorher)
        ++bekannt[einsatzWarnSchluessel(warnung)];

    using A = DienstplanWarnungArt;
    using staff::AssignmentWorkingTimeKind;
    const Duration minRest = frage.grenzen[working_time::WorkingTimeLimit::minRest];
    const Duration maxDaily = frage.grenzen[working_time::WorkingTimeLimit::maxDaily];
    PlanningHints hinweise;
    bool besetzt = false;
    for (const DienstplanWarnung& warnung : nachher) {
        const QString schluessel = einsatzWarnSchluessel(warnung);
        if (bekannt.value(schluessel) > 0) {
            --bekannt[schluessel];
            continue;
        }
        switch (warnung.art) {
        case A::ruhezeitVorher:
        case A::ruhezeitNachher:
            hinweise.append(std::make_shared<staff::AssignmentWorkingTime>(
                warnung.art == A::ruhezeitVorher ? AssignmentWorkingTimeKind::restBefore
                                                 : AssignmentWorkingTimeKind::restAfter,
                warnung.ist.value_or(Duration::zero()), warnung.soll.value_or(minRest)));
            break;
        case A::tagesarbeitszeit:
            hinweise.append(std::make_shared<staff::AssignmentWorkingTime>(
                AssignmentWorkingTimeKind::dailyTooLong, warnung.ist.value_or(warnung.arbeitszeit.value_or(Duration::zero())),
                warnung.soll.value_or(maxDaily)));
            break;
        case A::schichtenUeberschneiden:
        case A::schichtUeberschneidetNachbartag:
        case A::zugfahrtenUeberschneiden:
            if (!besetzt) {
                besetzt = true;
                std::optional<QString> zug = einsatzZug(warnung.zweiterZug);
                if (!zug)
                    zug = einsatzZug(warnung.zug);
                hinweise.append(std::make_shared<staff::AssignmentBusy>(zug));
            }
            break;
        case A::evuGesperrt:
            hinweise.append(std::make_shared<staff::AssignmentEvu>(staff::AssignmentEvuKind::blocked, warnung.text));
            break;
        case A::evuOhneFreigabe:
            hinweise.append(
                std::make_shared<staff::AssignmentEvu>(staff::AssignmentEvuKind::notApproved, warnung.text));
            break;
        default:
            break;
        }
    }
    return hinweise;
}

} // namespace

PlanningHints EinsatzPruefung::pruefen(const EinsatzFrage& frage)
{
    const DateTime tag = working_time::dateOnly(frage.tag);
    PlanningHints hinweise;
    if (frage.dienstplanFehler) {
        hinweise.append(std::make_shared<staff::AssignmentRosterUnknown>());
    } else {
        if (const std::optional<AssignmentAbsence> weg =
                abwesenheit(PlanFelder::statusVon(frage.tagDokument), frage.gruendeZeigen))
            hinweise.append(std::make_shared<staff::AssignmentAbsent>(*weg));
        try {
            hinweise += einsatzArbeitszeit(frage, tag);
        } catch (const std::exception&) {
            // A day that cannot be reduced drops only the working-time notes.
        }
    }
    if (frage.akte) {
        hinweise += qualifikation(*frage.akte, tag, frage.neueFahrten);
        if (std::shared_ptr<const PlanningHint> fitness = tauglichkeit(*frage.akte, tag))
            hinweise.append(std::move(fitness));
    } else if (frage.alsLokfuehrer) {
        hinweise.append(std::make_shared<AssignmentQualification>(AssignmentQualificationKind::noDriverRecord));
    }
    return hinweise;
}

VeylMap EinsatzPruefung::tagMit(const std::optional<VeylMap>& tag, const QList<int>& ohne,
                                const QList<VeylMap>& neueSchichten)
{
    VeylMap ergebnis = tag.value_or(VeylMap());
    std::vector<VeylMap> schichten;
    const std::vector<VeylMap> wirksam = PlanFelder::wirksameSchichten(tag);
    for (size_t i = 0; i < wirksam.size(); ++i)
        if (!ohne.contains(int(i)))
            schichten.push_back(wirksam[i]);
    for (const VeylMap& neu : neueSchichten)
        schichten.push_back(neu);
    for (const auto& [key, wert] : PlanFelder::schichtFelder(schichten))
        ergebnis.insert(key, wert);
    return ergebnis;
}

VeylMap EinsatzPruefung::planSchicht(const DateTime& start, const DateTime& ende, const QString& kunde)
{
    VeylMap schicht;
    for (const QString& key : TagFelder::planSchicht())
        schicht.insert(key, TagFelder::leerSchicht(key));
    schicht.insert(QStringLiteral("clientName"), kunde);
    schicht.insert(QStringLiteral("scheduleStartTime"), start.toIso8601String());
    schicht.insert(QStringLiteral("scheduleEndTime"), ende.toIso8601String());
    return schicht;
}

std::optional<AssignmentAbsence> EinsatzPruefung::abwesenheit(day_document::DayStatus status, bool gruendeZeigen)
{
    using day_document::DayStatus;
    std::optional<AssignmentAbsence> grund;
    switch (status) {
    case DayStatus::urlaub:
        grund = AssignmentAbsence::vacation;
        break;
    case DayStatus::krank:
        grund = AssignmentAbsence::sick;
        break;
    case DayStatus::frei:
        grund = AssignmentAbsence::off;
        break;
    case DayStatus::wunschfrei:
        grund = AssignmentAbsence::wishOff;
        break;
    default:
        return std::nullopt;
    }
    return gruendeZeigen ? grund : AssignmentAbsence::unavailable;
}

PlanningHints EinsatzPruefung::qualifikation(const staff::TrainDriver& akte, const DateTime& tag,
                                             const QList<dispatch::TrainRun>& neueFahrten)
{
    PlanningHints hinweise;
    QSet<QString> gemeldet;
    dispatch::ConflictCheck pruefung;
    pruefung.heute = tag;
    const QList<staff::TrainDriver> nurDiese{akte};
    for (const dispatch::TrainRun& fahrt : neueFahrten) {
        dispatch::TrainRun alsFahrer = fahrt;
        alsFahrer.driverId = akte.id;
        std::vector<dispatch::ConflictRecord> konflikte;
        try {
            konflikte = dispatch::ConflictEngine::checkConflicts({alsFahrer}, nurDiese, pruefung);
        } catch (const std::exception&) {
            continue;
        }
        for (const dispatch::ConflictRecord& konflikt : konflikte) {
            const bool baureihe = konflikt.type == QLatin1String(dispatch::ConflictType::missingQualification);
            const bool traktion = konflikt.type == QLatin1String(dispatch::ConflictType::missingTractionQuali);
            if (!baureihe && !traktion)
                continue;
            const VeylValue& gespeichert = konflikt.metadata.value(baureihe ? u"series" : u"traction");
            const QString wert = gespeichert.isText() ? gespeichert.toText()
                : gespeichert.isNumber()             ? QString::number(gespeichert.toDouble())
                                                     : QString();
            const QString schluessel = (baureihe ? QStringLiteral("series|") : QStringLiteral("traction|")) + wert;
            if (gemeldet.contains(schluessel))
                continue;
            gemeldet.insert(schluessel);
            if (baureihe)
                hinweise.append(std::make_shared<AssignmentQualification>(AssignmentQualificationKind::series, wert));
            else
                hinweise.append(std::make_shared<AssignmentQualification>(
                    AssignmentQualificationKind::traction, wert, std::nullopt, staff::assignmentTractionOf(wert)));
        }
    }
    if (!veylValidOn(akte.licenseValidUntil, tag))
        hinweise.append(std::make_shared<AssignmentQualification>(AssignmentQualificationKind::licence, std::nullopt,
                                                                  akte.licenseValidUntil));
    return hinweise;
}

std::shared_ptr<const PlanningHint> EinsatzPruefung::tauglichkeit(const staff::TrainDriver& akte, const DateTime& tag)
{
    if (veylValidOn(akte.medicalFitnessUntil, tag))
        return nullptr;
    return std::make_shared<AssignmentQualification>(AssignmentQualificationKind::fitness, std::nullopt,
                                                     akte.medicalFitnessUntil);
}

HinweisDauer hinweisDauer(Duration dauer)
{
    const qint64 minuten = std::chrono::duration_cast<std::chrono::minutes>(dauer).count();
    const qint64 betrag = minuten < 0 ? -minuten : minuten;
    HinweisDauer teile;
    teile.stunden = (minuten < 0 ? QStringLiteral("-") : QString()) + QString::number(betrag / 60);
    teile.minuten = QStringLiteral("%1").arg(betrag % 60, 2, 10, QLatin1Char('0'));
    return teile;
}

std::optional<QString> hinweisZug(const staff::AssignmentBusy& hinweis)
{
    if (!hinweis.train())
        return std::nullopt;
    const QString zug = hinweis.train()->trimmed();
    return zug.isEmpty() ? std::nullopt : std::optional<QString>(zug);
}

} // namespace veyl::roster_admin
