// The guided whole-wagon scan with fake dialogs, a fake scanner and a fake
// AI question: skipping, ending, retaking, refused values and the closing
// message.
#include "legacy/wagon_list_pro/komplett_scan_ablauf.h"
#include "legacy/wagon_list_pro/anschrift_katalog.h"
#include "legacy/wagon_list_pro/komplett_scan_dialog.h"

#include "legacy/compat/legacy_di.h"

#include "ai/veyl_ai_gateway.h"
#include "components/veyl_snack_bar.h"
#include "json/veyl_json.h"

#include "run_task.h"
#include "scan_test_doubles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include <deque>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::compat::LegacyDi;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

using veyl::legacy::wagon_list_pro::testing::QueueScanner;

// The program's dialog of the kind that is open now, once it is shown.
template <typename D>
D* warteAuf()
{
    D* offen = nullptr;
    waitUntil([&offen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible())
                offen = d;
        return offen != nullptr;
    });
    return offen;
}

QCoro::Task<void> bisZumEnde(QCoro::Task<void> lauf, bool* fertig)
{
    co_await std::move(lauf);
    *fertig = true;
}

ScanErgebnis deviceValues(const char* key, const char* json)
{
    ScanErgebnis r;
    r.daten.insert(QString::fromUtf8(key), VeylJson::parseObject(QString::fromUtf8(json)));
    return r;
}

class KomplettScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.resize(600, 400);
        page.show();
        LegacyDi::registerSingleton<VeylFotoScanner>(&scanner);
    }
    void TearDown() override { LegacyDi::unregister<VeylFotoScanner>(); }

    KomplettScanDialoge dialoge()
    {
        KomplettScanDialoge d;
        d.schritt = [this](QPointer<QWidget>, QList<ScanSchritt>, int position,
                           QList<std::optional<QString>> results) -> QCoro::Task<std::optional<ScanWahl>> {
            log << QStringLiteral("schritt %1").arg(position);
            shownResults = results;
            std::optional<ScanWahl> w;
            if (!stepChoices.empty()) {
                w = stepChoices.front();
                stepChoices.pop_front();
            }
            co_return w;
        };
        d.vorschau = [this](QPointer<QWidget>, ScanSchritt, QString text,
                            bool viaAi) -> QCoro::Task<std::optional<VorschauWahl>> {
            log << QStringLiteral("vorschau ") + text + (viaAi ? QStringLiteral(" KI") : QString());
            std::optional<VorschauWahl> w;
            if (!previewChoices.empty()) {
                w = previewChoices.front();
                previewChoices.pop_front();
            }
            co_return w;
        };
        d.verworfen = [this](QPointer<QWidget>, ScanSchritt) -> QCoro::Task<bool> {
            log << QStringLiteral("verworfen");
            bool again = false;
            if (!retakeAnswers.empty()) {
                again = retakeAnswers.front();
                retakeAnswers.pop_front();
            }
            co_return again;
        };
        return d;
    }

    void run(QList<KomplettScanSchritt> steps)
    {
        runTask(KomplettScanAblauf::starten(&page, nullptr, {}, [this](std::exception_ptr) { log << "error"; },
                                            std::move(steps), [](bool) {}, dialoge()));
    }

    QString snack() { return VeylSnackBarHost::of(&page)->currentText(); }

    KomplettScanSchritt takeOver(Anschrift a)
    {
        return KomplettScanSchritt::mitVorschau(a, [this](const VeylMap& werte, bool viaAi) {
            return WagenScanUebernahme::inWagenMap(werte.contains(u"maxLoad") ? Anschrift::maxLadung
                                                                               : Anschrift::leergewicht,
                                                   werte, wagen) &&
                   !viaAi;
        });
    }

    QWidget page;
    QueueScanner scanner;
    VeylMap wagen;
    QStringList log;
    std::deque<ScanWahl> stepChoices;
    std::deque<VorschauWahl> previewChoices;
    std::deque<bool> retakeAnswers;
    QList<std::optional<QString>> shownResults;
};

} // namespace

TEST_F(KomplettScanTest, an_empty_run_ends_with_nothing_taken_over)
{
    run({});
    EXPECT_EQ(snack(), KomplettScanAblauf::kNichtsUebernommen);
}

