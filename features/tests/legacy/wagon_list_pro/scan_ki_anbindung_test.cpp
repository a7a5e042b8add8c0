// The wagon AI service behind the scan seams, over a scripted gateway: each
// scan kind's question, an answer reaching the guided scan's take-over, a
// refusal shown once, and the desktop without AI.
#include "legacy/wagon_list_pro/scan_ki_anbindung.h"

#include "legacy/wagon_list_pro/anschrift_katalog.h"
#include "legacy/wagon_list_pro/wagon_ai_service.h"
#include "legacy/wagon_list_pro/wagen_scan_uebernahme.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "errors/errors.h"
#include "legacy/compat/legacy_di.h"

#include "run_task.h"
#include "scan_test_doubles.h"
#include "temp_folder.h"

#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using ::veyl::testing::runTask;
using testing::KiScriptGateway;
using testing::QueueScanner;

class ScanKiAnbindungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(ordner.file(QStringLiteral("foto.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("JPEGDATA");
        file.close();
        foto = compat::GewaehlteDatei{file.fileName(), QStringLiteral("image/jpeg")};
        compat::LegacyDi::registerSingleton<VeylAiGateway>(&gateway);
        compat::LegacyDi::registerSingleton<VeylFotoScanner>(&scanner);
        page.resize(600, 400);
        page.show();
    }
    void TearDown() override
    {
        compat::LegacyDi::unregister<VeylFotoScanner>();
        compat::LegacyDi::unregister<VeylAiGateway>();
    }

    ScanErgebnis photoScan() const
    {
        ScanErgebnis scan;
        scan.image = foto;
        return scan;
    }

    // Scans the one step and takes the preview over; records what the
    // preview showed.
    KomplettScanDialoge dialoge()
    {
        KomplettScanDialoge d;
        d.schritt = [](QPointer<QWidget>, QList<ScanSchritt>, int,
                       QList<std::optional<QString>> ergebnisse) -> QCoro::Task<std::optional<ScanWahl>> {
            co_return ergebnisse.value(0) ? std::nullopt : std::optional<ScanWahl>(ScanWahl::scannen);
        };
        d.vorschau = [this](QPointer<QWidget>, ScanSchritt, QString text,
                            bool viaAi) -> QCoro::Task<std::optional<VorschauWahl>> {
            vorschauen << text + (viaAi ? QStringLiteral(" (KI)") : QString());
            co_return VorschauWahl::uebernehmen;
        };
        d.verworfen = [](QPointer<QWidget>, ScanSchritt) -> QCoro::Task<bool> { co_return false; };
        return d;
    }

    void scanneMaxLadung(const ScanKiAnbindung& ki)
    {
        const QList<KomplettScanSchritt> schritte{
            KomplettScanSchritt::mitVorschau(Anschrift::maxLadung, [this](const VeylMap& werte, bool) {
                return WagenScanUebernahme::inWagenMap(Anschrift::maxLadung, werte, wagen);
            })};
        runTask(KomplettScanAblauf::starten(&page, ki.auskunft, ki.kiLeserFuer,
                                            [this](std::exception_ptr) { ++fehler; }, schritte,
                                            [this](bool busy) { beschaeftigt << busy; }, dialoge()));
    }

    ::veyl::testing::TempFolder ordner;
    compat::GewaehlteDatei foto;
    KiScriptGateway gateway;
    QueueScanner scanner;
    QWidget page;
    VeylMap wagen;
    QStringList vorschauen;
    QList<bool> beschaeftigt;
    int fehler = 0;
};

} // namespace

TEST_F(ScanKiAnbindungTest, each_scan_kind_asks_its_question_of_the_service)
{
    struct Case {
        const char* name;
        ScanType type;
        const char* feature;  // none: the kind has no photo question
        const char* antwort = "{\"ok\": 1}";
    };
    const Case cases[] = {
        {"number_keeps_digits_only", ScanType::wagonNumber, "extractWagonNumber", "1"},
        {"length", ScanType::wagonLength, "analyzeWagonLength"},
        {"revision", ScanType::revision, "analyzeRevisionGrid"},
        {"max_load", ScanType::maxLoad, "analyzeMaxLoad"},
        {"load_limit", ScanType::loadLimit, "analyzeLoadLimit"},
        {"placard", ScanType::dangerousGoodsPlacard, "analyzeDangerousGoodsPlacard"},
        {"brake_switch", ScanType::brakeSwitch, "analyzeBrakeSwitch"},
        {"brake_block", ScanType::brakeBlock, "analyzeBrakeBlock"},
        {"printed_list", ScanType::printedWagonList, "analyzePrintedWagonListPhoto"},
        {"document", ScanType::document, nullptr},
        {"keeper_marking", ScanType::vkmMarking, nullptr},
        {"keeper_email", ScanType::halterEmail, nullptr},
    };
    const ScanKiAnbindung ki = ScanKiAnbindung::neu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScanFlowRunner::KiLeser frage = ki.fotoFrage(c.type);
        if (!c.feature) {
            EXPECT_FALSE(frage);
            continue;
        }
        ASSERT_TRUE(frage);
        gateway.answer(QStringLiteral("{\"ok\": 1}"));
        EXPECT_EQ(runTask(frage(foto)), QString::fromUtf8(c.antwort));
        ASSERT_FALSE(gateway.requests.isEmpty());
        EXPECT_EQ(gateway.requests.last().feature, QLatin1String(c.feature));
        ASSERT_EQ(gateway.requests.last().images.size(), 1);
        EXPECT_EQ(gateway.requests.last().images.first().bytes, QByteArray("JPEGDATA"));
        EXPECT_EQ(gateway.requests.last().images.first().mimeType, QStringLiteral("image/jpeg"));
    }
}

