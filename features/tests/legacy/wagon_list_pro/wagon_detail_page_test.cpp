// The wagon detail page: its state (largest profile, the warning when the
// train rises into E4 or E5, copy and paste, what saving writes) and the
// page on screen (narrow and wide windows, the arrows, saving once, the
// incomplete wagons, and one run over a seeded store that pages, edits,
// copies, pastes and saves).
#include "legacy/wagon_list_pro/wagon_detail_page.h"

#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/detailseite_uebernahme.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "async/veyl_detach.h"
#include "components/veyl_snack_bar.h"

#include "run_task.h"
#include "store_suite.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QCoroSignal>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

// A complete two-stage wagon of 4 axles and 12 m: with tare 20 t a load of
// 70 t gives D4, 75 t E4, 80 t E5 and 90 t "> E5".
VeylMap wagen(const QString& raw, double ladung = 0)
{
    WagonData w;
    w.wagennummerRaw = raw;
    w.wagennummer = raw;
    w.gattung = QStringLiteral("Sgns");
    w.achsen = 4;
    w.luep = 12;
    w.leergewicht = 20;
    w.maxLadung = 90;
    w.gewichtLadung = ladung;
    w.bremsgewichtLeer = 20;
    w.bremsgewichtBeladen = 50;
    w.umstellgewicht1 = 40;
    return w.toMap();
}

WagonData mitLadung(const WagonDetailZustand& z, int index, double ladung)
{
    WagonData w = z.wagen()[index];
    w.gewichtLadung = ladung;
    return w;
}

TEST(WagonDetailZustand, LargestConsignmentProfile)
{
    const auto profile = [](QList<std::optional<QString>> werte) {
        QList<WagonData> liste;
        for (const auto& p : werte) {
            WagonData w;
            w.sendungsprofil = p;
            liste << w;
        }
        return WagonDetailZustand::maxProfil(liste);
    };
    EXPECT_EQ(profile({QStringLiteral("P/C 80"), QStringLiteral("P/C 400"), QString(), std::nullopt}),
              QStringLiteral("P/C 400"));
    EXPECT_EQ(profile({QString(), std::nullopt}), QStringLiteral("-"));
    EXPECT_EQ(profile({QStringLiteral("P45"), QStringLiteral("C45")}), QStringLiteral("P45"));
    EXPECT_EQ(profile({QStringLiteral("ohne"), QStringLiteral("auch ohne")}), QStringLiteral("ohne"));
}

TEST(WagonDetailZustand, WarningWhenTheTrainRisesIntoE4OrE5)
{
    WagonDetailZustand z({wagen(QStringLiteral("33806652007"), 70), wagen(QStringLiteral("31804952123"), 10)}, 0);
    EXPECT_EQ(z.zugKlasse(), QStringLiteral("D4"));
    struct Schritt {
        double ladung;
        std::optional<QString> warnung;
    };
    const QList<Schritt> schritte = {{75, QStringLiteral("E4")}, {80, std::nullopt}, {70, std::nullopt},
                                     {75, QStringLiteral("E4")}, {90, std::nullopt}, {80, QStringLiteral("E5")}};
    for (const Schritt& s : schritte)
        EXPECT_EQ(z.setzen(0, mitLadung(z, 0, s.ladung)), s.warnung) << s.ladung;
}

