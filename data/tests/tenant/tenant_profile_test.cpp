#include "tenant/tenant_profile_repositories.h"
#include "tenant/tenant_profile_codec.h"

#include "tenant_test_store.h"
#include "memory_file_store.h"

#include "document/veyl_document.h"

#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using letterhead::TenantLetterhead;
using testing::MemoryFileStore;
using testing::runTask;
using testing::TenantTestStore;

VeylSession profilSitzung(QSet<VeylRole> roles, const char* tenant = "t1")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QStringLiteral("u1")), std::move(roles));
}

const QString kPngPath = QStringLiteral("tenants/t1/branding/logo/logo.png");
const QString kJpegPath = QStringLiteral("tenants/t1/branding/logo/logo.jpg");

QByteArray png(qsizetype size = 16, char fill = 'p')
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes.append(QByteArray(size - 8, fill));
    return bytes;
}

QByteArray jpeg(char fill = 'j') { return QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(12, fill); }

struct ImageTypeCase {
    const char* name;
    QByteArray bytes;
    std::optional<QString> expected;
};

TEST(TenantLogoImageTypeTest, recognises_png_and_jpeg_by_their_first_bytes)
{
    const ImageTypeCase cases[] = {
        {"png_signature", QByteArray("\x89PNG\x0D\x0A\x1A\x0A", 8), QStringLiteral("image/png")},
        {"png_start_in_seven_bytes", QByteArray("\x89PNG\x0D\x0A\x1A", 7), std::nullopt},
        {"jpeg_three_bytes", QByteArray("\xFF\xD8\xFF", 3), QStringLiteral("image/jpeg")},
        {"jpeg_two_bytes", QByteArray("\xFF\xD8", 2), std::nullopt},
        {"gif", QByteArray("GIF89a\0\0", 8), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TenantLogoRepository::imageType(c.bytes), c.expected) << c.name;
}

TEST(TenantProfileCodecTest, letterhead_is_written_trimmed_with_compact_bank_and_tax_ids)
{
    TenantLetterhead l;
    l.companyName = QStringLiteral("  Gleis GmbH ");
    l.city = QStringLiteral(" Halle ");
    l.iban = QStringLiteral(" de89 3704 0044 0532 0130 00 ");
    l.bic = QStringLiteral("cobade ffxxx");
    l.taxId = QStringLiteral("de 123\t456 789");
    l.taxNumber = QStringLiteral(" 12/345/67890 ");
    const VeylMap written = TenantProfileCodec::writeLetterhead(l);
    EXPECT_EQ(written.size(), 13);
    EXPECT_EQ(written.value(u"companyName"), VeylValue("Gleis GmbH"));
    EXPECT_EQ(written.value(u"companyCity"), VeylValue("Halle"));
    EXPECT_EQ(written.value(u"companyIban"), VeylValue("DE89370400440532013000"));
    EXPECT_EQ(written.value(u"companyBic"), VeylValue("COBADEFFXXX"));
    EXPECT_EQ(written.value(u"companyTaxId"), VeylValue("DE123456789"));
    EXPECT_EQ(written.value(u"companyTaxNumber"), VeylValue("12/345/67890")) << "only trimmed";
    EXPECT_EQ(written.value(u"companyRegister"), VeylValue(""));

    const VeylDocument document(QStringLiteral("tenants"), QStringLiteral("t1"), {{"companyName", "Gleis"}});
    const TenantLetterhead read = TenantProfileCodec::readLetterhead(document);
    EXPECT_EQ(read.companyName, QStringLiteral("Gleis"));
    EXPECT_TRUE(read.street.isEmpty());
}

class TenantProfileTest : public ::testing::Test {
protected:
    TenantTestStore store;
    MemoryFileStore files;
    TenantLogoRepository logos{store, files};
    TenantCompanyDataRepository companyData{store};
    TenantPayrollRulesRepository payroll{store};
    VeylSession admin = profilSitzung({VeylRole::admin});
};

template <typename Rejected, typename T>
QString refusal(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const Rejected& e) {
        return e.message();
    }
    return QStringLiteral("(angenommen)");
}

TEST_F(TenantProfileTest, logo_changes_are_for_admins_and_owners_only)
{
    const VeylSession dispatcher = profilSitzung({VeylRole::dispatcher, VeylRole::accounting, VeylRole::teamLead});
    EXPECT_EQ(refusal<TenantLogoRejected>(logos.upload(dispatcher, png())),
              QStringLiteral("Das Firmenlogo lädt nur der Admin des Unternehmens hoch."));
    EXPECT_EQ(refusal<TenantLogoRejected>(logos.remove(dispatcher)),
              QStringLiteral("Das Firmenlogo entfernt nur der Admin des Unternehmens."));
    EXPECT_TRUE(files.calls.isEmpty());
    EXPECT_EQ(store.transactions, 0);

    runTask(logos.upload(profilSitzung({VeylRole::owner}), png()));
    EXPECT_TRUE(files.files.contains(kPngPath));
}

