#include "retention/veyl_retention.h"

#include "collection/veyl_collections.h"
#include "errors/errors.h"

#include <QHash>

#include <utility>

namespace veyl {

namespace {

using C = PersonalDataCategory;
using L = LegalBasis;
using T = RetentionTrigger;
using E = ErasureRoute;
using F = RetentionDateFormat;
using H = TenantEndHandling;

RetentionPeriod years(int n) { return RetentionPeriod::ofYears(n); }
RetentionPeriod months(int n) { return RetentionPeriod::ofMonths(n); }
RetentionPeriod days(int n) { return RetentionPeriod::ofDays(n); }

QString text(const char16_t* s) { return QString::fromUtf16(s); }

// Rules shared by several collections of the master-data row; each keeps its
// own rationale.
RetentionPolicy masterData(const char16_t* rationale)
{
    return {.category = C::masterData,
            .legalBasis = L::notPersonal,
            .trigger = T::none,
            .erasure = {E::management},
            .rationale = text(rationale)};
}

constexpr const char16_t* kNoPersons = u"Keine Daten ueber Personen - keine Frist.";
constexpr const char16_t* kReleases =
    u"Programmstaende des Betreibers ohne Personenbezug - bleiben, solange ein Stand verteilt werden kann; keine Frist.";
constexpr const char16_t* kTemplates =
    u"Regelwerke, Vorlagen und Auswahllisten des Betriebs ohne Personenbezug - die Verwaltung pflegt sie, keine Frist.";
constexpr const char16_t* kTenantRecord =
    u"Firmendaten des Mandanten, keine Daten ueber Personen - was nach Vertragsende geschieht, regelt die Kuendigung "
    u"des Mandanten.";
constexpr const char16_t* kUnused = u"Nicht in Gebrauch (leere Dokumente) - keine Frist.";
constexpr const char16_t* kPlaces =
    u"Verzeichnis von Unterkuenften und Ortsangaben - Firmen- und Ortsdaten ohne Personenbezug, keine Frist.";
constexpr const char16_t* kOperatorSettings =
    u"Einstellungen des Betreibers (Preise, Freikontingente) ohne Personenbezug - keine Frist.";

constexpr const char16_t* kWorkingTimeStatute =
    u"ArbZG § 16 Abs. 2 (mind. 2 Jahre); als Grundlage der Lohnabrechnung EStG § 41 Abs. 1, AO § 147 Abs. 1 Nr. 5 "
    u"(6 Jahre)";
constexpr const char16_t* kRosterStatute = u"ArbZG § 16 Abs. 2; EStG § 41 Abs. 1, AO § 147 Abs. 1 Nr. 5";
constexpr const char16_t* kOvertimeStatute = u"ArbZG § 16 Abs. 2; EStG § 41 Abs. 1";

using Entry = std::pair<const VeylCollection*, VeylRetentionRule>;

// Every rule, in the order of the list of all collections.
std::vector<Entry> buildTable()
{
    namespace c = collections;
    const QList<E> management{E::management};
    const QList<E> managementAutomatic{E::management, E::automatic};
    const QList<E> userAutomatic{E::user, E::automatic};
    const QList<E> userManagement{E::user, E::management};
    const QList<E> all{E::user, E::management, E::automatic};
    const QList<E> automatic{E::automatic};
    auto field = [](const char16_t* name) { return VeylDataSubject{SubjectByField{text(name)}}; };

    const RetentionPolicy billing{
        .category = C::expenses,
        .legalBasis = L::legalObligation,
        .trigger = T::none,
        .erasure = management,
        .statute = text(u"AO § 147, HGB § 257"),
        .disputed = true,
        .rationale = QStringLiteral("Gesetzliche Aufbewahrung (AO § 147, HGB § 257), keine automatische Löschung, "
                                    "Fristende manuell durch den Betreiber. Konkrete Fristen je Belegart nach Freigabe.")};
    const VeylRetentionRule billingRule{billing, SubjectNone{}, std::nullopt, {}};

    std::vector<Entry> t;
    t.reserve(118);
    auto add = [&t](const VeylCollection& collection, RetentionPolicy policy, VeylDataSubject subject = SubjectNone{},
                    std::optional<TenantEndHandling> tenantEnd = std::nullopt,
                    QList<VeylChildRetention> children = {}) {
        t.emplace_back(&collection,
                       VeylRetentionRule{std::move(policy), std::move(subject), tenantEnd, std::move(children)});
    };

    add(c::wagons, masterData(kNoPersons));
    add(c::locomotives, masterData(kNoPersons));
    add(c::betriebsstellenShared, masterData(kNoPersons));
    add(c::appReleases, masterData(kReleases));
    add(c::avvSchadcodes, masterData(kNoPersons));
    add(c::regulations, masterData(kTemplates));
    add(c::tenants, masterData(kTenantRecord));
    add(c::users,
        {.category = C::account,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = managementAutomatic,
         .period = months(3),
         .rationale = text(u"Benutzerkonto mit Rollen und Zugang: wird fuer die Arbeit gebraucht; nach dem Ende der "
                           u"Beschaeftigung loescht der Loeschlauf es nach 3 Monaten, frueher die Verwaltung.")},
        SubjectByDocumentId{});
    add(c::employees,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"BGB § 195"),
         .disputed = true,
         .rationale = text(u"Mitarbeiterstammdaten: nach dem Ende der Beschaeftigung fuer die regelmaessige "
                           u"Verjaehrung von Anspruechen (3 Jahre) aufbewahrt; Frist noch abzustimmen.")});
    add(c::trainDrivers,
        {.category = C::personnelFile,
         .legalBasis = L::legalObligation,
         .additionalLegalBases = {L::healthInEmployment},
         .trigger = T::endOfEmployment,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"TfV (Nachweise Triebfahrzeugfuehrer) - Frist pruefen; BGB § 195"),
         .disputed = true,
         .rationale = text(u"Nachweise der Triebfahrzeugfuehrer (Fahrerlaubnis, Tauglichkeit): Pflicht nach TfV; "
                           u"nach dem Ausscheiden 3 Jahre fuer Ansprueche, Frist noch abzustimmen.")},
        field(u"firebaseUserId"));
    add(c::accompaniedRuns,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .disputed = true,
         .dateField = text(u"rideDate"),
         .rationale = text(u"Begleitfahrten als Ausbildungsnachweis: 3 Jahre ab Ende des Jahres der Fahrt; Frist "
                           u"noch abzustimmen.")},
        field(u"employeeId"));
    add(c::vehicles,
        {.category = C::fleet,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = management,
         .rationale = text(u"Fahrzeuge des Fuhrparks: solange das Fahrzeug genutzt wird; die Verwaltung loescht "
                           u"es mit der Abgabe.")});
    add(c::vehicleInvoices,
        {.category = C::fleet,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(8),
         .minimum = years(8),
         .statute = text(u"AO § 147 Abs. 1 Nr. 4, Abs. 3; HGB § 257 Abs. 4"),
         .rationale = text(u"Fahrzeugrechnungen sind Buchungsbelege: 8 Jahre ab Ende des Kalenderjahres, kuerzer "
                           u"nicht zulaessig.")});
    add(c::trainRuns,
        {.category = C::workingTime,
         .legalBasis = L::employment,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(2),
         .statute = text(u"ArbZG § 16 Abs. 2 (soweit Arbeitszeit)"),
         .disputed = true,
         .rationale = text(u"Zugfahrten mit Personal: soweit sie Arbeitszeit belegen 2 Jahre ab Ende des "
                           u"Kalenderjahres; Frist noch abzustimmen.")});
    add(c::damageProtocols,
        {.category = C::operationalRecords,
         .legalBasis = L::legitimateInterest,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"BGB § 195 (Ansprueche aus Schaeden); AVV"),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .rationale = text(u"Schadprotokolle belegen Ansprueche aus Schaeden: 3 Jahre ab Ende des Jahres der "
                           u"Erstellung; Frist noch abzustimmen.")},
        field(u"userId"));
    add(c::unifiedWagonLists,
        {.category = C::operationalRecords,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = all,
         .period = years(1),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .rationale = text(u"Wagenlisten werden fuer die Schicht gebraucht: ein Jahr ab Erstellung, der Verfasser "
                           u"kann sie vorher loeschen; Frist noch abzustimmen.")},
        field(u"userId"));
    add(c::shiftReports,
        {.category = C::workingTime,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(2),
         .statute = text(kRosterStatute),
         .disputed = true,
         .dateField = text(u"dateKey"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Schichtberichte belegen Arbeitszeit (mind. 2 Jahre) und dienen der Lohnabrechnung "
                           u"(6 Jahre ab Ende des Kalenderjahres); Frist noch abzustimmen.")},
        field(u"userId"));
    add(c::customers, masterData(kUnused));
    add(c::hotelsShared, masterData(kPlaces));
    add(c::expenses,
        {.category = C::expenses,
         .legalBasis = L::legalObligation,
         .trigger = T::settlement,
         .erasure = all,
         .period = years(8),
         .minimum = years(8),
         .statute = text(u"AO § 147 Abs. 1 Nr. 4, Abs. 3; HGB § 257 Abs. 1 Nr. 4, Abs. 4 (Buchungsbelege, 8 Jahre "
                         u"seit 2025)"),
         .disputed = true,
         .dateField = text(u"paidToEmployeeAt"),
         .rationale = text(u"Spesen sind Buchungsbelege: 8 Jahre ab der Erstattung an den Mitarbeiter; vor der "
                           u"Abrechnung kann der Mitarbeiter sie selbst loeschen.")},
        SubjectBySeparation{});
    add(c::userLocalKnowledge,
        {.category = C::knowledge,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = managementAutomatic,
         .period = months(3),
         .rationale = text(u"Ortskenntnis des Mitarbeiters: fuer die Einsatzplanung waehrend der Beschaeftigung, "
                           u"danach 3 Monate.")},
        SubjectBySeparation{});
    add(c::searchHistory,
        {.category = C::usageTraces,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = userAutomatic,
         .period = days(90),
         .dateField = text(u"updatedAt"),
         .rationale = text(u"Suchverlauf als Komfortfunktion: 90 Tage nach der letzten Aenderung; der Nutzer kann "
                           u"ihn jederzeit selbst loeschen.")},
        SubjectBySeparation{});
    add(c::dailyEntries,
        {.category = C::workingTime,
         .legalBasis = L::legalObligation,
         .additionalLegalBases = {L::healthInEmployment},
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(2),
         .statute = text(kWorkingTimeStatute),
         .disputed = true,
         .dateField = text(u"date"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Dienstplantage belegen Arbeitszeit (mind. 2 Jahre) und sind Grundlage der "
                           u"Lohnabrechnung (6 Jahre ab Ende des Kalenderjahres); Abwesenheiten koennen "
                           u"Gesundheitsdaten enthalten.")},
        SubjectBySeparation{});
    add(c::dienstplanSperren,
        {.category = C::workingTime,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(2),
         .statute = text(kRosterStatute),
         .disputed = true,
         .dateField = text(u"gesperrtAm"),
         .rationale = text(u"Monatssperren des Dienstplans gehoeren zu den Arbeitszeitnachweisen: so lange wie die "
                           u"Dienstplantage.")},
        SubjectBySeparation{});
    add(c::meldezettelRecords,
        {.category = C::operationalRecords,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = userAutomatic,
         .period = years(1),
         .disputed = true,
         .rationale = text(u"Meldezettel des Nutzers: ein Jahr ab Erstellung, der Nutzer kann sie vorher loeschen; "
                           u"Frist noch abzustimmen.")},
        SubjectBySeparation{});
    add(c::wagonsMasterList, masterData(kNoPersons));
    add(c::betriebsstellenUnderTenant, masterData(kNoPersons));
    add(c::betriebsstellenVorschlaege, masterData(kNoPersons));
    add(c::betriebsstellenLinks,
        {.category = C::directories,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = management,
         .rationale = text(u"Verweise der Betriebsstellen auf Ansprechpartner: solange sie gelten; die Verwaltung "
                           u"pflegt und loescht sie.")});
    add(c::evuContactsV2,
        {.category = C::directories,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = management,
         .rationale = text(u"Ansprechpartner der Eisenbahnverkehrsunternehmen: solange die Verbindung besteht; die "
                           u"Verwaltung loescht veraltete Eintraege.")});
    add(c::locationDescriptions,
        {.category = C::directories,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = userManagement,
         .rationale = text(u"Beschreibungen von Einsatzorten: solange sie zutreffen; Verfasser oder Verwaltung "
                           u"loeschen sie.")},
        field(u"userId"));
    add(c::sharedDamageHistory, masterData(kNoPersons));
    add(c::damageHistoryPrivate,
        {.category = C::operationalRecords,
         .legalBasis = L::legitimateInterest,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .disputed = true,
         .rationale = text(u"Interner Schadverlauf mit Erfasser: 3 Jahre ab Ende des Kalenderjahres wie die "
                           u"Schadprotokolle; Frist noch abzustimmen.")},
        field(u"recordedByUid"));
    add(c::anhang12Measurements,
        {.category = C::operationalRecords,
         .legalBasis = L::legitimateInterest,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .disputed = true,
         .rationale = text(u"Messprotokolle mit Angaben zum Pruefer: 3 Jahre ab Ende des Kalenderjahres als Nachweis "
                           u"der Pruefung; Frist noch abzustimmen.")});
    add(c::websites,
        {.category = C::directories,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = userManagement,
         .rationale = text(u"Weblinks des Mandanten: solange sie gebraucht werden; Verfasser oder Verwaltung loeschen "
                           u"sie.")},
        field(u"addedByUserId"));
    add(c::zettelHistory,
        {.category = C::usageTraces,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = userAutomatic,
         .period = years(1),
         .rationale = text(u"Sicherung der Eingabeverlaeufe: ein Jahr nach der letzten Aenderung; der Nutzer kann "
                           u"sie jederzeit loeschen.")},
        SubjectBySeparation{});
    add(c::accidentReports,
        {.category = C::accidentReports,
         .legalBasis = L::healthInEmployment,
         .trigger = T::creation,
         .erasure = managementAutomatic,
         .period = years(5),
         .statute = text(u"SGB VII § 193 (Unfallanzeige); DGUV Vorschrift 1 § 24 Abs. 6 (Dokumentation, 5 Jahre) "
                         u"sinngemaess"),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .rationale = text(u"Unfallmeldungen mit Gesundheitsdaten: 5 Jahre ab Erstellung wie die Dokumentation von "
                           u"Erste-Hilfe-Leistungen; Frist noch abzustimmen.")},
        SubjectBySeparation{});
    add(c::incidentReports,
        {.category = C::incidentReports,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = managementAutomatic,
         .period = years(5),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .rationale = text(u"Meldungen von Vorkommnissen: 5 Jahre ab Erstellung zur Aufarbeitung und fuer "
                           u"Ansprueche; Frist noch abzustimmen.")},
        field(u"creatorId"));
    add(c::taxiCompanies,
        {.category = C::directories,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = userManagement,
         .rationale = text(u"Taxiunternehmen des Mandanten: solange sie gebraucht werden; Verfasser oder Verwaltung "
                           u"loeschen sie.")},
        field(u"addedByUserId"));
    add(c::taxiCostAssumptions,
        {.category = C::costAssumptions,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(6),
         .statute = text(u"HGB § 257 Abs. 1 Nr. 3, Abs. 4; AO § 147 Abs. 1 Nr. 2, Abs. 3 (abgesandte Handelsbriefe, "
                         u"6 Jahre)"),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .dateFormat = F::textIso8601,
         .rationale = text(u"Kostenuebernahmen fuer Taxis sind abgesandte Handelsbriefe: 6 Jahre ab Ende des "
                           u"Kalenderjahres.")},
        field(u"createdBy"));
    add(c::hotelCostAssumptions,
        {.category = C::costAssumptions,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(6),
         .statute = text(u"HGB § 257 Abs. 1 Nr. 3, Abs. 4; AO § 147 Abs. 1 Nr. 2, Abs. 3"),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .dateFormat = F::textIso8601,
         .rationale = text(u"Kostenuebernahmen fuer Hotels wie die fuer Taxis: 6 Jahre ab Ende des "
                           u"Kalenderjahres.")},
        field(u"createdBy"));
    add(c::hotelsUnderTenant, masterData(kPlaces));
    add(c::logbookTrips,
        {.category = C::logbook,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = userAutomatic,
         .period = months(3),
         .rationale = text(u"Fahrtenbuch des Nutzers: gehoert ihm, er loescht es selbst; nach dem Ende der "
                           u"Beschaeftigung loescht der Loeschlauf es nach 3 Monaten.")},
        SubjectBySeparation{});
    add(c::logbookVehicles,
        {.category = C::logbook,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = userAutomatic,
         .period = months(3),
         .rationale = text(u"Fahrzeuge im eigenen Fahrtenbuch: wie die Fahrten, 3 Monate nach dem Ende der "
                           u"Beschaeftigung.")},
        SubjectBySeparation{});
    add(c::userRouteKnowledge,
        {.category = C::knowledge,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = userAutomatic,
         .period = months(3),
         .rationale = text(u"Selbst eingetragene Streckenkenntnis: der Nutzer pflegt sie; 3 Monate nach dem Ende der "
                           u"Beschaeftigung geloescht.")},
        SubjectBySeparation{});
    add(c::employeeDocuments,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"BGB § 195; je Unterlage eigene Pflichten (z. B. AUeG, SGB IV) pruefen"),
         .disputed = true,
         .rationale = text(u"Unterlagen der Personalakte: 3 Jahre nach dem Ende der Beschaeftigung; laengere "
                           u"Pflichten einzelner Unterlagen sind zu pruefen.")},
        field(u"userId"));
    add(c::notes,
        {.category = C::directories,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = userManagement,
         .rationale = text(u"Hilfslexikon des Mandanten: solange die Eintraege gebraucht werden; Verfasser oder "
                           u"Verwaltung loeschen sie.")},
        field(u"userId"));
    add(c::noteLogs,
        {.category = C::usageTraces,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = years(1),
         .dateField = text(u"timestamp"),
         .rationale = text(u"Aenderungsprotokoll des Hilfslexikons: ein Jahr ab dem Eintrag, dann geloescht.")});
    add(c::categoryPdfMappings, masterData(kTemplates));
    add(c::timeOffRequests,
        {.category = C::workingTime,
         .legalBasis = L::employment,
         .additionalLegalBases = {L::healthInEmployment},
         .trigger = T::endOfCalendarYear,
         .erasure = all,
         .period = years(3),
         .statute = text(u"BGB § 195 (regelmaessige Verjaehrung, Urlaubsansprueche)"),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .rationale = text(u"Urlaubs- und Abwesenheitsantraege: 3 Jahre ab Ende des Kalenderjahres fuer "
                           u"Urlaubsansprueche; offene Antraege zieht der Nutzer selbst zurueck.")},
        field(u"userId"));
    add(c::dienstplanOptions, masterData(kTemplates));
    add(c::overtimeEntries,
        {.category = C::workingTime,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(2),
         .statute = text(kOvertimeStatute),
         .disputed = true,
         .dateField = text(u"date"),
         .rationale = text(u"Buchungen des Zeitkontos belegen Arbeitszeit und Lohn: 6 Jahre ab Ende des "
                           u"Kalenderjahres, mindestens 2 Jahre.")},
        field(u"userId"));
    add(c::overtimeDeletions,
        {.category = C::workingTime,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(2),
         .statute = text(kOvertimeStatute),
         .disputed = true,
         .dateField = text(u"geloeschtAm"),
         .rationale = text(u"Geloeschte Zeitkontobuchungen bleiben als Nachweis so lange wie die Buchungen selbst.")},
        field(u"userId"));
    add(c::zugriffsprotokoll,
        {.category = C::personnelFile,
         .legalBasis = L::legalObligation,
         .trigger = T::creation,
         .erasure = automatic,
         .period = years(2),
         .statute = text(u"DSGVO Art. 5 Abs. 2 (Rechenschaft), Art. 32 (Zugriffskontrolle)"),
         .disputed = true,
         .dateField = text(u"wann"),
         .rationale = text(u"Zugriffe auf Personalakten werden protokolliert: 2 Jahre ab dem Zugriff, dann "
                           u"automatisch geloescht; niemand loescht sie vorher.")},
        field(u"akteVon"));
    add(c::anueAssignments,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"AUeG § 1 Abs. 1b (Hoechstdauer), BGB § 195"),
         .disputed = true,
         .dateField = text(u"endDate"),
         .rationale = text(u"Einsaetze in Arbeitnehmerueberlassung: 3 Jahre ab Ende des Jahres des Einsatzendes, "
                           u"auch fuer die Hoechstdauer.")},
        field(u"driverUid"));
    add(c::anueDisclosures,
        {.category = C::personnelFile,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"AUeG § 1 Abs. 1 Satz 5 und 6, § 11; BGB § 195"),
         .disputed = true,
         .dateField = text(u"endDate"),
         .rationale = text(u"Offenlegungen der Arbeitnehmerueberlassung: 3 Jahre ab Ende des Jahres des "
                           u"Einsatzendes.")},
        field(u"driverUid"));
    add(c::bahncardAssignments,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"BGB § 195"),
         .disputed = true,
         .dateField = text(u"endDate"),
         .rationale = text(u"Zuteilung von Bahncards: 3 Jahre ab Ende des Jahres der Rueckgabe fuer Ansprueche.")},
        field(u"driverId"));
    add(c::wtuProtokolle,
        {.category = C::operationalRecords,
         .legalBasis = L::employment,
         .trigger = T::creation,
         .erasure = userAutomatic,
         .period = years(1),
         .disputed = true,
         .dateField = text(u"erstelltAm"),
         .rationale = text(u"Eigene Protokolle der technischen Wagenuntersuchung mit Unterschrift: ein Jahr ab "
                           u"Erstellung; Frist noch abzustimmen.")},
        SubjectBySeparation{});
    add(c::hrDetails,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .additionalLegalBases = {L::healthInEmployment, L::specialCategoriesInEmployment},
         .trigger = T::endOfEmployment,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"BGB § 195; lohnrelevante Teile EStG § 41 Abs. 1 (6 Jahre)"),
         .disputed = true,
         .rationale = text(u"Vertragsteil der Personalakte, auch mit besonderen Kategorien: 3 Jahre nach dem Ende "
                           u"der Beschaeftigung, lohnrelevante Teile laenger.")},
        SubjectBySeparation{});
    add(c::hrPersonnel,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .additionalLegalBases = {L::healthInEmployment},
         .trigger = T::endOfEmployment,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"BGB § 195"),
         .rationale = text(u"Personalstammdaten: 3 Jahre nach dem Ende der Beschaeftigung fuer die regelmaessige "
                           u"Verjaehrung.")},
        SubjectBySeparation{});
    add(c::chats,
        {.category = C::chat,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = userAutomatic,
         .period = years(1),
         .disputed = true,
         .dateField = text(u"lastMessageTime"),
         .rationale = text(u"Chats unter Kollegen: ein Jahr nach der letzten Nachricht mit Nachrichten und "
                           u"Anhaengen; Teilnehmer koennen eigene Nachrichten loeschen.")},
        SubjectByMembership{}, std::nullopt,
        {VeylChildRetention{text(u"messages"), VeylFileArea::chats, text(u"attachments"), text(u"storedName")}});
    add(c::kollegen,
        {.category = C::directories,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = automatic,
         .period = days(1),
         .rationale = text(u"Kollegenverzeichnis aus den Konten: wird am Tag nach dem Ende der Beschaeftigung "
                           u"entfernt.")},
        SubjectByDocumentId{});
    add(c::freigabeSupervisions,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .disputed = true,
         .dateField = text(u"supervisionDate"),
         .rationale = text(u"Freigaben nach Ueberwachungsfahrten: 3 Jahre ab Ende des Jahres der Fahrt; Frist noch "
                           u"abzustimmen.")},
        field(u"examineeId"));
    add(c::technicalTopics, masterData(kTemplates));
    add(c::trainers,
        {.category = C::operationalRecords,
         .legalBasis = L::legitimateInterest,
         .trigger = T::none,
         .erasure = management,
         .rationale = text(u"Liste der Ausbilder: solange sie ausbilden; die Verwaltung pflegt sie.")});
    add(c::trainings, masterData(kTemplates));
    add(c::certificateHistory,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .disputed = true,
         .dateField = text(u"timestamp"),
         .rationale = text(u"Verlauf der Bescheinigungen eines Teilnehmers: 3 Jahre ab Ende des Kalenderjahres; "
                           u"Frist noch abzustimmen.")},
        field(u"participantId"));
    add(c::rfuTemplates, masterData(kTemplates));
    add(c::partnerVerzeichnis,
        {.category = C::directories,
         .legalBasis = L::legitimateInterest,
         .trigger = T::endOfEmployment,
         .erasure = automatic,
         .period = days(1),
         .rationale = text(u"Partnerverzeichnis mit freigegebenen Kontaktdaten: wird am Tag nach dem Ende der "
                           u"Beschaeftigung entfernt.")},
        SubjectByDocumentId{});
    add(c::datenschutzKenntnis,
        {.category = C::account,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfEmployment,
         .erasure = automatic,
         .period = years(3),
         .statute = text(u"Art. 5 Abs. 2 DSGVO (Rechenschaftspflicht); BGB § 195"),
         .rationale = text(u"Nachweis, dass der Hinweis nach Art. 13 gegeben wurde - so lange, wie daraus Ansprueche "
                           u"entstehen koennen.")},
        SubjectBySeparation{});
    add(c::signInStates,
        {.category = C::account,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = managementAutomatic,
         .period = months(6),
         .dateField = text(u"updatedAt"),
         .rationale = text(u"Anmeldestaende je Anwendung: 6 Monate nach der letzten Anmeldung, dann geloescht.")},
        SubjectBySeparation{});
    add(c::feedbackChats,
        {.category = C::chat,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = managementAutomatic,
         .period = years(1),
         .dateField = text(u"lastMessageTime"),
         .rationale = text(u"Rueckmeldungen an den Betreiber: ein Jahr nach der letzten Nachricht; mit den Konten "
                           u"des Mandanten geloescht.")},
        SubjectByDocumentId{}, H::deleteWithAccounts, {VeylChildRetention{text(u"messages"), {}, {}, {}}});
    add(c::pushTokens,
        {.category = C::account,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = userAutomatic,
         .period = days(90),
         .dateField = text(u"updatedAt"),
         .rationale = text(u"Geraetekennungen fuer Mitteilungen: beim Abmelden geloescht, sonst 90 Tage nach der "
                           u"letzten Aktualisierung.")},
        SubjectBySeparation{});
    add(c::desktopMitteilungen,
        {.category = C::account,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = userAutomatic,
         .period = days(14),
         .dateField = text(u"createdAt"),
         .rationale = text(u"Mitteilungen an den Rechner: nach der Anzeige geloescht, Reste nach 14 Tagen.")},
        SubjectBySeparation{});
    add(c::calendarEvents,
        {.category = C::calendar,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = userAutomatic,
         .period = months(24),
         .dateField = text(u"updatedAt"),
         .rationale = text(u"Privater Kalender des Nutzers: er loescht Termine selbst; 24 Monate nach der letzten "
                           u"Aenderung geloescht.")},
        SubjectBySeparation{});
    add(c::calendarFeed,
        {.category = C::calendar,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = automatic,
         .period = months(24),
         .dateField = text(u"createdAt"),
         .rationale = text(u"Zustand des Kalenderabos: 24 Monate nach der Einrichtung geloescht.")},
        SubjectBySeparation{});
    add(c::calendarFeedTokens,
        {.category = C::calendar,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = automatic,
         .period = months(24),
         .dateField = text(u"createdAt"),
         .rationale = text(u"Serverseitige Schluessel der Kalenderabos: 24 Monate nach der Einrichtung, mit den "
                           u"Konten des Mandanten geloescht.")},
        SubjectNone{}, H::deleteWithAccounts);
    add(c::calendarSettings,
        {.category = C::calendar,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = automatic,
         .period = months(24),
         .dateField = text(u"updatedAt"),
         .rationale = text(u"Kalendereinstellungen: 24 Monate nach der letzten Aenderung geloescht.")},
        SubjectBySeparation{});
    add(c::chatRegeln,
        {.category = C::account,
         .legalBasis = L::legitimateInterest,
         .trigger = T::endOfEmployment,
         .erasure = automatic,
         .period = years(3),
         .rationale = text(u"Nachweis, dass die Chatregeln angenommen wurden: 3 Jahre nach dem Ende der "
                           u"Beschaeftigung.")},
        SubjectBySeparation{});
    add(c::chatMeldungen,
        {.category = C::chat,
         .legalBasis = L::legitimateInterest,
         .trigger = T::lastChange,
         .erasure = managementAutomatic,
         .period = years(1),
         .dateField = text(u"createdAt"),
         .rationale = text(u"Gemeldete Chatnachrichten: ein Jahr nach der Bearbeitung; der Betreiber behaelt sie "
                           u"nach dem Vertragsende.")},
        field(u"reporterId"), H::keepOperator);
    add(c::chatKontingent,
        {.category = C::account,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = days(7),
         .dateField = text(u"tag"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Tageszaehler der Chatanhaenge: 7 Tage nach dem Tag geloescht.")},
        field(u"uid"), H::deleteWithAccounts);
    add(c::kiKontingent,
        {.category = C::account,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = days(7),
         .dateField = text(u"tag"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Tageszaehler der KI-Auswertungen: 7 Tage nach dem Tag geloescht.")},
        field(u"uid"), H::deleteWithAccounts);
    add(c::kartenKontingent,
        {.category = C::account,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = days(7),
         .dateField = text(u"tag"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Tageszaehler der Kartenabfragen: 7 Tage nach dem Tag geloescht.")},
        field(u"uid"), H::deleteWithAccounts);
    add(c::supervisions,
        {.category = C::personnelFile,
         .legalBasis = L::employment,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(3),
         .disputed = true,
         .dateField = text(u"supervisionDate"),
         .rationale = text(u"Ueberwachungsfahrten: 3 Jahre ab Ende des Jahres der Fahrt; Frist noch abzustimmen.")},
        field(u"examineeId"));
    add(c::documentReaderUsage,
        {.category = C::usageTraces,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = years(1),
         .dateField = text(u"at"),
         .rationale = text(u"Nutzung des Dokumentlesers fuer die Kosten je Mandant, ohne Inhalt und Person: ein "
                           u"Jahr.")});
    add(c::aiUsage,
        {.category = C::usageTraces,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = years(1),
         .dateField = text(u"at"),
         .rationale = text(u"Nutzung der KI fuer die Kosten je Mandant, ohne Eingaben und Person: ein Jahr.")});
    add(c::apiUsage,
        {.category = C::usageTraces,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = months(24),
         .dateField = text(u"periodStart"),
         .rationale = text(u"Monatliche Nutzungszaehler je Mandant fuer die Abrechnung: 24 Monate ab Monatsbeginn; "
                           u"der Betreiber behaelt sie nach dem Vertragsende.")},
        SubjectNone{}, H::keepOperator);
    add(c::ownerSettings, masterData(kOperatorSettings));
    add(c::privateStationInfo, masterData(kPlaces));
    add(c::acknowledgements,
        {.category = C::acknowledgements,
         .legalBasis = L::employment,
         .trigger = T::endOfEmployment,
         .erasure = automatic,
         .period = years(3),
         .statute = text(u"BGB § 195 (regelmaessige Verjaehrung); § 106 GewO (Weisungsrecht); ArbSchG § 12, DGUV "
                         u"Vorschrift 1 § 4 (Unterweisung) sinngemaess"),
         .disputed = true,
         .rationale = text(u"Kenntnisnahmen von Anweisungen und Unterweisungen: werden nie geaendert; 3 Jahre nach dem "
                           u"Ende der Beschaeftigung.")},
        field(u"userId"));
    add(c::rosterReports,
        {.category = C::workingTime,
         .legalBasis = L::legalObligation,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .minimum = years(2),
         .statute = text(kWorkingTimeStatute),
         .disputed = true,
         .dateField = text(u"dayKey"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Aenderungsmeldungen zu Dienstplantagen gehoeren zu den Arbeitszeitnachweisen: so lange "
                           u"wie die Tage selbst.")},
        SubjectBySeparation{});
    add(c::shiftDocuments,
        {.category = C::operationalRecords,
         .legalBasis = L::employment,
         .trigger = T::serviceDay,
         .erasure = managementAutomatic,
         .period = months(12),
         .dateField = text(u"dayKey"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Schichtunterlagen: der Server loescht Dokument und Datei 12 Monate nach dem Diensttag; "
                           u"die Frist steht als \"deleteAfter\" am Dokument und ist je Mandant nicht aenderbar; "
                           u"die Disposition kann frueher loeschen.")},
        field(u"userId"));
    add(c::licenseChecks,
        {.category = C::fleet,
         .legalBasis = L::legalObligation,
         .trigger = T::creation,
         .erasure = managementAutomatic,
         .period = years(3),
         .statute = text(u"StVG § 21 Abs. 1 Nr. 2 (Halterpflicht); Verjaehrung des Vergehens 3 Jahre (StGB § 78 "
                         u"Abs. 3 Nr. 5)"),
         .dateField = text(u"checkedOn"),
         .rationale = text(u"Fuehrerscheinkontrollen belegen die Halterpflicht: 3 Jahre ab der Kontrolle.")},
        field(u"userId"));
    add(c::vehicleReservations,
        {.category = C::fleet,
         .legalBasis = L::employment,
         .trigger = T::creation,
         .erasure = managementAutomatic,
         .period = months(12),
         .dateField = text(u"to"),
         .rationale = text(u"Reservierungen von Poolfahrzeugen: 12 Monate nach dem Ende der Reservierung.")},
        field(u"userId"));
    add(c::rapportQuittungen,
        {.category = C::workingTime,
         .legalBasis = L::legitimateInterest,
         .trigger = T::endOfCalendarYear,
         .erasure = managementAutomatic,
         .period = years(6),
         .statute = text(u"HGB § 257 Abs. 1 Nr. 3, AO § 147 Abs. 1 Nr. 5 (Unterlagen zur Rechnung, 6 Jahre) - soweit "
                         u"die Bestaetigung Grundlage der Rechnung ist"),
         .disputed = true,
         .dateField = text(u"createdAt"),
         .rationale = text(u"Bestaetigungslinks von Arbeitsberichten: 6 Jahre ab Ende des Kalenderjahres, soweit sie "
                           u"die Rechnung belegen.")},
        field(u"userId"));
    add(c::errorReports,
        {.category = C::usageTraces,
         .legalBasis = L::legitimateInterest,
         .trigger = T::creation,
         .erasure = automatic,
         .period = days(90),
         .dateField = text(u"createdAt"),
         .rationale = text(u"Bereinigte Fehlerberichte ohne Person: 90 Tage fuer die Fehlersuche; der Betreiber "
                           u"behaelt sie nach dem Vertragsende.")},
        SubjectNone{}, H::keepOperator);
    add(c::shiftSwaps,
        {.category = C::workingTime,
         .legalBasis = L::employment,
         .trigger = T::serviceDay,
         .erasure = managementAutomatic,
         .period = days(1),
         .dateField = text(u"dayKey"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Tauschangebote ohne Namen: am Tag nach dem Dienst geloescht (\"deleteAfter\"), sonst "
                           u"beim Abschluss.")});
    add(c::shiftSwapDetails,
        {.category = C::workingTime,
         .legalBasis = L::employment,
         .trigger = T::serviceDay,
         .erasure = managementAutomatic,
         .period = months(3),
         .dateField = text(u"dayKey"),
         .dateFormat = F::textCompactDate,
         .rationale = text(u"Einzelheiten eines Schichttauschs: 3 Monate nach dem Diensttag (\"deleteAfter\"); im "
                           u"Export ohne die Angaben der Gegenseite.")},
        SubjectByAnyField{{{text(u"offererId"), {text(u"takerId"), text(u"takerName")}},
                           {text(u"takerId"), {text(u"offererId"), text(u"offererName")}}}});
    for (const VeylCollection* collection :
         {&c::billingCustomers, &c::billingServiceCategories, &c::billingCatalogItems, &c::billingDocuments,
          &c::billingDocumentItems, &c::billingPayments, &c::billingReminders, &c::billingExpenses,
          &c::billingRecurringExpenses, &c::billingRecurringTemplates, &c::billingRecurringTemplateItems,
          &c::billingVatReturns, &c::billingContractTemplates, &c::billingContracts, &c::counters, &c::invoiceJournal,
          &c::billingAuditLog, &c::billingSettings, &c::billingStoredFiles})
        t.emplace_back(collection, billingRule);
    add(c::tenantTerminations,
        {.category = C::usageTraces,
         .legalBasis = L::legalObligation,
         .trigger = T::lastChange,
         .erasure = management,
         .period = years(3),
         .statute = text(u"Art. 5 Abs. 2 DSGVO"),
         .disputed = true,
         .dateField = text(u"updatedAt"),
         .rationale = text(u"Stand der Kuendigung eines Mandanten als Nachweis: 3 Jahre nach der letzten Aenderung; "
                           u"der Betreiber behaelt ihn nach dem Vertragsende.")},
        SubjectNone{}, H::keepOperator);
    return t;
}

struct Table {
    std::vector<Entry> ordered = buildTable();
    QHash<VeylCollection, const VeylRetentionRule*> byCollection;

    Table()
    {
        byCollection.reserve(qsizetype(ordered.size()));
        for (const auto& [collection, rule] : ordered)
            byCollection.insert(*collection, &rule);
    }
};

const Table& table()
{
    static const Table instance;
    return instance;
}

} // namespace

QList<LegalBasis> RetentionPolicy::legalBases() const
{
    QList<LegalBasis> bases{legalBasis};
    for (LegalBasis basis : additionalLegalBases) {
        if (!bases.contains(basis))
            bases.append(basis);
    }
    return bases;
}

RetentionResolution RetentionPolicy::resolve(const std::optional<RetentionOverride>& tenantOverride) const
{
    if (!tenantOverride)
        return {period, RetentionSource::table};
    if (minimum && tenantOverride->period < *minimum)
        return {minimum, RetentionSource::statutoryMinimum};
    return {tenantOverride->period, RetentionSource::tenant};
}

VeylMap RetentionPolicy::toJson() const
{
    VeylList additional;
    for (LegalBasis basis : allLegalBases()) {
        if (additionalLegalBases.contains(basis))
            additional.push_back(legalBasisName(basis));
    }
    VeylList routes;
    for (ErasureRoute route : allErasureRoutes()) {
        if (erasure.contains(route))
            routes.push_back(erasureRouteName(route));
    }
    auto optionalText = [](const std::optional<QString>& v) { return v ? VeylValue(*v) : VeylValue(); };
    auto optionalPeriod = [](const std::optional<RetentionPeriod>& v) { return v ? VeylValue(v->toJson()) : VeylValue(); };
    VeylMap json;
    json.insert(QStringLiteral("category"), personalDataCategoryName(category));
    json.insert(QStringLiteral("legalBasis"), legalBasisName(legalBasis));
    json.insert(QStringLiteral("additionalLegalBases"), std::move(additional));
    json.insert(QStringLiteral("trigger"), retentionTriggerName(trigger));
    json.insert(QStringLiteral("erasure"), std::move(routes));
    json.insert(QStringLiteral("period"), optionalPeriod(period));
    json.insert(QStringLiteral("minimum"), optionalPeriod(minimum));
    json.insert(QStringLiteral("statute"), optionalText(statute));
    json.insert(QStringLiteral("disputed"), disputed);
    json.insert(QStringLiteral("dateField"), optionalText(dateField));
    json.insert(QStringLiteral("dateFormat"), retentionDateFormatName(dateFormat));
    json.insert(QStringLiteral("rationale"), rationale);
    return json;
}

namespace VeylRetention {

const RetentionPolicy& policyOf(const VeylCollection& collection)
{
    if (const VeylRetentionRule* rule = ruleOf(collection))
        return rule->policy;
    throw StateError(QStringLiteral("Keine Aufbewahrungsregel fuer ") + collection.debugText());
}

const VeylRetentionRule* ruleOf(const VeylCollection& collection)
{
    return table().byCollection.value(collection, nullptr);
}

QList<VeylCollection> covered()
{
    QList<VeylCollection> result;
    result.reserve(qsizetype(table().ordered.size()));
    for (const auto& entry : table().ordered)
        result.append(*entry.first);
    return result;
}

} // namespace VeylRetention

QString personalDataCategoryName(PersonalDataCategory category)
{
    switch (category) {
    case C::account: return QStringLiteral("account");
    case C::workingTime: return QStringLiteral("workingTime");
    case C::acknowledgements: return QStringLiteral("acknowledgements");
    case C::operationalRecords: return QStringLiteral("operationalRecords");
    case C::expenses: return QStringLiteral("expenses");
    case C::costAssumptions: return QStringLiteral("costAssumptions");
    case C::accidentReports: return QStringLiteral("accidentReports");
    case C::incidentReports: return QStringLiteral("incidentReports");
    case C::logbook: return QStringLiteral("logbook");
    case C::calendar: return QStringLiteral("calendar");
    case C::personnelFile: return QStringLiteral("personnelFile");
    case C::chat: return QStringLiteral("chat");
    case C::knowledge: return QStringLiteral("knowledge");
    case C::directories: return QStringLiteral("directories");
    case C::fleet: return QStringLiteral("fleet");
    case C::usageTraces: return QStringLiteral("usageTraces");
    case C::masterData: return QStringLiteral("masterData");
    }
    return {};
}

QString personalDataCategoryText(PersonalDataCategory category)
{
    return QStringLiteral("PersonalDataCategory.") + personalDataCategoryName(category);
}

const QList<PersonalDataCategory>& allPersonalDataCategories()
{
    static const QList<PersonalDataCategory> all{
        C::account,         C::workingTime,    C::acknowledgements, C::operationalRecords, C::expenses,
        C::costAssumptions, C::accidentReports, C::incidentReports, C::logbook,            C::calendar,
        C::personnelFile,   C::chat,           C::knowledge,        C::directories,        C::fleet,
        C::usageTraces,     C::masterData};
    return all;
}

QString legalBasisName(LegalBasis basis)
{
    switch (basis) {
    case L::employment: return QStringLiteral("employment");
    case L::legalObligation: return QStringLiteral("legalObligation");
    case L::healthInEmployment: return QStringLiteral("healthInEmployment");
    case L::legitimateInterest: return QStringLiteral("legitimateInterest");
    case L::consent: return QStringLiteral("consent");
    case L::notPersonal: return QStringLiteral("notPersonal");
    case L::specialCategoriesInEmployment: return QStringLiteral("specialCategoriesInEmployment");
    }
    return {};
}

QString legalBasisText(LegalBasis basis) { return QStringLiteral("LegalBasis.") + legalBasisName(basis); }

const QList<LegalBasis>& allLegalBases()
{
    static const QList<LegalBasis> all{L::employment,         L::legalObligation, L::healthInEmployment,
                                       L::legitimateInterest, L::consent,         L::notPersonal,
                                       L::specialCategoriesInEmployment};
    return all;
}

QString retentionTriggerName(RetentionTrigger trigger)
{
    return damage::nameOf(trigger);
}

QString retentionDateFormatName(RetentionDateFormat format)
{
    return damage::nameOf(format);
}

QString erasureRouteName(ErasureRoute route)
{
    switch (route) {
    case E::user: return QStringLiteral("user");
    case E::management: return QStringLiteral("management");
    case E::automatic: return QStringLiteral("automatic");
    }
    return {};
}

QString erasureRouteText(ErasureRoute route) { return QStringLiteral("ErasureRoute.") + erasureRouteName(route); }

const QList<ErasureRoute>& allErasureRoutes()
{
    static const QList<ErasureRoute> all{E::user, E::management, E::automatic};
    return all;
}

QString tenantEndHandlingName(TenantEndHandling handling)
{
    switch (handling) {
    case H::deleteWithTenant: return QStringLiteral("deleteWithTenant");
    case H::deleteWithAccounts: return QStringLiteral("deleteWithAccounts");
    case H::anonymise: return QStringLiteral("anonymise");
    case H::keepOperator: return QStringLiteral("keepOperator");
    }
    return {};
}

QString tenantEndHandlingText(TenantEndHandling handling)
{
    return QStringLiteral("TenantEndHandling.") + tenantEndHandlingName(handling);
}

} // namespace veyl
