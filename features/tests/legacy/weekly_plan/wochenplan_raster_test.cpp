// The weekly plan grid page over a real plan state on the in-memory store:
// its load, banners, scroll positions, input, drag and drop and tooltips,
// with the timers under the test's hand.
#include "legacy/weekly_plan/wochenplan_raster.h"

#include "legacy/weekly_plan/wochenplan_stand.h"
#include "legacy/weekly_plan/wochenplan_tooltip.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"
#include "legacy/weekly_plan/wochenplan_zelle.h"
#include "legacy/weekly_plan/wochenplan_ziehen.h"

#include "../roster/fake_roster_timers.h"
#include "../wagon_list_pro/bildschirm_test_support.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/ruduvuza.h"
#include "components/veyl_banner.h"
#include "errors/errors.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"

#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::raster_test {
namespace {

using compat::LegacyDi;
using ::veyl::roster_admin::WochenplanAnsicht;
namespace WochenplanDatum = ::veyl::roster_admin::WochenplanDatum;
using namespace std::chrono_literals;
using veyl::testing::runTask;
namespace bildschirm = ::veyl::legacy::wagon_list_pro::bildschirm;

// Today is the Wednesday of the week shown.
const DateTime kHeute = DateTime::local(2025, 3, 26, 9);
const DateTime kMittwoch = DateTime::local(2025, 3, 26);
const DateTime kDonnerstag = DateTime::local(2025, 3, 27);

QString tagePfad(int i) { return QStringLiteral("users/u%1/dailyEntries").arg(i); }

VeylMap geplant()
{
    const VeylMap schicht{{QStringLiteral("clientName"), "Rhein Cargo"},
                          {QStringLiteral("activity"), "Rangierdienst"},
                          {QStringLiteral("scheduleStartTime"), DateTime::local(2025, 3, 26, 6).toIso8601String()},
                          {QStringLiteral("scheduleEndTime"), DateTime::local(2025, 3, 26, 14).toIso8601String()}};
    return VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("shifts"), VeylList{schicht}}};
}