TEST_F(KomplettScanTest, skipping_every_step_takes_nothing_over)
{
    stepChoices = {ScanWahl::ueberspringen, ScanWahl::ueberspringen};
    run({takeOver(Anschrift::leergewicht), takeOver(Anschrift::maxLadung)});
    EXPECT_EQ(log, (QStringList{"schritt 0", "schritt 1"}));
    EXPECT_TRUE(scanner.opened.isEmpty());
    EXPECT_EQ(snack(), KomplettScanAblauf::kNichtsUebernommen);
}

TEST_F(KomplettScanTest, ending_or_closing_shows_no_closing_message_and_runs_no_later_step)
{
    for (const std::optional<ScanWahl> end : {std::optional<ScanWahl>(ScanWahl::beenden), std::optional<ScanWahl>()}) {
        log.clear();
        stepChoices.clear();
        if (end)
            stepChoices = {*end};
        VeylSnackBarHost::of(&page)->dismiss();
        run({takeOver(Anschrift::leergewicht), takeOver(Anschrift::maxLadung)});
        EXPECT_EQ(log, (QStringList{"schritt 0"}));
        EXPECT_FALSE(VeylSnackBarHost::of(&page)->isShowing());
    }
}

TEST_F(KomplettScanTest, accepted_value_becomes_the_result_and_the_run_succeeds)
{
    scanner.results = {deviceValues("loadLimitData", "{\"leerKg\":21250}")};
    stepChoices = {ScanWahl::scannen};
    previewChoices = {VorschauWahl::uebernehmen};
    run({takeOver(Anschrift::leergewicht)});
    EXPECT_EQ(log, (QStringList{"schritt 0", "vorschau 21,3 t"}));
    EXPECT_EQ(scanner.opened, (QList<ScanType>{ScanType::loadLimit}));
    EXPECT_EQ(wagen.value(u"Leergewicht").toText(), QStringLiteral("21,3"));
    EXPECT_EQ(snack(), KomplettScanAblauf::kAbgeschlossen);
    QDir().mkpath(QStringLiteral(VEYL_SCREENS_DIR));
    page.grab().save(QStringLiteral(VEYL_SCREENS_DIR "/komplett_scan_abgeschlossen.png"));
}

TEST_F(KomplettScanTest, retake_in_the_preview_shows_the_step_dialog_again)
{
    scanner.results = {deviceValues("maxLoadData", "{\"maxLoad\":50}"), deviceValues("maxLoadData", "{\"maxLoad\":58.5}")};
    stepChoices = {ScanWahl::scannen, ScanWahl::scannen};
    previewChoices = {VorschauWahl::wiederholen, VorschauWahl::uebernehmen};
    run({takeOver(Anschrift::maxLadung)});
    EXPECT_EQ(log, (QStringList{"schritt 0", "vorschau 50,0 t", "schritt 0", "vorschau 58,5 t"}));
    EXPECT_EQ(wagen.value(u"Max Ladung").toText(), QStringLiteral("58,5"));
}

TEST_F(KomplettScanTest, a_refused_value_asks_and_scan_again_keeps_the_result_empty)
{
    scanner.results = {deviceValues("maxLoadData", "{\"maxLoad\":500}"), deviceValues("maxLoadData", "{\"maxLoad\":501}")};
    stepChoices = {ScanWahl::scannen, ScanWahl::scannen};
    previewChoices = {VorschauWahl::uebernehmen, VorschauWahl::uebernehmen};
    retakeAnswers = {true, false};
    run({takeOver(Anschrift::maxLadung)});
    EXPECT_EQ(log, (QStringList{"schritt 0", "vorschau 500,0 t", "verworfen", "schritt 0", "vorschau 501,0 t",
                                "verworfen"}));
    EXPECT_EQ(shownResults, (QList<std::optional<QString>>{std::nullopt}));
    EXPECT_FALSE(wagen.contains(u"Max Ladung"));
    EXPECT_EQ(snack(), KomplettScanAblauf::kNichtsUebernommen);
}

