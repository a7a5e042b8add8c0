#include "billing/billing_guard.h"

#include "collection/veyl_collections.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

#include <optional>

namespace veyl {
namespace {

const QString kSha = QString(64, u'a');
const DateTime kSigned = DateTime::utc(2025, 3, 1, 9, 30);

// What the guard says to one write: empty when it passes.
QString verdictOf(const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& write)
{
    try {
        BillingGuard::validate(collection, stored, write);
    } catch (const StateError& error) {
        return error.message();
    }
    return QString();
}

struct GuardCase {
    const char* name;
    const VeylCollection* collection;
    std::optional<VeylMap> stored;
    VeylMap write;
    const char16_t* expected; // empty: passes
};

VeylMap issuedInvoice()
{
    return {{"type", "invoice"}, {"status", "issued"}, {"totalCents", 11900}, {"updatedBy", "b1"}};
}

VeylMap with(VeylMap map, std::initializer_list<VeylMap::Entry> changes)
{
    for (const auto& [key, value] : changes)
        map.insert(key, value);
    return map;
}

VeylMap finalContract()
{
    return {{"status", "final"}, {"title", "Rahmenvertrag"}};
}

VeylMap counter(const char* name, int last)
{
    return {{"name", name}, {"year", 2025}, {"lastValue", last}, {"lastNumber", last}};
}

const QList<GuardCase>& cases()
{
    static const QList<GuardCase> all{
        // Tax modes, new or existing.
        {"tax_mode_reverse_charge_refused", &collections::billingDocuments, std::nullopt,
         {{"status", "draft"}, {"taxMode", "reverseCharge"}}, u"Unzulässiger Steuermodus."},
        {"tax_mode_absent_passes", &collections::billingDocuments, std::nullopt, {{"status", "draft"}}, u""},
        {"tax_mode_null_passes", &collections::billingDocuments, std::nullopt,
         {{"status", "draft"}, {"taxMode", VeylValue()}}, u""},
        {"tax_mode_third_country_passes", &collections::billingRecurringTemplates, std::nullopt,
         {{"taxMode", "thirdCountry"}}, u""},
        {"recurring_template_unknown_tax_mode", &collections::billingRecurringTemplates, std::nullopt,
         {{"taxMode", "kleinunternehmer"}}, u"Unzulässiger Steuermodus."},
        // Tax settings.
        {"settings_small_business_switch_even_false", &collections::billingSettings, std::nullopt,
         {{"tax", VeylMap{{"kleinunternehmer", false}}}}, u"Unzulässige Steuereinstellung."},
        {"settings_ku_switch_key", &collections::billingSettings, VeylMap{},
         {{"ku_switch_2025", true}}, u"Unzulässige Steuereinstellung."},
        {"settings_plain_tax_rate_passes", &collections::billingSettings, VeylMap{},
         {{"tax", VeylMap{{"defaultRate", 19}}}}, u""},
        // Contract signing.
        {"signed_without_date", &collections::billingContracts, finalContract(),
         with(finalContract(), {{"status", "signed"}}), u"Unterzeichnung benötigt die einmalige Serverzeit."},
        {"signing_a_draft", &collections::billingContracts, VeylMap{{"status", "draft"}},
         {{"status", "signed"}, {"signedDate", VeylServerTime{}}}, u"Unterzeichnung nur einmal mit Serverzeit erfassen."},
        {"signing_a_new_contract", &collections::billingContracts, std::nullopt,
         {{"status", "signed"}, {"signedDate", VeylServerTime{}}}, u"Unterzeichnung nur einmal mit Serverzeit erfassen."},
        {"signing_with_device_time", &collections::billingContracts, finalContract(),
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}}),
         u"Unterzeichnung nur einmal mit Serverzeit erfassen."},
        {"signing_a_final_contract_with_server_time", &collections::billingContracts, finalContract(),
         with(finalContract(), {{"status", "signed"}, {"signedDate", VeylServerTime{}}}), u""},
        {"signed_again_with_the_stored_date", &collections::billingContracts,
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}}),
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}, {"notes", "verlängert"}}), u""},
        {"signing_date_changed_later", &collections::billingContracts,
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}}),
         with(finalContract(), {{"status", "signed"}, {"signedDate", DateTime::utc(2025, 3, 2)}}),
         u"Unterzeichnung nur einmal mit Serverzeit erfassen."},
        {"scan_with_the_first_signing", &collections::billingContracts, finalContract(),
         with(finalContract(), {{"status", "signed"}, {"signedDate", VeylServerTime{}}, {"signedFilePath", "s.pdf"}}),
         u""},
        {"scan_added_later", &collections::billingContracts,
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}}),
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}, {"signedFilePath", "s.pdf"}}), u""},
        {"scan_replaced", &collections::billingContracts,
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}, {"signedFilePath", "s.pdf"}}),
         with(finalContract(), {{"status", "signed"}, {"signedDate", kSigned}, {"signedFilePath", "t.pdf"}}),
         u"Unterschriebenen Scan nur einmal hinterlegen."},
        // Booked records.
        {"journal_rewritten_unchanged", &collections::invoiceJournal, VeylMap{{"number", "R-2025-0042"}},
         {{"number", "R-2025-0042"}}, u""},
        {"journal_digit_changed", &collections::invoiceJournal, VeylMap{{"number", "R-2025-0042"}},
         {{"number", "R-2025-0043"}}, u"Eintrag ist unveränderlich. Neue Fassung oder Gegenbuchung anlegen."},
        {"payment_changed", &collections::billingPayments, VeylMap{{"amountCents", 500}},
         {{"amountCents", 5000}}, u"Eintrag ist unveränderlich. Neue Fassung oder Gegenbuchung anlegen."},
        {"new_payment_passes", &collections::billingPayments, std::nullopt, {{"amountCents", 500}}, u""},
        // Customers, items, expenses.
        {"customer_gets_a_number", &collections::billingCustomers, VeylMap{{"name", "Nord"}},
         {{"name", "Nord"}, {"number", "K-7"}}, u""},
        {"customer_number_changed", &collections::billingCustomers, VeylMap{{"number", "K-7"}},
         {{"number", "K-8"}}, u"Kundennummer ist unveränderlich."},
        {"item_moved", &collections::billingDocumentItems, VeylMap{{"documentId", "d1"}},
         {{"documentId", "d2"}}, u"Position nicht auf einen anderen Beleg verschieben."},
        {"expense_amount_changed", &collections::billingExpenses, VeylMap{{"amountCents", 100}},
         {{"amountCents", 200}}, u"Ausgabe bleibt erhalten. Neue Korrekturfassung anlegen."},
        {"expense_receipt_added", &collections::billingExpenses, VeylMap{{"amountCents", 100}},
         {{"amountCents", 100}, {"attachmentPath", "a.jpg"}}, u""},
        {"expense_receipt_replaced", &collections::billingExpenses, VeylMap{{"attachmentPath", "a.jpg"}},
         {{"attachmentPath", "b.jpg"}}, u"Originalbeleg bleibt erhalten. Neue Fassung anlegen."},
        // Counters.
        {"counter_plus_one", &collections::counters, counter("invoice", 41),
         with(counter("invoice", 42), {{"updatedAt", VeylServerTime{}}}), u""},
        {"counter_plus_two", &collections::counters, counter("invoice", 41), counter("invoice", 43),
         u"Nummernkreis nur um eins fortschreiben."},
        {"customer_counter_jumps", &collections::counters, counter("customer", 41), counter("customer", 45), u""},
        {"customer_counter_stays", &collections::counters, counter("customer", 41), counter("customer", 41),
         u"Nummernkreis nur um eins fortschreiben."},
        {"counter_number_differs_from_value", &collections::counters, counter("invoice", 41),
         with(counter("invoice", 42), {{"lastNumber", 43}}), u"Nummernkreis nur um eins fortschreiben."},
        {"counter_year_changed", &collections::counters, counter("invoice", 41),
         with(counter("invoice", 42), {{"year", 2026}}), u"Nummernkreis nur um eins fortschreiben."},
        {"counter_value_as_text", &collections::counters, counter("invoice", 41),
         with(counter("invoice", 42), {{"lastValue", "42"}}), u"Nummernkreis nur um eins fortschreiben."},
        // Issued documents.
        {"issued_to_paid", &collections::billingDocuments, issuedInvoice(),
         with(issuedInvoice(), {{"status", "paid"}, {"updatedAt", VeylServerTime{}}, {"updatedBy", "b2"}}), u""},
        {"issued_to_draft", &collections::billingDocuments, issuedInvoice(),
         with(issuedInvoice(), {{"status", "draft"}}), u"Ungültiger Belegstatus."},
        {"issued_amount_changed", &collections::billingDocuments, issuedInvoice(),
         with(issuedInvoice(), {{"totalCents", 1}}), u"Ausgestellter Beleg ist unveränderlich."},
        {"stored_without_status_counts_as_issued", &collections::billingDocuments, VeylMap{{"totalCents", 5}},
         {{"totalCents", 6}}, u"Ausgestellter Beleg ist unveränderlich."},
        {"quote_accepted", &collections::billingDocuments,
         with(issuedInvoice(), {{"type", "quote"}}), with(issuedInvoice(), {{"type", "quote"}, {"status", "accepted"}}),
         u""},
        {"quote_paid", &collections::billingDocuments, with(issuedInvoice(), {{"type", "quote"}}),
         with(issuedInvoice(), {{"type", "quote"}, {"status", "paid"}}), u"Ungültiger Belegstatus."},
        {"cancelled_gets_its_original_once", &collections::billingDocuments,
         with(issuedInvoice(), {{"status", "cancelled"}, {"cancellationReason", "Doppelt"}}),
         with(issuedInvoice(),
              {{"status", "cancelled"}, {"cancellationReason", "Doppelt"}, {"pdfPath", "p.pdf"}, {"pdfSha256", kSha}}),
         u""},
        {"cancelled_reason_changed", &collections::billingDocuments,
         with(issuedInvoice(), {{"status", "cancelled"}, {"cancellationReason", "Doppelt"}}),
         with(issuedInvoice(), {{"status", "cancelled"}, {"cancellationReason", "Irrtum"}}),
         u"Stornoverweis bleibt unverändert."},
        {"cancelled_reopened", &collections::billingDocuments, with(issuedInvoice(), {{"status", "cancelled"}}),
         with(issuedInvoice(), {{"status", "paid"}}), u"Ungültiger Belegstatus."},
        {"original_path_without_digest", &collections::billingDocuments, issuedInvoice(),
         with(issuedInvoice(), {{"pdfPath", "p.pdf"}}), u"Original-PDF und SHA-256 nur einmal gemeinsam hinterlegen."},
        {"original_with_upper_case_digest", &collections::billingDocuments, issuedInvoice(),
         with(issuedInvoice(), {{"pdfPath", "p.pdf"}, {"pdfSha256", kSha.toUpper()}}),
         u"Original-PDF und SHA-256 nur einmal gemeinsam hinterlegen."},
        {"original_when_a_path_is_stored", &collections::billingDocuments, with(issuedInvoice(), {{"pdfPath", "p.pdf"}}),
         with(issuedInvoice(), {{"pdfPath", "q.pdf"}, {"pdfSha256", kSha}}),
         u"Original-PDF und SHA-256 nur einmal gemeinsam hinterlegen."},
        {"draft_changes_freely", &collections::billingDocuments, VeylMap{{"status", "draft"}, {"totalCents", 1}},
         {{"status", "draft"}, {"totalCents", 2}}, u""},
        // Finalised contracts.
        {"contract_back_to_draft", &collections::billingContracts, finalContract(),
         with(finalContract(), {{"status", "draft"}}), u"Finalisierten Vertrag nicht zum Entwurf zurücksetzen."},
        {"contract_text_changed", &collections::billingContracts, finalContract(),
         with(finalContract(), {{"title", "Neu"}}), u"Vertragstext und Original bleiben unverändert. Neue Fassung anlegen."},
        {"contract_template_linked_once", &collections::billingContracts, finalContract(),
         with(finalContract(), {{"recurringTemplateId", "abo1"}}), u""},
        {"contract_template_relinked", &collections::billingContracts,
         with(finalContract(), {{"recurringTemplateId", "abo1"}}),
         with(finalContract(), {{"recurringTemplateId", "abo2"}}), u"Abo-Vorlage nur einmal verknüpfen. Neue Fassung anlegen."},
        // Reminders.
        {"reminder_snapshot_changed", &collections::billingReminders, VeylMap{{"level", 1}}, {{"level", 2}},
         u"Mahnung ist unveränderlich."},
        {"reminder_gets_its_original", &collections::billingReminders, VeylMap{{"level", 1}},
         {{"level", 1}, {"pdfPath", "m.pdf"}, {"pdfSha256", kSha}}, u""},
        // Deep comparison.
        {"same_list_of_maps_unchanged", &collections::billingPayments,
         VeylMap{{"lines", VeylList{VeylMap{{"a", 1}}, VeylMap{{"b", 2}}}}},
         {{"lines", VeylList{VeylMap{{"a", 1.0}}, VeylMap{{"b", 2}}}}}, u""},
        {"reordered_list_changed", &collections::billingPayments,
         VeylMap{{"lines", VeylList{VeylMap{{"a", 1}}, VeylMap{{"b", 2}}}}},
         {{"lines", VeylList{VeylMap{{"b", 2}}, VeylMap{{"a", 1}}}}},
         u"Eintrag ist unveränderlich. Neue Fassung oder Gegenbuchung anlegen."},
        // Collections without a rule.
        {"catalogue_item_changes_freely", &collections::billingCatalogItems, VeylMap{{"priceCents", 1}},
         {{"priceCents", 2}}, u""},
    };
    return all;
}

