// The bars around the weekly plan's grid: the navigation bar with its
// conflicts chip, the title block, the clock on a fake timer and clock, the
// groups bar and the active-filters bar; a picture of all of them under the
// build folder's "rendered" folder.
#include "legacy/weekly_plan/wochenplan_leisten.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_controls.h"
#include "components/veyl_widgets.h"
#include "roster_admin/wochenplan_datum.h"
#include "theme/veyl_colors.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::legacy::weekly_plan::wochenplan_leisten_test {
namespace {

using ::veyl::roster_admin::WochenplanAnsicht;
using namespace std::chrono_literals;

// A one-shot timer the test fires by hand; it records every start.
struct UhrTakt {
    QList<std::chrono::milliseconds> starts;
    std::function<void()> aktion;
    int stops = 0;

    roster::RosterTimerFactory fabrik()
    {
        return [this] {
            struct Zeitgeber : roster::RosterTimer {
                UhrTakt* takt;
                explicit Zeitgeber(UhrTakt* t) : takt(t) {}
                void start(std::chrono::milliseconds delay, std::function<void()> action) override
                {
                    takt->starts << delay;
                    takt->aktion = std::move(action);
                }
                void stop() override
                {
                    ++takt->stops;
                    takt->aktion = {};
                }
            };
            return std::make_unique<Zeitgeber>(this);
        };
    }
    void feuern()
    {
        auto a = aktion;
        aktion = {};
        if (a)
            a();
    }
};

class WochenplanLeistenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VeylThemeConfig config;
        config.themeMode = VeylThemeMode::light;
        m_theme = std::make_unique<VeylThemeController>(config);
        m_theme->apply();
    }
    std::unique_ptr<VeylThemeController> m_theme;
};