TEST_F(KomplettScanTest, nothing_read_goes_on_without_result)
{
    // The scanner is cancelled; a wagon number step with preview never opens it.
    stepChoices = {ScanWahl::scannen, ScanWahl::scannen};
    run({takeOver(Anschrift::wagennummer), takeOver(Anschrift::leergewicht)});
    EXPECT_EQ(log, (QStringList{"schritt 0", "schritt 1"}));
    EXPECT_EQ(scanner.opened, (QList<ScanType>{ScanType::loadLimit}));
    EXPECT_EQ(snack(), KomplettScanAblauf::kNichtsUebernommen);
}

TEST_F(KomplettScanTest, self_entering_step_shows_its_result)
{
    int scans = 0;
    QString number;
    stepChoices = {ScanWahl::scannen, ScanWahl::ueberspringen};
    run({KomplettScanSchritt::traegtSelbstEin([&] { return std::optional<QString>(number); },
                                              [&]() -> QCoro::Task<void> {
                                                  ++scans;
                                                  number = QStringLiteral("31 80 4952 123-6");
                                                  co_return;
                                              }),
         takeOver(Anschrift::leergewicht)});
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(shownResults.value(0), QStringLiteral("31 80 4952 123-6"));
    EXPECT_EQ(snack(), KomplettScanAblauf::kAbgeschlossen);

    // A blank result shows nothing and does not count as taken over.
    number = QStringLiteral(" ");
    stepChoices = {ScanWahl::scannen, ScanWahl::ueberspringen};
    run({KomplettScanSchritt::traegtSelbstEin([&] { return std::optional<QString>(number); },
                                              []() -> QCoro::Task<void> { co_return; }),
         takeOver(Anschrift::leergewicht)});
    EXPECT_EQ(shownResults.value(0), std::nullopt);
    EXPECT_EQ(snack(), KomplettScanAblauf::kNichtsUebernommen);
}