// The in-memory store whose day lists of the named paths fail.
class RasterStore : public MemoryStore {
public:
    QSet<QString> kaputt;

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (kaputt.contains(path))
            throw VeylError(QStringLiteral("Lesefehler"));
        co_return co_await MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

// What the grid reported through its callbacks.
struct Aufrufe {
    QStringList log;
    std::optional<ShiftDragData> verschoben;
    std::vector<int> blaettern;
    std::vector<bool> ziehen;
    QPoint menuePunkt;
};

class WochenplanRasterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MemoryStore::Seed konten;
        for (int i = 0; i < 7; ++i)
            konten.append({QStringLiteral("u%1").arg(i),
                           VeylMap{{QStringLiteral("tenantId"), "t1"},
                                   {QStringLiteral("roles"), VeylList{"driver"}},
                                   {QStringLiteral("displayName"), QStringLiteral("Mitarbeiter %1").arg(i)}}});
        konten.append({QStringLiteral("disp"), VeylMap{{QStringLiteral("tenantId"), "t1"},
                                                       {QStringLiteral("roles"), VeylList{"dispatcher"}},
                                                       {QStringLiteral("displayName"), "Dora Dispo"}}});
        store.seedAll(QStringLiteral("users"), konten);
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylStore>(&store);
        runTask(stand.mitarbeiterLaden(false, WochenplanStand::MitarbeiterRollen::einsatzpersonal));
        ASSERT_EQ(stand.mitarbeiter().size(), 7);
    }
    void TearDown() override
    {
        seite.reset();
        LegacyDi::clear();
    }

    WochenplanSeite::Eingaben eingaben(WochenplanAnsicht ansicht = WochenplanAnsicht::woche, double breite = 700,
                                       WochenplanEinstellungen einstellungen = {})
    {
        WochenplanSeite::Eingaben e;
        e.stand = &stand;
        e.ansicht = ansicht;
        e.tage = WochenplanDatum::tageDerSeite(ansicht, kHeute, WochenplanDatum::kAnkerIndex);
        e.titel = WochenplanDatum::titel(ansicht, kHeute, WochenplanDatum::kAnkerIndex);
        e.breite = breite;
        e.masse = WochenplanMasse::berechne(ansicht, einstellungen, int(e.tage.size()), breite, 1.0);
        e.einstellungen = einstellungen;
        e.heute = kHeute;
        e.versatzGeaendert = [this](double v) { versatzMeldungen.push_back(v); };
        Aufrufe* a = &aufrufe;
        e.aufrufe.zelleTippen = [a](const compat::AppUser& k, const DateTime& t) {
            a->log << QStringLiteral("tippen ") + k.id + QLatin1Char(' ') + t.dayKey();
        };
        e.aufrufe.zellMenue = [a](const compat::AppUser& k, const DateTime& t, const QPoint& p) {
            a->log << QStringLiteral("menue ") + k.id + QLatin1Char(' ') + t.dayKey();
            a->menuePunkt = p;
        };
        e.aufrufe.verschieben = [a](const ShiftDragData& d, const compat::AppUser& k, const DateTime& t) {
            a->verschoben = d;
            a->log << QStringLiteral("verschieben ") + d.uid + QLatin1Char(' ') + d.tag.dayKey()
                          + QStringLiteral(" → ") + k.id + QLatin1Char(' ') + t.dayKey();
        };
        e.aufrufe.dienstplanOeffnen = [a](const compat::AppUser& k) { a->log << QStringLiteral("dienstplan ") + k.id; };
        e.aufrufe.namensMenue = [a](const compat::AppUser& k, const QPoint&) {
            a->log << QStringLiteral("namensmenue ") + k.id;
        };
        e.aufrufe.kopfTippen = [a](const DateTime& t) { a->log << QStringLiteral("kopf ") + t.dayKey(); };
        e.aufrufe.blaettern = [a](int r) { a->blaettern.push_back(r); };
        e.aufrufe.ziehen = [a](bool z) { a->ziehen.push_back(z); };
        e.aufrufe.filterZuruecksetzen = [a] { a->log << QStringLiteral("filter zurück"); };
        return e;
    }

    // Opens the grid, lets its load check run after the frame and waits
    // until the page is read.
    WochenplanSeite& oeffnen(WochenplanSeite::Eingaben e, QSize groesse = {700, 360})
    {
        WochenplanSeite::Umgebung umgebung;
        umgebung.timer = zeit.timers();
        umgebung.ziehenAusfuehren = [this](QDrag* drag) {
            gezogen = wochenplanZiehDatenLesen(drag->mimeData());
            ziehAufrufeWaehrend = aufrufe.ziehen;
        };
        seite = std::make_unique<WochenplanSeite>(std::move(e), umgebung);
        seite->resize(groesse);
        seite->show();
        zeit.advance(0ms);
        EXPECT_TRUE(veyl::testing::waitUntil([&] {
            const auto lage = stand.seite(seite->schluessel());
            return lage && !lage->laedt;
        }));
        return *seite;
    }

    int zeileVon(const QString& uid) const
    {
        for (int i = 0; i < seite->zeilen().size(); ++i)
            if (seite->zeilen()[i].id == uid)
                return i;
        return -1;
    }
    int spalteVon(const DateTime& tag) const
    {
        return int(seite->eingaben().tage.indexOf(WochenplanDatum::tag(tag)));
    }
    QPointF mitte(const QString& uid, const DateTime& tag) const
    {
        return seite->zellRechteck(zeileVon(uid), spalteVon(tag)).center();
    }

    RasterStore store;
    veyl::testing::SwitchableSession sitzung{veyl::testing::sessionOf("t1", "disp", {VeylRole::dispatcher})};
    WochenplanStand stand{WochenplanStand::DienstplanVerwaltungDaten(compat::Ruduvuza(&sitzung)),
                          [] { return kHeute; }};
    veyl::testing::FakeRosterTime zeit{kHeute};
    Aufrufe aufrufe;
    std::vector<double> versatzMeldungen;
    std::optional<ShiftDragData> gezogen;
    std::vector<bool> ziehAufrufeWaehrend;
    std::unique_ptr<WochenplanSeite> seite;
};

void maus(QWidget* w, QEvent::Type typ, QPointF ort, Qt::MouseButton knopf, Qt::MouseButtons knoepfe,
          Qt::KeyboardModifiers tasten = Qt::NoModifier)
{
    QMouseEvent e(typ, ort, w->mapToGlobal(ort), knopf, knoepfe, tasten);
    QCoreApplication::sendEvent(w, &e);
}

void klick(QWidget* w, QPointF ort, Qt::MouseButton knopf = Qt::LeftButton)
{
    maus(w, QEvent::MouseButtonPress, ort, knopf, knopf);
    maus(w, QEvent::MouseButtonRelease, ort, knopf, Qt::NoButton);
}

const QPointingDevice* beruehrGeraet()
{
    static const QPointingDevice* geraet = QTest::createTouchDevice();
    return geraet;
}

