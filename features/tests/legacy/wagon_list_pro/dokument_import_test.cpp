// The document reader front: workbooks on the device, everything else to the
// registered reader, and what each failure means for the import.

#include "legacy/wagon_list_pro/dokument_import.h"

#include "identity/identity.h"
#include "layout/document_layout.h"
#include "legacy/compat/legacy_di.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "tenant/tenant_feature_repository.h"
#include "value/veyl_value.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;
using ::veyl::testing::sessionOf;
using ::veyl::testing::TenantTestStore;

// A reading service that counts its calls and fails or answers as told.
class ZaehlenderLeser final : public VeylDocumentReader {
public:
    int calls = 0;
    QString lastMime;
    std::function<layout::DocumentLayout()> answer = [] { return layout::DocumentLayout(); };

    QCoro::Task<layout::DocumentLayout> readLayout(QByteArray, QString mimeType) override
    {
        ++calls;
        lastMime = mimeType;
        co_return answer();
    }
};

class FesteSitzung final : public VeylSessionSource {
public:
    explicit FesteSitzung(VeylSession session) : m_session(std::move(session)) {}
    std::optional<VeylSession> sessionOrNull() const override { return m_session; }
    VeylSession requireSession() const override { return m_session; }

private:
    VeylSession m_session;
};

QByteArray leserMappe()
{
    docs::XlsxWorkbook book;
    docs::XlsxSheet& sheet = book.addSheet(QStringLiteral("Ladeliste"));
    sheet.writeText(QStringLiteral("A1"), QStringLiteral("Wagennummer"));
    sheet.writeText(QStringLiteral("B1"), QStringLiteral("Ladung (t)"));
    sheet.writeText(QStringLiteral("A2"), QStringLiteral("31 80 4960 255-6"));
    sheet.writeNumber(QStringLiteral("B2"), 24.5);
    return docs::XlsxWriter::toBytes(book);
}

class DokumentImportTest : public ::testing::Test {
protected:
    void TearDown() override { compat::LegacyDi::unregister<VeylDocumentReader>(); }
    DokumentImport import;
};

