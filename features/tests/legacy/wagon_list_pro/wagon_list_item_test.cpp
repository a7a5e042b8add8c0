// The wagon card: what it derives from the record (number, revision,
// warnings, load gauge, brake) as a pure function, then the card offscreen:
// its menu, brake switch, tap and long press; a page of all card states.
#include "legacy/wagon_list_pro/wagon_list_item.h"

#include "legacy/wagon_list_pro/living_effekte.h"

#include "bildschirm_test_support.h"
#include "run_task.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_colors.h"
#include "value/veyl_value.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

const QDate kHeute(2026, 3, 28); // the day before the clocks go forward in Berlin

VeylMap wagen(double leer = 20, double ladung = 40, double laenge = 15)
{
    return VeylMap{{QStringLiteral("Wagennummer_RAW_11_DIGIT"), QStringLiteral("31804956123")},
                   {QStringLiteral("Wagennummer"), QStringLiteral("31 80 4956 123")},
                   {QStringLiteral("Gattung"), QStringLiteral("Sgns")},
                   {QStringLiteral("Leergewicht"), leer},
                   {QStringLiteral("Gewicht Ladung"), ladung},
                   {QStringLiteral("LüP"), laenge},
                   {QStringLiteral("Max Ladung"), 68.0},
                   {QStringLiteral("Bremsgewicht (berechnet)"), 58.0}};
}

WagenKarte karte(const VeylMap& w, const VeylMap* stamm = nullptr, const QString& stellung = QStringLiteral("P"))
{
    return WagenKarte::aus(w, stamm, stellung, kHeute);
}

VeylMap mitRevision(int tage)
{
    VeylMap w = wagen();
    w.insert(QStringLiteral("Datum Revision"), kHeute.addDays(tage).toString(QStringLiteral("dd.MM.yyyy")));
    return w;
}

struct RevisionsFall {
    const char* name;
    int tage;
    WagenRevision::Zustand zustand;
    const char* tooltip; // %1 the date
    const char* warnung;
};

constexpr RevisionsFall kRevisionsFaelle[] = {
    {"fifteen_days_ahead_due_soon", 15, WagenRevision::Zustand::baldFaellig, "Revision bald fällig: in 15 Tagen (%1)",
     "Revision bald fällig (15 Tage)"},
    {"sixteen_days_ahead_valid", 16, WagenRevision::Zustand::gueltig, "Revision gültig bis %1 (noch 16 Tage)", ""},
    {"today_due_in_0_days", 0, WagenRevision::Zustand::baldFaellig, "Revision bald fällig: in 0 Tagen (%1)",
     "Revision bald fällig (0 Tage)"},
    {"yesterday_expired_1_day", -1, WagenRevision::Zustand::abgelaufen, "Revision abgelaufen seit 1 Tagen (%1)",
     "Revision abgelaufen (1 Tage)"},
};

class WagenRevisionTest : public ::testing::TestWithParam<RevisionsFall> {};

