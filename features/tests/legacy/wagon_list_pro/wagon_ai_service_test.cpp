// The wagon-list AI questions against a scripted gateway: what is sent, how
// answers are cleaned and how failures read.

#include "legacy/wagon_list_pro/wagon_ai_service.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "legacy/compat/legacy_di.h"
#include "sheet/excel/xlsx_workbook.h"
#include "sheet/excel/xlsx_writer.h"
#include "value/veyl_value.h"

#include "identity/identity.h"
#include "tenant/tenant_feature_repository.h"

#include "run_task.h"
#include "scan_test_doubles.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;

using testing::KiScriptGateway;

class WagonAiServiceTest : public ::testing::Test {
protected:
    void SetUp() override { compat::LegacyDi::registerSingleton<VeylAiGateway>(&gateway); }
    void TearDown() override { compat::LegacyDi::unregister<VeylAiGateway>(); }

    FotoDatei foto(const QString& mime = {}) const
    {
        return FotoDatei{QStringLiteral("wagen.jpg"), QByteArray("JPEGDATA"), mime};
    }

    KiScriptGateway gateway;
    std::vector<std::chrono::milliseconds> pausen;
    WagonAiService service{[this](std::chrono::milliseconds dauer) -> QCoro::Task<void> {
        pausen.push_back(dauer);
        co_return;
    }};
};

QByteArray kiMappe(const std::function<void(docs::XlsxWorkbook&)>& fill)
{
    docs::XlsxWorkbook book;
    fill(book);
    return docs::XlsxWriter::toBytes(book);
}


// ---- prompts ----

QString goldenPath(const QString& name)
{
    return QStringLiteral(VEYL_TEST_DATA_DIR "/wagon_ai_prompts/") + name + QStringLiteral(".txt");
}

struct PromptCase {
    const char* feature;
    std::function<QCoro::Task<void>(WagonAiService&)> ask;
};

TEST_F(WagonAiServiceTest, every_question_sends_its_golden_prompt_under_its_feature_name)
{
    const QByteArray mappe = kiMappe([](docs::XlsxWorkbook& book) {
        docs::XlsxSheet& sheet = book.addSheet(QStringLiteral("Ladeliste"));
        sheet.writeText(QStringLiteral("A1"), QStringLiteral("Waggon"));
        sheet.writeText(QStringLiteral("B1"), QStringLiteral("C-Gross (int)"));
        sheet.writeText(QStringLiteral("A2"), QStringLiteral("3780-4556481-2"));
        sheet.writeNumber(QStringLiteral("B2"), 30555);
    });
    const FotoDatei bild = foto();
    const std::vector<PromptCase> cases = {
        {"analyzeRevisionGrid", [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeRevisionGrid(bild); }},
        {"analyzeMaxLoad", [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeMaxLoad(bild); }},
        {"analyzeBrakeSwitch", [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeBrakeSwitch(bild); }},
        {"analyzeWagonLength", [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeWagonLength(bild); }},
        {"analyzeLoadLimit", [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeLoadLimit(bild); }},
        {"analyzeDangerousGoodsPlacard",
         [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeDangerousGoodsPlacard(bild); }},
        {"analyzeBrakeBlock", [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeBrakeBlock(bild); }},
        {"extractWagonNumber", [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.extractWagonNumber(bild); }},
        {"analyzeLoadListImageOrPdf",
         [](WagonAiService& s) -> QCoro::Task<void> {
             const QString mime = QStringLiteral("application/pdf");
             co_await s.analyzeLoadListImageOrPdf(QByteArray("%PDF"), mime);
         }},
        {"analyzeExcel", [mappe](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzeExcel(mappe); }},
        {"analyzePrintedWagonListPhoto",
         [bild](WagonAiService& s) -> QCoro::Task<void> { co_await s.analyzePrintedWagonListPhoto(bild); }},
        {"askExpertChat",
         [](WagonAiService& s) -> QCoro::Task<void> {
             QStringList kontext;
             kontext << QStringLiteral("Notiz A") << QStringLiteral("Notiz B");
             const QString frage = QStringLiteral("Was ist ein Bremszettel?");
             co_await s.askExpertChat(kontext, frage);
         }},
        {"extractDefinitionsFromPdf",
         [](WagonAiService& s) -> QCoro::Task<void> { co_await s.extractDefinitionsFromPdf(QByteArray("%PDF")); }},
    };
    const bool schreiben = qEnvironmentVariableIsSet("VEYL_WRITE_GOLDEN");
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.feature);
        gateway.requests.clear();
        gateway.answer(QStringLiteral("[]"));
        runTask(c.ask(service));
        ASSERT_FALSE(gateway.requests.isEmpty());
        const VeylAiRequest& request = gateway.requests.constFirst();
        EXPECT_EQ(request.feature, QString::fromLatin1(c.feature));
        QFile golden(goldenPath(QString::fromLatin1(c.feature)));
        if (schreiben) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(request.text.toUtf8());
            continue;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
        EXPECT_EQ(request.text, QString::fromUtf8(golden.readAll()));
    }
}