TEST(WagonDetailZustand, PasteTakesTheMasterDataOfTheMomentOfCopying)
{
    WagonData quelle = WagonData::fromMap(wagen(QStringLiteral("33806652007")));
    quelle.halter = QString(); // an empty keeper field
    quelle.gattung = QStringLiteral("Habbins");
    WagonData ziel = WagonData::fromMap(wagen(QStringLiteral("31804952123"), 33));
    ziel.halter = QStringLiteral("Zug AG");
    ziel.achsen = 6;
    ziel.sendungsprofil = QStringLiteral("C45");
    WagonDetailZustand z({quelle.toMap(), ziel.toMap()}, 0);
    EXPECT_FALSE(z.einfuegen()) << "nothing copied";
    z.kopieren();
    WagonData spaeter = quelle;
    spaeter.gattung = QStringLiteral("Later");
    z.setzen(0, spaeter);
    z.zeigen(1);
    ASSERT_TRUE(z.einfuegen());
    const WagonData& r = z.wagen()[1];
    EXPECT_EQ(r.gattung, QStringLiteral("Habbins"));
    EXPECT_EQ(r.achsen, 4);
    EXPECT_EQ(r.halter, QStringLiteral("Zug AG")) << "a copy without keeper keeps the target's";
    EXPECT_EQ(r.gewichtLadung, 33);
    EXPECT_EQ(r.sendungsprofil, QStringLiteral("C45"));
    EXPECT_EQ(r.wagennummerRaw, QStringLiteral("31804952123"));

    const auto vorschau = WagonDetailZustand::vorschau(quelle);
    EXPECT_EQ(vorschau[2].second, QStringLiteral("12.0 m"));
    EXPECT_EQ(vorschau[4].second, QStringLiteral("-"));
}

TEST(WagonDetailZustand, WhatSavingWrites)
{
    WagonDetailZustand z({wagen(QStringLiteral("33806652007")), wagen(QStringLiteral("3180495212")),
                          wagen(QStringLiteral("37804660123"))},
                         0);
    EXPECT_EQ(z.zuSchreiben(), QList<int>{0}) << "unchanged: only the wagon shown";
    WagonData w = z.wagen()[2];
    w.gattung = QStringLiteral("Rgs");
    z.setzen(2, w);
    WagonData kurz = z.wagen()[1];
    kurz.gattung = QStringLiteral("Rgs");
    z.setzen(1, kurz);
    EXPECT_EQ(z.zuSchreiben(), (QList<int>{0, 2})) << "ten raw digits are never written";

    const VeylMap stamm = WagonDetailZustand::stammdaten(z.wagen()[0]);
    EXPECT_EQ(stamm.value(u"updatedBySource").toText(), QStringLiteral("WagonDetailPage"));
    for (const auto& [key, wert] : stamm)
        EXPECT_FALSE(wert.isNull()) << key.toStdString();

    WagonData leer;
    leer.wagennummerRaw = QStringLiteral("33806652007");
    EXPECT_TRUE(WagonDetailZustand::unvollstaendig(leer));
    EXPECT_TRUE(WagonDetailZustand::zusatzangaben(leer).isEmpty());
    leer.halter = QStringLiteral("  Zug AG ");
    leer.maxLadung = 60;
    const VeylMap zusatz = WagonDetailZustand::zusatzangaben(leer);
    EXPECT_EQ(zusatz.value(u"Halter").toText(), QStringLiteral("Zug AG"));
    EXPECT_EQ(zusatz.value(u"Max Ladung").toDouble(), 60);
    EXPECT_EQ(zusatz.value(u"updatedBySource").toText(), QStringLiteral("WagonDetailPage_Zusatzangaben"));
    EXPECT_EQ(WagonDetailZustand::unvollstaendigText({QStringLiteral("A"), QStringLiteral("B")}),
              QStringLiteral("2 Wagen sind unvollständig - nicht in die Stammdaten übernommen."));
    EXPECT_EQ(WagonDetailZustand::unvollstaendigText({QStringLiteral("31 80")}),
              QStringLiteral("Wagen 31 80 ist unvollständig - nicht in die Stammdaten übernommen."));
}

// --- the page

