// The printed-list photo import with a fake photo scanner, a fake document
// reader and a fake AI gateway: the desktop's single notice, the reader's
// rows, the AI fallback and its messages, a closing screen and a cancelled
// review.
#include "legacy/wagon_list_pro/printed_list_import.h"
#include "legacy/wagon_list_pro/pro_scan.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "layout/document_layout.h"
#include "legacy/compat/legacy_di.h"
#include "value/veyl_value.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "run_task.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;

class FotoScanner final : public VeylFotoScanner {
public:
    int calls = 0;
    ScanType type = ScanType::document;
    bool mitKi = true;
    std::optional<ScanErgebnis> answer;
    QCoro::Task<std::optional<ScanErgebnis>> scannen(QPointer<QWidget>, ScanType t, QStringList, bool ki) override
    {
        ++calls;
        type = t;
        mitKi = ki;
        co_return std::optional<ScanErgebnis>(answer);  // a copy: the member is asked again
    }
};

class Leser final : public VeylDocumentReader {
public:
    int calls = 0;
    QString mime;
    std::function<layout::DocumentLayout()> answer = [] { return layout::DocumentLayout(); };
    QCoro::Task<layout::DocumentLayout> readLayout(QByteArray, QString mimeType) override
    {
        ++calls;
        mime = mimeType;
        co_return answer();
    }
};

class Gateway final : public VeylAiGateway {
public:
    QList<VeylAiRequest> requests;
    std::function<QString()> answer = [] { return QStringLiteral("[]"); };
    QCoro::Task<QString> generate(VeylAiRequest request) override
    {
        requests << request;
        co_return answer();
    }
};

layout::DocumentLayout zeilen(const QStringList& texte)
{
    layout::DocumentLayout layout;
    for (const QString& text : texte)
        layout.lines << layout::LayoutLine{text, 1};
    return layout;
}

class GedruckteListeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = new QWidget;
        screen->resize(800, 600);
        QObject::connect(VeylSnackBarHost::of(screen), &VeylSnackBarHost::messageShown,
                         [this](const QString& text) { snacks << text; });
        QFile foto(QDir(ordner.path()).filePath(QStringLiteral("liste.jpg")));
        foto.open(QIODevice::WriteOnly);
        foto.write("\xff\xd8\xff\xe0 jpeg");
        fotoPfad = foto.fileName();
        scanner.answer = ScanErgebnis{};
        scanner.answer->image = compat::GewaehlteDatei{fotoPfad, QStringLiteral("image/jpeg")};
        compat::LegacyDi::registerSingleton<VeylFotoScanner>(&scanner);
    }
    void TearDown() override
    {
        compat::LegacyDi::unregister<VeylFotoScanner>();
        compat::LegacyDi::unregister<VeylAiGateway>();
        compat::LegacyDi::unregister<VeylDocumentReader>();
        delete screen;
    }

    std::optional<QList<VeylMap>> importiere()
    {
        PrintedListImportService service(
            ki, DokumentImport(), [this](QPointer<QWidget>, QList<VeylMap> rows) -> QCoro::Task<std::optional<QList<VeylMap>>> {
                ++pruefungen;
                gepruefte = rows;
                co_return std::optional<QList<VeylMap>>(pruefAntwort);
            });
        return runTask(service.startCameraImportFlow(screen));
    }
    void mitLeser() { compat::LegacyDi::registerSingleton<VeylDocumentReader>(&leser); }
    void mitKi() { compat::LegacyDi::registerSingleton<VeylAiGateway>(&gateway); }
    void leserNichtEingerichtet()
    {
        mitLeser();
        leser.answer = []() -> layout::DocumentLayout {
            throw VeylDocumentReaderNotConfigured(QStringLiteral("nicht eingerichtet"));
        };
    }

    QWidget* screen = nullptr;
    ::veyl::testing::TempFolder ordner;
    QString fotoPfad;
    QStringList snacks;
    FotoScanner scanner;
    Leser leser;
    Gateway gateway;
    WagonAiService ki;
    int pruefungen = 0;
    QList<VeylMap> gepruefte;
    std::optional<QList<VeylMap>> pruefAntwort;
};

TEST_F(GedruckteListeTest, without_reader_and_ai_only_the_notice_shows_and_no_photo_is_taken)
{
    compat::LegacyDi::registerSingleton<VeylAiGateway>(new UnavailableAiGateway());
    EXPECT_FALSE(importiere());
    EXPECT_EQ(snacks, QStringList{veylTexts().docReaderNotOnThisDevice()});
    EXPECT_EQ(scanner.calls, 0);
    EXPECT_EQ(pruefungen, 0);
    delete compat::LegacyDi::find<VeylAiGateway>();
}