TEST_F(TenantProfileTest, logo_upload_takes_png_or_jpeg_up_to_two_mebibytes)
{
    EXPECT_EQ(refusal<TenantLogoRejected>(logos.upload(admin, QByteArray("GIF89a-------", 13))),
              QStringLiteral("Bitte ein PNG- oder JPEG-Bild wählen."));
    EXPECT_EQ(refusal<TenantLogoRejected>(logos.upload(admin, png(TenantLogoRepository::kMaxBytes + 1))),
              QStringLiteral("Das Bild ist größer als 2 MB."));
    EXPECT_TRUE(files.calls.isEmpty());

    const QByteArray largest = png(TenantLogoRepository::kMaxBytes);
    runTask(logos.upload(admin, largest));
    EXPECT_EQ(files.files.value(kPngPath), largest);
}

TEST_F(TenantProfileTest, replacing_a_png_logo_by_a_jpeg_leaves_only_the_jpeg)
{
    store.seedTenant(QStringLiteral("t1"), {{"name", "Eins"}, {"logoUrl", "https://alt.example/logo.png"}});
    runTask(logos.upload(admin, png()));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"logoPath"), VeylValue(kPngPath));
    EXPECT_FALSE(store.tenant(QStringLiteral("t1")).contains(u"logoUrl"));

    runTask(logos.upload(admin, jpeg()));
    EXPECT_EQ(files.files.keys(), QStringList({kJpegPath}));
    const VeylMap tenant = store.tenant(QStringLiteral("t1"));
    EXPECT_EQ(tenant.value(u"logoPath"), VeylValue(kJpegPath));
    EXPECT_FALSE(tenant.contains(u"logoUrl"));
    EXPECT_EQ(tenant.value(u"name"), VeylValue("Eins"));
    EXPECT_EQ(runTask(logos.load(admin)), jpeg());

    runTask(logos.upload(admin, png(16, 'q')));
    EXPECT_EQ(files.files.keys(), QStringList({kPngPath}));
    EXPECT_EQ(runTask(logos.load(profilSitzung({VeylRole::driver}))), png(16, 'q'));
}

TEST_F(TenantProfileTest, a_failed_document_write_keeps_the_previous_logo_in_place)
{
    runTask(logos.upload(admin, png()));
    store.failTransactions = true;
    EXPECT_THROW(runTask(logos.upload(admin, jpeg())), StateError);

    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"logoPath"), VeylValue(kPngPath));
    EXPECT_TRUE(files.files.contains(kPngPath)) << "the file the document names is still there";
    store.failTransactions = false;
    EXPECT_EQ(runTask(logos.load(admin)), png());

    // Removal keeps the logo whole when the document cannot be changed.
    store.failTransactions = true;
    EXPECT_THROW(runTask(logos.remove(admin)), StateError);
    EXPECT_TRUE(files.files.contains(kPngPath));
}

TEST_F(TenantProfileTest, a_failed_removal_of_the_old_file_does_not_fail_the_upload)
{
    runTask(logos.upload(admin, png()));
    files.failingPaths.insert(kPngPath);
    runTask(logos.upload(admin, jpeg()));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"logoPath"), VeylValue(kJpegPath));
}

TEST_F(TenantProfileTest, removing_the_logo_deletes_both_files_and_both_fields)
{
    store.seedTenant(QStringLiteral("t1"), {{"logoPath", kPngPath}, {"logoUrl", "https://alt"}, {"name", "Eins"}});
    files.files.insert(kPngPath, png());
    files.files.insert(kJpegPath, jpeg());
    files.failingPaths.insert(kPngPath);

    runTask(logos.remove(admin));
    EXPECT_EQ(files.files.keys(), QStringList({kPngPath})) << "a failing deletion is passed over";
    EXPECT_TRUE(files.calls.contains(QStringLiteral("delete ") + kJpegPath));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")), (VeylMap{{"name", "Eins"}}));
    files.failingPaths.clear();
    EXPECT_EQ(runTask(logos.load(admin)), std::nullopt);
}

struct LogoLoadCase {
    const char* name;
    VeylMap tenant;
    QByteArray stored;
    bool found;
};

TEST_F(TenantProfileTest, logo_load_answers_none_for_anything_unusable)
{
    const QString logoName = QStringLiteral("tenants/t1/branding/logo/logo.png");
    const LogoLoadCase cases[] = {
        {"current_path", {{"logoPath", logoName}}, png(), true},
        {"older_folder_layout", {{"logoPath", "tenants/t1/logo/logo.png"}}, png(), true},
        {"bare_name", {{"logoPath", "logo.png"}}, png(), true},
        {"file_is_no_image", {{"logoPath", logoName}}, QByteArray("%PDF-1.4 ...."), false},
        {"path_is_empty", {{"logoPath", ""}}, png(), false},
        {"path_is_not_a_text", {{"logoPath", 5}}, png(), false},
        {"path_ends_in_a_slash", {{"logoPath", "tenants/t1/branding/logo/"}}, png(), false},
        {"path_names_a_parent", {{"logoPath", "tenants/t1/branding/.."}}, png(), false},
        {"no_path", {{"logoUrl", "https://alt/logo.png"}}, png(), false},
    };
    for (const auto& c : cases) {
        store.seedTenant(QStringLiteral("t1"), c.tenant);
        files.files.clear();
        files.files.insert(logoName, c.stored);
        const std::optional<QByteArray> loaded = runTask(logos.load(admin));
        EXPECT_EQ(loaded.has_value(), c.found) << c.name;
        if (c.found && loaded) {
            EXPECT_EQ(*loaded, c.stored) << c.name;
        }
    }

    store.seedTenant(QStringLiteral("t1"), {{"logoPath", logoName}});
    files.files.clear();
    EXPECT_EQ(runTask(logos.load(admin)), std::nullopt) << "file missing";
    files.files.insert(logoName, png());
    EXPECT_EQ(runTask(logos.load(profilSitzung({VeylRole::admin}, "t2"))), std::nullopt) << "no tenant document";
    store.failReads = true;
    EXPECT_EQ(runTask(logos.load(admin)), std::nullopt) << "read failure";
}