class WagonDetailPageTest : public ::testing::Test {
protected:
    WagonDetailPage* seite(QList<VeylMap> wagenListe, int erster = 0, int breite = 1280)
    {
        WagonDetailEingaben e;
        e.wagonRecords = std::move(wagenListe);
        e.firstIndex = erster;
        umgebung.stammdatenSchreiben = [this](QString nummer, VeylMap felder) -> QCoro::Task<bool> {
            if (tor)
                co_await qCoro(tor.get(), &QTimer::timeout);
            geschrieben << nummer;
            felderVon.insert(nummer, felder);
            if (nummer == fehlerBei)
                throw std::runtime_error("Netz weg");
            co_return true;
        };
        umgebung.zusatzSchreiben = [this](QString nummer, VeylMap felder) -> QCoro::Task<bool> {
            zusatz << nummer;
            felderVon.insert(nummer, felder);
            co_return true;
        };
        umgebung.klassenWarnung = [this](QPointer<QWidget>, QString klasse) -> QCoro::Task<void> {
            warnungen << klasse;
            co_return;
        };
        umgebung.einfuegenFragen = [](QPointer<QWidget>, WagonData) -> QCoro::Task<bool> { co_return true; };
        umgebung.form.halterDatei = [] { return VeylValue(VeylList{}); };
        umgebung.verlauf = &verlauf;
        m_seite = new WagonDetailPage(std::move(e), umgebung, &fenster);
        fenster.resize(breite, 1000);
        m_seite->resize(breite, 1000);
        fenster.show();
        m_seite->show();
        QCoreApplication::processEvents();
        return m_seite;
    }
    void TearDown() override
    {
        delete m_seite.data();
        if (auto* host = VeylSnackBarHost::of(&fenster))
            host->dismiss();
    }

    QWidget fenster;
    compat::SearchHistoryService verlauf;
    WagonDetailUmgebung umgebung;
    QPointer<WagonDetailPage> m_seite;
    QStringList geschrieben;
    QStringList zusatz;
    QMap<QString, VeylMap> felderVon;
    QStringList warnungen;
    QString fehlerBei;
    std::unique_ptr<QTimer> tor;
};

TEST_F(WagonDetailPageTest, NarrowUpTo900WithTheTilesHidingThemselves)
{
    WagonDetailPage* s = seite({wagen(QStringLiteral("33806652007")), wagen(QStringLiteral("31804952123"))}, 0, 900);
    EXPECT_FALSE(s->breit());
    QDir().mkpath(QStringLiteral(VEYL_SCREENS_DIR));
    EXPECT_TRUE(s->grab().save(QDir(QStringLiteral(VEYL_SCREENS_DIR)).filePath(QStringLiteral("wagon_detail_page_schmal.png"))));
    EXPECT_TRUE(s->knopf(QStringLiteral("autoHide"))->isVisibleTo(s));
    EXPECT_FALSE(s->knopf(QStringLiteral("naechster"))->isVisibleTo(s));
    ASSERT_TRUE(s->ausblendTimer()->isActive());
    EXPECT_EQ(s->ausblendTimer()->interval(), 5000);
    s->ausblendTimer()->start(0); // the 5 seconds passed
    EXPECT_TRUE(waitUntil([&] { return !s->wagenRad()->isVisibleTo(s); }));
    s->zeigeWagen(1);
    EXPECT_TRUE(s->wagenRad()->isVisibleTo(s)) << "a page change shows the tiles";
    EXPECT_TRUE(s->ausblendTimer()->isActive());
    s->autoHideUmschalten();
    EXPECT_FALSE(s->ausblendTimer()->isActive());

    s->resize(901, 1000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->breit());
    EXPECT_TRUE(s->knopf(QStringLiteral("naechster"))->isVisibleTo(s));
    EXPECT_FALSE(s->knopf(QStringLiteral("autoHide"))->isVisibleTo(s));
}

TEST_F(WagonDetailPageTest, ArrowsAtTheEndsOfTheList)
{
    WagonDetailPage* s = seite({wagen(QStringLiteral("33806652007"))});
    for (const char* name : {"naechster", "vorheriger", "pfeilVor", "pfeilZurueck"})
        EXPECT_FALSE(s->knopf(QString::fromLatin1(name))->isEnabled()) << name;
    delete m_seite.data();

    s = seite({wagen(QStringLiteral("33806652007")), wagen(QStringLiteral("31804952123"))}, 1);
    EXPECT_FALSE(s->knopf(QStringLiteral("naechster"))->isEnabled());
    s->knopf(QStringLiteral("pfeilZurueck"))->click();
    EXPECT_EQ(s->zustand().gezeigt(), 0);
    EXPECT_EQ(s->kopf()->text(), QStringLiteral("33 80 6652 007-7"));
}

