#include "wochenplan_aktionen.h"

#include "roster/daily_entry_repository.h"
#include "roster_admin/antrag_dienstplan.h"
#include "roster_admin/plan_felder.h"
#include "roster_admin/tag_felder.h"
#include "roster_admin/tagesstatus_bereich.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"

#include <exception>

namespace veyl::legacy::weekly_plan {

using day_document::DayData;
using day_document::DayStatus;
using veyl::roster_admin::Schutzart;
using veyl::roster_admin::TagInhalt;
using veyl::roster_admin::Tagseite;
using veyl::roster_admin::TagSchreiben;
namespace PlanFelder = veyl::roster_admin::PlanFelder;

WochenplanAktion aktionVon(const WochenplanErgebnis& ergebnis)
{
    return std::visit([](const auto& e) { return e.aktion; }, ergebnis);
}

namespace WochenplanAktionen {

namespace {

// The bookkeeping keys that the unchanged-since comparison leaves out.
const QSet<QString>& aktionenNichtVerglichen()
{
    static const QSet<QString> keys = {
        QStringLiteral("date"),           QStringLiteral("userName"),           QStringLiteral("updatedAt"),
        QStringLiteral("dispoRevision"),  QStringLiteral("dispoChangedAt"),     QStringLiteral("dispoChangeHistory"),
        QStringLiteral("tenantId"),       QStringLiteral("userId"),             QStringLiteral("lastSavedAt"),
        QStringLiteral("isAcknowledged"), QStringLiteral("acknowledgedBy"),     QStringLiteral("acknowledgedAt"),
        QStringLiteral("isConfirmed"),    QStringLiteral("confirmationTime"),   QStringLiteral("confirmedByDriverAt"),
        QStringLiteral("viewedByDriverAt"),
    };
    return keys;
}

// The statuses that belong to the employee, not to the plan.
bool aktionenPersoenlich(DayStatus status)
{
    return status == DayStatus::urlaub || status == DayStatus::krank || status == DayStatus::frei ||
           status == DayStatus::wunschfrei || status == DayStatus::verfuegbar;
}

// The statuses a target day keeps when a plan is entered.
bool aktionenBleibtAmZiel(DayStatus status)
{
    return status == DayStatus::urlaub || status == DayStatus::krank || status == DayStatus::frei ||
           status == DayStatus::wunschfrei;
}

DateTime aktionenKalendertag(const DateTime& tag)
{
    return DateTime::local(tag.year(), tag.month(), tag.day());
}

// "date", "isConfirmed" false and "isAcknowledged" false over the fields.
VeylMap mitPlanMarken(VeylMap felder, const DateTime& tag)
{
    felder.insert(QStringLiteral("date"), tag.dayKey());
    felder.insert(QStringLiteral("isConfirmed"), false);
    felder.insert(QStringLiteral("isAcknowledged"), false);
    return felder;
}

WochenplanVerweigert aktionenVerweigert(WochenplanAktion aktion, Verweigerungsgrund grund,
                                        Tagseite seite = Tagseite::ziel, QList<Schutzart> betroffen = {})
{
    return WochenplanVerweigert{.aktion = aktion, .grund = grund, .seite = seite, .betroffen = std::move(betroffen)};
}

std::optional<Verweigerungsgrund> gesperrtGrund(const Tag& tag, bool gesperrt)
{
    if (const std::optional<ZellSperre> lock = sperre(tag, gesperrt))
        return *lock == ZellSperre::quittiert ? Verweigerungsgrund::quittiert : Verweigerungsgrund::monatGesperrt;
    return std::nullopt;
}

// The lock check and then whether the map reads as a day.
std::optional<Verweigerungsgrund> pruefenGrund(const Tag& tag, bool gesperrt, const TagInhalt& inhalt)
{
    if (const std::optional<Verweigerungsgrund> grund = gesperrtGrund(tag, gesperrt))
        return grund;
    if (!inhalt.lesbar)
        return Verweigerungsgrund::unlesbar;
    return std::nullopt;
}

// The write that undoes `schreiben` on a day that was `vorher`.
TagSchreiben zurueck(const TagSchreiben& schreiben, const Tag& vorher)
{
    TagSchreiben rueck{.felder = std::nullopt, .tag = schreiben.tag, .uid = schreiben.uid};
    if (!vorher)
        return rueck;
    VeylMap felder;
    const VeylMap& geschrieben = schreiben.felder ? *schreiben.felder : *vorher;
    for (const auto& [key, wert] : geschrieben) {
        if (key == u"tenantId")
            continue;
        if (const VeylValue* alt = vorher->find(key))
            felder.insert(key, *alt);
        else
            felder.insert(key, VeylDelete{});
    }
    rueck.felder = std::move(felder);
    return rueck;
}

// Deep equality where a missing key and a delete marker count as none.
bool aktionenGleich(const VeylValue& a, const VeylValue& b)
{
    const bool aLeer = a.isNull() || a.isDelete();
    const bool bLeer = b.isNull() || b.isDelete();
    if (aLeer || bLeer)
        return aLeer && bLeer;
    if (a.isMap() && b.isMap()) {
        const VeylMap& am = a.toMap();
        const VeylMap& bm = b.toMap();
        for (const auto& [key, wert] : am)
            if (!aktionenGleich(wert, bm.value(key)))
                return false;
        for (const auto& [key, wert] : bm)
            if (!am.contains(key) && !aktionenGleich(VeylValue(), wert))
                return false;
        return true;
    }
    if (a.isList() && b.isList()) {
        const VeylList& al = a.toList();
        const VeylList& bl = b.toList();
        if (al.size() != bl.size())
            return false;
        for (size_t i = 0; i < al.size(); ++i)
            if (!aktionenGleich(al[i], bl[i]))
                return false;
        return true;
    }
    return a == b;
}

struct Uebertrag {
    VeylMap plan;
    std::optional<DayStatus> zielStatusBleibt;
    std::optional<WochenplanVerweigert> verweigert;
};

// Which plan travels from source to target, and which status stays.
Uebertrag uebertrag(WochenplanAktion aktion, const Tag& quelle, const Tag& ziel, bool andererMitarbeiter)
{
    Uebertrag ergebnis{.plan = PlanFelder::planAus(quelle), .zielStatusBleibt = std::nullopt, .verweigert = {}};
    if (!andererMitarbeiter)
        return ergebnis;
    const DayStatus s = PlanFelder::statusVon(quelle);
    if (aktionenPersoenlich(s) && !PlanFelder::hatSchichtPlan(quelle)) {
        ergebnis.verweigert = aktionenVerweigert(aktion, Verweigerungsgrund::nurPersoenlicherStatus, Tagseite::quelle);
        return ergebnis;
    }
    const DayStatus z = PlanFelder::statusVon(ziel);
    if (aktionenBleibtAmZiel(z)) {
        ergebnis.plan = PlanFelder::mitStatus(ergebnis.plan, z);
        ergebnis.zielStatusBleibt = z;
    } else {
        ergebnis.plan = PlanFelder::mitStatus(ergebnis.plan, aktionenPersoenlich(s) ? DayStatus::none : s);
    }
    return ergebnis;
}

// The target has a plan; with a staying status it is judged without it.
bool zielBelegtVon(const Tag& ziel, const std::optional<DayStatus>& zielStatusBleibt)
{
    if (ziel && zielStatusBleibt) {
        VeylMap ohneStatus = *ziel;
        ohneStatus.insert(QStringLiteral("dayStatus"), QStringLiteral("none"));
        return PlanFelder::hatPlan(ohneStatus);
    }
    return PlanFelder::hatPlan(ziel);
}

// The fields that take the day's plan away and keep the employee's data.
VeylMap leeren(const Tag& tag, const DateTime& datum)
{
    return mitPlanMarken(PlanFelder::zusammenfuehren(tag, PlanFelder::planAus(std::nullopt), datum), datum);
}

WochenplanAenderung planErsetzen(WochenplanAktion aktion, const QString& uid, const Tag& ziel,
                                 const DateTime& datum, const VeylMap& plan,
                                 const std::optional<DayStatus>& zielStatusBleibt)
{
    const TagSchreiben schreiben{
        .felder = mitPlanMarken(PlanFelder::zusammenfuehren(ziel, plan, datum), datum), .tag = datum, .uid = uid};
    WochenplanAenderung aenderung{.aktion = aktion};
    aenderung.bleibtStehen = TagInhalt::von(ziel, datum.date()).anSchichten();
    aenderung.zielBelegt = zielBelegtVon(ziel, zielStatusBleibt);
    aenderung.zielStatusBleibt = zielStatusBleibt;
    aenderung.rueckfrage = aenderung.zielBelegt || !aenderung.bleibtStehen.isEmpty() || zielStatusBleibt.has_value();
    aenderung.rueckSchritte.push_back(zurueck(schreiben, ziel));
    aenderung.schritte.push_back(schreiben);
    return aenderung;
}

// Runs a rule; a day that fails to read on the way is refused as unreadable.
template <typename Regel>
WochenplanErgebnis lesend(WochenplanAktion aktion, Tagseite seite, Regel&& regel)
{
    try {
        return regel();
    } catch (const std::exception&) {
        return aktionenVerweigert(aktion, Verweigerungsgrund::unlesbar, seite);
    }
}

} // namespace

std::optional<ZellSperre> sperre(const Tag& tag, bool gesperrt)
{
    if (tag && tag->value(u"isAcknowledged").isTrue())
        return ZellSperre::quittiert;
    if (gesperrt)
        return ZellSperre::monatGesperrt;
    return std::nullopt;
}

WochenplanErgebnis status(const DateTime& datumRoh, bool gesperrt, DayStatus neu,
                          const std::optional<QString>& tenantId, const QString& uid, const Tag& tag)
{
    const WochenplanAktion aktion = WochenplanAktion::status;
    const DateTime datum = aktionenKalendertag(datumRoh);
    if (const std::optional<Verweigerungsgrund> grund = gesperrtGrund(tag, gesperrt))
        return aktionenVerweigert(aktion, *grund);
    return lesend(aktion, Tagseite::ziel, [&]() -> WochenplanErgebnis {
        const veyl::roster_admin::StatusTagPlan plan =
            veyl::roster_admin::TagesstatusBereich::planen(datum.date(), neu, tenantId, tag);
        if (!plan.geaendert)
            return WochenplanUnveraendert{aktion};
        VeylMap felder;
        const QSet<QString>& schreibbar = veyl::roster_admin::TagFelder::planSchreibbar();
        for (const auto& [key, wert] : plan.daten)
            if (schreibbar.contains(key))
                felder.insert(key, wert);
        const TagSchreiben schreiben{.felder = std::move(felder), .tag = datum, .uid = uid};
        WochenplanAenderung aenderung{.aktion = aktion};
        aenderung.rueckfrage = plan.hatSchichten;
        aenderung.rueckSchritte.push_back(zurueck(schreiben, tag));
        aenderung.schritte.push_back(schreiben);
        return aenderung;
    });
}

WochenplanErgebnis bereitschaft(const QString& auftraggeber, const DateTime& datumRoh, bool gesperrt,
                                const QString& uid, const Tag& tag)
{
    const WochenplanAktion aktion = WochenplanAktion::bereitschaft;
    const DateTime datum = aktionenKalendertag(datumRoh);
    return lesend(aktion, Tagseite::ziel, [&]() -> WochenplanErgebnis {
        if (const std::optional<Verweigerungsgrund> grund =
                pruefenGrund(tag, gesperrt, TagInhalt::von(tag, datum.date())))
            return aktionenVerweigert(aktion, *grund);
        return planErsetzen(aktion, uid, tag, datum, PlanFelder::bereitschaft(datum, auftraggeber, tag), std::nullopt);
    });
}

WochenplanErgebnis einfuegen(bool andererMitarbeiter, const DateTime& datumRoh, bool gesperrt,
                             const DateTime& ablageTagRoh, const Tag& ablage, const QString& uid, const Tag& tag)
{
    const WochenplanAktion aktion = WochenplanAktion::einfuegen;
    const DateTime datum = aktionenKalendertag(datumRoh);
    const DateTime ablageTag = aktionenKalendertag(ablageTagRoh);
    if (const std::optional<Verweigerungsgrund> grund = pruefenGrund(tag, gesperrt, TagInhalt::von(tag, datum.date())))
        return aktionenVerweigert(aktion, *grund);
    const TagInhalt quelle = TagInhalt::von(ablage, ablageTag.date());
    if (!quelle.lesbar)
        return aktionenVerweigert(aktion, Verweigerungsgrund::unlesbar, Tagseite::quelle);
    if (!quelle.planInhalt)
        return aktionenVerweigert(aktion, Verweigerungsgrund::quelleLeer, Tagseite::quelle);
    return lesend(aktion, Tagseite::ziel, [&]() -> WochenplanErgebnis {
        const Uebertrag ueber = uebertrag(aktion, ablage, tag, andererMitarbeiter);
        if (ueber.verweigert)
            return *ueber.verweigert;
        return planErsetzen(aktion, uid, tag, datum, PlanFelder::planAufDatum(ueber.plan, ablageTag, datum),
                            ueber.zielStatusBleibt);
    });
}

WochenplanErgebnis planLeeren(const DateTime& datumRoh, bool gesperrt, const QString& uid, const Tag& tag)
{
    const WochenplanAktion aktion = WochenplanAktion::planLeeren;
    const DateTime datum = aktionenKalendertag(datumRoh);
    if (!tag)
        return WochenplanUnveraendert{aktion};
    const TagInhalt inhalt = TagInhalt::von(tag, datum.date());
    if (const std::optional<Verweigerungsgrund> grund = pruefenGrund(tag, gesperrt, inhalt))
        return aktionenVerweigert(aktion, *grund);
    if (!inhalt.planInhalt)
        return WochenplanUnveraendert{aktion};
    return lesend(aktion, Tagseite::ziel, [&]() -> WochenplanErgebnis {
        const TagSchreiben schreiben{.felder = leeren(tag, datum), .tag = datum, .uid = uid};
        WochenplanAenderung aenderung{.aktion = aktion};
        aenderung.rueckfrage = true;
        aenderung.bleibtStehen = inhalt.schutz;
        aenderung.rueckSchritte.push_back(zurueck(schreiben, tag));
        aenderung.schritte.push_back(schreiben);
        return aenderung;
    });
}

WochenplanErgebnis storno(bool aufheben, const DateTime& datumRoh, bool gesperrt, const QString& uid, const Tag& tag)
{
    const WochenplanAktion aktion = aufheben ? WochenplanAktion::stornoAufheben : WochenplanAktion::storno;
    const bool zielWert = !aufheben;
    const DateTime datum = aktionenKalendertag(datumRoh);
    if (!tag)
        return aktionenVerweigert(aktion, Verweigerungsgrund::nichtsZuStornieren);
    if (const std::optional<Verweigerungsgrund> grund = gesperrtGrund(tag, gesperrt))
        return aktionenVerweigert(aktion, *grund);

    std::optional<DayData> gelesen;
    try {
        gelesen.emplace(DayData::fromJson(*tag));
    } catch (const std::exception&) {
        return aktionenVerweigert(aktion, Verweigerungsgrund::unlesbar);
    }
    std::vector<bool> mitPlan;
    std::vector<VeylMap> schichten;
    try {
        for (const auto& shift : gelesen->shifts)
            mitPlan.push_back(TagInhalt::hatPlanInhalt(shift));
        const VeylValue& gespeichert = tag->value(u"shifts");
        bool uebernehmen = gespeichert.isList() && gespeichert.toList().size() == gelesen->shifts.size();
        if (uebernehmen)
            for (const VeylValue& eintrag : gespeichert.toList())
                uebernehmen = uebernehmen && eintrag.isMap();
        if (uebernehmen) {
            for (const VeylValue& eintrag : gespeichert.toList())
                schichten.push_back(eintrag.toMap());
        } else {
            for (const auto& shift : gelesen->shifts)
                schichten.push_back(shift.toJson());
        }
    } catch (const std::exception&) {
        gelesen->disposeControllers();
        return aktionenVerweigert(aktion, Verweigerungsgrund::unlesbar);
    }
    gelesen->disposeControllers();

    bool geplant = false;
    bool geaendert = false;
    for (size_t i = 0; i < schichten.size(); ++i) {
        if (!mitPlan[i])
            continue;
        geplant = true;
        if (schichten[i].value(u"isCancelled").isTrue() != zielWert) {
            schichten[i].insert(QStringLiteral("isCancelled"), zielWert);
            geaendert = true;
        }
    }
    if (!geplant)
        return aktionenVerweigert(aktion, Verweigerungsgrund::nichtsZuStornieren);
    if (!geaendert)
        return WochenplanUnveraendert{aktion};

    VeylList liste;
    for (VeylMap& schicht : schichten)
        liste.emplace_back(std::move(schicht));
    VeylMap felder;
    felder.insert(QStringLiteral("shifts"), std::move(liste));
    const TagSchreiben schreiben{.felder = mitPlanMarken(std::move(felder), datum), .tag = datum, .uid = uid};
    WochenplanAenderung aenderung{.aktion = aktion};
    aenderung.rueckSchritte.push_back(zurueck(schreiben, tag));
    aenderung.schritte.push_back(schreiben);
    return aenderung;
}

WochenplanErgebnis verschieben(const DateTime& quellTagRoh, bool quelleGesperrt, const QString& quellUid,
                               const Tag& quelle, const Tag& ziel, const DateTime& zielTagRoh, bool zielGesperrt,
                               const QString& zielUid)
{
    const WochenplanAktion aktion = WochenplanAktion::verschieben;
    const DateTime quellTag = aktionenKalendertag(quellTagRoh);
    const DateTime zielTag = aktionenKalendertag(zielTagRoh);
    const bool anderer = quellUid != zielUid;
    if (!anderer && quellTag.date() == zielTag.date())
        return WochenplanUnveraendert{aktion};

    const TagInhalt quellInhalt = TagInhalt::von(quelle, quellTag.date());
    if (const std::optional<Verweigerungsgrund> grund = pruefenGrund(quelle, quelleGesperrt, quellInhalt))
        return aktionenVerweigert(aktion, *grund, Tagseite::quelle);
    if (!quelle || !quellInhalt.planInhalt)
        return aktionenVerweigert(aktion, Verweigerungsgrund::quelleLeer, Tagseite::quelle);
    if (anderer && !quellInhalt.istUndAbrechnung().isEmpty())
        return aktionenVerweigert(aktion, Verweigerungsgrund::istOderAbrechnung, Tagseite::quelle,
                                  quellInhalt.istUndAbrechnung());
    const TagInhalt zielInhalt = TagInhalt::von(ziel, zielTag.date());
    if (const std::optional<Verweigerungsgrund> grund = pruefenGrund(ziel, zielGesperrt, zielInhalt))
        return aktionenVerweigert(aktion, *grund, Tagseite::ziel);

    return lesend(aktion, Tagseite::quelle, [&]() -> WochenplanErgebnis {
        const Uebertrag ueber = uebertrag(aktion, quelle, ziel, anderer);
        if (ueber.verweigert)
            return *ueber.verweigert;
        const TagSchreiben zielSchreiben{
            .felder = mitPlanMarken(
                PlanFelder::zusammenfuehren(ziel, PlanFelder::planAufDatum(ueber.plan, quellTag, zielTag), zielTag),
                zielTag),
            .tag = zielTag,
            .uid = zielUid};

        WochenplanAenderung aenderung{.aktion = aktion};
        const DayStatus s = PlanFelder::statusVon(quelle);
        VeylMap quellFelder;
        if (anderer && aktionenPersoenlich(s)) {
            const VeylMap nurStatus = PlanFelder::mitStatus(PlanFelder::planAus(std::nullopt), s);
            quellFelder = mitPlanMarken(PlanFelder::zusammenfuehren(quelle, nurStatus, quellTag), quellTag);
            aenderung.quelleStatusBleibt = s;
        } else {
            quellFelder = leeren(quelle, quellTag);
        }
        const TagSchreiben quellSchreiben{.felder = std::move(quellFelder), .tag = quellTag, .uid = quellUid};

        aenderung.schritte = {zielSchreiben, quellSchreiben};
        aenderung.rueckSchritte = {zurueck(quellSchreiben, quelle), zurueck(zielSchreiben, ziel)};
        aenderung.bleibtStehen = zielInhalt.anSchichten();
        aenderung.bleibtAmQuelltag = quellInhalt.istUndAbrechnung();
        aenderung.zielBelegt = zielBelegtVon(ziel, ueber.zielStatusBleibt);
        aenderung.zielStatusBleibt = ueber.zielStatusBleibt;
        aenderung.rueckfrage = aenderung.zielBelegt || !aenderung.bleibtStehen.isEmpty() ||
                               !aenderung.bleibtAmQuelltag.isEmpty() || aenderung.zielStatusBleibt.has_value() ||
                               aenderung.quelleStatusBleibt.has_value();
        return aenderung;
    });
}

QString standSchluessel(const TagSchreiben& schreiben)
{
    return veyl::roster_admin::AntragDienstplan::standSchluessel(schreiben.uid, schreiben.tag.date());
}

bool unveraendertSeit(const TagSchreiben& schreiben, const Tag& aktuell)
{
    if (!schreiben.felder)
        return !aktuell.has_value();
    if (!aktuell)
        return false;
    for (const auto& [key, wert] : *schreiben.felder) {
        if (aktionenNichtVerglichen().contains(key))
            continue;
        if (!aktionenGleich(wert, aktuell->value(key)))
            return false;
    }
    return true;
}

bool rueckgaengigSicher(const WochenplanAenderung& aenderung, const AktuelleTage& aktuell)
{
    for (const TagSchreiben& schreiben : aenderung.schritte) {
        const auto eintrag = aktuell.constFind(standSchluessel(schreiben));
        if (eintrag == aktuell.constEnd() || !unveraendertSeit(schreiben, *eintrag))
            return false;
    }
    return true;
}

std::optional<std::vector<TagSchreiben>> rueckgaengigSchritte(const WochenplanAenderung& aenderung,
                                                              const AktuelleTage& aktuell,
                                                              const QSet<QString>& behalten)
{
    if (!rueckgaengigSicher(aenderung, aktuell))
        return std::nullopt;
    std::vector<TagSchreiben> schritte;
    for (const TagSchreiben& rueck : aenderung.rueckSchritte) {
        const QString schluessel = standSchluessel(rueck);
        const Tag jetzt = aktuell.value(schluessel);
        if (rueck.felder || !jetzt) {
            schritte.push_back(rueck);
            continue;
        }
        bool bleibt = behalten.contains(schluessel) || roster::DailyEntryFields::carriesBillingOrConfirmation(*jetzt);
        if (!bleibt) {
            try {
                bleibt = PlanFelder::hatIstOderAbrechnung(*jetzt, rueck.tag);
            } catch (const std::exception&) {
                // A day that no longer reads is never removed.
                bleibt = true;
            }
        }
        if (!bleibt) {
            schritte.push_back(rueck);
            continue;
        }
        VeylMap felder;
        try {
            felder = leeren(jetzt, rueck.tag);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        schritte.push_back(TagSchreiben{.felder = std::move(felder), .tag = rueck.tag, .uid = rueck.uid});
    }
    return schritte;
}

QString grundText(Verweigerungsgrund grund)
{
    switch (grund) {
    case Verweigerungsgrund::quittiert:
        return QStringLiteral("Der Tag ist quittiert – erst die Quittierung aufheben.");
    case Verweigerungsgrund::monatGesperrt:
        return QStringLiteral("Der Monat ist gesperrt (Monatsabschluss) – erst entsperren.");
    case Verweigerungsgrund::unlesbar:
        return QStringLiteral(
            "Der Tageseintrag lässt sich nicht lesen – bitte im Dienstplan des Mitarbeiters prüfen.");
    case Verweigerungsgrund::istOderAbrechnung:
        return QStringLiteral("Der Tag hat schon Ist-Zeiten oder Abrechnungsdaten (Auslagen, Belege, VMA) – er lässt "
                              "sich nicht auf einen anderen Mitarbeiter verschieben.");
    case Verweigerungsgrund::quelleLeer:
        return QStringLiteral("Am Quelltag steht kein Plan, der sich übertragen ließe.");
    case Verweigerungsgrund::nichtsZuStornieren:
        return QStringLiteral("Keine geplante Schicht, die sich stornieren ließe.");
    case Verweigerungsgrund::nurPersoenlicherStatus:
        return QStringLiteral("Am Quelltag steht nur ein Status (z. B. Krank oder Urlaub) – der gehört dem "
                              "Mitarbeiter und wird nicht übertragen. Den Status bitte über das Zellmenü setzen.");
    }
    return {};
}

QString verweigertText(const WochenplanVerweigert& verweigert, const QString& betroffenListe)
{
    QString text;
    if (verweigert.aktion == WochenplanAktion::verschieben)
        text = verweigert.seite == Tagseite::quelle ? QStringLiteral("Quelltag: ") : QStringLiteral("Zieltag: ");
    text += grundText(verweigert.grund);
    if (verweigert.grund == Verweigerungsgrund::istOderAbrechnung && !verweigert.betroffen.isEmpty() &&
        !betroffenListe.isEmpty())
        text += QStringLiteral(" (") + betroffenListe + u')';
    return text;
}

} // namespace WochenplanAktionen

} // namespace veyl::legacy::weekly_plan
