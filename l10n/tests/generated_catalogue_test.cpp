#include "veyl_localizations.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>

namespace veyl {
namespace {

const VeylLocalizationsDe kGerman;
const VeylLocalizationsEn kEnglish;

using Call = std::function<QString(const VeylLocalizations&)>;

struct MessageCase {
    const char* name;
    Call call;
    QString german;
    QString english;
};

// Edge cases of plural, select and number messages.
const std::vector<MessageCase> kRuleCases = {
    {"roster_free_german_has_one_form_for_one",
     [](const VeylLocalizations& t) { return t.rosterStatusFree(1); },
     QStringLiteral("1 frei"), QStringLiteral("1 day off")},
    {"roster_free_zero", [](const VeylLocalizations& t) { return t.rosterStatusFree(0); },
     QStringLiteral("0 frei"), QStringLiteral("0 days off")},
    {"roster_free_many", [](const VeylLocalizations& t) { return t.rosterStatusFree(3); },
     QStringLiteral("3 frei"), QStringLiteral("3 days off")},
    {"filters_zero_form", [](const VeylLocalizations& t) { return t.userAdminFilters(0); },
     QStringLiteral("Filter"), QStringLiteral("Filters")},
    {"filters_without_one_form_shows_count_for_one",
     [](const VeylLocalizations& t) { return t.userAdminFilters(1); },
     QStringLiteral("Filter (1)"), QStringLiteral("Filters (1)")},
    {"my_data_zero", [](const VeylLocalizations& t) { return t.myDataCount(0); },
     QStringLiteral("keine Einträge"), QStringLiteral("no entries")},
    {"my_data_one", [](const VeylLocalizations& t) { return t.myDataCount(1); },
     QStringLiteral("1 Eintrag"), QStringLiteral("1 entry")},
    {"my_data_two", [](const VeylLocalizations& t) { return t.myDataCount(2); },
     QStringLiteral("2 Einträge"), QStringLiteral("2 entries")},
    {"no_zero_form_shows_digit_zero", [](const VeylLocalizations& t) { return t.rosterStatusShifts(0); },
     QStringLiteral("0 Schichten"), QStringLiteral("0 shifts")},
    {"plural_counts_by_its_declared_count",
     [](const VeylLocalizations& t) { return t.rosterStatusShiftsSoFar(1, 0); },
     QStringLiteral("0 von 1 Schicht"), QStringLiteral("0 of 1 shift")},
    {"plural_other_with_second_number",
     [](const VeylLocalizations& t) { return t.rosterStatusShiftsSoFar(5, 2); },
     QStringLiteral("2 von 5 Schichten"), QStringLiteral("2 of 5 shifts")},
    {"status_exact_case", [](const VeylLocalizations& t) { return t.rosterChangeStatus(QStringLiteral("urlaub")); },
     QStringLiteral("Urlaub"), QStringLiteral("Leave")},
    {"status_enum_name_after_last_dot",
     [](const VeylLocalizations& t) { return t.rosterChangeStatus(QStringLiteral("RosterDayStatus.krank")); },
     QStringLiteral("Krank"), QStringLiteral("Sick")},
    {"status_unknown_is_the_value_itself",
     [](const VeylLocalizations& t) { return t.rosterChangeStatus(QStringLiteral("sonderdienst")); },
     QStringLiteral("sonderdienst"), QStringLiteral("sonderdienst")},
    {"boolean_true", [](const VeylLocalizations& t) { return t.rosterChangeBoolean(true); },
     QStringLiteral("Ja"), QStringLiteral("Yes")},
    {"boolean_false", [](const VeylLocalizations& t) { return t.rosterChangeBoolean(false); },
     QStringLiteral("Nein"), QStringLiteral("No")},
    {"boolean_other_value_is_its_text",
     [](const VeylLocalizations& t) { return t.rosterChangeBoolean(QStringLiteral("vielleicht")); },
     QStringLiteral("vielleicht"), QStringLiteral("vielleicht")},
    {"manual_category_case", [](const VeylLocalizations& t) { return t.manualCategory(QStringLiteral("wagon")); },
     QStringLiteral("Wagendienst"), QStringLiteral("Wagon work")},
    {"manual_category_unknown_takes_other",
     [](const VeylLocalizations& t) { return t.manualCategory(QStringLiteral("archive")); },
     QStringLiteral("Weitere"), QStringLiteral("Other")},
    {"handover_kind_by_enum_name",
     [](const VeylLocalizations& t) { return t.handoverDocumentKind(QStringLiteral("HandoverKind.brakeSlip")); },
     QStringLiteral("Bremszettel"), QStringLiteral("Brake sheet")},
    {"change_field_text_select",
     [](const VeylLocalizations& t) { return t.rosterChangeField(QStringLiteral("ds100")); },
     QStringLiteral("Betriebsstellenkürzel"), QStringLiteral("Operating point code")},
    {"grouped_number_only_in_xml_omitted",
     [](const VeylLocalizations& t) { return t.einvoiceXmlOmitted(1234567); },
     QString::fromUtf8("[… 1.234.567 Zeichen ausgelassen – vollständig im Original]"),
     QString::fromUtf8("[… 1,234,567 characters omitted – complete in the original]")},
    {"other_numbers_are_plain_digits", [](const VeylLocalizations& t) { return t.costNights(1234567); },
     QString::fromUtf8("1234567 Nächte"), QStringLiteral("1234567 nights")},
    {"cost_nights_zero", [](const VeylLocalizations& t) { return t.costNights(0); },
     QStringLiteral("keine Nacht"), QStringLiteral("no night")},
    {"any_values_in_text_form", [](const VeylLocalizations& t) { return t.sheetPageOf(2, 3); },
     QStringLiteral("Seite 2 von 3"), QStringLiteral("Page 2 of 3")},
    {"text_parameter_unchanged",
     [](const VeylLocalizations& t) { return t.signInErrorGeneric(QStringLiteral("user-<b>x</b>")); },
     QStringLiteral("Anmeldung fehlgeschlagen (user-<b>x</b>)."), QStringLiteral("Sign-in failed (user-<b>x</b>).")},
    {"sync_result_zero", [](const VeylLocalizations& t) { return t.calendarDutySyncResult(0); },
     QStringLiteral("Dienste: aktuell"), QStringLiteral("Shifts: up to date")},
};

// One or two keys of every area, with their parameters (text parameters get
// their own name, whole numbers 3): closing sentences, line and paragraph
// breaks, typographic quotes and dashes as the language files hold them.
const std::vector<MessageCase> kFamilySamples = {
    {"hintAccompaniedRunAlcoholTest", [](const VeylLocalizations& t) { return t.hintAccompaniedRunAlcoholTest(); },
     QStringLiteral("Einschalten, wenn ein Alkoholtest gemacht wurde; dann erscheint das Feld für den Wert. Trägt die Teamleitung oder Betriebsleitung ein, die mitgefahren ist."),
     QStringLiteral("Switch on if an alcohol test was done; the field for the reading then appears. Entered by the team lead or operations manager who rode along.")},
    {"hintPayrollInsuranceName", [](const VeylLocalizations& t) { return t.hintPayrollInsuranceName(); },
     QStringLiteral("Hier den Namen der Krankenkasse oder Versicherung eintragen, z. B. Krankenkasse Nordstadt. Trägt die Buchhaltung oder der Admin ein."),
     QStringLiteral("Enter the name of the health insurer here, e.g. Krankenkasse Nordstadt. Entered by accounting or the admin.")},
    {"hintOptionAccidentInsuranceStatutory", [](const VeylLocalizations& t) { return t.hintOptionAccidentInsuranceStatutory(); },
     QStringLiteral("Mitglied einer gesetzlichen Krankenkasse, z. B. Krankenkasse Nordstadt, BKK Hafenwerke, IKK Mittelland."),
     QStringLiteral("Member of a statutory health insurance fund, e.g. Krankenkasse Nordstadt, BKK Hafenwerke, IKK Mittelland.")},
    {"hintHrTfLicenseNumber", [](const VeylLocalizations& t) { return t.hintHrTfLicenseNumber(); },
     QStringLiteral("Hier die Nummer des EU-Triebfahrzeugführerscheins eintragen, wie auf der Karte. Trägt die Verwaltung (Admin, Disposition oder Teamleitung) ein."),
     QStringLiteral("Enter the EU train driver licence number here, as on the card. Entered by the office (admin, dispatch or team lead).")},
    {"hintCompanyAccountingEmail", [](const VeylLocalizations& t) { return t.hintCompanyAccountingEmail(); },
     QStringLiteral("Hier die E-Mail-Adresse der Abrechnung eintragen, z. B. buchhaltung@beispielbahn.de. Trägt der Admin Ihrer Firma ein."),
     QStringLiteral("Enter the accounting department's email address, e.g. buchhaltung@beispielbahn.de. Entered by your company's admin.")},
    {"hintApiCostMonth", [](const VeylLocalizations& t) { return t.hintApiCostMonth(); },
     QStringLiteral("Hier den Monat wählen, dessen Kosten die Liste zeigt. Ändert nur die Anzeige."),
     QStringLiteral("Choose the month whose costs the list shows. Only changes the display.")},
    {"hintSignInRememberEmail", [](const VeylLocalizations& t) { return t.hintSignInRememberEmail(); },
     QStringLiteral("Die Adresse bleibt nur auf diesem Gerät gespeichert, auch nach dem Abmelden. Haken entfernen löscht sie wieder. Auf geteilten Geräten besser nicht setzen."),
     QStringLiteral("The address is stored only on this device, also after signing out. Untick to delete it. Better leave it off on shared devices.")},
    {"rosterChangeRow", [](const VeylLocalizations& t) { return t.rosterChangeRow(QStringLiteral("field"), QStringLiteral("before"), QStringLiteral("after")); },
     QStringLiteral("field: before → after"),
     QStringLiteral("field: before → after")},
    {"rosterWarnHoursMinutes", [](const VeylLocalizations& t) { return t.rosterWarnHoursMinutes(QStringLiteral("hours"), QStringLiteral("minutes")); },
     QStringLiteral("hours h minutes min"),
     QStringLiteral("hours h minutes min")},
    {"shiftSwapSlot", [](const VeylLocalizations& t) { return t.shiftSwapSlot(QStringLiteral("day"), QStringLiteral("start"), QStringLiteral("end")); },
     QStringLiteral("day · start–end"),
     QStringLiteral("day · start–end")},
    {"calendarTimeRange", [](const VeylLocalizations& t) { return t.calendarTimeRange(QStringLiteral("start"), QStringLiteral("end")); },
     QStringLiteral("start – end"),
     QStringLiteral("start – end")},
    {"assignmentHintDuration", [](const VeylLocalizations& t) { return t.assignmentHintDuration(QStringLiteral("hours"), QStringLiteral("minutes")); },
     QStringLiteral("hours:minutes h"),
     QStringLiteral("hours:minutes h")},
    {"certRfuSubtitle", [](const VeylLocalizations& t) { return t.certRfuSubtitle(QStringLiteral("year")); },
     QStringLiteral("RFU year"),
     QStringLiteral("RFU year")},
    {"runBorderMuttenz", [](const VeylLocalizations& t) { return t.runBorderMuttenz(); },
     QStringLiteral("Basel Bad Rbf (RBA) / Weil (R) (RW) – Muttenz (BSRB)"),
     QStringLiteral("Basel Bad Rbf (RBA) / Weil (R) (RW) – Muttenz (BSRB)")},
    {"proofMailReleaseBody", [](const VeylLocalizations& t) { return t.proofMailReleaseBody(QStringLiteral("employee"), QStringLiteral("function"), QStringLiteral("date"), QStringLiteral("place"), QStringLiteral("train"), QStringLiteral("result"), QStringLiteral("examiner")); },
     QStringLiteral("Sehr geehrte Damen und Herren,\n\nanbei erhalten Sie das Protokoll der Freigabeüberwachung.\n\nZusammenfassung:\n--------------------------------------------------\nMitarbeiter: employee\nFunktion:    function\nDatum:       date\nOrt:         place\nZugnummer:   train\n\nErgebnis der Freigabe: result\n\nMit freundlichen Grüßen\nexaminer\n"),
     QStringLiteral("Dear Sir or Madam,\n\nplease find attached the record of the release supervision.\n\nSummary:\n--------------------------------------------------\nEmployee:     employee\nFunction:     function\nDate:         date\nPlace:        place\nTrain number: train\n\nResult of the release: result\n\nKind regards\nexaminer\n")},
    {"supervisionsCount", [](const VeylLocalizations& t) { return t.supervisionsCount(3); },
     QStringLiteral("3 Überwachungen"),
     QStringLiteral("3 supervisions")},
    {"driverSuggestSubtitle", [](const VeylLocalizations& t) { return t.driverSuggestSubtitle(QStringLiteral("date"), QStringLiteral("departure"), QStringLiteral("arrival")); },
     QStringLiteral("date, departure–arrival"),
     QStringLiteral("date, departure–arrival")},
    {"payrollTargetAfterAbsenceValue", [](const VeylLocalizations& t) { return t.payrollTargetAfterAbsenceValue(QStringLiteral("target"), QStringLiteral("absence"), QStringLiteral("result")); },
     QStringLiteral("target h − absence = result h"),
     QStringLiteral("target h − absence = result h")},
    {"locomotiveAxles", [](const VeylLocalizations& t) { return t.locomotiveAxles(); },
     QStringLiteral("Achsen"),
     QStringLiteral("Axles")},
    {"einvoiceLineSummary", [](const VeylLocalizations& t) { return t.einvoiceLineSummary(QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("price"), QStringLiteral("total")); },
     QStringLiteral("quantity unit × price = total"),
     QStringLiteral("quantity unit × price = total")},
    {"hotelFormEmailExample", [](const VeylLocalizations& t) { return t.hotelFormEmailExample(); },
     QStringLiteral("info@hotel-am-bahnhof.de"),
     QStringLiteral("info@hotel-am-bahnhof.de")},
    {"publishUpdateLocalSha", [](const VeylLocalizations& t) { return t.publishUpdateLocalSha(QStringLiteral("digest")); },
     QStringLiteral("SHA-256: digest"),
     QStringLiteral("SHA-256: digest")},
    {"errorReportsNativeHint", [](const VeylLocalizations& t) { return t.errorReportsNativeHint(QStringLiteral("buildId")); },
     QStringLiteral("Verschleierter Bau: Der Stapel zeigt nur Adressen. Lesbar wird er mit „symbolize -i stapel.txt -d app.android-arm64.symbols“ und den Symbolen genau dieser Fassung (OneDrive „Symbole“, Datei …_symbole.zip). Die Art nennt nur die Grundart, der Name in eckigen Klammern ist verschleiert; jede Fassung bildet eine eigene Karte. build_id: buildId"),
     QStringLiteral("Obfuscated build: the stack shows addresses only. It becomes readable with “symbolize -i stack.txt -d app.android-arm64.symbols” and the symbols of exactly this version (OneDrive “Symbole”, file …_symbole.zip). The type shows only the base type; the name in square brackets is obfuscated, and each version forms its own card. build_id: buildId")},
    {"veylStatsEstimatedValue", [](const VeylLocalizations& t) { return t.veylStatsEstimatedValue(QStringLiteral("value")); },
     QStringLiteral("value (geschätzt)"),
     QStringLiteral("value (estimated)")},
    {"releaseTitle", [](const VeylLocalizations& t) { return t.releaseTitle(); },
     QStringLiteral("Nachweis Freigabe"),
     QStringLiteral("Release record")},
    {"userAdminActiveDaysAgo", [](const VeylLocalizations& t) { return t.userAdminActiveDaysAgo(3); },
     QStringLiteral("vor 3 Tagen"),
     QStringLiteral("3 days ago")},
    {"accessNoTenant", [](const VeylLocalizations& t) { return t.accessNoTenant(); },
     QStringLiteral("Dein Profil ist noch keiner Firma zugeordnet. Ohne diese Zuordnung kann die App keine Daten anzeigen — das ist kein Fehler, sondern ein offener Schritt."),
     QStringLiteral("Your profile is not assigned to a company yet. Without that assignment the app cannot show any data — this is not an error, just a step still open.")},
    {"tenantTerminationTitle", [](const VeylLocalizations& t) { return t.tenantTerminationTitle(); },
     QStringLiteral("Mandant kündigen"),
     QStringLiteral("Terminate tenant")},
    {"privacyTitle", [](const VeylLocalizations& t) { return t.privacyTitle(); },
     QStringLiteral("Datenschutz"),
     QStringLiteral("Privacy")},
    {"aiConsentBody", [](const VeylLocalizations& t) { return t.aiConsentBody(); },
     QStringLiteral("Diese Funktion schickt die Inhalte, die Sie gerade verarbeiten – Foto, Beleg, Dokument oder Text –, an den KI-Dienst Gemini in Google Cloud Vertex AI (Anbieter: Google).\n\nZweck: Inhalte erkennen und auslesen, zum Beispiel Wagennummern, Beträge oder Listen.\n\nWeg: über den Server Ihres App-Betreibers (Firebase Cloud Functions) an einen Standort in der EU. Der Inhalt wird dort nicht gespeichert; protokolliert werden je Unternehmen nur Verbrauch und Dauer, ohne Ihre Kennung.\n\nSchicken Sie nur, was für die Aufgabe nötig ist – keine Gesundheitsdaten und keine unnötigen Namen Dritter. Ohne Ihre Zustimmung wird nichts gesendet; beim nächsten Mal werden Sie wieder gefragt."),
     QStringLiteral("This function sends the content you are currently working on – photo, receipt, document or text – to the AI service Gemini in Google Cloud Vertex AI (provider: Google).\n\nPurpose: recognising and reading content, for example wagon numbers, amounts or lists.\n\nRoute: via your app operator’s server (Firebase Cloud Functions) to a location in the EU. The content is not stored there; per company, only usage and duration are logged, without your ID.\n\nOnly send what the task requires – no health data and no unnecessary names of third parties. Nothing is sent without your consent; you will be asked again next time.")},
    {"navRoster", [](const VeylLocalizations& t) { return t.navRoster(); },
     QStringLiteral("Dienstplan"),
     QStringLiteral("Roster")},
    {"tagsRoster", [](const VeylLocalizations& t) { return t.tagsRoster(); },
     QStringLiteral("Dienstplan, dienst, schicht, woche, frei, urlaub, krank, wunschfrei, bereitschaft, arbeitszeit"),
     QStringLiteral("Roster, duty, shift, week, day off, leave, sick, requested day off, standby, working time")},
    {"homeGreeting", [](const VeylLocalizations& t) { return t.homeGreeting(QStringLiteral("name")); },
     QStringLiteral("Hallo, name!"),
     QStringLiteral("Hello, name!")},
    {"settingsTitle", [](const VeylLocalizations& t) { return t.settingsTitle(); },
     QStringLiteral("Einstellungen"),
     QStringLiteral("Settings")},
    {"docReaderNothingFound", [](const VeylLocalizations& t) { return t.docReaderNothingFound(); },
     QStringLiteral("Keine Wagennummern gefunden."),
     QStringLiteral("No wagon numbers found.")},
    {"trainListWagonCount", [](const VeylLocalizations& t) { return t.trainListWagonCount(3); },
     QStringLiteral("3 Fahrzeuge"),
     QStringLiteral("3 vehicles")},
    {"sheetDeduction", [](const VeylLocalizations& t) { return t.sheetDeduction(QStringLiteral("percent")); },
     QStringLiteral("−percent %"),
     QStringLiteral("−percent %")},
    {"sheetWagonNumber", [](const VeylLocalizations& t) { return t.sheetWagonNumber(); },
     QStringLiteral("Wagennummer\n1-2 3-4 6-7 8-11 12"),
     QStringLiteral("Wagon number\n1-2 3-4 6-7 8-11 12")},
    {"tsiPosition", [](const VeylLocalizations& t) { return t.tsiPosition(); },
     QStringLiteral("—"),
     QStringLiteral("—")},
    {"accidentSectionEvent", [](const VeylLocalizations& t) { return t.accidentSectionEvent(); },
     QStringLiteral("Was ist passiert?"),
     QStringLiteral("What happened?")},
    {"demoDataMarkTitle", [](const VeylLocalizations& t) { return t.demoDataMarkTitle(); },
     QStringLiteral("Vorführmandant"),
     QStringLiteral("Demo tenant")},
    {"absenceWarning", [](const VeylLocalizations& t) { return t.absenceWarning(3, 3, QStringLiteral("dates")); },
     QStringLiteral("An 3 Tagen sind 3 oder mehr abwesend: dates"),
     QStringLiteral("On 3 days 3 or more are absent: dates")},
    {"damageSheetOmitted", [](const VeylLocalizations& t) { return t.damageSheetOmitted(3, 3); },
     QStringLiteral("3 Schäden passen nicht mehr auf den Vordruck — er hat 3 Zeilen. Sie stehen NICHT auf dem Papier."),
     QStringLiteral("3 damages do not fit the form — it has 3 rows. They are NOT on the paper.")},
    {"pdfLetterEmail", [](const VeylLocalizations& t) { return t.pdfLetterEmail(); },
     QStringLiteral("E-Mail"),
     QStringLiteral("Email")},
    {"commonReload", [](const VeylLocalizations& t) { return t.commonReload(); },
     QStringLiteral("Neu laden"),
     QStringLiteral("Reload")},
    {"signInResetSent", [](const VeylLocalizations& t) { return t.signInResetSent(QStringLiteral("email")); },
     QStringLiteral("Falls es ein Konto zu email gibt, ist eine Nachricht zum Zurücksetzen unterwegs. Schau auch im Spam-Ordner nach."),
     QStringLiteral("If an account exists for email, a reset message is on its way. Check your spam folder as well.")},
    {"shiftDocumentsUploading", [](const VeylLocalizations& t) { return t.shiftDocumentsUploading(QStringLiteral("current"), QStringLiteral("total")); },
     QStringLiteral("Wird hochgeladen … (current von total)"),
     QStringLiteral("Uploading … (current of total)")},
    {"qualiHintDueSoon", [](const VeylLocalizations& t) { return t.qualiHintDueSoon(QStringLiteral("qualification"), QStringLiteral("date"), 3); },
     QStringLiteral("qualification: gültig bis date – läuft innerhalb von 3 Tagen nach dem Einsatztag ab."),
     QStringLiteral("qualification: valid until date – expires within 3 days after the day of duty.")},
    {"timeOffRosterSet", [](const VeylLocalizations& t) { return t.timeOffRosterSet(3, QStringLiteral("status")); },
     QStringLiteral("Im Dienstplan wird für 3 Tage „status“ gesetzt."),
     QStringLiteral("The roster gets “status” for 3 days.")},
};

TEST(GeneratedCatalogueTest, family_samples_answer_their_texts)
{
    for (const MessageCase& c : kFamilySamples) {
        EXPECT_EQ(c.call(kGerman), c.german) << c.name;
        EXPECT_EQ(c.call(kEnglish), c.english) << c.name;
    }
}

TEST(GeneratedCatalogueTest, catalogue_has_every_key_once_with_its_parameters)
{
    const auto keys = l10n::catalogueKeys();
    EXPECT_EQ(VeylLocalizations::keyCount, 4011);
    ASSERT_EQ(keys.size(), 4011u);
    QSet<QString> names;
    int withParams = 0;
    for (const l10n::KeyInfo& key : keys) {
        names.insert(QString::fromLatin1(key.name));
        withParams += key.paramCount > 0 ? 1 : 0;
    }
    EXPECT_EQ(names.size(), 4011);
    EXPECT_EQ(withParams, 538);
    const auto find = [&](const char* name) {
        return std::find_if(keys.begin(), keys.end(),
                            [&](const l10n::KeyInfo& k) { return qstrcmp(k.name, name) == 0; });
    };
    const auto generic = find("signInErrorGeneric");
    ASSERT_NE(generic, keys.end());
    ASSERT_EQ(generic->paramCount, 1);
    EXPECT_EQ(generic->params[0], l10n::ParamKind::Text);
    const auto omitted = find("einvoiceXmlOmitted");
    ASSERT_NE(omitted, keys.end());
    EXPECT_EQ(omitted->params[0], l10n::ParamKind::GroupedNumber);
    const auto soFar = find("rosterStatusShiftsSoFar");
    ASSERT_NE(soFar, keys.end());
    ASSERT_EQ(soFar->paramCount, 2);
    EXPECT_EQ(soFar->params[1], l10n::ParamKind::WholeNumber);
    const auto status = find("rosterChangeStatus");
    ASSERT_NE(status, keys.end());
    EXPECT_EQ(status->params[0], l10n::ParamKind::AnyValue);
}

TEST(GeneratedCatalogueTest, plural_select_and_number_messages)
{
    for (const MessageCase& c : kRuleCases) {
        EXPECT_EQ(c.call(kGerman), c.german) << c.name;
        EXPECT_EQ(c.call(kEnglish), c.english) << c.name;
    }
}

TEST(GeneratedCatalogueTest, other_languages_choose_german_forms_by_their_own_rules)
{
    // Until their texts are written, these languages show the German text,
    // chosen by their own plural rules and grouped with their own sign.
    const VeylLocalizationsPl polish;
    EXPECT_EQ(polish.rosterStatusShifts(1), QStringLiteral("1 Schicht"));
    EXPECT_EQ(polish.rosterStatusShifts(3), QStringLiteral("3 Schichten"));
    EXPECT_EQ(polish.myDataCount(0), QStringLiteral("keine Einträge"));
    EXPECT_EQ(polish.einvoiceXmlOmitted(1234567),
              QString::fromUtf16(u"[… 1\u00A0234\u00A0567 Zeichen ausgelassen – vollständig im Original]"));
    const VeylLocalizationsFr french;
    // French counts 0 as "one" when the text has no zero form.
    EXPECT_EQ(french.rosterStatusShifts(0), QStringLiteral("1 Schicht"));
    EXPECT_EQ(VeylLocalizationsCs().rosterStatusShifts(4), QStringLiteral("4 Schichten"));
}

TEST(GeneratedCatalogueTest, every_key_answers_in_every_language)
{
    const auto keys = l10n::catalogueKeys();
    ASSERT_EQ(int(keys.size()), VeylLocalizations::keyCount);
    const VeylLocalizationsDe de;
    const VeylLocalizationsEn en;
    const VeylLocalizationsFr fr;
    const VeylLocalizationsNl nl;
    const VeylLocalizationsPl pl;
    const VeylLocalizationsCs cs;
    const VeylLocalizationsDa da;
    const VeylLocalizations* all[] = {&de, &en, &fr, &nl, &pl, &cs, &da};
    for (int i = 0; i < int(keys.size()); ++i) {
        std::vector<l10n::MessageArg> args;
        for (int p = 0; p < keys[std::size_t(i)].paramCount; ++p) {
            switch (keys[std::size_t(i)].params[p]) {
            case l10n::ParamKind::Text: args.push_back(l10n::MessageArg::fromText(QStringLiteral("T"))); break;
            case l10n::ParamKind::AnyValue: args.push_back(l10n::MessageArg::fromValue(QStringLiteral("V"))); break;
            case l10n::ParamKind::WholeNumber: args.push_back(l10n::MessageArg::fromNumber(7)); break;
            case l10n::ParamKind::GroupedNumber: args.push_back(l10n::MessageArg::fromGroupedNumber(7)); break;
            }
        }
        for (const VeylLocalizations* catalogue : all) {
            const QString text = catalogue->renderByIndex(i, args);
            EXPECT_FALSE(text.trimmed().isEmpty()) << keys[std::size_t(i)].name << " " << catalogue->localeCode().toStdString();
            EXPECT_FALSE(text.contains(u'{') || text.contains(u'}')) << keys[std::size_t(i)].name;
        }
    }
}

} // namespace
} // namespace veyl