TEST_F(TenantProfileTest, company_data_is_checked_before_it_is_written)
{
    TenantLetterhead l;
    l.companyName = QStringLiteral("Gleis GmbH");
    l.iban = QStringLiteral("DE89 3704 0044 0532 0130 01");

    EXPECT_EQ(refusal<TenantCompanyDataRejected>(companyData.save(profilSitzung({VeylRole::dispatcher}), l)),
              QStringLiteral("Die Firmendaten ändern nur der Admin des Unternehmens oder der Besitzer."));
    EXPECT_EQ(refusal<TenantCompanyDataRejected>(companyData.save(admin, l)), QStringLiteral("Die IBAN ist nicht gültig."));
    l.companyName = QStringLiteral("   ");
    EXPECT_EQ(refusal<TenantCompanyDataRejected>(companyData.save(admin, l)),
              QStringLiteral("Bitte den Firmennamen eintragen."));
    EXPECT_EQ(store.transactions, 0);

    l.companyName = QStringLiteral(" Gleis GmbH ");
    l.iban = QStringLiteral("   ");
    runTask(companyData.save(admin, l));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"companyIban"), VeylValue(""));

    l.iban = QStringLiteral("de89 3704 0044 0532 0130 00");
    runTask(companyData.save(profilSitzung({VeylRole::owner}), l));
    const TenantLetterhead loaded = runTask(companyData.load(profilSitzung({VeylRole::driver})));
    EXPECT_EQ(loaded.companyName, QStringLiteral("Gleis GmbH"));
    EXPECT_EQ(loaded.iban, QStringLiteral("DE89370400440532013000"));
}

TEST_F(TenantProfileTest, company_data_load_gives_an_empty_letterhead_without_document_and_passes_failures_on)
{
    EXPECT_EQ(runTask(companyData.load(admin)), TenantLetterhead{});
    store.failReads = true;
    EXPECT_THROW(runTask(companyData.load(admin)), StateError);
}

TEST_F(TenantProfileTest, payroll_rules_are_for_owner_admin_and_accounting)
{
    const VeylMap rules{{"payBreakTime", true}};
    EXPECT_EQ(refusal<TenantPayrollRulesRejected>(payroll.save(profilSitzung({VeylRole::dispatcher, VeylRole::teamLead}), rules)),
              QStringLiteral("Die Lohnregeln ändern nur Admin, Buchhaltung oder der Besitzer."));
    runTask(payroll.save(profilSitzung({VeylRole::accounting}), rules));
    EXPECT_EQ(store.tenant(QStringLiteral("t1")).value(u"payBreakTime"), VeylValue(true));
}

TEST_F(TenantProfileTest, payroll_rules_name_only_the_unknown_keys)
{
    try {
        runTask(payroll.save(admin, {{"payBreakTime", true}, {"bonus", 5}, {"logoPath", "x"}}));
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keine Lohnregel: bonus, logoPath"));
    }
    runTask(payroll.save(admin, {}));
    EXPECT_EQ(store.transactions, 0) << "refused and empty maps write nothing";
}

TEST_F(TenantProfileTest, payroll_rules_merge_and_load_in_fixed_order)
{
    store.seedTenant(QStringLiteral("t1"),
                     {{"zusatzFeiertage", VeylList{VeylValue(VeylMap{{"day", "20241231"}})}},
                      {"weeksPerMonth", 4.33},
                      {"name", "Eins"},
                      {"overtimeBasis", nullptr}});
    runTask(payroll.save(admin, {{"travelPayMode", "km"}, {"payBreakTime", false}}));

    const VeylMap loaded = runTask(payroll.load(admin));
    EXPECT_EQ(loaded.keys(),
              QStringList({"payBreakTime", "overtimeBasis", "weeksPerMonth", "travelPayMode", "zusatzFeiertage"}));
    EXPECT_TRUE(loaded.value(u"overtimeBasis").isNull());
    EXPECT_EQ(loaded.value(u"weeksPerMonth"), VeylValue(4.33));
    EXPECT_TRUE(runTask(payroll.load(profilSitzung({VeylRole::admin}, "t2"))).isEmpty());
}

} // namespace
} // namespace veyl