TEST_F(WagonDetailPageTest, BarFollowsTheTrainAndWarnsOnce)
{
    WagonDetailPage* s = seite({wagen(QStringLiteral("33806652007"), 70), wagen(QStringLiteral("31804952123"), 10)});
    EXPECT_EQ(s->klassenChip()->text(), QStringLiteral("D4"));
    EXPECT_FALSE(s->ueberladenIcon()->isVisibleTo(s));
    QLineEdit* ladung = s->form()->feld(WfFeld::ladung);
    ladung->selectAll();
    QTest::keyClicks(ladung, QStringLiteral("75"));
    ASSERT_TRUE(waitUntil([&] { return !warnungen.isEmpty(); }));
    ladung->selectAll();
    QTest::keyClicks(ladung, QStringLiteral("90"));
    QCoreApplication::processEvents();
    EXPECT_EQ(warnungen, QStringList{QStringLiteral("E4")});
    EXPECT_TRUE(s->ueberladenIcon()->isVisibleTo(s));
    EXPECT_EQ(s->klassenChip()->text(), QStringLiteral("> E5"));
}

TEST_F(WagonDetailPageTest, SavingUnchangedWritesTheShownWagonOnce)
{
    WagonDetailPage* s = seite({wagen(QStringLiteral("33806652007")), wagen(QStringLiteral("31804952123")),
                                wagen(QStringLiteral("37804660123"))},
                               1);
    tor = std::make_unique<QTimer>();
    tor->setSingleShot(true);
    bool fertig = false;
    detach(s->speichernUndZurueck().then([&] { fertig = true; }), nullptr);
    runTask(s->speichernUndZurueck());
    tor->start(0);
    ASSERT_TRUE(waitUntil([&] { return fertig; }));
    EXPECT_EQ(geschrieben, QStringList{QStringLiteral("31804952123")}) << "saved once, the shown wagon only";
    ASSERT_TRUE(s->ergebnis());
    EXPECT_EQ(s->ergebnis()->size(), 3);
    EXPECT_EQ(s->result(), QDialog::Accepted);
}

TEST_F(WagonDetailPageTest, IncompleteWagonsGetTheirAdditionalDataAndAFailedWriteStopsNothing)
{
    VeylMap unvollstaendig1 = wagen(QStringLiteral("33806652007"));
    unvollstaendig1.insert(QStringLiteral("Leergewicht"), 0.0);
    unvollstaendig1.insert(QStringLiteral("Halter"), QStringLiteral("Zug AG"));
    VeylMap unvollstaendig2 = wagen(QStringLiteral("37804660123"));
    unvollstaendig2.insert(QStringLiteral("LüP"), 0.0);
    unvollstaendig2.insert(QStringLiteral("Max Ladung"), 0.0);
    WagonDetailPage* s = seite({unvollstaendig1, wagen(QStringLiteral("31804952123")), unvollstaendig2,
                                wagen(QStringLiteral("33806652015"))},
                               0);
    for (int i : {1, 2, 3}) {
        s->zeigeWagen(i);
        QLineEdit* gattung = s->form()->feld(WfFeld::gattung);
        gattung->selectAll();
        QTest::keyClicks(gattung, QStringLiteral("Rgs"));
    }
    s->zeigeWagen(0);
    fehlerBei = QStringLiteral("31804952123");
    runTask(s->speichernUndZurueck());
    EXPECT_EQ(zusatz, QStringList{QStringLiteral("33806652007")}) << "the second incomplete wagon has no additional data";
    EXPECT_EQ(geschrieben, (QStringList{QStringLiteral("31804952123"), QStringLiteral("33806652015")}))
        << "the wagon after the failed one is still written";
    EXPECT_EQ(VeylSnackBarHost::of(&fenster)->currentText(),
              QStringLiteral("2 Wagen sind unvollständig - nicht in die Stammdaten übernommen.\n"
                             "Stammdaten nicht gespeichert: 31804952123"));
    EXPECT_EQ(s->ergebnis()->size(), 4);
}

TEST_F(WagonDetailPageTest, LeavingWithoutSavingGivesNothing)
{
    WagonDetailPage* s = seite({wagen(QStringLiteral("33806652007"))});
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(s->ergebnis());
    EXPECT_EQ(s->result(), QDialog::Rejected);
    EXPECT_TRUE(geschrieben.isEmpty());
}