TEST_F(WochenplanLeistenTest, the_conflicts_chip_by_count_and_state)
{
    struct Fall {
        const char* name;
        int konflikte;
        bool an;
        const char* text;
        const char* symbol;
        bool kritisch;
    };
    const Fall faelle[] = {
        {"none_off", 0, false, "Nur Konflikte", "warning_amber", false},
        {"three_off", 3, false, "Nur Konflikte (3)", "warning_amber", true},
        {"three_on", 3, true, "Nur Konflikte (3)", "warning", true},
        {"none_on", 0, true, "Nur Konflikte", "warning", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<bool> gemeldet;
        WochenplanLeisteDaten daten;
        daten.titel = QStringLiteral("KW 10 · 02.03.–08.03.2026");
        daten.konflikte = f.konflikte;
        daten.nurKonflikte = f.an;
        daten.onNurKonflikte = [&gemeldet](bool an) { gemeldet << an; };
        WochenplanLeiste leiste(std::move(daten));
        WochenplanChip* chip = leiste.konflikteChip();
        ASSERT_TRUE(chip);
        EXPECT_EQ(chip->objectName(), QStringLiteral("wochenplan-konflikte"));
        EXPECT_EQ(chip->text(), QString::fromUtf8(f.text));
        EXPECT_EQ(chip->symbol(), QString::fromLatin1(f.symbol));
        EXPECT_EQ(chip->isChecked(), f.an);
        const VeylColors farben = VeylContext::veylColors(chip);
        EXPECT_EQ(chip->symbolFarbe(), f.kritisch ? farben.danger.base : farben.textMuted);
        chip->click();
        EXPECT_EQ(gemeldet, QList<bool>{!f.an});
    }
}

TEST_F(WochenplanLeistenTest, the_navigation_bar_by_view_and_options)
{
    QStringList aufrufe;
    const auto merken = [&aufrufe](const char* name) {
        return [&aufrufe, name] { aufrufe << QString::fromLatin1(name); };
    };
    std::optional<WochenplanAnsicht> gewaehlteAnsicht;
    WochenplanLeisteDaten daten;
    daten.titel = QStringLiteral("März 2026");
    daten.ansicht = WochenplanAnsicht::monat;
    daten.heuteMoeglich = false;
    daten.onZurueck = merken("zurueck");
    daten.onVor = merken("vor");
    daten.onHeute = merken("heute");
    daten.onDatum = merken("datum");
    daten.onAnsicht = [&gewaehlteAnsicht](WochenplanAnsicht a) { gewaehlteAnsicht = a; };
    daten.aktionen = {new QWidget};
    daten.aktionen.front()->setObjectName(QStringLiteral("aktion"));
    WochenplanLeiste leiste(std::move(daten));
    EXPECT_EQ(leiste.height(), 48);
    EXPECT_EQ(leiste.zurueck()->toolTip(), QStringLiteral("Voriger Monat"));
    EXPECT_EQ(leiste.vor()->toolTip(), QStringLiteral("Nächster Monat"));
    EXPECT_EQ(leiste.zurueck()->width(), 44) << "square, 4 less than the bar";
    EXPECT_EQ(leiste.titelKnopf()->objectName(), QStringLiteral("wochenplan-titel"));
    EXPECT_EQ(leiste.titelKnopf()->toolTip(), QStringLiteral("Datum wählen"));
    EXPECT_FALSE(leiste.heute()->isEnabled()) << "today's page";
    EXPECT_EQ(leiste.konflikteChip(), nullptr);
    ASSERT_TRUE(leiste.ansichtWahl());
    EXPECT_EQ(leiste.ansichtWahl()->selectedIndex(), 1);
    EXPECT_TRUE(leiste.findChild<QWidget*>(QStringLiteral("aktion")));

    leiste.zurueck()->click();
    leiste.titelKnopf()->click();
    leiste.vor()->click();
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("zurueck"), QStringLiteral("datum"), QStringLiteral("vor")}));
    emit leiste.ansichtWahl()->selectionChanged(0);
    EXPECT_EQ(gewaehlteAnsicht, WochenplanAnsicht::woche);

    WochenplanLeisteDaten kurz;
    kurz.ansicht = WochenplanAnsicht::woche;
    kurz.kompakt = true;
    kurz.ohneBlaettern = true;
    kurz.heuteMoeglich = true;
    WochenplanLeiste kompakt(std::move(kurz));
    EXPECT_EQ(kompakt.height(), 40);
    EXPECT_EQ(kompakt.zurueck(), nullptr);
    EXPECT_EQ(kompakt.titelKnopf(), nullptr);
    EXPECT_EQ(kompakt.ansichtWahl(), nullptr);
    EXPECT_TRUE(kompakt.heute()->isEnabled());

    WochenplanTitel titel({QStringLiteral("KW 10"), WochenplanAnsicht::woche, {}, {}, {}});
    EXPECT_EQ(titel.zurueck()->toolTip(), QStringLiteral("Vorige Woche"));
    EXPECT_EQ(titel.vor()->toolTip(), QStringLiteral("Nächste Woche"));
    EXPECT_EQ(titel.zurueck()->width(), 52);
    EXPECT_EQ(titel.titelKnopf()->objectName(), QStringLiteral("wochenplan-titel"));
}

TEST_F(WochenplanLeistenTest, a_long_title_is_shrunk_to_fit)
{
    WochenplanTitelKnopf knopf(QStringLiteral("KW 10 · Montag 02.03.2026 bis Sonntag 08.03.2026"), 700, 17);
    knopf.resize(1000, 40);
    EXPECT_EQ(knopf.schriftGroesse(), 17);
    knopf.resize(160, 40);
    EXPECT_LT(knopf.schriftGroesse(), 17);
}