TEST_F(WagonAiServiceTest, the_fixed_prompts_read_word_for_word)
{
    EXPECT_EQ(WagonAiService::promptDangerousGoodsPlacard(),
              QStringLiteral("      Analysiere dieses Bild einer orangen Gefahrgut-Tafel (ADR/RID) an einem\n"
                             "      Güterwagen. Die Tafel ist waagerecht durch einen Balken geteilt:\n"
                             "      - OBEN steht die Gefahrnummer/Kemlerzahl (2-3 Ziffern, ggf. mit \"X\"\n"
                             "        davor bei wassergefährlichen Stoffen).\n"
                             "      - UNTEN steht die UN-Nummer (immer genau 4 Ziffern, ggf. mit führender\n"
                             "        Null, z.B. \"0004\").\n"
                             "\n"
                             "      ANTWORTE AUSSCHLIESSLICH MIT DIESEM JSON:\n"
                             "      {\n"
                             "        \"unNummer\": \"string (4 Ziffern)\",\n"
                             "        \"kemlerzahl\": \"string oder null\"\n"
                             "      }\n"
                             "    "));
    EXPECT_FALSE(WagonAiService::promptWagonNumber().contains(QLatin1Char('\n')));
    EXPECT_TRUE(WagonAiService::promptWagonNumber().startsWith(
        QStringLiteral("Finde die 12-stellige UIC-Wagennummer auf diesem Bild eines Güterwagens. WICHTIG:")));
    EXPECT_TRUE(WagonAiService::promptWagonNumber().endsWith(
        QStringLiteral("Wenn du keine solche Nummer finden kannst, antworte mit 'Error'.")));

    const QString chat = WagonAiService::expertChatPrompt({QStringLiteral("A")}, QStringLiteral("F?"));
    EXPECT_TRUE(chat.startsWith(QStringLiteral(
        "      Du bist ein hochqualifizierter KI-Assistent für Kastelor und Eisenbahner. \n")));
    EXPECT_TRUE(chat.contains(QStringLiteral("      KONTEXT-DATEN:\n      A\n      \n      RICHTLINIEN:\n")));
    EXPECT_TRUE(chat.contains(QStringLiteral("[Quelle: TITEL DER NOTIZ]")));
    EXPECT_TRUE(chat.contains(QStringLiteral("[PDF: TITEL DES PDFS | Seite X]")));
    EXPECT_TRUE(chat.endsWith(QStringLiteral("      NUTZER-FRAGE:\n      F?\n    ")));

    // Every several-line prompt indents by six blanks and ends with a line
    // break and four blanks.
    for (const QString& prompt :
         {WagonAiService::promptRevisionGrid(), WagonAiService::promptMaxLoad(), WagonAiService::promptBrakeSwitch(),
          WagonAiService::promptWagonLength(), WagonAiService::promptLoadLimit(), WagonAiService::promptBrakeBlock(),
          WagonAiService::promptLoadListImageOrPdf(), WagonAiService::promptPrintedWagonList(),
          WagonAiService::promptDefinitions()}) {
        EXPECT_TRUE(prompt.endsWith(QStringLiteral("\n    ")));
        for (const QString& line : prompt.chopped(5).split(QLatin1Char('\n')))
            EXPECT_TRUE(line.isEmpty() || line.startsWith(QStringLiteral("      "))) << line.toStdString();
    }
    EXPECT_TRUE(WagonAiService::promptExcelPrefix().endsWith(QStringLiteral("      CSV DATEN:\n      ")));
}