TEST_P(WagenRevisionTest, state_tooltip_and_warning)
{
    const RevisionsFall& f = GetParam();
    const WagenKarte k = karte(mitRevision(f.tage));
    ASSERT_TRUE(k.revision.has_value());
    const QString datum = kHeute.addDays(f.tage).toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(k.revision->zustand, f.zustand);
    EXPECT_EQ(k.revision->tage, f.tage);
    EXPECT_EQ(k.revision->tooltip, QString::fromUtf8(f.tooltip).arg(datum));
    EXPECT_EQ(k.revision->warnung(), QString::fromUtf8(f.warnung));
    EXPECT_EQ(k.warnungen.contains(QString::fromUtf8(f.warnung)), *f.warnung != 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, WagenRevisionTest, ::testing::ValuesIn(kRevisionsFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WagenKarteTest, revision_days_are_calendar_days_across_the_clock_change)
{
    // From 28 March to 12 April 2026 the clocks go forward: 15 calendar days
    // are one hour short of 15 × 24 hours, which once gave 14 and a
    // revision due in 14 days.
    const WagenKarte k = karte(mitRevision(15));
    ASSERT_TRUE(k.revision);
    EXPECT_EQ(k.revision->tage, 15);
    // A day after a revision due on the day of the change: 23 hours, which
    // once counted as 0 days and showed an expired revision as due today.
    VeylMap w = wagen();
    w.insert(QStringLiteral("Datum Revision"), QStringLiteral("29.03.2026"));
    const WagenKarte gestern = WagenKarte::aus(w, nullptr, QStringLiteral("P"), QDate(2026, 3, 30));
    ASSERT_TRUE(gestern.revision);
    EXPECT_EQ(gestern.revision->zustand, WagenRevision::Zustand::abgelaufen);
    EXPECT_EQ(gestern.revision->tage, -1);
}

TEST(WagenKarteTest, unreadable_revision_gives_no_mark)
{
    for (const char* text : {"", "2026-04-01", "31.02.2026", "1.4.26"}) {
        VeylMap w = wagen();
        w.insert(QStringLiteral("Datum Revision"), QString::fromUtf8(text));
        EXPECT_FALSE(karte(w).revision) << text;
    }
    EXPECT_FALSE(karte(wagen()).revision);
}

TEST(WagenKarteTest, line_class_by_axle_then_metre_load)
{
    VeylMap w = wagen(20, 70, 10);
    w.remove(QStringLiteral("Max Ladung"));
    EXPECT_TRUE(karte(w).warnungen.contains(QStringLiteral("Streckenklasse D4 überschritten")))
        << "22.5 t per axle is not above, 9.0 t per metre is";
    w.insert(QStringLiteral("LüP"), 12.0);
    EXPECT_TRUE(karte(w).warnungen.isEmpty());

    VeylMap sechs = wagen(30, 100, 20);
    sechs.remove(QStringLiteral("Max Ladung"));
    sechs.insert(QStringLiteral("Achsen"), QStringLiteral("6"));
    EXPECT_EQ(karte(sechs).achsen, 6);
    EXPECT_TRUE(karte(sechs).warnungen.isEmpty());
    sechs.insert(QStringLiteral("Achsen"), 6.0);
    EXPECT_EQ(karte(sechs).achsen, 4) << "a real number of axles counts as none";
    EXPECT_EQ(karte(sechs).warnungen, QStringList{QStringLiteral("Streckenklasse D4 überschritten")});
}

TEST(WagenKarteTest, overload_and_load_gauge)
{
    VeylMap w = wagen(20, 60, 15);
    w.insert(QStringLiteral("Max Ladung"), 50.0);
    const WagenKarte k = karte(w);
    EXPECT_EQ(k.auslastungText, QStringLiteral("120%"));
    EXPECT_TRUE(k.ueberladen);
    EXPECT_EQ(k.warnungen.value(0), QStringLiteral("Überladung! (+10,0t / 20,0%)"));

    w.insert(QStringLiteral("Max Ladung"), 0.0);
    EXPECT_EQ(karte(w).auslastungText, QStringLiteral("?"));
    EXPECT_FALSE(karte(w).ueberladen);
    const VeylMap stamm{{QStringLiteral("Max Ladung"), 58.0}};
    const WagenKarte ausStamm = karte(w, &stamm);
    EXPECT_DOUBLE_EQ(ausStamm.maxLadung, 58);
    EXPECT_EQ(ausStamm.auslastungText, QStringLiteral("103%"));
    EXPECT_TRUE(ausStamm.ueberladen);
}

TEST(WagenKarteTest, cut_off_brake)
{
    VeylMap w = wagen();
    w.insert(QStringLiteral("isBrakeCutOff"), true);
    w.insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1"));
    w.insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("MH"));
    const WagenKarte k = karte(w, nullptr, QStringLiteral("G"));
    EXPECT_TRUE(k.abgeschaltet);
    EXPECT_EQ(k.bremseWert, QStringLiteral("OFF"));
    EXPECT_EQ(k.gezeigteStellung, QStringLiteral("G"));
    EXPECT_EQ(k.zeile2(), QStringLiteral("→ MH | L: 15,0m | BELADEN (60,0t) | Br: t"));
    EXPECT_EQ(k.notizen(), QStringLiteral("Bremse ausgeschaltet\nSchadcode: 6.1"));

    VeylMap nichtJa = wagen();
    nichtJa.insert(QStringLiteral("isBrakeCutOff"), QStringLiteral("true"));
    EXPECT_FALSE(karte(nichtJa).abgeschaltet) << "only a stored yes cuts the brake off";
}

TEST(WagenKarteTest, own_brake_position_and_empty_line_two)
{
    VeylMap w = wagen(20, 0, 0);
    w.insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("G"));
    const WagenKarte k = karte(w, nullptr, QStringLiteral("P"));
    EXPECT_EQ(k.bremseWert, QStringLiteral("G"));
    EXPECT_EQ(k.zeile2(), QStringLiteral("L: m | LEER (20,0t) | Br: 58,0t"));
}

struct NummerFall {
    const char* name;
    const char* roh;    // none when null
    const char* nummer; // none when null
    const char* gezeigt;
};