// A finger moving sideways at a steady speed: a sample every 20 ms.
void wischen(QWidget* w, QPointF start, double pixelProSekunde)
{
    const double schritt = pixelProSekunde * 0.020;
    ulong zeit = 1000;
    const auto senden = [&](QEvent::Type typ, QPointF ort, Qt::MouseButtons knoepfe) {
        QMouseEvent e(typ, ort, w->mapToGlobal(ort), typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      knoepfe, Qt::NoModifier, beruehrGeraet());
        e.setTimestamp(zeit);
        QCoreApplication::sendEvent(w, &e);
    };
    QPointF ort = start;
    senden(QEvent::MouseButtonPress, ort, Qt::LeftButton);
    for (int i = 0; i < 12; ++i) {
        zeit += 20;
        ort.rx() += schritt;
        senden(QEvent::MouseMove, ort, Qt::LeftButton);
    }
    senden(QEvent::MouseButtonRelease, ort, Qt::NoButton);
}

TEST_F(WochenplanRasterTest, the_grid_loads_its_page_after_the_first_frame)
{
    WochenplanSeite::Umgebung umgebung;
    umgebung.timer = zeit.timers();
    seite = std::make_unique<WochenplanSeite>(eingaben(), umgebung);
    // Nothing is read in the frame that builds the grid.
    EXPECT_FALSE(stand.seite(seite->schluessel()));
    EXPECT_EQ(zeit.armed(), 1);
    zeit.advance(0ms);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return seite->seiteGeladen(); }));
    EXPECT_EQ(seite->zeilen().size(), 7);
    // A loaded page is not read again when the state changes.
    stand.tagEintragen(QStringLiteral("u0"), kMittwoch, geplant());
    EXPECT_EQ(zeit.armed(), 0);
}

TEST_F(WochenplanRasterTest, the_start_scroll_shows_the_day_before_today)
{
    // Columns of 120 do not all fit beside the names: today (Wednesday) opens
    // with Tuesday at the left edge.
    const auto einst = WochenplanEinstellungen().mitSpaltenBreite(120);
    WochenplanSeite& s = oeffnen(eingaben(WochenplanAnsicht::woche, 700, einst));
    EXPECT_EQ(s.waagerechtVersatz(), 120);
    EXPECT_EQ(s.geometrie().sichtbareSpalten(s.waagerechtVersatz(), s.tagesFlaeche()->width()).first, 1);
    EXPECT_EQ(s.waagerechtLeiste()->value(), 120);

    // The month opens the same way: the 26th after the 25th.
    seite.reset();
    WochenplanSeite& m = oeffnen(eingaben(WochenplanAnsicht::monat, 700));
    const double sw = m.geometrie().spaltenBreite();
    EXPECT_EQ(m.waagerechtVersatz(), std::min(24 * sw, 31 * sw - (700 - m.eingaben().masse.namenBreite() - 1)));

    // Columns that all fit never scroll.
    seite.reset();
    WochenplanSeite& w = oeffnen(eingaben(WochenplanAnsicht::woche, 700));
    EXPECT_EQ(w.waagerechtVersatz(), 0);
}

TEST_F(WochenplanRasterTest, failed_rows_give_a_warning_and_all_failed_a_critical_banner)
{
    store.kaputt = {tagePfad(1), tagePfad(4)};
    WochenplanSeite& s = oeffnen(eingaben());
    ASSERT_TRUE(s.banner());
    EXPECT_EQ(s.banner()->level(), VeylBannerLevel::warning);
    EXPECT_EQ(s.banner()->message(), QStringLiteral("2 Mitarbeiter konnten nicht geladen werden – ihre Zeilen sind "
                                                    "markiert und NICHT zwingend frei."));
    // Their cells count as not loaded and are painted as failed.
    EXPECT_FALSE(s.zellEingaben(zeileVon(QStringLiteral("u1")), 0).geladen);
    EXPECT_TRUE(s.zellEingaben(zeileVon(QStringLiteral("u1")), 0).fehlerhaft);
    EXPECT_TRUE(s.zellEingaben(zeileVon(QStringLiteral("u0")), 0).geladen);

    // "Erneut laden" reads the page again, forced.
    store.kaputt.clear();
    auto* erneut = s.banner()->findChild<QPushButton*>(QStringLiteral("wochenplanErneutLaden"));
    ASSERT_TRUE(erneut);
    erneut->click();
    // Read again, the page holds nothing yet.
    ASSERT_TRUE(veyl::testing::waitUntil(
        [&] { return s.bannerInhalt() && s.bannerInhalt()->stufe == VeylBannerLevel::info; }));
    EXPECT_FALSE(s.zellEingaben(zeileVon(QStringLiteral("u1")), 0).fehlerhaft);

    for (int i = 0; i < 7; ++i)
        store.kaputt.insert(tagePfad(i));
    seite.reset();
    stand.alleVeraltet();
    WochenplanSeite& alle = oeffnen(eingaben());
    ASSERT_TRUE(alle.banner());
    EXPECT_EQ(alle.banner()->level(), VeylBannerLevel::critical);
    EXPECT_EQ(alle.banner()->message(),
              QStringLiteral("Die Tage konnten nicht geladen werden. Die Zellen sind NICHT zwingend frei."));
}

