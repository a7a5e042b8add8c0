#include "legacy/compat/legacy_di.h"
#include "legacy/compat/unternehmens_signatur.h"

#include "held_store.h"

#include "day_document/stored_reading.h"
#include "files/veyl_file_store.h"
#include "personnel_file/tenant_record.h"
#include "tenant/tenant_profile_repositories.h"
#include "time/date_time.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"

#include <QBuffer>
#include <QImage>

#include "document_kit_support.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::pngOf;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

VeylMap fullTenant()
{
    VeylMap data;
    data.insert(QStringLiteral("name"), QStringLiteral("Kurzname"));
    data.insert(QStringLiteral("companyName"), QStringLiteral("  Muster Rail GmbH "));
    data.insert(QStringLiteral("companyStreet"), QStringLiteral("Gleisweg 4"));
    data.insert(QStringLiteral("companyZip"), QStringLiteral("04109"));
    data.insert(QStringLiteral("companyCity"), QStringLiteral("Leipzig"));
    data.insert(QStringLiteral("companyPhone"), QStringLiteral("0341 1234"));
    data.insert(QStringLiteral("companyEmail"), QStringLiteral("info@muster.example"));
    data.insert(QStringLiteral("websiteUrl"), QStringLiteral("muster.example"));
    data.insert(QStringLiteral("companyManagingDirector"), QStringLiteral("A. Muster"));
    data.insert(QStringLiteral("companyRegister"), QStringLiteral("HRB 1"));
    data.insert(QStringLiteral("companyTaxNumber"), QStringLiteral("231/1"));
    data.insert(QStringLiteral("companyTaxId"), QStringLiteral("DE1"));
    data.insert(QStringLiteral("companyIban"), QStringLiteral("DE89"));
    data.insert(QStringLiteral("companyBic"), QStringLiteral("BICX"));
    data.insert(QStringLiteral("companyBankName"), QStringLiteral("Bank"));
    data.insert(QStringLiteral("accountingContactName"), QStringLiteral("B. Buch"));
    data.insert(QStringLiteral("accountingContactPhone"), QStringLiteral("0341 9"));
    data.insert(QStringLiteral("accountingEmail"), QStringLiteral("rechnung@muster.example"));
    return data;
}

class SignaturTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        UnternehmensSignatur::allesVerwerfen();
        UnternehmensSignatur::setzeUhr([this] { return now; });
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&signedIn);
        store.seedTenant(QStringLiteral("t1"), fullTenant());
    }
    void TearDown() override
    {
        UnternehmensSignatur::setzeUhr({});
        UnternehmensSignatur::allesVerwerfen();
        LegacyDi::clear();
    }
    void withFiles() { LegacyDi::registerSingleton<VeylFileStore>(&files); }
    void seedLogo(const QByteArray& bytes)
    {
        const TenantLogoRepository logos(store, files);
        runTask(logos.upload(sessionOf("t1", "admin", {VeylRole::admin}), bytes));
        store.reads = 0;
    }

    DateTime now = DateTime::local(2024, 3, 5, 10);
    veyl::testing::HeldStore store;
    veyl::testing::MemoryFileStore files;
    FixedSession signedIn{sessionOf("t1", "u1", {VeylRole::driver})};
};

TEST(SignaturLines, joins_present_parts_only)
{
    UnternehmensSignatur s;
    EXPECT_EQ(s.anschriftEinzeilig(), QString());
    s.plz = QStringLiteral("04109");
    s.ort = QStringLiteral("Leipzig");
    EXPECT_EQ(s.anschriftEinzeilig(), QStringLiteral("04109 Leipzig"));
    s.plz.clear();
    s.ort.clear();
    s.strasse = QStringLiteral("Gleisweg 4");
    EXPECT_EQ(s.anschriftEinzeilig(), QStringLiteral("Gleisweg 4"));

    s.email = QStringLiteral("a@b.example");
    EXPECT_EQ(s.kontaktZeile(), QStringLiteral("a@b.example"));
    EXPECT_EQ(s.fussZeile(), QStringLiteral("Gleisweg 4  |  a@b.example"));
    EXPECT_TRUE(s.istLeer() == false);
}