TEST_F(GedruckteListeTest, the_readers_rows_go_to_the_review_and_its_records_come_back)
{
    mitLeser();
    leser.answer = [] { return zeilen({QStringLiteral("Wagen 31 80 4960 255-6"), QStringLiteral("37 80 4556 481-2")}); };
    VeylMap bestaetigt;
    bestaetigt.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31804960255"));
    bestaetigt.insert(QStringLiteral("Gewicht Ladung"), 20.5);
    pruefAntwort = QList<VeylMap>{bestaetigt};

    const std::optional<QList<VeylMap>> records = importiere();
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, *pruefAntwort);
    EXPECT_EQ(scanner.type, ScanType::printedWagonList);
    EXPECT_FALSE(scanner.mitKi);
    EXPECT_EQ(leser.mime, QStringLiteral("image/jpeg"));
    ASSERT_EQ(gepruefte.size(), 2);
    EXPECT_EQ(gepruefte.at(0).value(QStringLiteral("number")).toText(), QStringLiteral("318049602556"));
    EXPECT_TRUE(gateway.requests.isEmpty());
    EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(GedruckteListeTest, review_hints_name_each_finding_kind_once)
{
    reading::WagonTableResult tabelle;
    for (const char* digits : {"31804960255", "37804556481", "33806652007"}) {
        reading::WagonTableRow row;
        row.digits = QString::fromLatin1(digits);
        row.text = row.digits;
        row.loadTonnes = 20.0;
        tabelle.rows.push_back(row);
    }
    tabelle.rows[1].issues = {reading::IssueLowConfidence{reading::WagonColumn::wagonNumber, 0.4},
                              reading::IssueLowConfidence{reading::WagonColumn::load, 0.3}};
    tabelle.rows[2].loadTonnes.reset();

    const QList<VeylMap> rows = PrintedListImportService::pruefzeilen(tabelle);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows.at(0).contains(QStringLiteral("hinweis")));
    EXPECT_EQ(rows.at(1).value(QStringLiteral("hinweis")).toText(), veylTexts().docRowLowConfidence());
    EXPECT_FALSE(rows.at(2).contains(QStringLiteral("hinweis"))) << "a missing load is no hint here";
    EXPECT_EQ(rows.at(2).value(QStringLiteral("load")).toDouble(), 0.0);
}

TEST_F(GedruckteListeTest, nothing_read_or_a_reader_failure_ends_in_an_orange_message)
{
    mitLeser();
    EXPECT_FALSE(importiere());
    EXPECT_EQ(snacks, QStringList{veylTexts().docReaderNothingFound()});

    snacks.clear();
    leser.answer = []() -> layout::DocumentLayout { throw VeylDocumentTooLarge(QStringLiteral("zu groß")); };
    EXPECT_FALSE(importiere());
    EXPECT_EQ(snacks, QStringList{veylTexts().docReaderTooLarge()});
    EXPECT_EQ(pruefungen, 0);
}

TEST_F(GedruckteListeTest, a_reader_that_is_not_set_up_hands_the_photo_to_the_ai)
{
    leserNichtEingerichtet();
    mitKi();
    gateway.answer = [] {
        return QStringLiteral("```json\n[{\"number\": \"31 80 4960 255-6\", \"load\": 22.5}, {\"number\": \"378045564812\"}]\n```");
    };
    pruefAntwort = QList<VeylMap>{};
    const std::optional<QList<VeylMap>> records = importiere();
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->isEmpty());
    ASSERT_EQ(gateway.requests.size(), 1);
    EXPECT_EQ(gateway.requests.constFirst().feature, QStringLiteral("analyzePrintedWagonListPhoto"));
    EXPECT_EQ(gateway.requests.constFirst().text, WagonAiService::promptPrintedWagonList());
    ASSERT_EQ(gepruefte.size(), 2);
    EXPECT_EQ(gepruefte.at(0).value(QStringLiteral("number")).toText(), QStringLiteral("31 80 4960 255-6"));
    EXPECT_EQ(gepruefte.at(0).value(QStringLiteral("load")).toDouble(), 22.5);
    EXPECT_EQ(snacks, QStringList{veylTexts().docReaderAiFallback()});
}