TEST_F(WochenplanRasterTest, an_empty_page_says_so_unless_a_filter_is_active)
{
    WochenplanSeite& s = oeffnen(eingaben());
    ASSERT_TRUE(s.banner());
    EXPECT_EQ(s.banner()->level(), VeylBannerLevel::info);
    EXPECT_EQ(s.banner()->message(), s.eingaben().titel + QStringLiteral(": noch nichts eingetragen – Zelle antippen "
                                                                         "zum Planen."));
    auto e = s.eingaben();
    e.filter = e.filter.mitGruppe(MitarbeiterGruppe::lokfuehrer);
    s.setEingaben(e);
    EXPECT_FALSE(s.banner());
}

TEST_F(WochenplanRasterTest, a_filter_that_hides_everyone_shows_the_reset)
{
    auto e = eingaben();
    e.filter = WochenplanFilter().mitNurKonflikten(true);
    WochenplanSeite::Umgebung umgebung;
    umgebung.timer = zeit.timers();
    seite = std::make_unique<WochenplanSeite>(e, umgebung);
    seite->resize(700, 360);
    seite->show();
    // Conflicts need the days: while they load the page waits.
    EXPECT_TRUE(seite->leerText()->isVisible());
    EXPECT_EQ(seite->leerText()->text(), QStringLiteral("Wird geladen …"));
    zeit.advance(0ms);
    ASSERT_TRUE(veyl::testing::waitUntil([&] { return seite->seiteGeladen(); }));
    EXPECT_EQ(seite->leerText()->text(), QStringLiteral("Kein Mitarbeiter passt zum Filter."));
    seite->filterZuruecksetzenKnopf()->click();
    EXPECT_EQ(aufrufe.log, QStringList{QStringLiteral("filter zurück")});
}