TEST(SignaturLines, footer_contact_and_accounting_lines)
{
    const personnel_file::Tenant tenant = personnel_file::Tenant::fromMap(QStringLiteral("t1"), fullTenant());
    const UnternehmensSignatur s = UnternehmensSignatur::ausTenant(tenant);
    EXPECT_EQ(s.firmenname, QStringLiteral("Muster Rail GmbH"));
    EXPECT_EQ(s.fussZeile(), QStringLiteral("Muster Rail GmbH  |  Gleisweg 4, 04109 Leipzig  |  Tel: 0341 1234  |  "
                                            "info@muster.example  |  GF: A. Muster  |  HRB 1  |  St-Nr: 231/1  |  "
                                            "USt-ID: DE1"));
    EXPECT_EQ(s.fussZeileVoll(), s.fussZeile() + QStringLiteral("  |  IBAN: DE89  |  BIC: BICX  |  Bank"));
    EXPECT_EQ(s.kontaktZeile(), QStringLiteral("Tel. 0341 1234 | info@muster.example | muster.example"));
    EXPECT_EQ(s.abrechnungZeile(), QStringLiteral("B. Buch | Tel. 0341 9 | rechnung@muster.example"));
}

TEST(SignaturLines, only_accounting_contact_is_not_empty)
{
    UnternehmensSignatur s;
    EXPECT_TRUE(s.istLeer());
    s.abrechnungKontakt = QStringLiteral("B. Buch");
    EXPECT_FALSE(s.istLeer());
    EXPECT_TRUE(UnternehmensSignatur().mitLogo(QByteArray()).istLeer());
}

TEST(SignaturLines, workbook_logo_is_png_or_jpeg_only)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool accepted;
    } cases[] = {
        {"png", pngOf(4, 4), true},
        {"jpeg", QByteArray("\xFF\xD8\xFF\xE0", 4), true},
        {"three bytes", QByteArray("\x89PN", 3), false},
        {"gif", QByteArray("GIF89a.."), false},
    };
    for (const auto& c : cases) {
        const UnternehmensSignatur s = UnternehmensSignatur().mitLogo(c.bytes);
        EXPECT_EQ(s.logoFuerExcel().has_value(), c.accepted) << c.name;
        EXPECT_FALSE(s.istLeer()) << c.name;
    }
}

TEST(SignaturLines, tenant_record_reads_texts_and_refuses_other_values)
{
    VeylMap data;
    data.insert(QStringLiteral("name"), QStringLiteral("Nur Name"));
    data.insert(QStringLiteral("companyName"), QStringLiteral("   "));
    const personnel_file::Tenant tenant = personnel_file::Tenant::fromMap(QStringLiteral("t9"), data);
    EXPECT_EQ(tenant.invoiceCompanyName(), QStringLiteral("Nur Name"));
    EXPECT_FALSE(tenant.websiteUrl);

    data.insert(QStringLiteral("companyZip"), 4109);
    EXPECT_THROW(personnel_file::Tenant::fromMap(QStringLiteral("t9"), data), day_document::FieldTypeError);
}

TEST_F(SignaturTest, no_tenant_or_default_gives_the_empty_signature_without_a_read)
{
    for (const std::optional<QString>& id : {std::optional<QString>(), std::optional<QString>(QString()),
                                              std::optional<QString>(QStringLiteral("  default  "))}) {
        const UnternehmensSignatur s = runTask(UnternehmensSignatur::laden(id));
        EXPECT_TRUE(s.mandantId.isEmpty());
    }
    EXPECT_EQ(store.reads, 0);
}

TEST_F(SignaturTest, another_tenant_is_refused_and_not_cached)
{
    store.seedTenant(QStringLiteral("t2"), fullTenant());
    EXPECT_TRUE(runTask(UnternehmensSignatur::laden(QStringLiteral("t2"))).mandantId.isEmpty());
    EXPECT_EQ(store.reads, 0);
    try {
        runTask(UnternehmensSignatur::ladenPflicht(QStringLiteral("t2"), QStringLiteral("Nachweis")));
        FAIL() << "no refusal";
    } catch (const UnternehmensSignaturFehlt& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nachweis: Die Unternehmensdaten des Mandanten konnten nicht geladen "
                                              "werden (keine Verbindung oder keine Berechtigung). Bitte erneut "
                                              "versuchen."));
    }
}

TEST_F(SignaturTest, cache_holds_for_599_seconds_and_reads_again_at_600)
{
    const UnternehmensSignatur first = runTask(UnternehmensSignatur::laden(QStringLiteral(" t1 ")));
    EXPECT_EQ(first.mandantId, QStringLiteral("t1"));
    EXPECT_EQ(store.reads, 1);
    now = now.add(std::chrono::seconds(599));
    EXPECT_EQ(runTask(UnternehmensSignatur::laden(QStringLiteral("t1"))), first);
    EXPECT_EQ(store.reads, 1);
    now = now.add(std::chrono::seconds(1));
    runTask(UnternehmensSignatur::laden(QStringLiteral("t1")));
    EXPECT_EQ(store.reads, 2);
}