TEST_F(KomplettScanTest, reading_marks_values_from_the_ai)
{
    ScanErgebnis photo;
    photo.image = compat::GewaehlteDatei{QStringLiteral("/tmp/x.jpg"), {}};
    scanner.results = {photo};
    const KomplettScanAblauf::KiLeserFuer ai = [](Anschrift a) -> ScanFlowRunner::KiLeser {
        EXPECT_EQ(a, Anschrift::laenge);
        return [](compat::GewaehlteDatei) -> QCoro::Task<QString> { co_return QStringLiteral("{\"laengeUeberPuffer\":14}"); };
    };
    const std::optional<VeylMap> read =
        runTask(KomplettScanAblauf::erfassen(&page, nullptr, ai, Anschrift::laenge, {}, {}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(u"_viaAi"), VeylValue(true));
    EXPECT_EQ(AnschriftKatalog::beschreibe(Anschrift::laenge, *read), QStringLiteral("14,0 m"));
    EXPECT_FALSE(runTask(KomplettScanAblauf::erfassen(&page, nullptr, ai, Anschrift::halter, {}, {})));
}

TEST_F(KomplettScanTest, runs_through_the_program_dialogs_with_retake_and_refusal)
{
    scanner.results = {deviceValues("loadLimitData", "{\"leerKg\":21250}"),
                       deviceValues("loadLimitData", "{\"leerKg\":24900}"),
                       deviceValues("maxLoadData", "{\"maxLoad\":500}")};
    bool fertig = false;
    QCoro::Task<void> lauf = bisZumEnde(
        KomplettScanAblauf::starten(&page, nullptr, {}, [this](std::exception_ptr) { log << "error"; },
                                    {takeOver(Anschrift::leergewicht), takeOver(Anschrift::maxLadung)}, [](bool) {}),
        &fertig);

    // Retake in the preview brings the step dialog back, not the scanner.
    KomplettScanDialog* schritt = warteAuf<KomplettScanDialog>();
    ASSERT_NE(schritt, nullptr);
    EXPECT_EQ(schritt->findChild<QLabel*>(QStringLiteral("schrittTitel"))->text(),
              QStringLiteral("Leergewicht & Feststellbremse"));
    schritt->scannenKnopf()->click();
    ScanVorschauDialog* vorschau = warteAuf<ScanVorschauDialog>();
    ASSERT_NE(vorschau, nullptr);
    EXPECT_EQ(vorschau->findChild<QLabel*>(QStringLiteral("erkannterText"))->text(), QStringLiteral("21,3 t"));
    EXPECT_EQ(vorschau->findChild<QLabel*>(QStringLiteral("quelle"))->text(), QStringLiteral("lokal erkannt, ohne KI"));
    vorschau->wiederholenKnopf()->click();
    schritt = warteAuf<KomplettScanDialog>();
    ASSERT_NE(schritt, nullptr);
    EXPECT_EQ(scanner.opened.size(), 1);
    schritt->scannenKnopf()->click();
    vorschau = warteAuf<ScanVorschauDialog>();
    ASSERT_NE(vorschau, nullptr);
    vorschau->uebernehmenKnopf()->click();

    // The next step shows the first one's result; a refused value asks, and
    // "Noch einmal" shows the same step again with its result still empty.
    schritt = warteAuf<KomplettScanDialog>();
    ASSERT_NE(schritt, nullptr);
    EXPECT_EQ(schritt->findChild<QLabel*>(QStringLiteral("schrittZahl"))->text(), QStringLiteral("Schritt 2 von 2"));
    EXPECT_TRUE(schritt->hatErgebnis(0));
    ASSERT_NE(schritt->findChild<QLabel*>(QStringLiteral("ergebnisText")), nullptr);
    EXPECT_EQ(schritt->findChild<QLabel*>(QStringLiteral("ergebnisText"))->toolTip(), QStringLiteral("24,9 t"));
    schritt->scannenKnopf()->click();
    vorschau = warteAuf<ScanVorschauDialog>();
    ASSERT_NE(vorschau, nullptr);
    vorschau->uebernehmenKnopf()->click();
    WertVerworfenDialog* frage = warteAuf<WertVerworfenDialog>();
    ASSERT_NE(frage, nullptr);
    frage->nochmalKnopf()->click();
    schritt = warteAuf<KomplettScanDialog>();
    ASSERT_NE(schritt, nullptr);
    EXPECT_EQ(schritt->findChild<QLabel*>(QStringLiteral("schrittZahl"))->text(), QStringLiteral("Schritt 2 von 2"));
    EXPECT_FALSE(schritt->hatErgebnis(1));
    schritt->ueberspringenKnopf()->click();

    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(wagen.value(u"Leergewicht").toText(), QStringLiteral("24,9"));
    EXPECT_FALSE(wagen.contains(u"Max Ladung"));
    EXPECT_EQ(snack(), KomplettScanAblauf::kAbgeschlossen);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(KomplettScanTest, ending_in_the_program_dialog_runs_no_later_step)
{
    bool fertig = false;
    QCoro::Task<void> lauf = bisZumEnde(
        KomplettScanAblauf::starten(&page, nullptr, {}, {},
                                    {takeOver(Anschrift::leergewicht), takeOver(Anschrift::maxLadung)}, [](bool) {}),
        &fertig);
    KomplettScanDialog* schritt = warteAuf<KomplettScanDialog>();
    ASSERT_NE(schritt, nullptr);
    schritt->beendenKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_TRUE(scanner.opened.isEmpty());
    EXPECT_FALSE(VeylSnackBarHost::of(&page)->isShowing());
}

TEST_F(KomplettScanTest, on_this_desktop_a_photo_step_ends_at_the_scanner_notice)
{
    // No photo scanner is registered here.
    LegacyDi::unregister<VeylFotoScanner>();
    QSignalSpy gezeigt(VeylSnackBarHost::of(&page), &VeylSnackBarHost::messageShown);
    bool fertig = false;
    QCoro::Task<void> lauf = bisZumEnde(
        KomplettScanAblauf::starten(&page, nullptr, {}, [this](std::exception_ptr) { log << "error"; },
                                    {takeOver(Anschrift::maxLadung)}, [](bool) {}),
        &fertig);
    KomplettScanDialog* schritt = warteAuf<KomplettScanDialog>();
    ASSERT_NE(schritt, nullptr);
    schritt->scannenKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    QStringList texte;
    for (const QList<QVariant>& signal : gezeigt)
        texte << signal.value(0).toString();
    EXPECT_EQ(texte.count(ProScan::kNichtVerfuegbar), 1);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(snack(), KomplettScanAblauf::kNichtsUebernommen);
}