// ---- answers ----

TEST(WagonAiCleaning, answers_are_cut_to_their_json)
{
    struct Case {
        const char* name;
        QString answer;
        QString cleaned;
    };
    const std::vector<Case> cases = {
        {"fenced object", QStringLiteral("```json\n{\"maxLoad\": 58.5}\n```"), QStringLiteral("{\"maxLoad\": 58.5}")},
        {"sentence around an object", QStringLiteral("Hier das Ergebnis: {\"a\": 1} Viel Erfolg."),
         QStringLiteral("{\"a\": 1}")},
        {"object holding a list is cut to the list", QStringLiteral("{\"wagen\": [1, 2], \"x\": 3}"),
         QStringLiteral("[1, 2]")},
        {"outermost brackets of a list", QStringLiteral("x [[1], [2]] y"), QStringLiteral("[[1], [2]]")},
        {"no bracket", QStringLiteral("  keine Angabe \n"), QStringLiteral("keine Angabe")},
        {"bracket order reversed", QStringLiteral("] und ["), QStringLiteral("] und [")},
        {"plain fence", QStringLiteral("```\n[]\n```"), QStringLiteral("[]")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WagonAiService::cleanJsonString(c.answer), c.cleaned) << c.name;
}

TEST_F(WagonAiServiceTest, photos_go_as_jpeg_unless_typed_and_load_lists_with_their_own_type)
{
    gateway.answer(QStringLiteral("{}"));
    gateway.answer(QStringLiteral("{}"));
    gateway.answer(QStringLiteral("[]"));
    runTask(service.analyzeMaxLoad(foto()));
    runTask(service.analyzeMaxLoad(foto(QStringLiteral("image/png"))));
    runTask(service.analyzeLoadListImageOrPdf(QByteArray("x"), QStringLiteral("image/tiff")));
    ASSERT_EQ(gateway.requests.size(), 3);
    EXPECT_EQ(gateway.requests.at(0).images.constFirst().mimeType, QStringLiteral("image/jpeg"));
    EXPECT_EQ(gateway.requests.at(0).images.constFirst().bytes, QByteArray("JPEGDATA"));
    EXPECT_EQ(gateway.requests.at(1).images.constFirst().mimeType, QStringLiteral("image/png"));
    EXPECT_EQ(gateway.requests.at(2).images.constFirst().mimeType, QStringLiteral("image/tiff"));
}

TEST_F(WagonAiServiceTest, wagon_number_answers)
{
    gateway.answer(QStringLiteral("  31 80 4960 255-4 \n"));
    gateway.answer(QStringLiteral("Error"));
    EXPECT_EQ(runTask(service.extractWagonNumber(foto())), QStringLiteral("318049602554"));
    EXPECT_EQ(runTask(service.extractWagonNumber(foto())), QStringLiteral("Error"));
    EXPECT_EQ(service.lastError(), nullptr);

    compat::LegacyDi::unregister<VeylAiGateway>();
    EXPECT_EQ(runTask(service.extractWagonNumber(foto())),
              QStringLiteral("Error: Die KI-Auswertung gibt es auf diesem Gerät nicht. Bitte am Telefon ausführen oder "
                             "die Werte von Hand eintragen."));
    ASSERT_NE(service.lastError(), nullptr);
    EXPECT_NE(dynamic_cast<const VeylAiNotOnThisDevice*>(service.lastError()), nullptr);
    EXPECT_EQ(service.lastError()->message(), QStringLiteral("Kein KI-Zugang eingetragen."));
}

TEST_F(WagonAiServiceTest, failures_read_as_the_table_says)
{
    struct Case {
        const char* name;
        std::function<void(KiScriptGateway&)> script;
        QString message;
    };
    const std::vector<Case> cases = {
        {"not on this device", [](KiScriptGateway& g) { g.fail(VeylAiNotOnThisDevice(QStringLiteral("x"))); },
         QStringLiteral("Die KI-Auswertung gibt es auf diesem Gerät nicht. Bitte am Telefon ausführen oder die Werte "
                        "von Hand eintragen.")},
        {"consent", [](KiScriptGateway& g) { g.fail(VeylAiConsentMissing(QStringLiteral("x"))); },
         QStringLiteral("Ohne Ihre Zustimmung zum Hinweis wird nichts an die KI geschickt.")},
        {"tenant", [](KiScriptGateway& g) { g.fail(VeylAiDisabledForTenant(QStringLiteral("x"))); },
         QStringLiteral("Die KI-Funktionen sind für Ihr Unternehmen nicht freigegeben. Bitte die Werte von Hand "
                        "eintragen – die Verwaltung kann sie freischalten.")},
        {"unavailable", [](KiScriptGateway& g) { g.fail(VeylAiUnavailable(QStringLiteral("x"))); },
         QStringLiteral("Die KI ist gerade nicht erreichbar (kein Netz oder Zeitüberschreitung). Bitte später noch "
                        "einmal versuchen.")},
        {"not allowed", [](KiScriptGateway& g) { g.fail(VeylAiNotAllowed(QStringLiteral("x"))); },
         QStringLiteral("Die KI ist für dieses Konto nicht freigegeben.")},
        {"failed", [](KiScriptGateway& g) { g.fail(VeylAiFailed(QStringLiteral("x"), QStringLiteral("500"))); },
         QStringLiteral("Die KI-Auswertung ist fehlgeschlagen.")},
        {"empty", [](KiScriptGateway& g) { g.fail(VeylAiEmptyAnswer(QStringLiteral("x"))); },
         QStringLiteral("Die KI hat nichts erkannt.")},
        {"rejected", [](KiScriptGateway& g) { g.fail(VeylAiRejected(QStringLiteral("x"))); },
         QStringLiteral("Die KI hat die Anfrage abgelehnt (Datei zu groß oder nicht lesbar).")},
        {"quota", [](KiScriptGateway& g) { g.fail(VeylAiQuotaExceeded(QStringLiteral("x"))); },
         QStringLiteral("Das KI-Kontingent ist erschöpft.")},
        {"daily quota without message", [](KiScriptGateway& g) { g.fail(VeylAiDailyQuotaExceeded(QString())); },
         QStringLiteral("Das KI-Tageskontingent ist aufgebraucht. Morgen geht es weiter.")},
        {"daily quota with message",
         [](KiScriptGateway& g) { g.fail(VeylAiDailyQuotaExceeded(QStringLiteral("Noch 0 von 50 heute."))); },
         QStringLiteral("Noch 0 von 50 heute.")},
        {"anything else", [](KiScriptGateway& g) { g.fail(std::runtime_error("socket")); },
         QStringLiteral("Die KI-Auswertung ist fehlgeschlagen.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script(gateway);
        EXPECT_EQ(runTask(service.analyzeBrakeBlock(foto())), QStringLiteral("Error: ") + c.message);
        ASSERT_NE(service.lastError(), nullptr);
    }
    const auto* client = dynamic_cast<const VeylAiFailed*>(service.lastError());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->code(), QStringLiteral("client"));
    EXPECT_EQ(client->message(), QStringLiteral("socket"));

    gateway.answer(QStringLiteral("{\"bremssohle\": \"K\"}"));
    EXPECT_EQ(runTask(service.analyzeBrakeBlock(foto())), QStringLiteral("{\"bremssohle\": \"K\"}"));
    EXPECT_EQ(service.lastError(), nullptr) << "a question clears the failure of the one before";
}

TEST_F(WagonAiServiceTest, an_unreadable_photo_fails_the_operation_and_keeps_the_last_failure)
{
    gateway.fail(VeylAiRejected(QStringLiteral("x")));
    runTask(service.analyzeMaxLoad(foto()));
    EXPECT_THROW(runTask(service.analyzeMaxLoad(FotoDatei{QStringLiteral("/gibt/es/nicht.jpg"), std::nullopt, {}})),
                 VeylError);
    EXPECT_NE(dynamic_cast<const VeylAiRejected*>(service.lastError()), nullptr);
    EXPECT_EQ(gateway.requests.size(), 1);
}

// ---- workbook as text ----

TEST_F(WagonAiServiceTest, a_workbook_travels_as_at_most_401_filled_rows_of_its_first_sheet)
{
    const QByteArray mappe = kiMappe([](docs::XlsxWorkbook& book) {
        docs::XlsxSheet& sheet = book.addSheet(QStringLiteral("Liste"));
        sheet.writeText(QStringLiteral("A1"), QStringLiteral("Waggon"));
        sheet.writeText(QStringLiteral("B1"), QStringLiteral("Bemerkung\nzweite Zeile"));
        sheet.writeText(QStringLiteral("A2"), QStringLiteral("   "));  // blank row: skipped, not counted
        for (int row = 3; row <= 1002; ++row) {
            sheet.writeText(QStringLiteral("A%1").arg(row), QStringLiteral("W%1").arg(row));
            sheet.writeNumber(QStringLiteral("C%1").arg(row), row);
        }
        book.addSheet(QStringLiteral("Zweites")).writeText(QStringLiteral("A1"), QStringLiteral("nie gesendet"));
    });
    gateway.answer(QStringLiteral("[]"));
    EXPECT_EQ(runTask(service.analyzeExcel(mappe)), QStringLiteral("[]"));
    ASSERT_EQ(gateway.requests.size(), 1);
    const VeylAiRequest& request = gateway.requests.constFirst();
    EXPECT_TRUE(request.images.isEmpty());
    ASSERT_TRUE(request.text.startsWith(WagonAiService::promptExcelPrefix()));
    QString rows = request.text.mid(WagonAiService::promptExcelPrefix().size());
    ASSERT_TRUE(rows.endsWith(QStringLiteral("\n\n    ")));
    rows.chop(6);
    const QStringList lines = rows.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 401);
    EXPECT_EQ(lines.first(), QStringLiteral("Waggon;Bemerkung zweite Zeile"));
    EXPECT_EQ(lines.at(1), QStringLiteral("W3;;3"));
    EXPECT_EQ(lines.last(), QStringLiteral("W402;;402"));
    EXPECT_FALSE(request.text.contains(QStringLiteral("nie gesendet")));
}

TEST_F(WagonAiServiceTest, a_workbook_that_cannot_be_read_fails_before_anything_is_sent)
{
    EXPECT_ANY_THROW(runTask(service.analyzeExcel(QByteArray("kein zip"))));
    EXPECT_TRUE(gateway.requests.isEmpty());
}

// ---- chat and definitions ----

TEST_F(WagonAiServiceTest, expert_chat_separates_contexts_and_names_refusals)
{
    gateway.answer(QStringLiteral("  Antwort [Quelle: Bremsen]  "));
    EXPECT_EQ(runTask(service.askExpertChat({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")},
                                            QStringLiteral("Frage"))),
              QStringLiteral("Antwort [Quelle: Bremsen]"));
    EXPECT_EQ(gateway.requests.constFirst().text.count(QStringLiteral("\n---\n")), 2);
    EXPECT_TRUE(gateway.requests.constFirst().text.contains(QStringLiteral("eins\n---\nzwei\n---\ndrei")));

    gateway.fail(VeylAiConsentMissing(QStringLiteral("x")));
    EXPECT_EQ(runTask(service.askExpertChat({}, QStringLiteral("Frage"))),
              QStringLiteral("KI-Fehler: Ohne Ihre Zustimmung zum Hinweis wird nichts an die KI geschickt."));
    EXPECT_NE(dynamic_cast<const VeylAiConsentMissing*>(service.lastError()), nullptr);
}

TEST_F(WagonAiServiceTest, definitions_are_retried_after_two_second_pauses)
{
    gateway.answer(QString());
    gateway.answer(QStringLiteral("   "));
    gateway.answer(QStringLiteral("```json\n[{\"title\": \"Bremsprobe\", \"content\": \"Prüfung\", \"source\": \"\"}]\n```"));
    const QList<VeylMap> definitions = runTask(service.extractDefinitionsFromPdf(QByteArray("%PDF")));
    ASSERT_EQ(definitions.size(), 1);
    EXPECT_EQ(definitions.first().value(QStringLiteral("title")).toText(), QStringLiteral("Bremsprobe"));
    EXPECT_EQ(pausen, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(2), std::chrono::seconds(2)}));
    EXPECT_EQ(gateway.requests.constFirst().images.constFirst().mimeType, QStringLiteral("application/pdf"));
}

