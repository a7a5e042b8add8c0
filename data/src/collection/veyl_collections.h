#pragma once

#include "collection/veyl_collection.h"

#include <array>

// Every collection of the document database, each described once. The notes
// tell maintainers who writes, what the documents hold, their ids and how
// long they are kept; no operation reads them.
namespace veyl::collections {

inline constexpr VeylCollection accidentReports{u"accident_reports", VeylScope::perUser, VeylWriteRules::everyone, true, u"Accident reports with the reporter's health data; a user sees only his own; the office evaluates them in the dispatch application."};
inline constexpr VeylCollection accompaniedRuns{u"accompanied_runs", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection aiUsage{u"ai_usage", VeylScope::underTenant, VeylWriteRules::nobody, true, u"Written only by the server function \"aiGenerate\": one document per call with the time \"at\", the model \"model\", the token counts \"inputTokens\", \"outputTokens\", \"thinkingTokens\" and \"cachedInputTokens\", the duration \"durationMs\", \"success\" and \"errorCode\"; no prompt, image, answer or user id; no application reads or writes it; kept one year."};
inline constexpr VeylCollection acknowledgements{u"acknowledgements", VeylScope::underTenant, VeylWriteRules::everyone, true, u"One document per acknowledgement with only user id, kind, subject, version and server time (no name, no e-mail); created only for oneself (the id begins with the own user id), never changed or deleted from the application; a user reads his own (query on \"userId\"), dispatcher, admin and owner of the same tenant read all."};
inline constexpr VeylCollection anhang12Measurements{u"anhang_12_measurements", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Carries name, phone and e-mail of the examiner, hence only the own tenant."};
inline constexpr VeylCollection anueAssignments{u"anue_assignments", VeylScope::underTenant, VeylWriteRules::billing, true};
inline constexpr VeylCollection anueDisclosures{u"anue_disclosures", VeylScope::underTenant, VeylWriteRules::billing, true};
inline constexpr VeylCollection apiUsage{u"api_usage", VeylScope::perTenant, VeylWriteRules::nobody, true, u"Written only by the server functions \"aiGenerate\", \"documentLayout\", \"kartenBild\", \"kartenAdresse\" and \"kartenRoute\": one document per tenant and UTC month with usage counters per service and model; no user id; read only by the owner; kept 24 months from the start of the month."};
inline constexpr VeylCollection appReleases{u"app_releases", VeylScope::shared, VeylWriteRules::nobody, true, u"Belongs to no tenant; written only by the operator's publishing tool, never from the application."};
inline constexpr VeylCollection avvSchadcodes{u"avv_schadcodes", VeylScope::shared, VeylWriteRules::everyone, true, u"The document id is the damage code itself; the application reads only the image fields \"bildBeitraege\" and \"imageUrls\"; the catalogue itself ships with the program."};
inline constexpr VeylCollection bahncardAssignments{u"bahncard_assignments", VeylScope::underTenant, VeylWriteRules::billing, true};
inline constexpr VeylCollection betriebsstellenShared{u"betriebsstellen", VeylScope::shared, VeylWriteRules::everyone, true, u"Operating points belong to no company; coordinates come only from the shipped list."};
inline constexpr VeylCollection betriebsstellenUnderTenant{u"betriebsstellen", VeylScope::underTenant, VeylWriteRules::everyone, true, u"The tenant's own operating points; the id is the abbreviation in capitals, so two tenants may use the same abbreviation."};
inline constexpr VeylCollection betriebsstellenLinks{u"betriebsstellen_links", VeylScope::perTenant, VeylWriteRules::maintenance, false, u"Not confirmed. Id = tenant id, two underscores and the abbreviation (\"/\" in the abbreviation replaced by \"-\"); documents without \"tenantId\" are invisible; read-only in the field application."};
inline constexpr VeylCollection betriebsstellenVorschlaege{u"betriebsstellen_vorschlaege", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Proposals of operating points; id = tenant id, two underscores and the abbreviation in capitals; anyone may propose; the tenant sees its colleagues' proposals, the owner reads all through a query across all tenants; without \"tenantId\" invisible."};
inline constexpr VeylCollection billingAuditLog{u"billing_audit_log", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection billingCatalogItems{u"billing_catalog_items", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingContractTemplates{u"billing_contract_templates", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection billingContracts{u"billing_contracts", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection billingCustomers{u"billing_customers", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingDocumentItems{u"billing_document_items", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingDocuments{u"billing_documents", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingExpenses{u"billing_expenses", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingPayments{u"billing_payments", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingRecurringExpenses{u"billing_recurring_expenses", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingRecurringTemplateItems{u"billing_recurring_template_items", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record (the items of a recurring template); no automatic deletion."};
inline constexpr VeylCollection billingRecurringTemplates{u"billing_recurring_templates", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection billingReminders{u"billing_reminders", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingServiceCategories{u"billing_service_categories", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion. Removal through the store is refused."};
inline constexpr VeylCollection billingSettings{u"billing_settings", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection billingStoredFiles{u"billing_stored_files", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection billingVatReturns{u"billing_vat_returns", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection calendarEvents{u"calendar_events", VeylScope::underUser, VeylWriteRules::everyone, true, u"Private: read and written only by the user himself; the device assigns the id (creation works offline); \"reminderAt\" and \"reminderSentAt\" are maintained by the server function \"kalenderErinnerungen\", \"deviceLinks\" by the device-calendar synchronisation; an event with device links is deleted as a tombstone without content that the server removes after 30 days."};
inline constexpr VeylCollection calendarFeed{u"calendar_feed", VeylScope::underUser, VeylWriteRules::nobody, true, u"Only \"active\", \"includeNotes\", \"createdAt\" and \"revokedAt\", no key; written only by the server functions \"kalenderAboErneuern\" and \"kalenderAboWiderrufen\"; read by the user."};
inline constexpr VeylCollection calendarFeedTokens{u"calendar_feed_tokens", VeylScope::shared, VeylWriteRules::nobody, true, u"Server only, no access from the application: per document \"uid\", \"includeNotes\", \"createdAt\" and a counter of fetches (30 an hour); the feed key itself is never stored."};
inline constexpr VeylCollection calendarSettings{u"calendar_settings", VeylScope::underUser, VeylWriteRules::everyone, true, u"One document \"main\" with \"showTitleInReminder\" (default off), \"language\" and \"updatedAt\"; read and written only by the user."};
inline constexpr VeylCollection categoryPdfMappings{u"category_pdf_mappings", VeylScope::underTenant, VeylWriteRules::maintenance, true, u"Per-tenant assignment of helper categories to PDF files."};
inline constexpr VeylCollection certificateHistory{u"certificate_history", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection chatKontingent{u"chat_kontingent", VeylScope::shared, VeylWriteRules::nobody, true, u"Id = user id, \"_\" and the UTC day as yyyyMMdd; written only by the server function \"chatAnhangKontingent\"; the user reads his own counter."};
inline constexpr VeylCollection chatMeldungen{u"chat_meldungen", VeylScope::shared, VeylWriteRules::nobody, true, u"Reports of chat messages; created and processed only by the server functions \"chatMelden\" and \"chatMeldungBearbeiten\" (the server makes the copy of the message); read only by the owner."};
inline constexpr VeylCollection chatRegeln{u"chat_regeln", VeylScope::underUser, VeylWriteRules::everyone, true, u"Fields \"version\" and \"acceptedAt\": proof that the user accepted the chat rules."};
inline constexpr VeylCollection chats{u"chats", VeylScope::perTenantMembers, VeylWriteRules::everyone, true, u"Only the participants of the same tenant read or write a chat; no role makes anyone a participant, the owner neither; the messages are a sub-collection under the chat document and are reached only through a chat document that belongs to the session; documents without \"tenantId\" are invisible."};
inline constexpr VeylCollection counters{u"counters", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection customers{u"customers", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Not in use (empty documents); not the directory of train operating companies (\"evu_contacts_v2\")."};
inline constexpr VeylCollection dailyEntries{u"dailyEntries", VeylScope::underUser, VeylWriteRules::everyone, true, u"The roster day documents of a user (id yyyyMMdd)."};
inline constexpr VeylCollection damageHistoryPrivate{u"damage_history_private", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Carries \"recordedByUid\", \"recordedByName\" and \"recordedByPhone\"; written only when the tenant switched on \"damageHistoryInternalDeanonymize\"."};
inline constexpr VeylCollection damageProtocols{u"damage_protocols", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Documents without \"tenantId\" stay invisible."};
inline constexpr VeylCollection datenschutzKenntnis{u"datenschutz_kenntnis", VeylScope::underUser, VeylWriteRules::everyone, true, u"Acknowledgement of the privacy notice, not a consent: id = version of the notice, fields \"version\" and \"readAt\"; only created, by the user himself, never rewritten."};
inline constexpr VeylCollection desktopMitteilungen{u"desktop_mitteilungen", VeylScope::underUser, VeylWriteRules::everyone, true, u"Desktop inbox: created only by the server function \"pushAn\" (title, text, target); the user reads his inbox and deletes each entry once the desktop application showed it; leftovers are removed by the server after 14 days."};
inline constexpr VeylCollection dienstplanOptions{u"dienstplan_options", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Roster options; anyone of the tenant creates them under his own id in \"createdBy\"; the creator or the maintainers change and delete them."};
inline constexpr VeylCollection dienstplanSperren{u"dienstplan_sperren", VeylScope::underUser, VeylWriteRules::office, true, u"Month locks of a user's roster; unlocking writes \"gesperrt\" false, nothing is deleted."};
inline constexpr VeylCollection documentReaderUsage{u"document_reader_usage", VeylScope::underTenant, VeylWriteRules::nobody, true, u"Written only by the server function \"documentLayout\": one document per call with the time \"at\", the page count \"pages\", the duration \"durationMs\", \"success\" and \"errorCode\", for the costs per tenant; no document content, user id or file name; no application reads or writes it; kept one year."};
inline constexpr VeylCollection employeeDocuments{u"employee_documents", VeylScope::underTenant, VeylWriteRules::office, true, u"Every document carries \"userId\"; an employee sees only his own (filter in the repository); only the office and accounting store them."};
inline constexpr VeylCollection employees{u"employees", VeylScope::perTenant, VeylWriteRules::everyone, true};
inline constexpr VeylCollection errorReports{u"error_reports", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Sanitised error reports; no user id; any active account creates them only for its own tenant; read only by the owner; never changed; kept 90 days."};
inline constexpr VeylCollection evuContactsV2{u"evu_contacts_v2", VeylScope::perTenant, VeylWriteRules::maintenance, true, u"Directory of train operating companies with contact persons; documents without \"tenantId\" are invisible."};
inline constexpr VeylCollection expenses{u"expenses", VeylScope::perUser, VeylWriteRules::everyone, true};
inline constexpr VeylCollection feedbackChats{u"feedback_chats", VeylScope::shared, VeylWriteRules::everyone, true, u"One thread per user; the owner reads all threads; automatic answers only from the server function \"feedbackEingang\"."};
inline constexpr VeylCollection freigabeSupervisions{u"freigabeSupervisions", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection hotelCostAssumptions{u"hotel_cost_assumptions", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Cost-coverage letters for hotels; they carry a copy of the hotel, not its id, and optionally the agreed price per night."};
inline constexpr VeylCollection hotelsShared{u"hotels", VeylScope::shared, VeylWriteRules::nobody, true, u"Superseded by the per-tenant directory; empty; nobody writes."};
inline constexpr VeylCollection hotelsUnderTenant{u"hotels", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Each tenant's own hotel directory; anyone of the tenant adds hotels; the management changes them, assigns stations and hides them; entries taken from OpenStreetMap carry \"source\" \"osm\" and \"osmRef\"."};
inline constexpr VeylCollection hrDetails{u"hr_details", VeylScope::underUser, VeylWriteRules::billing, true, u"Contract part of the personnel file; in the field application only the person reads his own record, and only when the tenant released it; the office maintains it for an employee through VeylSession.forEmployee."};
inline constexpr VeylCollection hrPersonnel{u"hr_personnel", VeylScope::underUser, VeylWriteRules::personnel, true, u"Personnel master data: \"stammdaten\" written by the personnel office, \"beschaeftigung\" only by payroll; read by the office and the person himself."};
inline constexpr VeylCollection incidentReports{u"incident_reports", VeylScope::perTenant, VeylWriteRules::everyone, true, u"The reporter is in \"creatorId\" (not \"userId\"), so the repository filters on the reporter; created only, never changed or deleted."};
inline constexpr VeylCollection invoiceJournal{u"invoice_journal", VeylScope::underTenant, VeylWriteRules::billing, true, u"Billing record; no automatic deletion."};
inline constexpr VeylCollection kartenKontingent{u"karten_kontingent", VeylScope::shared, VeylWriteRules::nobody, true, u"Id = user id, \"_\" and the UTC day as yyyyMMdd; written only by the server functions \"kartenBild\" and \"kartenAdresse\"; the user reads his own counter."};
inline constexpr VeylCollection kiKontingent{u"ki_kontingent", VeylScope::shared, VeylWriteRules::nobody, true, u"Id = user id, \"_\" and the UTC day as yyyyMMdd; written only by the server functions \"aiGenerate\" and \"documentLayout\"; the user reads his own counter; the full quota needs the owner switch \"aiFullQuota\"."};
inline constexpr VeylCollection kollegen{u"kollegen", VeylScope::underTenant, VeylWriteRules::nobody, true, u"Colleague directory: id = user id; fields \"displayName\", \"function\" and \"deployable\" only; filled outside the field application (server function or dispatch application) from \"users\" and \"train_drivers\"; read by everyone of the tenant; empty until filled."};
inline constexpr VeylCollection licenseChecks{u"license_checks", VeylScope::underTenant, VeylWriteRules::office, true, u"Driving-licence checks; created only by the office, immutable afterwards; read by the office and the driver (his own)."};
inline constexpr VeylCollection locationDescriptions{u"location_descriptions", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Deployment-site descriptions; anyone of the tenant creates; only the author or admin, dispatcher or owner change and delete (author guard); documents without \"tenantId\" are invisible."};
inline constexpr VeylCollection locomotives{u"locomotives", VeylScope::shared, VeylWriteRules::maintenance, true, u"Shared locomotive master data; a \"tenantId\" that some documents carry is not read."};
inline constexpr VeylCollection logbookTrips{u"logbook_trips", VeylScope::underUser, VeylWriteRules::everyone, true, u"Vehicle logbook trips; the id comes from the device, so the upload after an offline trip overwrites instead of duplicating."};
inline constexpr VeylCollection logbookVehicles{u"logbook_vehicles", VeylScope::underUser, VeylWriteRules::everyone, true, u"The vehicles a user keeps in his own logbook (not the fleet \"vehicles\")."};
inline constexpr VeylCollection meldezettelRecords{u"meldezettel_records", VeylScope::underUser, VeylWriteRules::everyone, true};
inline constexpr VeylCollection noteLogs{u"note_logs", VeylScope::perTenant, VeylWriteRules::everyone, false, u"Not confirmed. Log of helper-note changes with the user id; created by anyone of the tenant when an entry is saved; read only by the maintainers."};
inline constexpr VeylCollection notes{u"notes", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Helper lexicon shared within a tenant; anyone creates; only the author (\"userId\") or admin, dispatcher or owner change and delete (author guard); the check mark is set only by maintainers; documents without \"tenantId\" are invisible."};
inline constexpr VeylCollection overtimeDeletions{u"overtime_deletions", VeylScope::underTenant, VeylWriteRules::owner, true};
inline constexpr VeylCollection overtimeEntries{u"overtime_entries", VeylScope::underTenant, VeylWriteRules::billing, true, u"Time-account bookings; the field application reads only the user's own bookings."};
inline constexpr VeylCollection ownerSettings{u"owner_settings", VeylScope::shared, VeylWriteRules::owner, true, u"Operator settings, read and written only by the owner; one document \"api_prices\" (prices per million tokens or per 1,000 pages or calls, free quotas, \"updatedAt\", \"updatedBy\")."};
inline constexpr VeylCollection partnerVerzeichnis{u"partner_verzeichnis", VeylScope::underTenant, VeylWriteRules::nobody, true, u"Partner directory written only by the server function \"partnerVerzeichnisPflegen\"; id = user id; fields \"displayName\", \"phoneNumber\" and \"email\", each only when released."};
inline constexpr VeylCollection privateStationInfo{u"private_station_info", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Free-text information on stations (for example gate codes), read and written by everyone of the tenant."};
inline constexpr VeylCollection pushTokens{u"push_tokens", VeylScope::underUser, VeylWriteRules::everyone, true, u"Created by the user and deleted at sign-out; server functions remove tokens reported invalid."};
inline constexpr VeylCollection rapportQuittungen{u"rapport_quittungen", VeylScope::perTenant, VeylWriteRules::nobody, true, u"Confirmation links of work reports; id = SHA-256 of the link; read by the employee (his own) and the tenant's office."};
inline constexpr VeylCollection regulations{u"regulations", VeylScope::tenantOrGlobal, VeylWriteRules::office, true, u"A global regulation (\"tenantId\" null) applies to all tenants, a tenant's own only to it; global documents must carry \"tenantId\" with the value null, since queries do not return documents that lack the field."};
inline constexpr VeylCollection rfuTemplates{u"rfu_templates", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection rosterReports{u"roster_reports", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Change reports of roster days: user id and name, day, reason (at most 200 characters), before and after, server time, later the dispatcher's acknowledgement; created only for oneself and only together with the day, in one transaction."};
inline constexpr VeylCollection searchHistory{u"search_history", VeylScope::underUser, VeylWriteRules::everyone, true, u"Search histories of the user."};
inline constexpr VeylCollection sharedDamageHistory{u"shared_damage_history", VeylScope::shared, VeylWriteRules::everyone, true, u"Only wagon number, damage code and day; the id is an FNV-1a hash over tenant, wagon, code and day, so the tenant is not readable from it; only tenants that switched on \"shareDamageHistory\" write."};
inline constexpr VeylCollection shiftDocuments{u"shift_documents", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Shift papers: recipient \"userId\", \"dayKey\", optionally \"shiftIndex\" and \"shiftLabel\" or \"trainRunId\", file data, \"readAt\", \"deleteAfter\" (12 months after the day); dispatcher, admin and owner create, re-assign and delete; the recipient only sets \"readAt\" once; the file lies under tenants/{tenant}/shift_documents/{id}/."};
inline constexpr VeylCollection shiftReports{u"shift_reports", VeylScope::perTenant, VeylWriteRules::everyone, true};
inline constexpr VeylCollection shiftSwapDetails{u"shift_swap_details", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Details of a shift swap offer (offerer, taker, decision); \"deleteAfter\" 3 months after the day; read only by offerer, taker and dispatcher, admin and owner of the same tenant."};
inline constexpr VeylCollection shiftSwaps{u"shift_swaps", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Shift swap offers with only group, day, start and end in minutes after midnight, state, creation time and \"deleteAfter\" (the day after the shift); deleted when taken, withdrawn or decided."};
inline constexpr VeylCollection signInStates{u"sign_in_states", VeylScope::underUser, VeylWriteRules::nobody, true, u"Id = application (\"nutzer\" or \"dispo\"); written only by the server function \"anmeldungMelden\"; read by the person and by the owner through \"anmeldestaendeLesen\"."};
inline constexpr VeylCollection supervisions{u"supervisions", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection taxiCompanies{u"taxi_companies", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Anyone of the tenant creates; only the author or maintainers change and delete (author guard); documents without an author are deleted only by maintainers."};
inline constexpr VeylCollection taxiCostAssumptions{u"taxi_cost_assumptions", VeylScope::underTenant, VeylWriteRules::everyone, true, u"Cost-coverage letters for taxis; issuer in \"createdBy\"; users see only their own; the running number counts over the tenant."};
inline constexpr VeylCollection technicalTopics{u"technicalTopics", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection tenantTerminations{u"tenant_terminations", VeylScope::shared, VeylWriteRules::nobody, true, u"State of a tenant's termination; written only by server functions; read only by the owner."};
inline constexpr VeylCollection tenants{u"tenants", VeylScope::shared, VeylWriteRules::everyone, true, u"Tenant documents keyed by tenant id."};
inline constexpr VeylCollection timeOffRequests{u"time_off_requests", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Created only as requested under the own user id; withdrawn only while open; decided only by maintainers; documents without \"tenantId\" are invisible."};
inline constexpr VeylCollection trainDrivers{u"train_drivers", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection trainRuns{u"train_runs", VeylScope::perTenant, VeylWriteRules::everyone, true};
inline constexpr VeylCollection trainers{u"trainers", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection trainings{u"trainings", VeylScope::perTenant, VeylWriteRules::office, true};
inline constexpr VeylCollection unifiedWagonLists{u"unified_wagon_lists", VeylScope::perTenant, VeylWriteRules::everyone, true};
inline constexpr VeylCollection userLocalKnowledge{u"user_local_knowledge", VeylScope::perUser, VeylWriteRules::everyone, true};
inline constexpr VeylCollection userRouteKnowledge{u"user_route_knowledge", VeylScope::perUser, VeylWriteRules::everyone, true, u"Route knowledge entered by the user; routes from the roster are derived from \"dailyEntries\", not stored here."};
inline constexpr VeylCollection users{u"users", VeylScope::perTenant, VeylWriteRules::everyone, true, u"User documents."};
inline constexpr VeylCollection vehicleInvoices{u"vehicle_invoices", VeylScope::perTenant, VeylWriteRules::billing, true};
inline constexpr VeylCollection vehicleReservations{u"vehicle_reservations", VeylScope::underTenant, VeylWriteRules::nobody, true, u"Pool-car reservations, written only by server functions; read by the office and by the booker (his own)."};
inline constexpr VeylCollection vehicles{u"vehicles", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Fleet vehicles."};
inline constexpr VeylCollection wagons{u"wagons", VeylScope::shared, VeylWriteRules::everyone, true, u"Wagons keyed by wagon number, shared by all tenants."};
inline constexpr VeylCollection wagonsMasterList{u"wagons_master_list", VeylScope::shared, VeylWriteRules::nobody, true, u"Master list of wagons, loaded once; read only."};
inline constexpr VeylCollection websites{u"websites", VeylScope::perTenant, VeylWriteRules::everyone, true, u"Per-tenant web links; the predefined sites are a fixed list in the program, not documents; only the author or maintainers change and delete (author guard)."};
inline constexpr VeylCollection wtuProtokolle{u"wtu_protokolle", VeylScope::underTenantUser, VeylWriteRules::everyone, true, u"Per-user history of technical wagon inspection protocols, with the signature image; entry collection named explicitly \"eintraege\".", u"eintraege"};
inline constexpr VeylCollection zettelHistory{u"zettel_history", VeylScope::underUser, VeylWriteRules::everyone, true, u"Backup of the four label histories: one document per history with the field \"items\"; the device stays the main store; signatures are not backed up."};
inline constexpr VeylCollection zugriffsprotokoll{u"zugriffsprotokoll", VeylScope::underTenant, VeylWriteRules::office, true, u"Access log of openings of personnel files, documents and receipts."};

// All descriptors, in the order of the table above.
inline constexpr std::array<const VeylCollection*, 118> kAll{
    &accidentReports,
    &accompaniedRuns,
    &aiUsage,
    &acknowledgements,
    &anhang12Measurements,
    &anueAssignments,
    &anueDisclosures,
    &apiUsage,
    &appReleases,
    &avvSchadcodes,
    &bahncardAssignments,
    &betriebsstellenShared,
    &betriebsstellenUnderTenant,
    &betriebsstellenLinks,
    &betriebsstellenVorschlaege,
    &billingAuditLog,
    &billingCatalogItems,
    &billingContractTemplates,
    &billingContracts,
    &billingCustomers,
    &billingDocumentItems,
    &billingDocuments,
    &billingExpenses,
    &billingPayments,
    &billingRecurringExpenses,
    &billingRecurringTemplateItems,
    &billingRecurringTemplates,
    &billingReminders,
    &billingServiceCategories,
    &billingSettings,
    &billingStoredFiles,
    &billingVatReturns,
    &calendarEvents,
    &calendarFeed,
    &calendarFeedTokens,
    &calendarSettings,
    &categoryPdfMappings,
    &certificateHistory,
    &chatKontingent,
    &chatMeldungen,
    &chatRegeln,
    &chats,
    &counters,
    &customers,
    &dailyEntries,
    &damageHistoryPrivate,
    &damageProtocols,
    &datenschutzKenntnis,
    &desktopMitteilungen,
    &dienstplanOptions,
    &dienstplanSperren,
    &documentReaderUsage,
    &employeeDocuments,
    &employees,
    &errorReports,
    &evuContactsV2,
    &expenses,
    &feedbackChats,
    &freigabeSupervisions,
    &hotelCostAssumptions,
    &hotelsShared,
    &hotelsUnderTenant,
    &hrDetails,
    &hrPersonnel,
    &incidentReports,
    &invoiceJournal,
    &kartenKontingent,
    &kiKontingent,
    &kollegen,
    &licenseChecks,
    &locationDescriptions,
    &locomotives,
    &logbookTrips,
    &logbookVehicles,
    &meldezettelRecords,
    &noteLogs,
    &notes,
    &overtimeDeletions,
    &overtimeEntries,
    &ownerSettings,
    &partnerVerzeichnis,
    &privateStationInfo,
    &pushTokens,
    &rapportQuittungen,
    &regulations,
    &rfuTemplates,
    &rosterReports,
    &searchHistory,
    &sharedDamageHistory,
    &shiftDocuments,
    &shiftReports,
    &shiftSwapDetails,
    &shiftSwaps,
    &signInStates,
    &supervisions,
    &taxiCompanies,
    &taxiCostAssumptions,
    &technicalTopics,
    &tenantTerminations,
    &tenants,
    &timeOffRequests,
    &trainDrivers,
    &trainRuns,
    &trainers,
    &trainings,
    &unifiedWagonLists,
    &userLocalKnowledge,
    &userRouteKnowledge,
    &users,
    &vehicleInvoices,
    &vehicleReservations,
    &vehicles,
    &wagons,
    &wagonsMasterList,
    &websites,
    &wtuProtokolle,
    &zettelHistory,
    &zugriffsprotokoll,
};

} // namespace veyl::collections