TEST_F(WochenplanLeistenTest, the_clock_waits_until_the_next_full_second_or_minute)
{
    const QDateTime um(QDate(2026, 3, 7), QTime(10, 15, 42, 300));
    EXPECT_EQ(WochenplanUhr::wartezeit(um.time(), false), 17700ms);
    EXPECT_EQ(WochenplanUhr::wartezeit(um.time(), true), 700ms);
    EXPECT_EQ(WochenplanUhr::wartezeit(QTime(10, 15, 0, 0), true), 1000ms);

    UhrTakt takt;
    QDateTime jetzt = um;
    auto uhr = std::make_unique<WochenplanUhr>(false, takt.fabrik(), [&jetzt] { return jetzt; });
    EXPECT_EQ(uhr->objectName(), QStringLiteral("wochenplan-uhr"));
    EXPECT_EQ(uhr->text(), QStringLiteral("10:15"));
    EXPECT_EQ(takt.starts, QList<std::chrono::milliseconds>{17700ms});

    jetzt = QDateTime(QDate(2026, 3, 7), QTime(10, 16, 0, 2));
    takt.feuern();
    EXPECT_EQ(uhr->text(), QStringLiteral("10:16"));
    EXPECT_EQ(takt.starts.last(), 59998ms);

    jetzt = um;
    uhr->setSekunden(true);
    EXPECT_EQ(uhr->text(), QStringLiteral("10:15:42"));
    EXPECT_EQ(takt.starts.last(), 700ms);
    const qsizetype gestartet = takt.starts.size();
    uhr->setSekunden(true);
    EXPECT_EQ(takt.starts.size(), gestartet) << "the same choice plans nothing";

    const std::function<void()> spaet = takt.aktion;
    uhr.reset();
    ASSERT_TRUE(spaet);
    spaet();
    EXPECT_EQ(takt.starts.size(), gestartet) << "a tick after removal does nothing";
}