TEST_F(WagonAiServiceTest, definitions_give_up_after_three_attempts)
{
    gateway.answer(QStringLiteral("{\"title\": \"kein Array\"}"));
    gateway.answer(QStringLiteral("[1, 2]"));
    gateway.fail(VeylAiUnavailable(QStringLiteral("Zeitüberschreitung")));
    try {
        runTask(service.extractDefinitionsFromPdf(QByteArray("%PDF")));
        FAIL() << "expected a failure";
    } catch (const VeylError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("KI konnte die Definitionen nicht extrahieren: Zeitüberschreitung"));
    }
    EXPECT_EQ(gateway.requests.size(), 3);
    EXPECT_EQ(pausen.size(), 2u);
}

TEST_F(WagonAiServiceTest, definitions_stop_at_once_where_there_is_no_ai)
{
    gateway.fail(VeylAiNotOnThisDevice(QStringLiteral("nicht hier")));
    EXPECT_THROW(runTask(service.extractDefinitionsFromPdf(QByteArray("%PDF"))), VeylAiNotOnThisDevice);
    EXPECT_TRUE(pausen.empty());
    EXPECT_EQ(gateway.requests.size(), 1);
}

// ---- availability ----

TEST_F(WagonAiServiceTest, an_unavailable_gateway_is_never_asked_and_told_once)
{
    QWidget screen;
    screen.resize(400, 300);
    EXPECT_TRUE(service.verfuegbar());
    EXPECT_FALSE(service.meldeFallsNichtVerfuegbar(&screen));
    EXPECT_FALSE(VeylSnackBarHost::of(&screen)->isShowing());

    UnavailableAiGateway unavailable;
    compat::LegacyDi::registerSingleton<VeylAiGateway>(&unavailable);
    EXPECT_FALSE(service.verfuegbar());
    EXPECT_TRUE(service.meldeFallsNichtVerfuegbar(&screen));
    EXPECT_EQ(VeylSnackBarHost::of(&screen)->currentText(),
              QStringLiteral("Die KI-Auswertung gibt es auf diesem Gerät nicht. Bitte am Telefon ausführen oder die "
                             "Werte von Hand eintragen."));
    EXPECT_TRUE(runTask(service.analyzeLoadLimit(foto())).startsWith(QStringLiteral("Error: Die KI-Auswertung gibt es")));
    EXPECT_NE(dynamic_cast<const VeylAiNotOnThisDevice*>(service.lastError()), nullptr);
}