TEST_F(ScanKiAnbindungTest, the_number_question_and_the_inscription_questions_are_the_services)
{
    const ScanKiAnbindung ki = ScanKiAnbindung::neu();
    gateway.answer(QStringLiteral("31 80 4952 123-6"));
    EXPECT_EQ(runTask(ki.wagennummer(foto)), QStringLiteral("318049521236"));
    EXPECT_EQ(gateway.requests.last().text, WagonAiService::promptWagonNumber());

    gateway.answer(QStringLiteral("{\"leerKg\": 21250}"));
    EXPECT_EQ(runTask(ki.kiLeserFuer(Anschrift::leergewicht)(foto)), QStringLiteral("{\"leerKg\": 21250}"));
    EXPECT_EQ(gateway.requests.last().text, WagonAiService::promptLoadLimit());

    // The guided scan has no question for the number and the keeper marking;
    // the catalogue refuses them outright.
    EXPECT_FALSE(ki.kiLeserFuer(Anschrift::wagennummer));
    EXPECT_FALSE(ki.kiLeserFuer(Anschrift::halter));
    try {
        (void)AnschriftKatalog::kiLeser(Anschrift::halter, ki.dienst);
        ADD_FAILURE() << "no state error";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Anschrift.halter wird nicht über den ScanFlowRunner gelesen."));
    }
}

TEST_F(ScanKiAnbindungTest, an_answer_reaches_the_take_over)
{
    scanner.results = {photoScan()};
    gateway.answer(QStringLiteral("```json\n{\"maxLoad\": 58.5}\n```"));
    scanneMaxLadung(ScanKiAnbindung::neu());
    EXPECT_EQ(gateway.requests.size(), 1);
    EXPECT_EQ(gateway.requests.first().text, WagonAiService::promptMaxLoad());
    EXPECT_EQ(vorschauen, QStringList{QStringLiteral("58,5 t (KI)")});
    EXPECT_EQ(wagen.value(u"Max Ladung").toText(), QStringLiteral("58,5"));
    EXPECT_EQ(beschaeftigt, (QList<bool>{true, false}));
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(VeylSnackBarHost::of(&page)->currentText(), KomplettScanAblauf::kAbgeschlossen);
}

TEST_F(ScanKiAnbindungTest, a_refusal_shows_its_notice_once_and_takes_nothing_over)
{
    struct Case {
        const char* name;
        std::function<void(KiScriptGateway&)> script;
    };
    const Case cases[] = {
        {"quota", [](KiScriptGateway& g) { g.fail(VeylAiQuotaExceeded(QStringLiteral("Kontingent"))); },
},
        {"not_allowed", [](KiScriptGateway& g) { g.fail(VeylAiConsentMissing(QStringLiteral("x"))); },
},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vorschauen.clear();
        fehler = 0;
        scanner.results = {photoScan()};
        c.script(gateway);
        const ScanKiAnbindung ki = ScanKiAnbindung::neu();
        QSignalSpy gezeigt(VeylSnackBarHost::of(&page), &VeylSnackBarHost::messageShown);
        scanneMaxLadung(ki);
        ASSERT_NE(ki.dienst->lastError(), nullptr);
        const QString meldung = WagonAiService::fehlerMeldung(*ki.dienst->lastError());
        EXPECT_FALSE(meldung.isEmpty());
        QStringList texte;
        for (const QList<QVariant>& signal : gezeigt)
            texte << signal.value(0).toString();
        EXPECT_EQ(texte.count(meldung), 1) << texte.join(QLatin1String(" | ")).toStdString();
        EXPECT_TRUE(vorschauen.isEmpty());
        EXPECT_EQ(fehler, 0);
        EXPECT_FALSE(wagen.contains(u"Max Ladung"));
    }
}

TEST_F(ScanKiAnbindungTest, without_ai_on_this_device_the_questions_answer_so_and_ask_no_gateway)
{
    UnavailableAiGateway keineKi;
    compat::LegacyDi::registerSingleton<VeylAiGateway>(&keineKi);
    const ScanKiAnbindung ki = ScanKiAnbindung::neu();
    EXPECT_EQ(runTask(ki.wagennummer(foto)), WagonNumberRecognizer::ohneKiAntwort());
    EXPECT_NE(dynamic_cast<const VeylAiNotOnThisDevice*>(ki.auskunft->lastError()), nullptr);

    // A photo read in the guided scan ends at the service's notice, shown once.
    scanner.results = {photoScan()};
    QSignalSpy gezeigt(VeylSnackBarHost::of(&page), &VeylSnackBarHost::messageShown);
    scanneMaxLadung(ki);
    QStringList texte;
    for (const QList<QVariant>& signal : gezeigt)
        texte << signal.value(0).toString();
    EXPECT_EQ(texte.count(WagonAiService::fehlerMeldung(VeylAiNotOnThisDevice(QString()))), 1)
        << texte.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(fehler, 0);
    EXPECT_TRUE(vorschauen.isEmpty());
    EXPECT_TRUE(gateway.requests.isEmpty());
}

} // namespace veyl::legacy::wagon_list_pro
