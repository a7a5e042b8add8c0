#include "retention/veyl_retention.h"

#include "collection/veyl_collections.h"
#include "errors/errors.h"

#include <gtest/gtest.h>

#include <QSet>

namespace veyl {
namespace {

// Each rule as the retention table lists it: name, scope, category, main
// basis, further bases, trigger, period, minimum ("3y", "24m", "90d"),
// disputed, erasure routes, data subject, date field, its format, tenant end.
struct RuleRow {
    const char* name;
    const char* scope;
    const char* category;
    const char* legalBasis;
    const char* additionalBases;
    const char* trigger;
    const char* period;
    const char* minimum;
    bool disputed;
    const char* erasure;
    const char* subject;
    const char* dateField;
    const char* dateFormat;
    const char* tenantEnd;
};

// In the order of the list of all collections.
constexpr RuleRow kRules[] = {
        {"wagons", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"locomotives", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"betriebsstellen", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"app_releases", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"avv_schadcodes", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"regulations", "tenantOrGlobal", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"tenants", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"users", "perTenant", "account", "employment", "", "endOfEmployment", "3m", "", false, "management,automatic", "id", "", "timestamp", ""},
        {"employees", "perTenant", "personnelFile", "employment", "", "endOfEmployment", "3y", "", true, "management,automatic", "none", "", "timestamp", ""},
        {"train_drivers", "perTenant", "personnelFile", "legalObligation", "healthInEmployment", "endOfEmployment", "3y", "", true, "management,automatic", "field:firebaseUserId", "", "timestamp", ""},
        {"accompanied_runs", "perTenant", "personnelFile", "employment", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:employeeId", "rideDate", "timestamp", ""},
        {"vehicles", "perTenant", "fleet", "legitimateInterest", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"vehicle_invoices", "perTenant", "fleet", "legalObligation", "", "endOfCalendarYear", "8y", "8y", false, "management,automatic", "none", "", "timestamp", ""},
        {"train_runs", "perTenant", "workingTime", "employment", "", "endOfCalendarYear", "2y", "", true, "management,automatic", "none", "", "timestamp", ""},
        {"damage_protocols", "perTenant", "operationalRecords", "legitimateInterest", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:userId", "createdAt", "timestamp", ""},
        {"unified_wagon_lists", "perTenant", "operationalRecords", "legitimateInterest", "", "creation", "1y", "", true, "user,management,automatic", "field:userId", "createdAt", "timestamp", ""},
        {"shift_reports", "perTenant", "workingTime", "legalObligation", "", "endOfCalendarYear", "6y", "2y", true, "management,automatic", "field:userId", "dateKey", "textCompactDate", ""},
        {"customers", "perTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"hotels", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"expenses", "perUser", "expenses", "legalObligation", "", "settlement", "8y", "8y", true, "user,management,automatic", "separation", "paidToEmployeeAt", "timestamp", ""},
        {"user_local_knowledge", "perUser", "knowledge", "employment", "", "endOfEmployment", "3m", "", false, "management,automatic", "separation", "", "timestamp", ""},
        {"search_history", "underUser", "usageTraces", "legitimateInterest", "", "lastChange", "90d", "", false, "user,automatic", "separation", "updatedAt", "timestamp", ""},
        {"dailyEntries", "underUser", "workingTime", "legalObligation", "healthInEmployment", "endOfCalendarYear", "6y", "2y", true, "management,automatic", "separation", "date", "textCompactDate", ""},
        {"dienstplan_sperren", "underUser", "workingTime", "legalObligation", "", "endOfCalendarYear", "6y", "2y", true, "management,automatic", "separation", "gesperrtAm", "timestamp", ""},
        {"meldezettel_records", "underUser", "operationalRecords", "legitimateInterest", "", "creation", "1y", "", true, "user,automatic", "separation", "", "timestamp", ""},
        {"wagons_master_list", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"betriebsstellen", "underTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"betriebsstellen_vorschlaege", "perTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"betriebsstellen_links", "perTenant", "directories", "legitimateInterest", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"evu_contacts_v2", "perTenant", "directories", "legitimateInterest", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"location_descriptions", "perTenant", "directories", "legitimateInterest", "", "none", "", "", false, "user,management", "field:userId", "", "timestamp", ""},
        {"shared_damage_history", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"damage_history_private", "underTenant", "operationalRecords", "legitimateInterest", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:recordedByUid", "", "timestamp", ""},
        {"anhang_12_measurements", "underTenant", "operationalRecords", "legitimateInterest", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "none", "", "timestamp", ""},
        {"websites", "perTenant", "directories", "legitimateInterest", "", "none", "", "", false, "user,management", "field:addedByUserId", "", "timestamp", ""},
        {"zettel_history", "underUser", "usageTraces", "legitimateInterest", "", "lastChange", "1y", "", false, "user,automatic", "separation", "", "timestamp", ""},
        {"accident_reports", "perUser", "accidentReports", "healthInEmployment", "", "creation", "5y", "", true, "management,automatic", "separation", "createdAt", "timestamp", ""},
        {"incident_reports", "perTenant", "incidentReports", "legitimateInterest", "", "creation", "5y", "", true, "management,automatic", "field:creatorId", "createdAt", "timestamp", ""},
        {"taxi_companies", "underTenant", "directories", "legitimateInterest", "", "none", "", "", false, "user,management", "field:addedByUserId", "", "timestamp", ""},
        {"taxi_cost_assumptions", "underTenant", "costAssumptions", "legalObligation", "", "endOfCalendarYear", "6y", "6y", true, "management,automatic", "field:createdBy", "createdAt", "textIso8601", ""},
        {"hotel_cost_assumptions", "underTenant", "costAssumptions", "legalObligation", "", "endOfCalendarYear", "6y", "6y", true, "management,automatic", "field:createdBy", "createdAt", "textIso8601", ""},
        {"hotels", "underTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"logbook_trips", "underUser", "logbook", "employment", "", "endOfEmployment", "3m", "", false, "user,automatic", "separation", "", "timestamp", ""},
        {"logbook_vehicles", "underUser", "logbook", "employment", "", "endOfEmployment", "3m", "", false, "user,automatic", "separation", "", "timestamp", ""},
        {"user_route_knowledge", "perUser", "knowledge", "employment", "", "endOfEmployment", "3m", "", false, "user,automatic", "separation", "", "timestamp", ""},
        {"employee_documents", "underTenant", "personnelFile", "employment", "", "endOfEmployment", "3y", "", true, "management,automatic", "field:userId", "", "timestamp", ""},
        {"notes", "perTenant", "directories", "legitimateInterest", "", "none", "", "", false, "user,management", "field:userId", "", "timestamp", ""},
        {"note_logs", "perTenant", "usageTraces", "legitimateInterest", "", "creation", "1y", "", false, "automatic", "none", "timestamp", "timestamp", ""},
        {"category_pdf_mappings", "underTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"time_off_requests", "perTenant", "workingTime", "employment", "healthInEmployment", "endOfCalendarYear", "3y", "", true, "user,management,automatic", "field:userId", "createdAt", "timestamp", ""},
        {"dienstplan_options", "perTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"overtime_entries", "underTenant", "workingTime", "legalObligation", "", "endOfCalendarYear", "6y", "2y", true, "management,automatic", "field:userId", "date", "timestamp", ""},
        {"overtime_deletions", "underTenant", "workingTime", "legalObligation", "", "endOfCalendarYear", "6y", "2y", true, "management,automatic", "field:userId", "geloeschtAm", "timestamp", ""},
        {"zugriffsprotokoll", "underTenant", "personnelFile", "legalObligation", "", "creation", "2y", "", true, "automatic", "field:akteVon", "wann", "timestamp", ""},
        {"anue_assignments", "underTenant", "personnelFile", "employment", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:driverUid", "endDate", "timestamp", ""},
        {"anue_disclosures", "underTenant", "personnelFile", "legalObligation", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:driverUid", "endDate", "timestamp", ""},
        {"bahncard_assignments", "underTenant", "personnelFile", "employment", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:driverId", "endDate", "timestamp", ""},
        {"wtu_protokolle", "underTenantUser", "operationalRecords", "employment", "", "creation", "1y", "", true, "user,automatic", "separation", "erstelltAm", "timestamp", ""},
        {"hr_details", "underUser", "personnelFile", "employment", "healthInEmployment,specialCategoriesInEmployment", "endOfEmployment", "3y", "", true, "management,automatic", "separation", "", "timestamp", ""},
        {"hr_personnel", "underUser", "personnelFile", "employment", "healthInEmployment", "endOfEmployment", "3y", "", false, "management,automatic", "separation", "", "timestamp", ""},
        {"chats", "perTenantMembers", "chat", "legitimateInterest", "", "lastChange", "1y", "", true, "user,automatic", "membership", "lastMessageTime", "timestamp", ""},
        {"kollegen", "underTenant", "directories", "employment", "", "endOfEmployment", "1d", "", false, "automatic", "id", "", "timestamp", ""},
        {"freigabeSupervisions", "perTenant", "personnelFile", "employment", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:examineeId", "supervisionDate", "timestamp", ""},
        {"technicalTopics", "perTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"trainers", "perTenant", "operationalRecords", "legitimateInterest", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"trainings", "perTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"certificate_history", "perTenant", "personnelFile", "employment", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:participantId", "timestamp", "timestamp", ""},
        {"rfu_templates", "perTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"partner_verzeichnis", "underTenant", "directories", "legitimateInterest", "", "endOfEmployment", "1d", "", false, "automatic", "id", "", "timestamp", ""},
        {"datenschutz_kenntnis", "underUser", "account", "legalObligation", "", "endOfEmployment", "3y", "", false, "automatic", "separation", "", "timestamp", ""},
        {"sign_in_states", "underUser", "account", "legitimateInterest", "", "lastChange", "6m", "", false, "management,automatic", "separation", "updatedAt", "timestamp", ""},
        {"feedback_chats", "shared", "chat", "legitimateInterest", "", "lastChange", "1y", "", false, "management,automatic", "id", "lastMessageTime", "timestamp", "deleteWithAccounts"},
        {"push_tokens", "underUser", "account", "legitimateInterest", "", "lastChange", "90d", "", false, "user,automatic", "separation", "updatedAt", "timestamp", ""},
        {"desktop_mitteilungen", "underUser", "account", "legitimateInterest", "", "creation", "14d", "", false, "user,automatic", "separation", "createdAt", "timestamp", ""},
        {"calendar_events", "underUser", "calendar", "legitimateInterest", "", "lastChange", "24m", "", false, "user,automatic", "separation", "updatedAt", "timestamp", ""},
        {"calendar_feed", "underUser", "calendar", "legitimateInterest", "", "lastChange", "24m", "", false, "automatic", "separation", "createdAt", "timestamp", ""},
        {"calendar_feed_tokens", "shared", "calendar", "legitimateInterest", "", "lastChange", "24m", "", false, "automatic", "none", "createdAt", "timestamp", "deleteWithAccounts"},
        {"calendar_settings", "underUser", "calendar", "legitimateInterest", "", "lastChange", "24m", "", false, "automatic", "separation", "updatedAt", "timestamp", ""},
        {"chat_regeln", "underUser", "account", "legitimateInterest", "", "endOfEmployment", "3y", "", false, "automatic", "separation", "", "timestamp", ""},
        {"chat_meldungen", "shared", "chat", "legitimateInterest", "", "lastChange", "1y", "", false, "management,automatic", "field:reporterId", "createdAt", "timestamp", "keepOperator"},
        {"chat_kontingent", "shared", "account", "legitimateInterest", "", "creation", "7d", "", false, "automatic", "field:uid", "tag", "textCompactDate", "deleteWithAccounts"},
        {"ki_kontingent", "shared", "account", "legitimateInterest", "", "creation", "7d", "", false, "automatic", "field:uid", "tag", "textCompactDate", "deleteWithAccounts"},
        {"karten_kontingent", "shared", "account", "legitimateInterest", "", "creation", "7d", "", false, "automatic", "field:uid", "tag", "textCompactDate", "deleteWithAccounts"},
        {"supervisions", "perTenant", "personnelFile", "employment", "", "endOfCalendarYear", "3y", "", true, "management,automatic", "field:examineeId", "supervisionDate", "timestamp", ""},
        {"document_reader_usage", "underTenant", "usageTraces", "legitimateInterest", "", "creation", "1y", "", false, "automatic", "none", "at", "timestamp", ""},
        {"ai_usage", "underTenant", "usageTraces", "legitimateInterest", "", "creation", "1y", "", false, "automatic", "none", "at", "timestamp", ""},
        {"api_usage", "perTenant", "usageTraces", "legitimateInterest", "", "creation", "24m", "", false, "automatic", "none", "periodStart", "timestamp", "keepOperator"},
        {"owner_settings", "shared", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"private_station_info", "underTenant", "masterData", "notPersonal", "", "none", "", "", false, "management", "none", "", "timestamp", ""},
        {"acknowledgements", "underTenant", "acknowledgements", "employment", "", "endOfEmployment", "3y", "", true, "automatic", "field:userId", "", "timestamp", ""},
        {"roster_reports", "underTenant", "workingTime", "legalObligation", "", "endOfCalendarYear", "6y", "2y", true, "management,automatic", "separation", "dayKey", "textCompactDate", ""},
        {"shift_documents", "underTenant", "operationalRecords", "employment", "", "serviceDay", "12m", "", false, "management,automatic", "field:userId", "dayKey", "textCompactDate", ""},
        {"license_checks", "underTenant", "fleet", "legalObligation", "", "creation", "3y", "", false, "management,automatic", "field:userId", "checkedOn", "timestamp", ""},
        {"vehicle_reservations", "underTenant", "fleet", "employment", "", "creation", "12m", "", false, "management,automatic", "field:userId", "to", "timestamp", ""},
        {"rapport_quittungen", "perTenant", "workingTime", "legitimateInterest", "", "endOfCalendarYear", "6y", "", true, "management,automatic", "field:userId", "createdAt", "timestamp", ""},
        {"error_reports", "perTenant", "usageTraces", "legitimateInterest", "", "creation", "90d", "", false, "automatic", "none", "createdAt", "timestamp", "keepOperator"},
        {"shift_swaps", "underTenant", "workingTime", "employment", "", "serviceDay", "1d", "", false, "management,automatic", "none", "dayKey", "textCompactDate", ""},
        {"shift_swap_details", "underTenant", "workingTime", "employment", "", "serviceDay", "3m", "", false, "management,automatic", "any", "dayKey", "textCompactDate", ""},
        {"billing_customers", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_service_categories", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_catalog_items", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_documents", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_document_items", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_payments", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_reminders", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_expenses", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_recurring_expenses", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_recurring_templates", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_recurring_template_items", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_vat_returns", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_contract_templates", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_contracts", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"counters", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"invoice_journal", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_audit_log", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_settings", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"billing_stored_files", "underTenant", "expenses", "legalObligation", "", "none", "", "", true, "management", "none", "", "timestamp", ""},
        {"tenant_terminations", "shared", "usageTraces", "legalObligation", "", "lastChange", "3y", "", true, "management", "none", "updatedAt", "timestamp", "keepOperator"},
};

struct StatuteRow {
    const char* name;
    const char* statute;
};

constexpr StatuteRow kStatutes[] = {
        {"employees", "BGB § 195"},
        {"hr_personnel", "BGB § 195"},
        {"bahncard_assignments", "BGB § 195"},
        {"train_drivers", "TfV (Nachweise Triebfahrzeugfuehrer) - Frist pruefen; BGB § 195"},
        {"vehicle_invoices", "AO § 147 Abs. 1 Nr. 4, Abs. 3; HGB § 257 Abs. 4"},
        {"train_runs", "ArbZG § 16 Abs. 2 (soweit Arbeitszeit)"},
        {"damage_protocols", "BGB § 195 (Ansprueche aus Schaeden); AVV"},
        {"shift_reports", "ArbZG § 16 Abs. 2; EStG § 41 Abs. 1, AO § 147 Abs. 1 Nr. 5"},
        {"dienstplan_sperren", "ArbZG § 16 Abs. 2; EStG § 41 Abs. 1, AO § 147 Abs. 1 Nr. 5"},
        {"expenses", "AO § 147 Abs. 1 Nr. 4, Abs. 3; HGB § 257 Abs. 1 Nr. 4, Abs. 4 (Buchungsbelege, 8 Jahre seit 2025)"},
        {"dailyEntries", "ArbZG § 16 Abs. 2 (mind. 2 Jahre); als Grundlage der Lohnabrechnung EStG § 41 Abs. 1, AO § 147 Abs. 1 Nr. 5 (6 Jahre)"},
        {"roster_reports", "ArbZG § 16 Abs. 2 (mind. 2 Jahre); als Grundlage der Lohnabrechnung EStG § 41 Abs. 1, AO § 147 Abs. 1 Nr. 5 (6 Jahre)"},
        {"accident_reports", "SGB VII § 193 (Unfallanzeige); DGUV Vorschrift 1 § 24 Abs. 6 (Dokumentation, 5 Jahre) sinngemaess"},
        {"taxi_cost_assumptions", "HGB § 257 Abs. 1 Nr. 3, Abs. 4; AO § 147 Abs. 1 Nr. 2, Abs. 3 (abgesandte Handelsbriefe, 6 Jahre)"},
        {"hotel_cost_assumptions", "HGB § 257 Abs. 1 Nr. 3, Abs. 4; AO § 147 Abs. 1 Nr. 2, Abs. 3"},
        {"employee_documents", "BGB § 195; je Unterlage eigene Pflichten (z. B. AUeG, SGB IV) pruefen"},
        {"time_off_requests", "BGB § 195 (regelmaessige Verjaehrung, Urlaubsansprueche)"},
        {"overtime_entries", "ArbZG § 16 Abs. 2; EStG § 41 Abs. 1"},
        {"overtime_deletions", "ArbZG § 16 Abs. 2; EStG § 41 Abs. 1"},
        {"zugriffsprotokoll", "DSGVO Art. 5 Abs. 2 (Rechenschaft), Art. 32 (Zugriffskontrolle)"},
        {"anue_assignments", "AUeG § 1 Abs. 1b (Hoechstdauer), BGB § 195"},
        {"anue_disclosures", "AUeG § 1 Abs. 1 Satz 5 und 6, § 11; BGB § 195"},
        {"hr_details", "BGB § 195; lohnrelevante Teile EStG § 41 Abs. 1 (6 Jahre)"},
        {"datenschutz_kenntnis", "Art. 5 Abs. 2 DSGVO (Rechenschaftspflicht); BGB § 195"},
        {"acknowledgements", "BGB § 195 (regelmaessige Verjaehrung); § 106 GewO (Weisungsrecht); ArbSchG § 12, DGUV Vorschrift 1 § 4 (Unterweisung) sinngemaess"},
        {"license_checks", "StVG § 21 Abs. 1 Nr. 2 (Halterpflicht); Verjaehrung des Vergehens 3 Jahre (StGB § 78 Abs. 3 Nr. 5)"},
        {"rapport_quittungen", "HGB § 257 Abs. 1 Nr. 3, AO § 147 Abs. 1 Nr. 5 (Unterlagen zur Rechnung, 6 Jahre) - soweit die Bestaetigung Grundlage der Rechnung ist"},
        {"billing_customers", "AO § 147, HGB § 257"},
        {"billing_service_categories", "AO § 147, HGB § 257"},
        {"billing_catalog_items", "AO § 147, HGB § 257"},
        {"billing_documents", "AO § 147, HGB § 257"},
        {"billing_document_items", "AO § 147, HGB § 257"},
        {"billing_payments", "AO § 147, HGB § 257"},
        {"billing_reminders", "AO § 147, HGB § 257"},
        {"billing_expenses", "AO § 147, HGB § 257"},
        {"billing_recurring_expenses", "AO § 147, HGB § 257"},
        {"billing_recurring_templates", "AO § 147, HGB § 257"},
        {"billing_recurring_template_items", "AO § 147, HGB § 257"},
        {"billing_vat_returns", "AO § 147, HGB § 257"},
        {"billing_contract_templates", "AO § 147, HGB § 257"},
        {"billing_contracts", "AO § 147, HGB § 257"},
        {"counters", "AO § 147, HGB § 257"},
        {"invoice_journal", "AO § 147, HGB § 257"},
        {"billing_audit_log", "AO § 147, HGB § 257"},
        {"billing_settings", "AO § 147, HGB § 257"},
        {"billing_stored_files", "AO § 147, HGB § 257"},
        {"tenant_terminations", "Art. 5 Abs. 2 DSGVO"},
};

QString periodCode(const std::optional<RetentionPeriod>& period)
{
    if (!period)
        return {};
    QStringList parts;
    if (period->years())
        parts << QStringLiteral("%1y").arg(period->years());
    if (period->months())
        parts << QStringLiteral("%1m").arg(period->months());
    if (period->days())
        parts << QStringLiteral("%1d").arg(period->days());
    return parts.join(QLatin1Char(' '));
}

QString subjectCode(const VeylDataSubject& subject)
{
    if (std::holds_alternative<SubjectNone>(subject))
        return QStringLiteral("none");
    if (std::holds_alternative<SubjectByDocumentId>(subject))
        return QStringLiteral("id");
    if (const auto* byField = std::get_if<SubjectByField>(&subject))
        return QStringLiteral("field:") + byField->field;
    if (std::holds_alternative<SubjectByAnyField>(subject))
        return QStringLiteral("any");
    if (std::holds_alternative<SubjectByMembership>(subject))
        return QStringLiteral("membership");
    return QStringLiteral("separation");
}

QString joined(const QList<LegalBasis>& bases)
{
    QStringList names;
    for (LegalBasis basis : bases)
        names << legalBasisName(basis);
    return names.join(QLatin1Char(','));
}

QString joined(const QList<ErasureRoute>& routes)
{
    QStringList names;
    for (ErasureRoute route : routes)
        names << erasureRouteName(route);
    return names.join(QLatin1Char(','));
}

QString collectionKey(const VeylCollection& collection)
{
    return collection.name() + QLatin1Char('/') + scopeName(collection.scope());
}

QString rowKey(const RuleRow& row)
{
    return QString::fromUtf8(row.name) + QLatin1Char('/') + QString::fromUtf8(row.scope);
}

TEST(VeylRetentionTest, covered_lists_every_rule_in_the_order_of_all_collections)
{
    const QList<VeylCollection> covered = VeylRetention::covered();
    ASSERT_EQ(covered.size(), qsizetype(std::size(kRules)));
    for (qsizetype i = 0; i < covered.size(); ++i)
        EXPECT_EQ(collectionKey(covered[i]), rowKey(kRules[i])) << "position " << i;
    EXPECT_EQ(covered.first().name(), QStringLiteral("wagons"));
    EXPECT_EQ(covered.last().name(), QStringLiteral("tenant_terminations"));
}

TEST(VeylRetentionTest, every_collection_descriptor_has_exactly_one_rule)
{
    QSet<QString> described;
    for (const VeylCollection* collection : collections::kAll) {
        described.insert(collectionKey(*collection));
        EXPECT_NE(VeylRetention::ruleOf(*collection), nullptr) << collectionKey(*collection).toStdString();
    }
    QSet<QString> covered;
    for (const VeylCollection& collection : VeylRetention::covered())
        covered.insert(collectionKey(collection));
    EXPECT_EQ(covered, described);
}

TEST(VeylRetentionTest, each_rule_holds_the_columns_of_the_table)
{
    for (const RuleRow& row : kRules) {
        const QString key = rowKey(row);
        SCOPED_TRACE(key.toStdString());
        const VeylCollection* collection = nullptr;
        for (const VeylCollection* c : collections::kAll) {
            if (collectionKey(*c) == key)
                collection = c;
        }
        ASSERT_NE(collection, nullptr);
        const VeylRetentionRule* rule = VeylRetention::ruleOf(*collection);
        ASSERT_NE(rule, nullptr);
        const RetentionPolicy& p = rule->policy;
        EXPECT_EQ(personalDataCategoryName(p.category), QString::fromUtf8(row.category));
        EXPECT_EQ(legalBasisName(p.legalBasis), QString::fromUtf8(row.legalBasis));
        EXPECT_EQ(joined(p.additionalLegalBases), QString::fromUtf8(row.additionalBases));
        EXPECT_EQ(retentionTriggerName(p.trigger), QString::fromUtf8(row.trigger));
        EXPECT_EQ(periodCode(p.period), QString::fromUtf8(row.period));
        EXPECT_EQ(periodCode(p.minimum), QString::fromUtf8(row.minimum));
        EXPECT_EQ(p.disputed, row.disputed);
        EXPECT_EQ(joined(p.erasure), QString::fromUtf8(row.erasure));
        EXPECT_EQ(subjectCode(rule->subject), QString::fromUtf8(row.subject));
        EXPECT_EQ(p.dateField.value_or(QString()), QString::fromUtf8(row.dateField));
        EXPECT_EQ(retentionDateFormatName(p.dateFormat), QString::fromUtf8(row.dateFormat));
        EXPECT_EQ(rule->tenantEnd ? tenantEndHandlingName(*rule->tenantEnd) : QString(),
                  QString::fromUtf8(row.tenantEnd));
        EXPECT_FALSE(p.rationale.isEmpty());

        QString statute;
        for (const StatuteRow& s : kStatutes) {
            if (QString::fromUtf8(s.name) == collection->name())
                statute = QString::fromUtf8(s.statute);
        }
        EXPECT_EQ(p.statute.value_or(QString()), statute);
    }
}

TEST(VeylRetentionTest, rationales_are_per_rule_and_shared_only_by_the_billing_records)
{
    QSet<QString> masterDataRationales;
    QSet<QString> billingRationales;
    for (const VeylCollection& collection : VeylRetention::covered()) {
        const RetentionPolicy& p = VeylRetention::policyOf(collection);
        if (p.category == PersonalDataCategory::masterData)
            masterDataRationales.insert(p.rationale);
        if (p.category == PersonalDataCategory::expenses && p.trigger == RetentionTrigger::none)
            billingRationales.insert(p.rationale);
    }
    EXPECT_EQ(masterDataRationales.size(), 7);
    EXPECT_TRUE(masterDataRationales.contains(QStringLiteral("Keine Daten ueber Personen - keine Frist.")));
    EXPECT_EQ(billingRationales,
              QSet<QString>{QStringLiteral("Gesetzliche Aufbewahrung (AO § 147, HGB § 257), keine automatische "
                                           "Löschung, Fristende manuell durch den Betreiber. Konkrete Fristen je "
                                           "Belegart nach Freigabe.")});
    EXPECT_EQ(VeylRetention::policyOf(collections::datenschutzKenntnis).rationale,
              QStringLiteral("Nachweis, dass der Hinweis nach Art. 13 gegeben wurde - so lange, wie daraus "
                             "Ansprueche entstehen koennen."));
}

TEST(VeylRetentionTest, chats_and_feedback_carry_their_messages_and_swap_details_withhold_the_other_party)
{
    const QList<VeylChildRetention> chatChildren{
        {QStringLiteral("messages"), VeylFileArea::chats, QStringLiteral("attachments"), QStringLiteral("storedName")}};
    EXPECT_EQ(VeylRetention::ruleOf(collections::chats)->children, chatChildren);
    const QList<VeylChildRetention> feedbackChildren{{QStringLiteral("messages"), {}, {}, {}}};
    EXPECT_EQ(VeylRetention::ruleOf(collections::feedbackChats)->children, feedbackChildren);
    int withChildren = 0;
    for (const VeylCollection& collection : VeylRetention::covered())
        withChildren += VeylRetention::ruleOf(collection)->children.isEmpty() ? 0 : 1;
    EXPECT_EQ(withChildren, 2);

    const auto* any = std::get_if<SubjectByAnyField>(&VeylRetention::ruleOf(collections::shiftSwapDetails)->subject);
    ASSERT_NE(any, nullptr);
    const QList<SubjectByAnyField::Side> sides{
        {QStringLiteral("offererId"), {QStringLiteral("takerId"), QStringLiteral("takerName")}},
        {QStringLiteral("takerId"), {QStringLiteral("offererId"), QStringLiteral("offererName")}}};
    EXPECT_EQ(any->sides, sides);
}

TEST(VeylRetentionTest, lookups_go_by_name_and_scope)
{
    static constexpr VeylCollection sameAsWagons{u"wagons", VeylScope::shared, VeylWriteRules::nobody, false,
                                                 u"another note"};
    EXPECT_EQ(VeylRetention::ruleOf(sameAsWagons), VeylRetention::ruleOf(collections::wagons));

    EXPECT_EQ(VeylRetention::policyOf(collections::hotelsShared).rationale,
              VeylRetention::policyOf(collections::hotelsUnderTenant).rationale);
    EXPECT_NE(VeylRetention::ruleOf(collections::hotelsShared), VeylRetention::ruleOf(collections::hotelsUnderTenant));

    static constexpr VeylCollection wagonsUnderTenant{u"wagons", VeylScope::underTenant, VeylWriteRules::everyone};
    EXPECT_EQ(VeylRetention::ruleOf(wagonsUnderTenant), nullptr);
    try {
        VeylRetention::policyOf(wagonsUnderTenant);
        ADD_FAILURE() << "policy of a collection without a rule";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine Aufbewahrungsregel fuer wagons (underTenant)"));
    }
}

struct ResolveCase {
    const char* name;
    const VeylCollection* collection;
    std::optional<RetentionPeriod> override;
    std::optional<RetentionPeriod> expected;
    RetentionSource source;
};

TEST(VeylRetentionTest, resolve_applies_the_tenant_override_but_never_below_the_minimum)
{
    const ResolveCase cases[] = {
        {"no_override_takes_the_table", &collections::dailyEntries, std::nullopt, RetentionPeriod::ofYears(6),
         RetentionSource::table},
        {"shorter_than_minimum_gives_the_minimum", &collections::dailyEntries, RetentionPeriod::ofYears(1),
         RetentionPeriod::ofYears(2), RetentionSource::statutoryMinimum},
        {"longer_is_the_tenants", &collections::dailyEntries, RetentionPeriod::ofYears(10),
         RetentionPeriod::ofYears(10), RetentionSource::tenant},
        {"exactly_the_minimum_is_the_tenants", &collections::dailyEntries, RetentionPeriod::ofYears(2),
         RetentionPeriod::ofYears(2), RetentionSource::tenant},
        {"minimum_as_months_is_not_shorter", &collections::dailyEntries, RetentionPeriod::ofMonths(24),
         RetentionPeriod::ofMonths(24), RetentionSource::tenant},
        {"one_day_short_of_the_minimum", &collections::dailyEntries, RetentionPeriod(1, 11, 30),
         RetentionPeriod::ofYears(2), RetentionSource::statutoryMinimum},
        {"no_minimum_allows_one_day", &collections::searchHistory, RetentionPeriod::ofDays(1),
         RetentionPeriod::ofDays(1), RetentionSource::tenant},
        {"no_period_and_no_override", &collections::vehicles, std::nullopt, std::nullopt, RetentionSource::table},
        {"override_gives_a_period_where_the_table_has_none", &collections::vehicles, RetentionPeriod::ofYears(5),
         RetentionPeriod::ofYears(5), RetentionSource::tenant},
    };
    for (const auto& c : cases) {
        std::optional<RetentionOverride> tenantOverride;
        if (c.override)
            tenantOverride = RetentionOverride{*c.override};
        const RetentionResolution r = VeylRetention::policyOf(*c.collection).resolve(tenantOverride);
        EXPECT_EQ(r.period, c.expected) << c.name;
        EXPECT_EQ(r.source, c.source) << c.name;
    }
}

TEST(VeylRetentionTest, policy_json_names_every_column_in_order)
{
    const VeylMap json = VeylRetention::policyOf(collections::searchHistory).toJson();
    EXPECT_EQ(json.keys(),
              (QStringList{"category", "legalBasis", "additionalLegalBases", "trigger", "erasure", "period", "minimum",
                           "statute", "disputed", "dateField", "dateFormat", "rationale"}));
    EXPECT_EQ(json.value(u"category"), VeylValue(QStringLiteral("usageTraces")));
    EXPECT_EQ(json.value(u"legalBasis"), VeylValue(QStringLiteral("legitimateInterest")));
    EXPECT_EQ(json.value(u"additionalLegalBases"), VeylValue(VeylList{}));
    EXPECT_EQ(json.value(u"trigger"), VeylValue(QStringLiteral("lastChange")));
    EXPECT_EQ(json.value(u"erasure"), VeylValue(VeylList{QStringLiteral("user"), QStringLiteral("automatic")}));
    EXPECT_EQ(json.value(u"period"), VeylValue(VeylMap{{QStringLiteral("days"), 90}}));
    EXPECT_TRUE(json.value(u"minimum").isNull());
    EXPECT_TRUE(json.value(u"statute").isNull());
    EXPECT_EQ(json.value(u"disputed"), VeylValue(false));
    EXPECT_EQ(json.value(u"dateField"), VeylValue(QStringLiteral("updatedAt")));
    EXPECT_EQ(json.value(u"dateFormat"), VeylValue(QStringLiteral("timestamp")));

    const VeylMap hr = VeylRetention::policyOf(collections::hrDetails).toJson();
    EXPECT_EQ(hr.value(u"additionalLegalBases"),
              VeylValue(VeylList{QStringLiteral("healthInEmployment"), QStringLiteral("specialCategoriesInEmployment")}));
    EXPECT_TRUE(hr.value(u"dateField").isNull());
    EXPECT_EQ(joined(VeylRetention::policyOf(collections::hrDetails).legalBases()),
              QStringLiteral("employment,healthInEmployment,specialCategoriesInEmployment"));

    const VeylMap shifts = VeylRetention::policyOf(collections::shiftReports).toJson();
    EXPECT_EQ(shifts.value(u"minimum"), VeylValue(VeylMap{{QStringLiteral("years"), 2}}));
    EXPECT_EQ(shifts.value(u"dateFormat"), VeylValue(QStringLiteral("textCompactDate")));
}

TEST(VeylRetentionTest, enumerations_print_with_their_type_name)
{
    EXPECT_EQ(personalDataCategoryText(PersonalDataCategory::usageTraces),
              QStringLiteral("PersonalDataCategory.usageTraces"));
    EXPECT_EQ(legalBasisText(LegalBasis::consent), QStringLiteral("LegalBasis.consent"));
    EXPECT_EQ(erasureRouteText(ErasureRoute::management), QStringLiteral("ErasureRoute.management"));
    EXPECT_EQ(tenantEndHandlingText(TenantEndHandling::keepOperator), QStringLiteral("TenantEndHandling.keepOperator"));
    EXPECT_EQ(allPersonalDataCategories().size(), 17);
    EXPECT_EQ(allPersonalDataCategories().first(), PersonalDataCategory::account);
    EXPECT_EQ(allPersonalDataCategories().last(), PersonalDataCategory::masterData);
    EXPECT_EQ(int(TenantEndHandling::deleteWithAccounts), 1);
    EXPECT_EQ(int(TenantEndHandling::keepOperator), 3);
}

} // namespace
} // namespace veyl