TEST_F(WochenplanLeistenTest, the_groups_bar_shows_team_leads_only_when_needed)
{
    const VeylLocalizations& texte = veylTexts();
    struct Fall {
        const char* name;
        MitarbeiterGruppe gewaehlt;
        int teamleitung;
        bool mitTeamleitung;
    };
    const Fall faelle[] = {
        {"nobody_in_it", MitarbeiterGruppe::alle, 0, false},
        {"members", MitarbeiterGruppe::alle, 2, true},
        {"shown_while_chosen", MitarbeiterGruppe::teamleitung, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<MitarbeiterGruppe> gemeldet;
        QMap<MitarbeiterGruppe, int> anzahlen{{MitarbeiterGruppe::alle, 5}, {MitarbeiterGruppe::lokfuehrer, 3}};
        if (f.teamleitung)
            anzahlen.insert(MitarbeiterGruppe::teamleitung, f.teamleitung);
        WochenplanGruppenLeiste leiste(f.gewaehlt, anzahlen, [&gemeldet](MitarbeiterGruppe g) { gemeldet << g; });
        QList<MitarbeiterGruppe> erwartet{MitarbeiterGruppe::alle, MitarbeiterGruppe::lokfuehrer,
                                          MitarbeiterGruppe::kastelor};
        if (f.mitTeamleitung)
            erwartet << MitarbeiterGruppe::teamleitung;
        EXPECT_EQ(leiste.gruppen(), erwartet);
        EXPECT_EQ(leiste.height(), 44);
        EXPECT_EQ(leiste.chip(MitarbeiterGruppe::alle)->text(), texte.rosterWeekGroupAll(5));
        EXPECT_EQ(leiste.chip(MitarbeiterGruppe::kastelor)->text(), texte.rosterWeekGroupKastelors(0));
        EXPECT_EQ(leiste.chip(MitarbeiterGruppe::lokfuehrer)->objectName(),
                  QStringLiteral("wochenplan-gruppe-lokfuehrer"));
        EXPECT_TRUE(leiste.chip(f.gewaehlt)->isChecked());
        leiste.chip(f.gewaehlt)->click();
        EXPECT_EQ(gemeldet, QList<MitarbeiterGruppe>{f.gewaehlt}) << "the chosen chip calls back too";
        EXPECT_TRUE(leiste.chip(f.gewaehlt)->isChecked());
    }
    EXPECT_EQ(veylGermanTexts().rosterWeekGroupAll(5), QStringLiteral("Alle (5)"));
    EXPECT_EQ(gruppenText(MitarbeiterGruppe::lokfuehrer, 3, veylGermanTexts()), QStringLiteral("Lokführer (3)"));
}

TEST_F(WochenplanLeistenTest, the_filter_row_removes_single_filters_or_all)
{
    QStringList entfernt;
    int zurueckgesetzt = 0;
    WochenplanFilterzeile zeile(
        3, 12,
        {{QStringLiteral("07.03.: Nur Einplanbare"), [&entfernt] { entfernt << QStringLiteral("tag"); },
          QStringLiteral("filter_alt")},
         {QStringLiteral("2 ausgeblendet"), [&entfernt] { entfernt << QStringLiteral("ausgeblendet"); },
          QStringLiteral("visibility_off")}},
        [&zurueckgesetzt] { ++zurueckgesetzt; });
    EXPECT_EQ(zeile.height(), 40);
    EXPECT_EQ(zeile.anzahlText()->text(), QStringLiteral("3 von 12 sichtbar"));
    ASSERT_EQ(zeile.entfernenKnoepfe().size(), 2);
    EXPECT_EQ(zeile.entfernenKnoepfe()[1]->toolTip(), QStringLiteral("Filter entfernen"));
    zeile.entfernenKnoepfe()[1]->click();
    EXPECT_EQ(entfernt, QStringList{QStringLiteral("ausgeblendet")});
    EXPECT_EQ(zeile.zuruecksetzen()->text(), QStringLiteral("Alle anzeigen"));
    zeile.zuruecksetzen()->click();
    EXPECT_EQ(zurueckgesetzt, 1);
}

TEST_F(WochenplanLeistenTest, picture_of_the_bars)
{
    UhrTakt takt;
    QWidget seite;
    seite.setObjectName(QStringLiteral("leistenBild"));
    seite.setAttribute(Qt::WA_StyledBackground);
    auto* spalte = new QVBoxLayout(&seite);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(8);
    spalte->addWidget(new WochenplanTitel({QStringLiteral("KW 10 · 02.03.–08.03.2026"), WochenplanAnsicht::woche,
                                           [] {}, [] {}, [] {}}));
    for (const bool kompakt : {false, true}) {
        WochenplanLeisteDaten daten;
        daten.titel = QStringLiteral("KW 10 · 02.03.–08.03.2026");
        daten.heuteMoeglich = kompakt;
        daten.konflikte = 3;
        daten.nurKonflikte = kompakt;
        daten.onNurKonflikte = [](bool) {};
        daten.onAnsicht = [](WochenplanAnsicht) {};
        daten.kompakt = kompakt;
        daten.aktionen = {new WochenplanUhr(true, takt.fabrik(), [] {
            return QDateTime(QDate(2026, 3, 7), QTime(10, 15, 42, 300));
        })};
        spalte->addWidget(new WochenplanLeiste(std::move(daten)));
    }
    spalte->addWidget(new WochenplanGruppenLeiste(MitarbeiterGruppe::lokfuehrer,
                                                  {{MitarbeiterGruppe::alle, 14},
                                                   {MitarbeiterGruppe::lokfuehrer, 9},
                                                   {MitarbeiterGruppe::kastelor, 4},
                                                   {MitarbeiterGruppe::teamleitung, 1}},
                                                  [](MitarbeiterGruppe) {}));
    spalte->addWidget(new WochenplanFilterzeile(
        3, 12,
        {{QStringLiteral("07.03.: Nur Einplanbare"), [] {}, QStringLiteral("filter_alt")},
         {QStringLiteral("Sortiert nach 07.03."), [] {}, QStringLiteral("sort")}},
        [] {}));
    spalte->addStretch(1);
    seite.resize(1100, 330);
    seite.show();
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
    QDir().mkpath(ordner);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(seite.grab().save(ordner + QStringLiteral("/wochenplan_leisten.png")));
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_leisten_test