TEST(DokumentFormat, mime_type_by_ending)
{
    struct Case {
        const char* name;
        std::optional<QString> mime;
    };
    const std::vector<Case> cases = {
        {"Liste.XLSX", QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {"SCAN.PDF", QStringLiteral("application/pdf")},
        {"foto.png", QStringLiteral("image/png")},
        {"FOTO.JPG", QStringLiteral("image/jpeg")},
        {"foto.jpeg", QStringLiteral("image/jpeg")},
        {"a.tif", QStringLiteral("image/tiff")},
        {"a.tiff", QStringLiteral("image/tiff")},
        {"a.webp", QStringLiteral("image/webp")},
        {"a.gif", QStringLiteral("image/gif")},
        {"a.bmp", QStringLiteral("image/bmp")},
        // No reader knows these: refused, never passed on as a picture.
        {"alt.xls", std::nullopt},
        {"ohne_endung", std::nullopt},
        {"liste.csv", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DokumentImport::formatNachEndung(QString::fromLatin1(c.name)), c.mime) << c.name;
}

TEST_F(DokumentImportTest, a_workbook_is_read_on_the_device_even_where_a_service_exists)
{
    ZaehlenderLeser service;
    compat::LegacyDi::registerSingleton<VeylDocumentReader>(&service);
    EXPECT_TRUE(import.dienstVerfuegbar());
    const DokumentLesung lesung = runTask(import.lies(leserMappe(), DokumentImport::kXlsxMime));
    ASSERT_TRUE(std::holds_alternative<DokumentGelesen>(lesung));
    const auto& rows = std::get<DokumentGelesen>(lesung).ergebnis.rows;
    ASSERT_EQ(rows.size(), 1u);
    const ImportZeile zeile = ImportZeile::aus(rows.front());
    EXPECT_EQ(zeile.number, QStringLiteral("318049602556"));
    EXPECT_EQ(zeile.load, 24.5);
    EXPECT_FALSE(zeile.loadMissing);
    EXPECT_EQ(service.calls, 0);

    runTask(import.lies(QByteArray("%PDF"), QStringLiteral("application/pdf")));
    EXPECT_EQ(service.calls, 1);
    EXPECT_EQ(service.lastMime, QStringLiteral("application/pdf"));
}

TEST_F(DokumentImportTest, without_a_service_a_pdf_fails_as_not_on_this_device)
{
    EXPECT_FALSE(import.dienstVerfuegbar());
    const DokumentLesung lesung = runTask(import.lies(QByteArray("%PDF"), QStringLiteral("application/pdf")));
    ASSERT_TRUE(std::holds_alternative<DokumentFehler>(lesung));
    const VeylDocumentReaderError& fehler = *std::get<DokumentFehler>(lesung).fehler;
    EXPECT_EQ(fehler.typeName(), QStringLiteral("VeylDocumentReaderNotOnThisDevice"));
    EXPECT_EQ(fehler.message(), QStringLiteral("Auf diesem Geraet gibt es keinen Zugang zum Dokumentleser."));
    EXPECT_EQ(DokumentImport::meldung(veylGermanTexts(), fehler),
              QStringLiteral("PDF und Fotos lassen sich auf diesem Gerät nicht einlesen. Bitte am Telefon ausführen – "
                             "Excel-Dateien gehen auch hier."));
}

TEST_F(DokumentImportTest, a_corrupt_workbook_is_an_unsupported_file)
{
    const DokumentLesung lesung = runTask(import.lies(QByteArray("PK kaputt"), DokumentImport::kXlsxMime));
    ASSERT_TRUE(std::holds_alternative<DokumentFehler>(lesung));
    const VeylDocumentReaderError& fehler = *std::get<DokumentFehler>(lesung).fehler;
    EXPECT_EQ(fehler.typeName(), QStringLiteral("VeylDocumentUnsupported"));
    EXPECT_EQ(DokumentImport::meldung(veylGermanTexts(), fehler), QStringLiteral("Diese Datei lässt sich nicht lesen."));
}

TEST_F(DokumentImportTest, only_not_configured_and_not_enabled_fall_back_to_the_ai)
{
    ZaehlenderLeser service;
    compat::LegacyDi::registerSingleton<VeylDocumentReader>(&service);
    struct Case {
        const char* name;
        std::function<void()> fail;
        bool rueckfall;
    };
    const std::vector<Case> cases = {
        {"not configured", [] { throw VeylDocumentReaderNotConfigured(QStringLiteral("x")); }, true},
        {"not enabled", [] { throw VeylDocumentReaderNotEnabled(QStringLiteral("x")); }, true},
        {"not allowed", [] { throw VeylDocumentReaderNotAllowed(QStringLiteral("x")); }, false},
        {"timeout", [] { throw VeylDocumentReaderTimeout(QStringLiteral("x")); }, false},
        {"not on this device", [] { throw VeylDocumentReaderNotOnThisDevice(QStringLiteral("x")); }, false},
    };
    for (const Case& c : cases) {
        service.answer = [&c]() -> layout::DocumentLayout {
            c.fail();
            return {};
        };
        const DokumentLesung lesung = runTask(import.lies(QByteArray("x"), QStringLiteral("image/png")));
        EXPECT_EQ(std::holds_alternative<DokumentRueckfallKi>(lesung), c.rueckfall) << c.name;
        EXPECT_EQ(std::holds_alternative<DokumentFehler>(lesung), !c.rueckfall) << c.name;
    }
}

TEST(LocalFirstReader, a_local_failure_that_is_no_reader_failure_becomes_unsupported)
{
    class Broken final : public VeylLocalLayoutReader {
    public:
        bool nimmt(const QString& mime) const override { return mime == QLatin1String("text/csv"); }
        layout::DocumentLayout lies(const QByteArray&) const override { throw std::runtime_error("Speicher voll"); }
    };
    auto remote = std::make_shared<ZaehlenderLeser>();
    LocalFirstDocumentReader reader({std::make_shared<Broken>()}, remote);
    try {
        runTask(reader.readLayout(QByteArray("a;b"), QStringLiteral("text/csv")));
        FAIL() << "expected a failure";
    } catch (const VeylDocumentUnsupported& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Lokal nicht lesbar: Speicher voll"));
    }
    EXPECT_EQ(remote->calls, 0);
}

TEST_F(DokumentImportTest, a_guarded_unavailable_reader_counts_as_no_service)
{
    TenantTestStore store;
    TenantFeatureRepository switches(store);
    FesteSitzung session(sessionOf("t1", "u1", {VeylRole::user}));
    UnavailableDocumentReader unavailable;
    GuardedDocumentReader guarded(unavailable, session, switches);
    compat::LegacyDi::registerSingleton<VeylDocumentReader>(&guarded);
    EXPECT_FALSE(import.dienstVerfuegbar());
    EXPECT_TRUE(DokumentImport::istNichtVerfuegbar(import.leser().get()));

    ZaehlenderLeser real;
    GuardedDocumentReader guardedReal(real, session, switches);
    compat::LegacyDi::registerSingleton<VeylDocumentReader>(&guardedReal);
    EXPECT_TRUE(import.dienstVerfuegbar());
}

TEST(DokumentMeldung, every_reader_failure_has_its_catalogue_text)
{
    const VeylLocalizations& t = veylGermanTexts();
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderFailed(QStringLiteral("x"), QStringLiteral("c"))),
              QStringLiteral("Das Einlesen ist fehlgeschlagen."));
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderUnavailable(QStringLiteral("x"))),
              QStringLiteral("Der Dokumentleser ist gerade nicht erreichbar (kein Netz?). Bitte später noch einmal "
                             "versuchen."));
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderQuotaExceeded(QStringLiteral("x"))),
              QStringLiteral("Das KI-Tageskontingent ist aufgebraucht. Morgen geht es weiter."));
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderTimeout(QStringLiteral("x"))),
              QStringLiteral("Das Einlesen hat zu lange gedauert. Bitte noch einmal versuchen."));
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderNotConfigured(QStringLiteral("x"))),
              QStringLiteral("Der Dokumentleser ist noch nicht eingerichtet."));
    const QString nichtFrei = QStringLiteral("Das Einlesen von Dokumenten ist für Ihr Unternehmen nicht freigeschaltet.");
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderNotAllowed(QStringLiteral("x"))), nichtFrei);
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderNotEnabled(QStringLiteral("x"))), nichtFrei);
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentTooLarge(QStringLiteral("x"))),
              QStringLiteral("Die Datei ist zu groß (höchstens 20 MB und 15 Seiten)."));
    EXPECT_EQ(DokumentImport::meldung(t, VeylDocumentReaderError(QStringLiteral("x"))), std::nullopt);
}

TEST(ImportZeileReview, review_rows_carry_only_what_the_row_has)
{
    ImportZeile leer;
    leer.number = QStringLiteral("4960255");
    const VeylMap bare = leer.alsPruefeintrag(QString());
    EXPECT_EQ(bare.size(), 2);
    EXPECT_EQ(bare.value(QStringLiteral("number")).toText(), QStringLiteral("4960255"));
    EXPECT_TRUE(bare.value(QStringLiteral("load")).isDouble());
    EXPECT_EQ(bare.value(QStringLiteral("load")).toDouble(), 0.0);

    ImportZeile voll = leer;
    voll.load = 12.5;
    voll.rid = QStringLiteral("UN 1203 Kl. 3");
    const VeylMap full = voll.alsPruefeintrag(QStringLiteral("Prüfziffer stimmt nicht"));
    EXPECT_EQ(full.size(), 4);
    EXPECT_EQ(full.value(QStringLiteral("rid")).toText(), QStringLiteral("UN 1203 Kl. 3"));
    EXPECT_EQ(full.value(QStringLiteral("hinweis")).toText(), QStringLiteral("Prüfziffer stimmt nicht"));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