class KiSitzung final : public VeylSessionSource {
public:
    std::optional<VeylSession> sessionOrNull() const override { return session; }
    VeylSession requireSession() const override { return session; }
    VeylSession session = ::veyl::testing::sessionOf("t1", "u1", {VeylRole::user});
};

TEST_F(WagonAiServiceTest, behind_its_guard_an_unavailable_gateway_asks_no_consent)
{
    ::veyl::testing::TenantTestStore store;
    TenantFeatureRepository switches(store);
    KiSitzung sitzung;
    int gefragt = 0;
    VeylAiConsent consent{[](const VeylSession&) { return false; }, [](const VeylSession&) {},
                          [&gefragt]() -> QCoro::Task<bool> {
                              ++gefragt;
                              co_return true;
                          }};
    UnavailableAiGateway inner;
    GuardedAiGateway guard(inner, sitzung, switches, consent);
    compat::LegacyDi::registerSingleton<VeylAiGateway>(&guard);
    EXPECT_FALSE(service.verfuegbar());
    EXPECT_TRUE(runTask(service.analyzeRevisionGrid(foto())).startsWith(QStringLiteral("Error: Die KI-Auswertung gibt es auf diesem Gerät nicht.")));
    EXPECT_TRUE(runTask(service.askExpertChat({}, QStringLiteral("Frage"))).startsWith(QStringLiteral("KI-Fehler: Die KI-Auswertung gibt es")));
    EXPECT_EQ(gefragt, 0);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