// --- one run over a seeded store

class WagonDetailEndToEnd : public veyl::testing::StoreSuite {
protected:
    WagonDetailEndToEnd() : world(store(), sessionOf("t1", "u1", {VeylRole::driver}))
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
        seed(QStringLiteral("wagons"), QStringLiteral("37804660123"),
             {{QStringLiteral("halter"), "Alt AG"}, {QStringLiteral("gattung"), "Rgs"}});
    }
    testing::FacadeWorld world;
};

TEST_P(WagonDetailEndToEnd, PageEditCopyPasteAndSave)
{
    QWidget fenster;
    fenster.resize(1280, 1000);
    fenster.show();
    WagonDetailEingaben e;
    // As the editors do: the wagons enriched with their stored master data.
    const VeylMap stamm = fieldsOf(QStringLiteral("wagons"), QStringLiteral("37804660123"));
    e.wagonRecords = {wagen(QStringLiteral("33806652007"), 20), wagen(QStringLiteral("31804952123"), 20),
                      DetailseiteUebernahme::anreichern(wagen(QStringLiteral("37804660123"), 20), &stamm)};
    WagonDetailUmgebung u;
    u.einfuegenFragen = [](QPointer<QWidget>, WagonData) -> QCoro::Task<bool> { co_return true; };
    u.form.halterDatei = [] { return VeylValue(VeylList{}); };
    compat::SearchHistoryService verlauf;
    u.verlauf = &verlauf;
    auto* s = new WagonDetailPage(std::move(e), u, &fenster);
    s->resize(1280, 1000);
    s->show();
    QCoreApplication::processEvents();

    s->knopf(QStringLiteral("naechster"))->click();
    QLineEdit* gattung = s->form()->feld(WfFeld::gattung);
    gattung->selectAll();
    QTest::keyClicks(gattung, QStringLiteral("Habbins"));
    QLineEdit* leer = s->form()->feld(WfFeld::leergewicht);
    leer->selectAll();
    QTest::keyClicks(leer, QStringLiteral("1.234,5"));
    EXPECT_TRUE(s->form()->unlesbarHinweis(WfFeld::leergewicht)->isVisibleTo(s->form()));
    leer->selectAll();
    QTest::keyClicks(leer, QStringLiteral("22,5"));
    s->kopieren();
    s->kacheln()[2]->click();
    runTask(s->einfuegen());
    EXPECT_EQ(s->form()->feld(WfFeld::gattung)->text(), QStringLiteral("Habbins")) << "the form shows the paste";
    EXPECT_EQ(s->form()->feld(WfFeld::halter)->text(), QStringLiteral("Alt AG")) << "the copy had no keeper";
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->grab().save(QDir(dir).filePath(QStringLiteral("wagon_detail_page.png"))));
    runTask(s->speichernUndZurueck());

    ASSERT_TRUE(s->ergebnis());
    EXPECT_EQ(s->ergebnis()->at(1).value(u"Gattung").toText(), QStringLiteral("Habbins"));
    EXPECT_FALSE(peek(QStringLiteral("wagons"), QStringLiteral("33806652007"))) << "unchanged and not shown";
    for (const char* nummer : {"31804952123", "37804660123"}) {
        const VeylMap gespeichert = fieldsOf(QStringLiteral("wagons"), QString::fromLatin1(nummer));
        EXPECT_EQ(gespeichert.value(u"gattung").toText(), QStringLiteral("Habbins")) << nummer;
        EXPECT_EQ(gespeichert.value(u"leergewicht").toDouble(), 22.5) << nummer;
        EXPECT_EQ(gespeichert.value(u"updatedBySource").toText(), QStringLiteral("WagonDetailPage")) << nummer;
    }
    EXPECT_EQ(fieldsOf(QStringLiteral("wagons"), QStringLiteral("37804660123")).value(u"halter").toText(),
              QStringLiteral("Alt AG"))
        << "the keeper taken from the master data is written back";
    delete s;
}

INSTANTIATE_TEST_SUITE_P(Stores, WagonDetailEndToEnd, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