TEST_F(WochenplanRasterTest, names_and_rows_scroll_together_and_report_once)
{
    WochenplanSeite& s = oeffnen(eingaben(), {700, 300});
    ASSERT_GT(s.rasterMax(), 100);
    versatzMeldungen.clear();

    s.namenScrollen(70);
    EXPECT_EQ(s.rasterVersatz(), 70);
    EXPECT_EQ(s.senkrechtLeiste()->value(), 70);
    EXPECT_EQ(versatzMeldungen, std::vector<double>{70});

    s.rasterScrollen(30);
    EXPECT_EQ(s.namenVersatz(), 30);
    EXPECT_EQ(versatzMeldungen, (std::vector<double>{70, 30}));

    // The scrollbar moves both; the wheel over the names too.
    s.senkrechtLeiste()->setValue(50);
    EXPECT_EQ(s.namenVersatz(), 50);
    QWheelEvent rad(QPointF(10, 100), s.namenSpalte()->mapToGlobal(QPointF(10, 100)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(s.namenSpalte(), &rad);
    EXPECT_GT(s.rasterVersatz(), 50);
    EXPECT_EQ(s.rasterVersatz(), s.namenVersatz());
    EXPECT_TRUE(aufrufe.blaettern.empty());

    // Never past the end.
    s.rasterScrollen(1e6);
    EXPECT_EQ(s.rasterVersatz(), s.rasterMax());
    EXPECT_EQ(s.namenVersatz(), s.rasterMax());
}

TEST_F(WochenplanRasterTest, a_new_page_starts_at_the_vertical_offset_it_is_given)
{
    auto e = eingaben();
    e.zeilenVersatz = 60;
    WochenplanSeite& s = oeffnen(e, {700, 300});
    EXPECT_EQ(s.rasterVersatz(), 60);
    EXPECT_EQ(s.namenVersatz(), 60);
}

TEST_F(WochenplanRasterTest, shift_or_sideways_wheel_reports_a_page_flip)
{
    WochenplanSeite& s = oeffnen(eingaben(), {700, 300});
    struct Fall {
        const char* name;
        QPoint winkel;
        Qt::KeyboardModifiers tasten;
        int richtung;
    };
    const Fall faelle[] = {
        {"shift_wheel_down_flips_forward", {0, -120}, Qt::ShiftModifier, 1},
        {"shift_wheel_up_flips_back", {0, 120}, Qt::ShiftModifier, -1},
        {"sideways_to_the_right_flips_forward", {-120, 0}, Qt::NoModifier, 1},
        {"sideways_wins_over_vertical", {120, -120}, Qt::NoModifier, -1},
    };
    for (const Fall& f : faelle) {
        aufrufe.blaettern.clear();
        QWheelEvent rad(QPointF(50, 100), s.tagesFlaeche()->mapToGlobal(QPointF(50, 100)), QPoint(), f.winkel,
                        Qt::NoButton, f.tasten, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(s.tagesFlaeche(), &rad);
        EXPECT_EQ(aufrufe.blaettern, std::vector<int>{f.richtung}) << f.name;
    }
    EXPECT_EQ(s.rasterVersatz(), 0);
}

TEST_F(WochenplanRasterTest, a_swipe_flips_from_250_pixels_per_second)
{
    WochenplanSeite& s = oeffnen(eingaben(), {700, 300});
    const QPointF start = mitte(QStringLiteral("u0"), kMittwoch);
    struct Fall {
        const char* name;
        double geschwindigkeit;
        std::vector<int> blaettern;
    };
    const Fall faelle[] = {
        {"slow_swipe_to_the_left_stays", -200, {}},
        {"fast_swipe_to_the_left_moves_forward", -300, {1}},
        {"fast_swipe_to_the_right_moves_back", 300, {-1}},
    };
    for (const Fall& f : faelle) {
        aufrufe.blaettern.clear();
        wischen(s.tagesFlaeche(), start, f.geschwindigkeit);
        EXPECT_EQ(aufrufe.blaettern, f.blaettern) << f.name;
    }
    // A swipe is no tap, and the mouse never swipes.
    EXPECT_TRUE(aufrufe.log.isEmpty());
    maus(s.tagesFlaeche(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    maus(s.tagesFlaeche(), QEvent::MouseMove, start - QPointF(80, 0), Qt::NoButton, Qt::LeftButton);
    maus(s.tagesFlaeche(), QEvent::MouseButtonRelease, start - QPointF(80, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(aufrufe.blaettern, std::vector<int>{-1});
}

TEST_F(WochenplanRasterTest, taps_and_secondary_clicks_reach_the_page)
{
    WochenplanSeite& s = oeffnen(eingaben(), {700, 300});
    klick(s.tagesFlaeche(), mitte(QStringLiteral("u2"), kDonnerstag));
    const QPointF menue = mitte(QStringLiteral("u3"), kMittwoch);
    klick(s.tagesFlaeche(), menue, Qt::RightButton);
    klick(s.tagesFlaeche(), QPointF(s.zellRechteck(0, 4).center().x(), 10));
    const QRectF name0 = s.zellRechteck(zeileVon(QStringLiteral("u1")), 0);
    klick(s.namenSpalte(), QPointF(20, name0.center().y()));
    klick(s.namenSpalte(), QPointF(20, name0.center().y()), Qt::RightButton);
    // The names column's head is no name.
    klick(s.namenSpalte(), QPointF(20, 10));
    EXPECT_EQ(aufrufe.log, (QStringList{QStringLiteral("tippen u2 20250327"), QStringLiteral("menue u3 20250326"),
                                        QStringLiteral("kopf 20250328"), QStringLiteral("dienstplan u1"),
                                        QStringLiteral("namensmenue u1")}));
    EXPECT_EQ(aufrufe.menuePunkt, s.tagesFlaeche()->mapToGlobal(menue).toPoint());
}

TEST_F(WochenplanRasterTest, a_touch_screen_offers_no_secondary_click_and_no_mouse_drag)
{
    store.seedAll(tagePfad(0), {{QStringLiteral("20250326"), geplant()}});
    WochenplanSeite& s = oeffnen(eingaben(), {700, 300});
    s.setProperty(kPlattformEigenschaft, int(Bedienplattform::android));
    klick(s.tagesFlaeche(), mitte(QStringLiteral("u3"), kMittwoch), Qt::RightButton);
    klick(s.namenSpalte(), QPointF(20, mitte(QStringLiteral("u3"), kMittwoch).y()), Qt::RightButton);
    const QPointF quelle = mitte(QStringLiteral("u0"), kMittwoch);
    maus(s.tagesFlaeche(), QEvent::MouseButtonPress, quelle, Qt::LeftButton, Qt::LeftButton);
    maus(s.tagesFlaeche(), QEvent::MouseMove, quelle + QPointF(6, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(gezogen);
    EXPECT_TRUE(aufrufe.ziehen.empty());
    EXPECT_TRUE(aufrufe.log.isEmpty());
    // Without a mouse the grid shows no scrollbars.
    s.resize(701, 300);
    EXPECT_FALSE(s.waagerechtLeiste()->isVisibleTo(&s));
    EXPECT_FALSE(s.senkrechtLeiste()->isVisibleTo(&s));
}

TEST_F(WochenplanRasterTest, drops_are_refused_on_the_own_locked_unloaded_and_unreadable_cell)
{
    store.seedAll(tagePfad(0), {{QStringLiteral("20250326"), geplant()}});
    VeylMap quittiert = geplant();
    quittiert.insert(QStringLiteral("isAcknowledged"), true);
    store.seedAll(tagePfad(1), {{QStringLiteral("20250326"), quittiert}});
    store.seedAll(tagePfad(2), {{QStringLiteral("20250326"),
                                 VeylMap{{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("isCancelledShift1"), "nein"}}}});
    store.kaputt = {tagePfad(4)};
    WochenplanSeite& s = oeffnen(eingaben(), {700, 500});

    const ShiftDragData daten{QStringLiteral("u0"), QStringLiteral("Mitarbeiter 0"), kMittwoch};
    const std::unique_ptr<QMimeData> mime(wochenplanZiehDaten(daten));
    struct Fall {
        const char* name;
        const char* uid;
        DateTime tag;
        bool angenommen;
    };
    const Fall faelle[] = {
        {"own_cell", "u0", kMittwoch, false},
        {"acknowledged_day", "u1", kMittwoch, false},
        {"unreadable_day", "u2", kMittwoch, false},
        {"row_not_loaded", "u4", kMittwoch, false},
        {"other_day_of_the_same_employee", "u0", kDonnerstag, true},
        {"other_employee", "u3", kMittwoch, true},
    };
    for (const Fall& f : faelle) {
        aufrufe.log.clear();
        const QPointF ort = mitte(QString::fromLatin1(f.uid), f.tag);
        QDragEnterEvent rein(ort.toPoint(), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s.tagesFlaeche(), &rein);
        QDragMoveEvent bewegen(ort.toPoint(), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s.tagesFlaeche(), &bewegen);
        EXPECT_EQ(bewegen.isAccepted(), f.angenommen) << f.name;
        EXPECT_EQ(s.ziehZiel().has_value(), f.angenommen) << f.name;
        if (f.angenommen) {
            EXPECT_TRUE(s.zellEingaben(s.ziehZiel()->first, s.ziehZiel()->second).ziehZiel) << f.name;
        }
        QDropEvent ablegen(ort, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s.tagesFlaeche(), &ablegen);
        EXPECT_EQ(aufrufe.log.size(), f.angenommen ? 1 : 0) << f.name;
        EXPECT_FALSE(s.ziehZiel()) << f.name;
    }
    ASSERT_TRUE(aufrufe.verschoben);
    EXPECT_EQ(aufrufe.log, QStringList{QStringLiteral("verschieben u0 20250326 → u3 20250326")});

    // Another drag's data is no day entry.
    QMimeData fremd;
    fremd.setText(QStringLiteral("u0"));
    QDragEnterEvent fremdRein(mitte(QStringLiteral("u3"), kMittwoch).toPoint(), Qt::MoveAction, &fremd,
                              Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.tagesFlaeche(), &fremdRein);
    EXPECT_FALSE(fremdRein.isAccepted());
}

TEST_F(WochenplanRasterTest, only_a_planned_loaded_day_is_dragged_and_the_page_hears_start_and_end)
{
    store.seedAll(tagePfad(0), {{QStringLiteral("20250326"), geplant()}});
    WochenplanSeite& s = oeffnen(eingaben(), {700, 500});

    // An empty day does not move.
    const QPointF leer = mitte(QStringLiteral("u3"), kMittwoch);
    maus(s.tagesFlaeche(), QEvent::MouseButtonPress, leer, Qt::LeftButton, Qt::LeftButton);
    maus(s.tagesFlaeche(), QEvent::MouseMove, leer + QPointF(6, 0), Qt::NoButton, Qt::LeftButton);
    maus(s.tagesFlaeche(), QEvent::MouseButtonRelease, leer + QPointF(6, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(gezogen);
    EXPECT_TRUE(aufrufe.ziehen.empty());
    EXPECT_EQ(aufrufe.log, QStringList{QStringLiteral("tippen u3 20250326")});
    aufrufe.log.clear();

    // A planned day starts as soon as the mouse moves with the button held.
    const QPointF quelle = mitte(QStringLiteral("u0"), kMittwoch);
    maus(s.tagesFlaeche(), QEvent::MouseButtonPress, quelle, Qt::LeftButton, Qt::LeftButton);
    maus(s.tagesFlaeche(), QEvent::MouseMove, quelle + QPointF(3, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(gezogen);
    EXPECT_EQ(gezogen->uid, QStringLiteral("u0"));
    EXPECT_EQ(gezogen->name, QStringLiteral("Mitarbeiter 0"));
    EXPECT_EQ(gezogen->tag.dayKey(), QStringLiteral("20250326"));
    EXPECT_EQ(ziehAufrufeWaehrend, std::vector<bool>{true});
    EXPECT_EQ(aufrufe.ziehen, (std::vector<bool>{true, false}));
    // The release after the drag is no tap.
    maus(s.tagesFlaeche(), QEvent::MouseButtonRelease, quelle, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(aufrufe.log.isEmpty());
}

TEST_F(WochenplanRasterTest, a_drag_over_a_scroll_zone_moves_the_rows_12_pixels_every_16_ms)
{
    auto e = eingaben();
    e.ziehtGerade = true;
    WochenplanSeite& s = oeffnen(e, {700, 300});
    const std::unique_ptr<QMimeData> mime(
        wochenplanZiehDaten({QStringLiteral("u0"), QStringLiteral("Mitarbeiter 0"), kMittwoch}));
    QWidget* flaeche = s.tagesFlaeche();
    const QPoint unten(40, flaeche->height() - 10);

    QDragEnterEvent rein(unten, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(flaeche, &rein);
    EXPECT_TRUE(s.scrollLaeuft());
    zeit.advance(15ms);
    EXPECT_EQ(s.rasterVersatz(), 0);
    zeit.advance(1ms);
    EXPECT_EQ(s.rasterVersatz(), 12);
    zeit.advance(32ms);
    EXPECT_EQ(s.rasterVersatz(), 36);
    EXPECT_EQ(s.namenVersatz(), 36);
    // Until the end of the list, and no further.
    zeit.advance(10s);
    EXPECT_EQ(s.rasterVersatz(), s.rasterMax());

    // Leaving the zone stops at once.
    QDragMoveEvent dazwischen(QPoint(40, flaeche->height() / 2), Qt::MoveAction, mime.get(), Qt::LeftButton,
                              Qt::NoModifier);
    QCoreApplication::sendEvent(flaeche, &dazwischen);
    EXPECT_FALSE(s.scrollLaeuft());
    // The upper zone lies just under the head row and scrolls back.
    const QPoint oben(40, int(s.geometrie().kopfHoehe()) + 5);
    QDragMoveEvent hoch(oben, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(flaeche, &hoch);
    zeit.advance(16ms);
    EXPECT_EQ(s.rasterVersatz(), s.rasterMax() - 12);
    QDragLeaveEvent raus;
    QCoreApplication::sendEvent(flaeche, &raus);
    const double halt = s.rasterVersatz();
    zeit.advance(1s);
    EXPECT_EQ(s.rasterVersatz(), halt);

    // When the page says the drag is over, a running timer stops too.
    QDragEnterEvent wieder(oben, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(flaeche, &wieder);
    EXPECT_TRUE(s.scrollLaeuft());
    auto ende = s.eingaben();
    ende.ziehtGerade = false;
    s.setEingaben(ende);
    EXPECT_FALSE(s.scrollLaeuft());
    zeit.advance(1s);
    EXPECT_EQ(s.rasterVersatz(), halt);
}

TEST_F(WochenplanRasterTest, only_the_visible_rows_and_days_are_painted)
{
    WochenplanSeite& s = oeffnen(eingaben(WochenplanAnsicht::monat, 700), {700, 260});
    s.waagerechtScrollen(0);
    (void)s.grab();
    const auto [zv, zb] = s.geometrie().sichtbareZeilen(0, s.tagesFlaeche()->height() - s.geometrie().kopfHoehe());
    const auto [sv, sb] = s.geometrie().sichtbareSpalten(0, s.tagesFlaeche()->width());
    EXPECT_EQ(s.gemalteZellen(), (zb - zv) * (sb - sv));
    EXPECT_EQ(s.gemalteKoepfe(), sb - sv);
    EXPECT_LT(zb - zv, 7);
    EXPECT_LT(sb - sv, 31);

    s.waagerechtScrollen(1e6);
    s.rasterScrollen(1e6);
    (void)s.grab();
    const auto [zv2, zb2] = s.geometrie().sichtbareZeilen(s.rasterVersatz(),
                                                          s.tagesFlaeche()->height() - s.geometrie().kopfHoehe());
    const auto [sv2, sb2] = s.geometrie().sichtbareSpalten(s.waagerechtVersatz(), s.tagesFlaeche()->width());
    EXPECT_EQ(zb2, 7);
    EXPECT_GT(zv2, 0);
    EXPECT_EQ(sb2, 31);
    EXPECT_EQ(s.gemalteZellen(), (zb2 - zv2) * (sb2 - sv2));
}

TEST_F(WochenplanRasterTest, names_show_their_tooltip_after_500_ms_and_cells_wait_400)
{
    WochenplanSeite& s = oeffnen(eingaben(), {700, 300});
    const QRectF zeile = s.zellRechteck(zeileVon(QStringLiteral("u1")), 0);
    maus(s.namenSpalte(), QEvent::MouseMove, QPointF(20, zeile.center().y()), Qt::NoButton, Qt::NoButton);
    zeit.advance(499ms);
    EXPECT_TRUE(s.tooltip()->textAngezeigt().isEmpty());
    // Moving within the same name keeps the wait.
    maus(s.namenSpalte(), QEvent::MouseMove, QPointF(24, zeile.center().y()), Qt::NoButton, Qt::NoButton);
    zeit.advance(1ms);
    EXPECT_EQ(s.tooltip()->zielAngezeigt(), QStringLiteral("name-u1"));
    EXPECT_TRUE(s.tooltip()->textAngezeigt().startsWith(QStringLiteral("Mitarbeiter 1")));

    // The planned day's cell waits 400 ms; the unreadable day has no tooltip.
    maus(s.tagesFlaeche(), QEvent::MouseMove, mitte(QStringLiteral("u2"), kMittwoch), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(s.tooltip()->zielWartend().isEmpty());
    stand.tagEintragen(QStringLiteral("u0"), kMittwoch, geplant());
    maus(s.tagesFlaeche(), QEvent::MouseMove, mitte(QStringLiteral("u0"), kMittwoch), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(s.tooltip()->zielAngezeigt().isEmpty());
    EXPECT_TRUE(s.tooltip()->zielWartend().startsWith(QStringLiteral("zelle-u0-20250326")));
    zeit.advance(399ms);
    EXPECT_TRUE(s.tooltip()->zielAngezeigt().isEmpty());
    zeit.advance(1ms);
    EXPECT_TRUE(s.tooltip()->zielAngezeigt().startsWith(QStringLiteral("zelle-u0-20250326")));
    maus(s.tagesFlaeche(), QEvent::MouseMove, mitte(QStringLiteral("u0"), kMittwoch), Qt::NoButton, Qt::NoButton);
    QEvent raus(QEvent::Leave);
    QCoreApplication::sendEvent(s.tagesFlaeche(), &raus);
    EXPECT_TRUE(s.tooltip()->zielWartend().isEmpty());
}

TEST(WochenplanTooltipTest, a_target_shows_after_its_own_wait_and_a_new_target_starts_again)
{
    veyl::testing::FakeRosterTime zeit(DateTime::local(2025, 3, 26));
    QWidget w;
    WochenplanTooltip tip(zeit.timers());
    int gefragt = 0;
    const auto text = [&gefragt] {
        ++gefragt;
        return QStringLiteral("Hinweis");
    };
    tip.schweben(QStringLiteral("zelle-a"), 400ms, text, {}, &w);
    zeit.advance(300ms);
    tip.schweben(QStringLiteral("zellwarnung-a"), 200ms, text, {}, &w);
    zeit.advance(199ms);
    EXPECT_EQ(gefragt, 0);
    zeit.advance(1ms);
    EXPECT_EQ(tip.zielAngezeigt(), QStringLiteral("zellwarnung-a"));
    EXPECT_EQ(tip.textAngezeigt(), QStringLiteral("Hinweis"));
    tip.verlassen();
    EXPECT_TRUE(tip.zielAngezeigt().isEmpty());

    // A target without text shows nothing.
    tip.schweben(QStringLiteral("leer"), 400ms, [] { return QString(); }, {}, &w);
    zeit.advance(1s);
    EXPECT_TRUE(tip.zielAngezeigt().isEmpty());
}

TEST_F(WochenplanRasterTest, pictures_of_a_week_and_a_month_page)
{
    for (int i = 0; i < 7; ++i) {
        const DateTime tag = DateTime::local(2025, 3, 24 + i % 7);
        store.seedAll(tagePfad(i), {{tag.dayKey(), geplant()}});
    }
    for (const bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        auto woche = eingaben(WochenplanAnsicht::woche, 1100);
        woche.breit = true;
        woche.auswahl = WochenplanZellAuswahl{QStringLiteral("u2"), kMittwoch};
        WochenplanSeite& w = oeffnen(woche, {1100, 520});
        EXPECT_TRUE(w.legende());
        EXPECT_TRUE(bildschirm::speichern(w, QStringLiteral("wochenplan_raster_woche"), dunkel));
        seite.reset();
        WochenplanSeite& m = oeffnen(eingaben(WochenplanAnsicht::monat, 1100), {1100, 520});
        EXPECT_TRUE(bildschirm::speichern(m, QStringLiteral("wochenplan_raster_monat"), dunkel));
        seite.reset();
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::weekly_plan::raster_test