constexpr NummerFall kNummerFaelle[] = {
    {"eleven_raw_digits_get_the_computed_check_digit", "31804956123", "x", "31 80 4956 123-2"},
    {"twelve_raw_digits_show_their_own_last_digit", "318049561239", nullptr, "31 80 4956 123-9"},
    {"digits_of_the_number_when_no_raw_number", nullptr, "31 80 4956 123-7", "31 80 4956 123-7"},
    {"fewer_than_eleven_digits_as_stored", nullptr, "12 34 56", "12 34 56"},
    {"nothing_at_all", nullptr, nullptr, "?"},
    {"a_letter_in_the_raw_number_cannot_be_checked", "3180495612a", nullptr, "31 80 4956 12a-?"},
};

class WagenNummerTest : public ::testing::TestWithParam<NummerFall> {};

TEST_P(WagenNummerTest, shown_number)
{
    VeylMap w;
    if (GetParam().roh)
        w.insert(QStringLiteral("Wagennummer_RAW_11_DIGIT"), QString::fromUtf8(GetParam().roh));
    if (GetParam().nummer)
        w.insert(QStringLiteral("Wagennummer"), QString::fromUtf8(GetParam().nummer));
    EXPECT_EQ(WagenKarte::nummerAnzeige(w), QString::fromUtf8(GetParam().gezeigt));
}