TEST_F(SignaturTest, callers_during_a_pending_load_share_it)
{
    store.heldId = QStringLiteral("t1");
    QCoro::Task<UnternehmensSignatur> a = UnternehmensSignatur::laden(QStringLiteral("t1"));
    QCoro::Task<UnternehmensSignatur> b = UnternehmensSignatur::laden(QStringLiteral("t1"));
    store.gate.start(0);
    const UnternehmensSignatur first = runTask(std::move(a));
    const UnternehmensSignatur second = runTask(std::move(b));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.firmenname, QStringLiteral("Muster Rail GmbH"));
    EXPECT_EQ(store.reads, 1);
}

TEST_F(SignaturTest, a_failed_load_is_retried_by_the_next_call)
{
    store.failReads = true;
    EXPECT_TRUE(runTask(UnternehmensSignatur::laden(QStringLiteral("t1"))).mandantId.isEmpty());
    store.failReads = false;
    EXPECT_EQ(runTask(UnternehmensSignatur::laden(QStringLiteral("t1"))).mandantId, QStringLiteral("t1"));
    EXPECT_EQ(store.reads, 2);
}

TEST_F(SignaturTest, a_change_of_user_or_store_drops_the_cache)
{
    runTask(UnternehmensSignatur::laden(QStringLiteral("t1")));
    FixedSession other{sessionOf("t1", "u2", {VeylRole::driver})};
    LegacyDi::registerSingleton<VeylSessionSource>(&other);
    runTask(UnternehmensSignatur::laden(QStringLiteral("t1")));
    EXPECT_EQ(store.reads, 2);

    veyl::testing::TenantTestStore second;
    second.seedTenant(QStringLiteral("t1"), fullTenant());
    LegacyDi::registerSingleton<VeylStore>(&second);
    runTask(UnternehmensSignatur::laden(QStringLiteral("t1")));
    EXPECT_EQ(second.reads, 1);
}

TEST_F(SignaturTest, discarding_one_tenant_reads_it_again)
{
    runTask(UnternehmensSignatur::laden(QStringLiteral("t1")));
    UnternehmensSignatur::verwerfen(QStringLiteral(" t1"));
    runTask(UnternehmensSignatur::laden(QStringLiteral("t1")));
    EXPECT_EQ(store.reads, 2);
}

TEST_F(SignaturTest, strict_load_refuses_without_issuer)
{
    const struct {
        const char* name;
        std::optional<QString> id;
        const char* message;
    } cases[] = {
        {"no tenant", std::nullopt,
         "Nachweis: Kein Mandant zugeordnet - ohne Aussteller wird das Schriftstück nicht erstellt. Bitte die "
         "Verwaltung informieren."},
        {"default", QStringLiteral(" default"),
         "Nachweis: Kein Mandant zugeordnet - ohne Aussteller wird das Schriftstück nicht erstellt. Bitte die "
         "Verwaltung informieren."},
        {"no company name", QStringLiteral("t1"),
         "Nachweis: Für den Mandanten ist kein Firmenname gepflegt (Personalakte, Reiter \"Unternehmen\")."},
    };
    VeylMap blank;
    blank.insert(QStringLiteral("name"), QStringLiteral(" "));
    store.seedTenant(QStringLiteral("t1"), blank);
    for (const auto& c : cases) {
        UnternehmensSignatur::allesVerwerfen();
        try {
            runTask(UnternehmensSignatur::ladenPflicht(c.id, QStringLiteral("Nachweis")));
            ADD_FAILURE() << c.name;
        } catch (const UnternehmensSignaturFehlt& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
}

TEST_F(SignaturTest, logo_is_loaded_with_the_signature_and_cached)
{
    withFiles();
    const QByteArray png = pngOf(40, 10);
    seedLogo(png);
    const UnternehmensSignatur s = runTask(UnternehmensSignatur::laden(QStringLiteral("t1")));
    ASSERT_TRUE(s.logo);
    EXPECT_EQ(*s.logo, png);

    const int reads = store.reads;
    const personnel_file::Tenant tenant = personnel_file::Tenant::fromMap(QStringLiteral("t1"), fullTenant());
    const UnternehmensSignatur fromRecord = runTask(UnternehmensSignatur::fuerTenant(tenant));
    EXPECT_EQ(fromRecord.logo, s.logo);
    EXPECT_EQ(store.reads, reads); // logo from the cache, no tenant read
}

TEST_F(SignaturTest, tenant_record_of_another_tenant_prints_without_logo)
{
    withFiles();
    seedLogo(pngOf(4, 4));
    const personnel_file::Tenant tenant = personnel_file::Tenant::fromMap(QStringLiteral("t2"), fullTenant());
    const UnternehmensSignatur s = runTask(UnternehmensSignatur::fuerTenant(tenant));
    EXPECT_EQ(s.firmenname, QStringLiteral("Muster Rail GmbH"));
    EXPECT_FALSE(s.logo);
    EXPECT_EQ(store.reads, 0);
}

} // namespace