TEST_F(GedruckteListeTest, an_ai_answer_without_rows_names_the_reason)
{
    leserNichtEingerichtet();
    mitKi();
    const QString nichtEingerichtet = veylTexts().docReaderNotConfigured();
    struct Case {
        const char* name;
        std::function<QString()> answer;
        QString message;
    };
    const QList<Case> cases{
        {"empty list", [] { return QStringLiteral("[]"); }, QStringLiteral("Keine Wagennummern erkannt.")},
        {"error text without failure", [] { return QStringLiteral("Error in line 3"); },
         QStringLiteral("Keine Wagennummern erkannt.")},
        {"consent", []() -> QString { throw VeylAiConsentMissing(QStringLiteral("x")); },
         QStringLiteral("Ohne Ihre Zustimmung zum Hinweis wird nichts an die KI geschickt.")},
        {"unreachable", []() -> QString { throw VeylAiUnavailable(QStringLiteral("x")); },
         QStringLiteral("Die KI ist gerade nicht erreichbar (kein Netz oder Zeitüberschreitung). Bitte später noch "
                        "einmal versuchen.")},
        {"not allowed", []() -> QString { throw VeylAiNotAllowed(QStringLiteral("x")); },
         QStringLiteral("Die KI ist für dieses Konto nicht freigegeben.")},
        {"failed", []() -> QString { throw VeylAiFailed(QStringLiteral("x"), QStringLiteral("internal")); },
         QStringLiteral("Die KI-Auswertung ist fehlgeschlagen.")},
        {"empty answer", []() -> QString { throw VeylAiEmptyAnswer(QStringLiteral("x")); },
         QStringLiteral("Die KI hat nichts erkannt.")},
        {"rejected", []() -> QString { throw VeylAiRejected(QStringLiteral("x")); },
         QStringLiteral("Die KI hat die Anfrage abgelehnt (Datei zu groß oder nicht lesbar).")},
        {"daily quota without message", []() -> QString { throw VeylAiDailyQuotaExceeded(QString()); },
         QStringLiteral("Das KI-Tageskontingent ist aufgebraucht. Morgen geht es weiter.")},
        {"daily quota with message", []() -> QString { throw VeylAiDailyQuotaExceeded(QStringLiteral("Bis 0 Uhr.")); },
         QStringLiteral("Bis 0 Uhr.")},
        {"quota", []() -> QString { throw VeylAiQuotaExceeded(QStringLiteral("x")); },
         QStringLiteral("Das KI-Kontingent ist erschöpft.")},
        {"other failure", []() -> QString { throw VeylAiError(QStringLiteral("x")); },
         veylTexts().docReaderNothingFound()},
        {"disabled for the tenant", []() -> QString { throw VeylAiDisabledForTenant(QStringLiteral("x")); },
         nichtEingerichtet},
        {"not on this device", []() -> QString { throw VeylAiNotOnThisDevice(QStringLiteral("x")); },
         nichtEingerichtet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        snacks.clear();
        gateway.answer = c.answer;
        EXPECT_FALSE(importiere());
        EXPECT_EQ(snacks, (QStringList{veylTexts().docReaderAiFallback(), c.message}));
    }
    EXPECT_EQ(pruefungen, 0);
}

TEST_F(GedruckteListeTest, a_malformed_ai_answer_fails_the_reading)
{
    leserNichtEingerichtet();
    mitKi();
    for (const char* antwort : {"{\"number\": \"1\"}", "[1, 2]", "[{\"number\": \"1\"}"}) {
        SCOPED_TRACE(antwort);
        snacks.clear();
        gateway.answer = [antwort] { return QString::fromLatin1(antwort); };
        EXPECT_FALSE(importiere());
        EXPECT_EQ(snacks, (QStringList{veylTexts().docReaderAiFallback(), veylTexts().docReaderFailed()}));
    }
    EXPECT_EQ(pruefungen, 0);
}

TEST_F(GedruckteListeTest, with_the_reader_but_without_ai_the_readers_own_message_shows)
{
    leserNichtEingerichtet();
    EXPECT_FALSE(importiere());
    EXPECT_EQ(scanner.calls, 1);
    EXPECT_EQ(snacks, QStringList{veylTexts().docReaderNotConfigured()});
}

TEST_F(GedruckteListeTest, no_photo_a_closed_screen_or_a_cancelled_review_end_quietly)
{
    mitLeser();
    leser.answer = [] { return zeilen({QStringLiteral("31 80 4960 255-6")}); };

    scanner.answer.reset();
    EXPECT_FALSE(importiere());
    scanner.answer = ScanErgebnis{};
    EXPECT_FALSE(importiere()) << "a scan without picture";
    EXPECT_EQ(leser.calls, 0);

    scanner.answer->image = compat::GewaehlteDatei{fotoPfad, QStringLiteral("image/jpeg")};
    pruefAntwort.reset();
    EXPECT_FALSE(importiere());
    EXPECT_EQ(pruefungen, 1);

    leser.answer = [this] {
        delete screen;
        screen = nullptr;
        return zeilen({QStringLiteral("31 80 4960 255-6")});
    };
    PrintedListImportService service(ki, DokumentImport(), [this](QPointer<QWidget>, QList<VeylMap>) {
        ++pruefungen;
        return []() -> QCoro::Task<std::optional<QList<VeylMap>>> { co_return QList<VeylMap>{}; }();
    });
    EXPECT_FALSE(runTask(service.startCameraImportFlow(screen)));
    EXPECT_EQ(pruefungen, 1);
    EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(GedruckteListeTest, a_photo_of_unknown_format_is_refused_not_sent)
{
    mitLeser();
    scanner.answer->image = compat::GewaehlteDatei{QDir(ordner.path()).filePath(QStringLiteral("liste.heic")), {}};
    QFile(scanner.answer->image->path).open(QIODevice::WriteOnly);
    EXPECT_FALSE(importiere());
    EXPECT_EQ(leser.calls, 0);
    EXPECT_EQ(snacks, QStringList{veylTexts().docReaderUnsupported()});
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