INSTANTIATE_TEST_SUITE_P(Faelle, WagenNummerTest, ::testing::ValuesIn(kNummerFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the card on screen --------------------------------------------------------------

struct Aufrufe {
    QStringList liste;
    WagonListItem::Aktionen aktionen(bool optionale)
    {
        const auto merke = [this](const char* name) { return [this, name] { liste << QString::fromUtf8(name); }; };
        WagonListItem::Aktionen a{merke("tippen"), merke("lang"), merke("bearbeiten"), merke("loeschen"),
                                  merke("bemerkung"), merke("details"), merke("schadprotokoll"), {},
                                  [this](const QString& w) { liste << QStringLiteral("bremse ") + w; }, {}};
        if (optionale) {
            a.schadhistorie = merke("schadhistorie");
            a.bestimmungsort = merke("bestimmungsort");
        }
        return a;
    }
};

QStringList eintraege(QMenu& m)
{
    QStringList result;
    for (QAction* a : m.actions()) {
        if (a->isSeparator())
            result << QStringLiteral("—");
        else if (!a->data().isNull())
            result << a->data().toString();
    }
    return result;
}

void zeigen(QWidget& w, int breite = 520)
{
    w.resize(breite, w.sizeHint().height());
    w.show();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

TEST(WagonListItemTest, menu_entries_and_their_actions)
{
    bildschirm::themeSetzen(false);
    WagonListItem::setHeute([] { return kHeute; });
    Aufrufe a;
    VeylMap w = wagen();
    w.insert(QStringLiteral("Schadcodes"), QStringLiteral(" 6.1 "));
    WagonListItem ohne(w, 0, false, false, nullptr, QStringLiteral("P"), a.aktionen(false));
    std::unique_ptr<QMenu> m(ohne.menue(nullptr));
    EXPECT_EQ(eintraege(*m), (QStringList{QStringLiteral("edit"), QStringLiteral("toggle_brake"),
                                         QStringLiteral("remark"), QStringLiteral("detail"), QStringLiteral("damage"),
                                         QStringLiteral("—"), QStringLiteral("delete")}));
    WagonListItem mit(w, 0, false, false, nullptr, QStringLiteral("P"), a.aktionen(true));
    std::unique_ptr<QMenu> m2(mit.menue(nullptr));
    EXPECT_EQ(eintraege(*m2), (QStringList{QStringLiteral("edit"), QStringLiteral("toggle_brake"),
                                          QStringLiteral("remark"), QStringLiteral("destination"),
                                          QStringLiteral("detail"), QStringLiteral("damage"), QStringLiteral("history"),
                                          QStringLiteral("—"), QStringLiteral("delete")}));
    for (QAction* act : m2->actions())
        if (!act->data().isNull())
            act->trigger();
    EXPECT_EQ(a.liste, (QStringList{QStringLiteral("bearbeiten"), QStringLiteral("bremse TOGGLE"),
                                    QStringLiteral("bemerkung"), QStringLiteral("bestimmungsort"),
                                    QStringLiteral("details"), QStringLiteral("schadprotokoll"),
                                    QStringLiteral("schadhistorie"), QStringLiteral("loeschen")}));

    VeylMap ohneSchaden = wagen();
    ohneSchaden.insert(QStringLiteral("Schadcodes"), QStringLiteral("  "));
    WagonListItem leer(ohneSchaden, 0, false, false, nullptr, QStringLiteral("P"), a.aktionen(true));
    std::unique_ptr<QMenu> m3(leer.menue(nullptr));
    EXPECT_FALSE(eintraege(*m3).contains(QStringLiteral("history")));
}

TEST(WagonListItemTest, brake_switch_sends_p_g_and_off)
{
    bildschirm::themeSetzen(false);
    Aufrufe a;
    VeylMap w = wagen();
    w.insert(QStringLiteral("isBrakeCutOff"), true);
    WagonListItem item(w, 2, false, true, nullptr, QStringLiteral("P"), a.aktionen(false));
    zeigen(item);
    for (const char* name : {"schalter_P", "schalter_G", "schalter_-"}) {
        QWidget* s = item.findChild<QWidget*>(QString::fromUtf8(name));
        ASSERT_NE(s, nullptr) << name;
        QTest::mouseClick(s, Qt::LeftButton);
    }
    EXPECT_EQ(a.liste, (QStringList{QStringLiteral("bremse P"), QStringLiteral("bremse G"), QStringLiteral("bremse OFF")}));
    EXPECT_EQ(item.findChild<QLabel*>(QStringLiteral("position"))->text(), QStringLiteral("3"));
}

TEST(WagonListItemTest, tap_and_long_press)
{
    bildschirm::themeSetzen(false);
    Aufrufe a;
    WagonListItem item(wagen(), 0, false, false, nullptr, QStringLiteral("P"), a.aktionen(false));
    zeigen(item);
    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(item.width() / 2, 4));
    EXPECT_EQ(a.liste, QStringList{QStringLiteral("tippen")});
    a.liste.clear();
    QTest::mousePress(&item, Qt::LeftButton, {}, QPoint(item.width() / 2, 4));
    EXPECT_TRUE(::veyl::testing::waitUntil([&] { return !a.liste.isEmpty(); }));
    QTest::mouseRelease(&item, Qt::LeftButton, {}, QPoint(item.width() / 2, 4));
    EXPECT_EQ(a.liste, QStringList{QStringLiteral("lang")});
}

TEST(WagonListItemTest, picture_page_of_all_card_states)
{
    WagonListItem::setHeute([] { return kHeute; });
    QList<std::tuple<VeylMap, bool, bool, QString>> faelle;
    VeylMap normal = wagen();
    normal.insert(QStringLiteral("Datum Revision"), kHeute.addDays(200).toString(QStringLiteral("dd.MM.yyyy")));
    normal.insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("MH"));
    faelle.append({normal, false, false, QStringLiteral("P")});
    VeylMap gefahr = mitRevision(10);
    gefahr.insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203 Benzin, Gef 3; Kesselwagen gereinigt"));
    gefahr.insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("G"));
    faelle.append({gefahr, false, false, QStringLiteral("P")});
    VeylMap ueber = mitRevision(-3);
    ueber.insert(QStringLiteral("Gewicht Ladung"), 75.0);
    ueber.insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1, 7.2"));
    faelle.append({ueber, false, false, QStringLiteral("P")});
    VeylMap aus = wagen();
    aus.insert(QStringLiteral("isBrakeCutOff"), true);
    faelle.append({aus, false, false, QStringLiteral("P")});
    faelle.append({aus, false, true, QStringLiteral("P")});
    faelle.append({normal, true, true, QStringLiteral("G")});
    VeylMap kurz{{QStringLiteral("Wagennummer"), QStringLiteral("12 34 56")}};
    faelle.append({kurz, false, false, QStringLiteral("P")});
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        QWidget seite;
        seite.setObjectName(QStringLiteral("seite"));
        auto* spalte = new QVBoxLayout(&seite);
        spalte->setSpacing(8);
        Aufrufe a;
        for (int i = 0; i < faelle.size(); ++i) {
            const auto& [w, bearbeitet, schalter, stellung] = faelle[i];
            // As the editors list them: each card in its animated border,
            // golden while it is the one being edited.
            spalte->addWidget(new LivingBorder(
                new WagonListItem(w, i, bearbeitet, schalter, nullptr, stellung, a.aktionen(false)),
                LivingMode::golden, 12, bearbeitet));
        }
        seite.setStyleSheet(QStringLiteral("QWidget#seite { background: %1; }")
                                .arg(VeylContext::veylColors(&seite).surfaceSunken.name()));
        seite.resize(560, seite.sizeHint().height());
        EXPECT_TRUE(bildschirm::speichern(seite, QStringLiteral("wagenkarten"), dunkel));
    }
    bildschirm::themeSetzen(false);
    WagonListItem::setHeute({});
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
