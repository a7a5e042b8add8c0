#include "legacy_destinations.h"

#include "catalog/destination_row.h"
#include "veyl_localizations.h"

namespace veyl::legacy {

namespace {

using catalog::DestinationRow;
using catalog::fixedText;

const QString kOwner = QStringLiteral("owner");
const QString kAdmin = QStringLiteral("admin");
const QString kDispatcher = QStringLiteral("dispatcher");
const QString kAccounting = QStringLiteral("accounting");
const QString kTeamLead = QStringLiteral("teamLead");

// The billing rows have no word list of their own: the billing folder's
// name, the row's label and, where given, fixed words make one search term.
VeylTextFn billingTags(VeylTextFn label, QString words = {})
{
    return [label = std::move(label), words = std::move(words)](const VeylLocalizations& t) {
        QString text = t.folderBilling() + u' ' + label(t);
        if (!words.isEmpty())
            text += u' ' + words;
        return text;
    };
}

QVariantMap billingScreen(const QString& screen, const QString& docType = {})
{
    QVariantMap arguments{{QStringLiteral("screen"), screen}};
    if (!docType.isEmpty())
        arguments.insert(QStringLiteral("docType"), docType);
    return arguments;
}

DestinationRow billingRow(const QString& id, VeylTextFn label, const QString& words = {})
{
    DestinationRow row(id, QStringLiteral("billing"));
    row.label(label).tags(billingTags(label, words)).roles({kOwner, kAdmin, kAccounting}).flags("O");
    return row;
}

QList<VeylDestination> fieldWorkRows()
{
    return {
        DestinationRow(QStringLiteral("wagonListPro"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navWagonListPro)).tags(VEYL_MESSAGE(tagsWagonListPro))
            .page(QStringLiteral("WagonListProPage")).flags("BAOH").glyph(QStringLiteral("flash_on")).build(),
        DestinationRow(QStringLiteral("wagonListLight"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navWagonListLight)).tags(VEYL_MESSAGE(tagsWagonListLight))
            .page(QStringLiteral("WagonListLightScreen")).flags("OH").glyph(QStringLiteral("list_alt")).build(),
        DestinationRow(QStringLiteral("trainPreparation"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navTrainPreparation)).tags(VEYL_MESSAGE(tagsTrainPreparation))
            .page(QStringLiteral("MeldezettelZugvorbereitungPage")).flags("O").glyph(QStringLiteral("fact_check")).build(),
        DestinationRow(QStringLiteral("wagonCounter"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navWagonCounter)).tags(VEYL_MESSAGE(tagsWagonCounter))
            .page(QStringLiteral("CounterStrike")).flags("O").glyph(QStringLiteral("timeline")).build(),
        DestinationRow(QStringLiteral("securing"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navSecuring)).tags(VEYL_MESSAGE(tagsSecuring))
            .page(QStringLiteral("ZugSichern")).flags("O")
            .glyphs(QStringLiteral("lock_outline"), QStringLiteral("lock")).build(),
        DestinationRow(QStringLiteral("lineCategory"), QStringLiteral("calc"))
            .label(VEYL_MESSAGE(navLineCategory)).tags(VEYL_MESSAGE(tagsLineCategory))
            .page(QStringLiteral("StreckenklasseRechnerPage")).flags("BO")
            .glyphs(QStringLiteral("grid_on_outlined"), QStringLiteral("grid_on_rounded")).build(),
        DestinationRow(QStringLiteral("overload"), QStringLiteral("calc"))
            .label(VEYL_MESSAGE(navOverload)).tags(VEYL_MESSAGE(tagsOverload))
            .page(QStringLiteral("UeberladungRechnerPage")).flags("O").glyph(QStringLiteral("speed")).build(),
        DestinationRow(QStringLiteral("axleLoad"), QStringLiteral("calc"))
            .label(VEYL_MESSAGE(navAxleLoad)).tags(VEYL_MESSAGE(tagsAxleLoad))
            .page(QStringLiteral("RadsatzBerechnungsForm")).flags("O").glyph(QStringLiteral("scale")).build(),
        // Labelled as the interpolation it is; its search words are the load plan's.
        DestinationRow(QStringLiteral("loadPlan"), QStringLiteral("calc"))
            .label(VEYL_MESSAGE(navInterpolation)).tags(VEYL_MESSAGE(tagsLoadPlan))
            .page(QStringLiteral("InterpolRechner")).flags("O").glyph(QStringLiteral("functions")).build(),
        DestinationRow(QStringLiteral("calculator"), QStringLiteral("calc"))
            .label(VEYL_MESSAGE(navCalculator)).tags(VEYL_MESSAGE(tagsCalculator))
            .page(QStringLiteral("CalculatorHomePage")).flags("O").glyph(QStringLiteral("calculate")).build(),
        DestinationRow(QStringLiteral("loadingGauge"), QStringLiteral("calc"))
            .label(VEYL_MESSAGE(navLoadingGauge)).tags(VEYL_MESSAGE(tagsLoadingGauge))
            .page(QStringLiteral("LademassBerechnungsForm")).flags("O").glyph(QStringLiteral("straighten")).build(),
        DestinationRow(QStringLiteral("intermodal"), QStringLiteral("calc"))
            .label(VEYL_MESSAGE(navIntermodal)).tags(VEYL_MESSAGE(tagsIntermodal))
            .page(QStringLiteral("IntermodalProfileCalculatorPage")).flags("O").glyph(QStringLiteral("swap_horiz")).build(),
        DestinationRow(QStringLiteral("operatingPoints"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navOperatingPoints)).tags(VEYL_MESSAGE(tagsOperatingPoints))
            .page(QStringLiteral("BetriebsstellenFinder"), {{QStringLiteral("picking"), false}}).flags("O")
            .glyph(QStringLiteral("location_searching")).build(),
        DestinationRow(QStringLiteral("rid"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navRid)).tags(VEYL_MESSAGE(tagsRid))
            .page(QStringLiteral("RidSearch")).flags("O").glyph(QStringLiteral("science")).build(),
        DestinationRow(QStringLiteral("keepers"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navKeepers)).tags(VEYL_MESSAGE(tagsKeepers))
            .page(QStringLiteral("SearchPageSignaturen")).flags("O").glyph(QStringLiteral("edit")).build(),
        DestinationRow(QStringLiteral("avvCatalog"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navAvvCatalog)).tags(VEYL_MESSAGE(tagsAvvCatalog))
            .page(QStringLiteral("AvvSchadkatalogNeuPage")).flags("O").glyph(QStringLiteral("auto_awesome")).build(),
        DestinationRow(QStringLiteral("websites"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navWebsites)).tags(VEYL_MESSAGE(tagsWebsites))
            .page(QStringLiteral("WebsiteListPage")).flags("O").glyph(QStringLiteral("public")).build(),
        DestinationRow(QStringLiteral("partnerSharing"), QStringLiteral("misc"))
            .label(fixedText(QStringLiteral("Freigaben an Partner-EVU")))
            .tags(fixedText(QStringLiteral("Partner, EVU, Freigabe, sichtbar, Datenschutz, teilen")))
            .page(QStringLiteral("PartnerFreigabenPage")).level(kAdmin).flags("O").glyph(QStringLiteral("handshake")).build(),
        DestinationRow(QStringLiteral("operatingPointApprovals"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navStationApprovals))
            .tags([](const VeylLocalizations& t) {
                return t.navStationApprovals() + QStringLiteral(" Bahnhof Betriebsstelle Vorschlag freigeben ablehnen Kürzel");
            })
            .page(QStringLiteral("AdminBetriebsstellenFreigabenPage")).roles({kOwner}).flags("O")
            .glyph(QStringLiteral("fact_check")).build(),
        DestinationRow(QStringLiteral("evuDirectory"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navEvuDirectory)).tags(VEYL_MESSAGE(tagsEvuDirectory))
            .page(QStringLiteral("EvuDirectoryPage")).flags("O").glyph(QStringLiteral("business")).build(),
        DestinationRow(QStringLiteral("deploymentLocations"), QStringLiteral("search"))
            .label(VEYL_MESSAGE(navDeploymentLocations)).tags(VEYL_MESSAGE(tagsDeploymentLocations))
            .page(QStringLiteral("LocationDescriptionListPage")).flags("O").glyph(QStringLiteral("location_on")).build(),
        DestinationRow(QStringLiteral("damageProtocol"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navDamageProtocol)).tags(VEYL_MESSAGE(tagsDamageProtocol))
            .page(QStringLiteral("DamageProtocolScreen")).flags("BO").glyph(QStringLiteral("assignment_late")).build(),
        DestinationRow(QStringLiteral("myExpenses"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navMyExpenses)).tags(VEYL_MESSAGE(tagsMyExpenses))
            .page(QStringLiteral("MyExpensesPage"), {{QStringLiteral("embedded"), false}}).flags("O")
            .glyph(QStringLiteral("receipt_long")).build(),
        DestinationRow(QStringLiteral("accidentReports"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navAccidentReports)).tags(VEYL_MESSAGE(tagsAccidentReports))
            .page(QStringLiteral("AccidentReportListPage")).flags("O").glyph(QStringLiteral("personal_injury")).build(),
        DestinationRow(QStringLiteral("regulations"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(navRegulations)).tags(VEYL_MESSAGE(tagsRegulations))
            .page(QStringLiteral("RegulationsListPage")).flags("O").glyph(QStringLiteral("menu_book")).build(),
        DestinationRow(QStringLiteral("incidentReports"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(navIncidentReports)).tags(VEYL_MESSAGE(tagsIncidentReports))
            .page(QStringLiteral("IncidentReportListPage")).flags("O").glyph(QStringLiteral("announcement")).build(),
        DestinationRow(QStringLiteral("taxiAssumption"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navTaxiAssumption)).tags(VEYL_MESSAGE(tagsTaxiAssumption))
            .page(QStringLiteral("TaxiKostenuebernahmePage")).flags("O").glyph(QStringLiteral("local_taxi")).build(),
        DestinationRow(QStringLiteral("hotelAssumption"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navHotelAssumption)).tags(VEYL_MESSAGE(tagsHotelAssumption))
            .page(QStringLiteral("HotelKostenuebernahmePage")).flags("O").glyph(QStringLiteral("hotel")).build(),
        DestinationRow(QStringLiteral("myVehicle"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navMyVehicle)).tags(VEYL_MESSAGE(tagsMyVehicle))
            .page(QStringLiteral("MyVehiclePage")).flags("O").glyph(QStringLiteral("directions_car")).build(),
        // The only destination the operator switches on per tenant. In the
        // bottom-bar style its own bottom bar wins over the sliding bar.
        DestinationRow(QStringLiteral("logbook"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navLogbook)).tags(VEYL_MESSAGE(tagsLogbook))
            .page(QStringLiteral("FahrtenbuchPage")).ownerFeature(QStringLiteral("logbook")).flags("OHW")
            .glyph(QStringLiteral("menu_book")).build(),
        DestinationRow(QStringLiteral("localKnowledge"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navLocalKnowledge)).tags(VEYL_MESSAGE(tagsLocalKnowledge))
            .page(QStringLiteral("LocalKnowledgePage")).flags("O").glyph(QStringLiteral("place")).build(),
        DestinationRow(QStringLiteral("routeKnowledge"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navRouteKnowledge)).tags(VEYL_MESSAGE(tagsRouteKnowledge))
            .page(QStringLiteral("RouteKnowledgePage")).flags("O").glyph(QStringLiteral("alt_route")).build(),
        DestinationRow(QStringLiteral("myDocuments"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navMyDocuments)).tags(VEYL_MESSAGE(tagsMyDocuments))
            .page(QStringLiteral("MyDocumentsPage"), {{QStringLiteral("embedded"), false}}).flags("O")
            .glyph(QStringLiteral("folder_shared")).build(),
        // Opens the shift-report dashboard, so it is named and drawn as the
        // shift reports (the manual has its own destination, "appManual").
        DestinationRow(QStringLiteral("shiftReports"), QStringLiteral("wagon"))
            .label(fixedText(QStringLiteral("Schichtberichte")))
            .tags(fixedText(QStringLiteral(
                "Schichtbericht, Schichtberichte, Bericht, Tagesbericht, Schicht, Übergabe, Schichtübergabe, Wetter, Unterlagen")))
            .page(QStringLiteral("ShiftReportDashboardPage")).flags("O").glyph(QStringLiteral("summarize")).build(),
        DestinationRow(QStringLiteral("luChecklist"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navLuChecklist)).tags(VEYL_MESSAGE(tagsLuChecklist))
            .page(QStringLiteral("LuChecklistSelectionPage"), {{QStringLiteral("presets"), QVariantMap()}}).flags("O")
            .glyph(QStringLiteral("fact_check")).build(),
        DestinationRow(QStringLiteral("helper"), QStringLiteral("wagon"))
            .label(VEYL_MESSAGE(navHelper)).tags(VEYL_MESSAGE(tagsHelper))
            .page(QStringLiteral("NoteEditorPage")).flags("O").glyph(QStringLiteral("handyman")).build(),
        DestinationRow(QStringLiteral("roster"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navRoster)).tags(VEYL_MESSAGE(tagsRoster))
            .page(QStringLiteral("Dienstplan")).flags("O").glyph(QStringLiteral("event_note")).build(),
        DestinationRow(QStringLiteral("formsCenter"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(navFormsCenter)).tags(VEYL_MESSAGE(tagsFormsCenter))
            .page(QStringLiteral("FormsCenterPage")).flags("O").glyph(QStringLiteral("article")).build(),
        DestinationRow(QStringLiteral("myHrRecord"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navMyHrRecord)).tags(VEYL_MESSAGE(tagsMyHrRecord))
            .page(QStringLiteral("MyHrRecordPage")).tenantFeature(QStringLiteral("myHrRecord")).flags("O")
            .glyph(QStringLiteral("account_box")).build(),
        DestinationRow(QStringLiteral("chat"), QStringLiteral("personal"))
            .label(VEYL_MESSAGE(navChat)).tags(VEYL_MESSAGE(tagsChat))
            .page(QStringLiteral("ChatStartPage")).tenantFeature(QStringLiteral("chat")).flags("O")
            .glyph(QStringLiteral("chat")).build(),
        DestinationRow(QStringLiteral("feedback"), QStringLiteral("personal"))
            .label(fixedText(QStringLiteral("Feedback")))
            .tags(fixedText(QStringLiteral("Feedback, Fehler melden, Idee, Wunsch, Support, Hilfe, Entwickler, Morvane, "
                                           "Screenshot, Sprachnachricht")))
            .page(QStringLiteral("FeedbackHubPage")).flags("O").glyph(QStringLiteral("support_agent")).build(),
    };
}

QList<VeylDestination> officeRows()
{
    return {
        DestinationRow(QStringLiteral("ownerReports"), QStringLiteral("misc"))
            .label(fixedText(QStringLiteral("Gemeldete Nachrichten")))
            .tags(fixedText(QStringLiteral("Meldung, gemeldet, Chat, Verstoss, strafbar, entfernen, Moderation")))
            .page(QStringLiteral("ChatReportsPage")).level(kOwner).flags("O").glyph(QStringLiteral("report")).build(),
        DestinationRow(QStringLiteral("tlSupervisions"), QStringLiteral("teamLead"))
            .label(VEYL_MESSAGE(navTlSupervisions)).tags(VEYL_MESSAGE(tagsTlSupervisions))
            .page(QStringLiteral("SupervisionHistoryScreen"), {{QStringLiteral("pickMode"), false}}).level(kTeamLead)
            .flags("O").glyph(QStringLiteral("fact_check")).build(),
        DestinationRow(QStringLiteral("tlAccompaniedRuns"), QStringLiteral("teamLead"))
            .label(VEYL_MESSAGE(navTlAccompaniedRuns)).tags(VEYL_MESSAGE(tagsTlAccompaniedRuns))
            .page(QStringLiteral("AccompaniedRunHistoryScreen")).level(kTeamLead).flags("O")
            .glyph(QStringLiteral("directions_railway")).build(),
        DestinationRow(QStringLiteral("tlFreigaben"), QStringLiteral("teamLead"))
            .label(VEYL_MESSAGE(navTlReleases)).tags(VEYL_MESSAGE(tagsTlReleases))
            .page(QStringLiteral("FreigabeHistoryScreen"), {{QStringLiteral("pickMode"), false}}).level(kTeamLead)
            .flags("O").glyph(QStringLiteral("verified_user")).build(),
        DestinationRow(QStringLiteral("tlDamageProtocols"), QStringLiteral("teamLead"))
            .label(fixedText(QStringLiteral("Schadprotokolle (alle)")))
            .tags(fixedText(QStringLiteral("Schadprotokoll, Übersicht, alle Mitarbeiter, Teamleiter, Wagen")))
            .page(QStringLiteral("DamageProtocolOverviewPage")).level(kTeamLead).flags("O")
            .glyph(QStringLiteral("assignment_late")).build(),
        DestinationRow(QStringLiteral("tlWagonLists"), QStringLiteral("teamLead"))
            .label(fixedText(QStringLiteral("Alle Wagenlisten")))
            .tags(fixedText(QStringLiteral("Wagenliste, alle, Mitarbeiter, Teamleiter, weiterleiten, Übersicht")))
            .page(QStringLiteral("AdminAllWagonListsPage")).level(kTeamLead).flags("O")
            .glyph(QStringLiteral("view_list")).build(),
        DestinationRow(QStringLiteral("tlRetrainingPlan"), QStringLiteral("teamLead"))
            .label(VEYL_MESSAGE(navTlRetrainingPlan)).tags(VEYL_MESSAGE(tagsTlRetrainingPlan))
            .page(QStringLiteral("NachschulungsPlanForm")).level(kTeamLead).flags("O").glyph(QStringLiteral("school")).build(),
        DestinationRow(QStringLiteral("tlRfu"), QStringLiteral("teamLead"))
            .label(VEYL_MESSAGE(navTlRfu)).tags(VEYL_MESSAGE(tagsTlRfu))
            .page(QStringLiteral("GenericFormHostScreen"), {{QStringLiteral("form"), QStringLiteral("RfuForm")}})
            .level(kTeamLead).flags("O").glyph(QStringLiteral("verified")).build(),
        DestinationRow(QStringLiteral("tlRfuTemplates"), QStringLiteral("teamLead"))
            .label(VEYL_MESSAGE(navTlRfuTemplates)).tags(VEYL_MESSAGE(tagsTlRfuTemplates))
            .page(QStringLiteral("RfuTemplateManagementPage")).level(kTeamLead).flags("O")
            .glyph(QStringLiteral("library_books")).build(),
        DestinationRow(QStringLiteral("tlCertificates"), QStringLiteral("teamLead"))
            .label(VEYL_MESSAGE(navTlCertificates)).tags(VEYL_MESSAGE(tagsTlCertificates))
            .page(QStringLiteral("CertificateHistoryScreen"), {{QStringLiteral("pickMode"), false}}).level(kTeamLead)
            .flags("O").glyph(QStringLiteral("workspace_premium")).build(),
        // Both personnel-file rows open one page in different kinds.
        DestinationRow(QStringLiteral("hrRecords"), QStringLiteral("staff"))
            .label(fixedText(QStringLiteral("Personalakten")))
            .tags(fixedText(QStringLiteral("Personalakte, Mitarbeiter, Stammdaten, Adresse, Notfallkontakt, Qualifikationen, "
                                           "Tauglichkeit, Dokumente, Dienstplan, Zeitkonto, Überwachungen, Unfälle")))
            .page(QStringLiteral("HrRecordsListPage"), {{QStringLiteral("kind"), QStringLiteral("personal")}})
            .roles({kOwner, kAdmin, kDispatcher}).flags("O").glyph(QStringLiteral("folder_shared")).build(),
        DestinationRow(QStringLiteral("payrollRecords"), QStringLiteral("billing"))
            .label(fixedText(QStringLiteral("Buchhaltungs-Akten")))
            .tags(fixedText(QStringLiteral("Buchhaltung, Lohn, Gehalt, Vertrag, Lohnabrechnung, Bank, IBAN, Steuer, "
                                           "Sozialversicherung, Spesen, Auslagen, Belege, Controlling, Lohnregeln, "
                                           "Zeitkonto, Prämie, Abschlag")))
            .page(QStringLiteral("HrRecordsListPage"), {{QStringLiteral("kind"), QStringLiteral("buchhaltung")}})
            .roles({kOwner, kAdmin, kAccounting}).flags("O").glyph(QStringLiteral("account_balance_wallet")).build(),
        DestinationRow(QStringLiteral("fleetDashboard"), QStringLiteral("fleet"))
            .label(VEYL_MESSAGE(navFleetDashboard)).tags(VEYL_MESSAGE(tagsFleetDashboard))
            .page(QStringLiteral("FleetDashboardPage")).roles({kOwner, kAdmin, kDispatcher, kAccounting}).flags("O")
            .glyph(QStringLiteral("local_shipping")).build(),
        DestinationRow(QStringLiteral("hotelDirectory"), QStringLiteral("fleet"))
            .label(VEYL_MESSAGE(navHotelDirectory)).tags(VEYL_MESSAGE(tagsHotelDirectory))
            .page(QStringLiteral("HotelDirectoryPage")).roles({kOwner, kAdmin, kDispatcher, kTeamLead, kAccounting})
            .flags("O").glyph(QStringLiteral("hotel")).build(),
        DestinationRow(QStringLiteral("rosterAdmin"), QStringLiteral("dispatch"))
            .label(fixedText(QStringLiteral("Dienstplan-Verwaltung")))
            .tags(fixedText(QStringLiteral("Dienstplan, Disposition, Schicht, Mitarbeiter, Urlaub, Krank, Antrag, "
                                           "Bestätigung, Quittieren, Woche, Bereitschaft")))
            .page(QStringLiteral("AdminDienstplanVerwaltungPage")).roles({kOwner, kDispatcher, kAdmin, kAccounting})
            .flags("O").glyph(QStringLiteral("edit_calendar")).build(),
        DestinationRow(QStringLiteral("veylCommander"), QStringLiteral("dispatch"))
            .label(fixedText(QStringLiteral("Veyl-Commander")))
            .tags(fixedText(QStringLiteral("Veyl-Commander, Zugfahrt, Zeitstrahl, Disposition, Lokführer, Lok, Konflikt, "
                                           "Einsatzplan, Monatssperre, Planung, AnÜ-Matrix, Offenlegungspflicht, BahnCard")))
            .page(QStringLiteral("AdminTrainDispoPage"), {{QStringLiteral("initialTab"), 0}})
            .roles({kOwner, kAdmin, kDispatcher, kAccounting}).flags("O").glyph(QStringLiteral("train")).build(),
        DestinationRow(QStringLiteral("tfAdmin"), QStringLiteral("staff"))
            .label(fixedText(QStringLiteral("Tf-Verwaltung")))
            .tags(fixedText(QStringLiteral("Lokführer, Triebfahrzeugführer, Tf, Fahrerlaubnis, Tauglichkeit, Baureihen, "
                                           "Zugsicherung, Begleitfahrt, Qualifikation, Freigabe EVU")))
            .page(QStringLiteral("TrainDriverManagementScreen")).roles({kOwner, kAdmin, kDispatcher, kTeamLead})
            .flags("O").glyph(QStringLiteral("directions_subway")).build(),
        DestinationRow(QStringLiteral("hrDeadlines"), QStringLiteral("staff"))
            .label(fixedText(QStringLiteral("Fristen")))
            .tags(fixedText(QStringLiteral("Fristen, Tauglichkeit, Bahnarzt, Führerschein, Lizenz, Ablauf, Termin")))
            .page(QStringLiteral("HrDeadlinesDashboard")).roles({kOwner, kAdmin, kAccounting, kDispatcher, kTeamLead})
            .flags("O").glyph(QStringLiteral("event_note")).build(),
        DestinationRow(QStringLiteral("adminLogo"), QStringLiteral("misc"))
            .label(fixedText(QStringLiteral("Firmenlogo")))
            .tags(fixedText(QStringLiteral("Logo, Firmenlogo, Briefkopf, Protokoll, PDF, Admin, hochladen")))
            .page(QStringLiteral("FirmenlogoPage")).level(kAdmin).flags("O").glyph(QStringLiteral("image")).build(),
        DestinationRow(QStringLiteral("adminCompanyData"), QStringLiteral("misc"))
            .label(fixedText(QStringLiteral("Firmendaten")))
            .tags(fixedText(QStringLiteral("Firmendaten, Unternehmensdaten, Firma, Firmenname, Anschrift, Adresse, "
                                           "Briefkopf, Protokoll, Bank, IBAN, Handelsregister, Admin")))
            .page(QStringLiteral("UnternehmensdatenPage")).level(kAdmin).flags("O").glyph(QStringLiteral("business")).build(),
        DestinationRow(QStringLiteral("ownerUsers"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(userAdminTitle)).tags(VEYL_MESSAGE(userAdminTags))
            .page(QStringLiteral("BenutzerverwaltungPage")).level(kOwner).flags("O")
            .glyph(QStringLiteral("manage_accounts")).build(),
        DestinationRow(QStringLiteral("ownerFeatures"), QStringLiteral("misc"))
            .label(fixedText(QStringLiteral("Freigaben des Besitzers")))
            .tags(fixedText(QStringLiteral("Besitzer, Freigabe, Unternehmen, Mandant, Excel, Tarvek, NXB, Wagenliste")))
            .page(QStringLiteral("BesitzerFreigabenPage")).level(kOwner).flags("O")
            .glyph(QStringLiteral("admin_panel_settings")).build(),
        DestinationRow(QStringLiteral("ownerDemoData"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(demoDataTitle)).tags(VEYL_MESSAGE(demoDataTags))
            .page(QStringLiteral("VorfuehrdatenPage")).level(kOwner).flags("O")
            .glyph(QStringLiteral("settings_backup_restore")).build(),
        DestinationRow(QStringLiteral("ownerPublishUpdate"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(publishUpdateTitle)).tags(VEYL_MESSAGE(publishUpdateTags))
            .page(QStringLiteral("UpdateVeroeffentlichenPage")).level(kOwner).flags("O").glyph(QStringLiteral("publish")).build(),
        DestinationRow(QStringLiteral("ownerApiCosts"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(apiCostTitle)).tags(VEYL_MESSAGE(apiCostTags))
            .page(QStringLiteral("ApiKostenPage")).level(kOwner).flags("O").glyph(QStringLiteral("data_usage")).build(),
        DestinationRow(QStringLiteral("ownerErrorReports"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(errorReportsTitle)).tags(VEYL_MESSAGE(errorReportsTags))
            .page(QStringLiteral("FehlerberichtePage")).level(kOwner).flags("O").glyph(QStringLiteral("bug_report")).build(),
        DestinationRow(QStringLiteral("ownerTenantTermination"), QStringLiteral("misc"))
            .label(VEYL_MESSAGE(tenantTerminationTitle)).tags(VEYL_MESSAGE(tenantTerminationTags))
            .page(QStringLiteral("MandantKuendigenPage")).level(kOwner).flags("O")
            .glyph(QStringLiteral("domain_disabled")).build(),
    };
}

QList<VeylDestination> billingRows()
{
    return {
        billingRow(QStringLiteral("billingCustomers"), VEYL_MESSAGE(billingCustomers))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("CustomersScreen")))
            .glyphs(QStringLiteral("people_outline"), QStringLiteral("people")).build(),
        billingRow(QStringLiteral("billingCatalog"), VEYL_MESSAGE(billingCatalog))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("CatalogScreen")))
            .glyph(QStringLiteral("list_alt")).build(),
        billingRow(QStringLiteral("billingInvoices"), VEYL_MESSAGE(billingInvoices))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("DocumentsScreen"), QStringLiteral("invoice")))
            .glyph(QStringLiteral("receipt_long")).build(),
        billingRow(QStringLiteral("billingQuotes"), VEYL_MESSAGE(billingQuotes))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("DocumentsScreen"), QStringLiteral("quote")))
            .glyph(QStringLiteral("request_quote")).build(),
        billingRow(QStringLiteral("billingSettings"), VEYL_MESSAGE(billingSettings))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("BillingSettingsScreen")))
            .glyph(QStringLiteral("settings")).build(),
        // The staff-leasing pages open directly, without the billing wrapper.
        billingRow(QStringLiteral("billingAnue"), VEYL_MESSAGE(billingAnue),
                   QStringLiteral("ANÜ Konditionen Stundensatz Mindestabnahme Dienstplan Rechnung Kunde"))
            .page(QStringLiteral("BillingDashboardPage")).glyph(QStringLiteral("request_page")).build(),
        billingRow(QStringLiteral("billingRevenue"), VEYL_MESSAGE(billingRevenue),
                   QStringLiteral("Umsatz Ertrag Lohnkosten Hotel Marge Mitarbeiter"))
            .page(QStringLiteral("UmsatzErtragPage")).glyph(QStringLiteral("trending_up")).build(),
        billingRow(QStringLiteral("billingCockpit"), VEYL_MESSAGE(billingCockpit),
                   QStringLiteral("Auslagen auszahlen Taxi Hotel Kostenübernahme AnÜ Offenlegung Unterschrift Excel"))
            .page(QStringLiteral("AccountingCockpitPage")).glyph(QStringLiteral("account_balance_wallet")).build(),
        billingRow(QStringLiteral("billingDashboard"), VEYL_MESSAGE(billingDashboard),
                   QStringLiteral("Übersicht Kennzahlen Umsatz offen überfällig Frist"))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("DashboardScreen")))
            .glyph(QStringLiteral("space_dashboard")).build(),
        billingRow(QStringLiteral("billingExport"), VEYL_MESSAGE(billingExport),
                   QStringLiteral("Steuerberater DATEV CSV XRechnung EÜR Paket"))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("ExportScreen")))
            .glyph(QStringLiteral("ios_share")).build(),
        billingRow(QStringLiteral("billingContracts"), VEYL_MESSAGE(billingContracts),
                   QStringLiteral("Vertrag Vorlage Muster Rahmenvertrag Einzelauftrag Arbeitnehmerüberlassung AÜG "
                                  "AV-Vertrag Kündigung Frist"))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("ContractsScreen")))
            .glyph(QStringLiteral("handshake")).build(),
        billingRow(QStringLiteral("billingExpenses"), VEYL_MESSAGE(billingExpenses),
                   QStringLiteral("Beleg Quittung Kosten Vorsteuer"))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("ExpensesScreen")))
            .glyph(QStringLiteral("payments")).build(),
        billingRow(QStringLiteral("billingStatistics"), VEYL_MESSAGE(billingStatistics),
                   QStringLiteral("Umsatz Gewinn Statistik Monat Jahr"))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("StatisticsScreen")))
            .glyph(QStringLiteral("insights")).build(),
        billingRow(QStringLiteral("billingTax"), VEYL_MESSAGE(billingTax),
                   QStringLiteral("Umsatzsteuer Voranmeldung USt-VA Vorsteuer"))
            .page(QStringLiteral("BillingPage"), billingScreen(QStringLiteral("TaxScreen")))
            .glyph(QStringLiteral("account_balance")).build(),
    };
}

} // namespace

const QList<VeylDestination>& legacyDestinations()
{
    static const QList<VeylDestination> rows = fieldWorkRows() + officeRows() + billingRows();
    return rows;
}

} // namespace veyl::legacy