TEST(BillingGuardTest, rules_of_every_billing_collection)
{
    for (const GuardCase& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verdictOf(*c.collection, c.stored, c.write), QString::fromUtf16(c.expected));
    }
}

// The store's writes merge: the tax rules judge what is written, the others
// the document as the write leaves it.
TEST(BillingGuardTest, a_merging_write_is_judged_by_its_fields_and_by_the_result)
{
    const auto verdict = [](const VeylCollection& collection, const std::optional<VeylMap>& stored, const VeylMap& map) {
        try {
            BillingGuard::validateMerge(collection, stored, map);
        } catch (const StateError& error) {
            return error.message();
        }
        return QString();
    };
    const VeylMap settings{{"tax", VeylMap{{"kleinunternehmer", true}}}, {"prefix", "RE"}};
    EXPECT_EQ(verdict(collections::billingSettings, settings, {{"prefix", "R"}}), QString());
    EXPECT_EQ(verdict(collections::billingSettings, settings, {{"tax", VeylMap{{"kleinunternehmer", false}}}}),
              QStringLiteral("Unzulässige Steuereinstellung."));

    const VeylMap issued = issuedInvoice();
    EXPECT_EQ(verdict(collections::billingDocuments, issued, {{"status", "paid"}}), QString());
    EXPECT_EQ(verdict(collections::billingDocuments, issued, {{"totalCents", VeylDelete{}}}),
              QStringLiteral("Ausgestellter Beleg ist unveränderlich."));
    EXPECT_EQ(verdict(collections::billingDocuments, issued, {{"notStored", VeylDelete{}}}), QString());
    EXPECT_EQ(verdict(collections::counters, counter("invoice", 41), {{"updatedAt", VeylServerTime{}}}),
              QStringLiteral("Nummernkreis nur um eins fortschreiben."));
    EXPECT_EQ(verdict(collections::counters, counter("invoice", 41), {{"lastValue", 42}, {"lastNumber", 42}}), QString());
}

TEST(BillingGuardTest, governs_the_ruled_billing_collections_only)
{
    EXPECT_TRUE(BillingGuard::governs(collections::billingDocuments));
    EXPECT_TRUE(BillingGuard::governs(collections::counters));
    EXPECT_TRUE(BillingGuard::governs(collections::invoiceJournal));
    EXPECT_FALSE(BillingGuard::governs(collections::billingCatalogItems));
    EXPECT_FALSE(BillingGuard::governs(collections::logbookTrips));
}

} // namespace
} // namespace veyl
