// The month panel of the timeline's month sidebar: its formats and texts,
// the tiles and their highlights, the tile flow at its breakpoint, the
// loading and locked states, the export buttons, and the panel rendered to
// PNG in the light and the dark theme.
#include "legacy/veyl_commander/rc_monats_panel.h"

#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

namespace rc_monats_panel_test {
namespace {

using namespace veyl;
using namespace veyl::veyl_commander;
using dispatch_timeline::RcMonatsUebersicht;

RcMonatsUebersicht volleZahlen()
{
    RcMonatsUebersicht z;
    z.geplantStunden = 160;
    z.erfasstStunden = 7 + 20 / 60.0;
    z.schichten = 21;
    z.diensttage = 19;
    z.zugfahrten = 34;
    z.ausfaelle = 1;
    z.krankTage = 2;
    z.urlaubTage = 3;
    z.freiTage = 6;
    z.verfuegbarTage = 1;
    z.nachtdienste = 4;
    z.wochenendDienste = 5;
    z.kurzeRuhezeiten = 2;
    z.konflikte = 1;
    z.unbestaetigteTage = 0;
    z.mindestRuhezeit = std::chrono::hours(10);
    return z;
}

struct Gebaut {
    std::unique_ptr<QWidget> panel;

    template <typename T = QWidget>
    T* kind(const QString& name) const
    {
        return panel->findChild<T*>(name);
    }
    RcMonatsKachel* kachel(const char* key) const
    {
        return kind<RcMonatsKachel>(QStringLiteral("rcMonat_") + QLatin1String(key));
    }
    QString text(const char* name) const
    {
        const QLabel* label = kind<QLabel>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
};

Gebaut bauen(QString name, std::optional<QString> funktion, std::optional<RcMonatsUebersicht> zahlen,
             bool gesperrt = false, bool nichtLesbar = false, RcMonatsPanel::Aktionen aktionen = {})
{
    RcMonatsPanel panel(std::move(name), std::move(funktion), QDate(2026, 3, 1), std::move(zahlen), gesperrt,
                        nichtLesbar, std::move(aktionen));
    return {std::unique_ptr<QWidget>(panel.build())};
}

TEST(RcMonatsPanelTexte, hours_have_one_decimal_with_a_comma)
{
    struct Fall {
        const char* name;
        double stunden;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"seven_hours_twenty_minutes", 7 + 20 / 60.0, "7,3 h"},
        {"whole_hours_keep_their_decimal", 160, "160,0 h"},
        {"nothing", 0, "0,0 h"},
        {"rounds_up", 8.96, "9,0 h"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(stdFormat(f.stunden), QString::fromUtf8(f.erwartet)) << f.name;
}

TEST(RcMonatsPanelTexte, duty_days_say_tag_only_for_one)
{
    EXPECT_EQ(RcMonatsTexte::monthShiftsValue(2, 1), QStringLiteral("2 (1 Tag)"));
    EXPECT_EQ(RcMonatsTexte::monthShiftsValue(3, 2), QStringLiteral("3 (2 Tage)"));
    EXPECT_EQ(RcMonatsTexte::monthShiftsValue(0, 0), QStringLiteral("0 (0 Tage)"));
}

TEST(RcMonatsPanelTexte, rest_tile_names_the_company_limit_only_when_it_has_one)
{
    const VeylLocalizations& texts = veylGermanTexts();
    RcMonatsUebersicht gesetzlich;
    EXPECT_EQ(RcMonatsRuhezeitTexte::label(gesetzlich, texts), QStringLiteral("Ruhezeit < 11 h"));
    EXPECT_EQ(RcMonatsRuhezeitTexte::tooltip(gesetzlich, texts), texts.rosterMonthShortRestHint());

    RcMonatsUebersicht eigen;
    eigen.mindestRuhezeit = std::chrono::hours(10);
    EXPECT_EQ(RcMonatsRuhezeitTexte::label(eigen, texts), QStringLiteral("Ruhezeit < 10 h"));
    EXPECT_EQ(RcMonatsRuhezeitTexte::tooltip(eigen, texts),
              texts.rosterMonthShortRestHint() +
                  QStringLiteral(" Grenzwert des Unternehmens: 10 h (gesetzlich 11 h)."));

    eigen.mindestRuhezeit = std::chrono::minutes(9 * 60 + 30);
    EXPECT_EQ(RcMonatsRuhezeitTexte::label(eigen, texts), QStringLiteral("Ruhezeit < 9 h 30 min"));
}

TEST(RcMonatsPanelKopf, badge_name_function_and_month)
{
    struct Fall {
        const char* name;
        const char* mitarbeiter;
        std::optional<QString> funktion;
        const char* initiale;
        const char* funktionText;
    };
    const Fall faelle[] = {
        {"full_header", "Anna Berg", QStringLiteral("  Triebfahrzeugführerin "), "A", "Triebfahrzeugführerin"},
        {"empty_name_shows_question_mark", "", std::nullopt, "?", "<none>"},
        {"blank_function_is_not_shown", "Unbekannt", QStringLiteral("   "), "U", "<none>"},
        {"lower_case_initial_is_raised", "ödön Kis", QString(), "Ö", "<none>"},
    };
    for (const Fall& f : faelle) {
        const Gebaut g = bauen(QString::fromUtf8(f.mitarbeiter), f.funktion, std::nullopt);
        EXPECT_EQ(g.text("rcMonatInitiale"), QString::fromUtf8(f.initiale)) << f.name;
        EXPECT_EQ(g.text("rcMonatName"), QString::fromUtf8(f.mitarbeiter)) << f.name;
        EXPECT_EQ(g.text("rcMonatFunktion"), QString::fromUtf8(f.funktionText)) << f.name;
        EXPECT_EQ(g.text("rcMonatTitel"), QStringLiteral("Monatsübersicht")) << f.name;
        EXPECT_EQ(g.text("rcMonatMonat"), QStringLiteral("März 2026")) << f.name;
    }
}

TEST(RcMonatsPanelZustand, loading_shows_progress_but_lock_info_and_working_buttons)
{
    int ganz = 0, zeitraum = 0, tage = 0;
    RcMonatsPanel::Aktionen aktionen{[&] { ++ganz; }, [&] { ++zeitraum; }, [&] { ++tage; }};
    const Gebaut g = bauen(QStringLiteral("Anna Berg"), std::nullopt, std::nullopt, true, false, aktionen);

    EXPECT_NE(g.kind(QStringLiteral("rcMonatLaedt")), nullptr);
    EXPECT_EQ(g.kind(QStringLiteral("rcMonatKacheln")), nullptr);
    const QWidget* sperre = g.kind(QStringLiteral("rcMonatGesperrt"));
    ASSERT_NE(sperre, nullptr);
    EXPECT_EQ(g.text("rcMonatGesperrtText"), QStringLiteral("Monat gesperrt"));
    EXPECT_TRUE(sperre->toolTip().startsWith(QStringLiteral("Die Buchhaltung hat den Monat geprüft und gesperrt")));
    EXPECT_EQ(g.text("rcMonatInfo"), QStringLiteral("Monatsabschluss (Sperre, DATEV-Export, Monatsnachweis) und "
                                                    "Wirtschaftlichkeit: Buchhaltungs-Akte › Lohnabrechnung"));
    EXPECT_EQ(g.kind(QStringLiteral("rcMonatFahrtenNichtLesbar")), nullptr);

    struct Knopf {
        const char* name;
        const char* label;
        const char* tooltip;
        const int* zaehler;
    };
    const Knopf knoepfe[] = {
        {"rcMonatExportGanz", "Ganzer Monat", "Einsatzplan des ganzen Monats als PDF", &ganz},
        {"rcMonatExportZeitraum", "Zeitraum wählen", "Einsatzplan für einen frei gewählten Zeitraum als PDF",
         &zeitraum},
        {"rcMonatExportTage", "Monat, Tage ausblenden",
         "Einsatzplan des Monats als PDF - einzelne Tage vorher abwählen", &tage},
    };
    for (const Knopf& k : knoepfe) {
        auto* knopf = g.kind<QPushButton>(QLatin1String(k.name));
        ASSERT_NE(knopf, nullptr) << k.name;
        EXPECT_EQ(knopf->text(), QString::fromUtf8(k.label));
        EXPECT_EQ(knopf->toolTip(), QString::fromUtf8(k.tooltip));
        EXPECT_TRUE(knopf->isEnabled()) << k.name;
        knopf->click();
        EXPECT_EQ(*k.zaehler, 1) << k.name;
    }
    EXPECT_TRUE(g.kind<QPushButton>(QStringLiteral("rcMonatExportGanz"))->property("rcErster").toBool());
    EXPECT_FALSE(g.kind<QPushButton>(QStringLiteral("rcMonatExportTage"))->property("rcErster").toBool());
}

TEST(RcMonatsPanelZustand, unlocked_month_has_no_badge_and_unreadable_runs_show_the_note)
{
    const Gebaut g = bauen(QStringLiteral("Anna Berg"), std::nullopt, volleZahlen(), false, true);
    EXPECT_EQ(g.kind(QStringLiteral("rcMonatGesperrt")), nullptr);
    EXPECT_EQ(g.kind(QStringLiteral("rcMonatLaedt")), nullptr);
    EXPECT_EQ(g.text("rcMonatFahrtenNichtLesbar"),
              QStringLiteral("Die Zugfahrten des Monats ließen sich nicht laden - die Zahlen zeigen nur den Dienstplan."));
}

TEST(RcMonatsPanelKacheln, tiles_in_order_with_values_tooltips_and_highlights)
{
    const Gebaut g = bauen(QStringLiteral("Anna Berg"), std::nullopt, volleZahlen());
    const QWidget* fluss = g.kind(QStringLiteral("rcMonatKacheln"));
    ASSERT_NE(fluss, nullptr);
    QStringList reihenfolge;
    for (const RcMonatsKachel* k : fluss->findChildren<RcMonatsKachel*>(Qt::FindDirectChildrenOnly))
        reihenfolge << k->objectName().mid(8);
    EXPECT_EQ(reihenfolge.join(u','), QStringLiteral("geplant,erfasst,dienste,zugfahrten,ausfaelle,krank,urlaub,frei,"
                                                     "verfuegbar,nacht,wochenende,ruhezeit,konflikte,unbestaetigt"));

    struct Fall {
        const char* key;
        const char* label;
        const char* wert;
        std::optional<QColor> farbe;
    };
    const Fall faelle[] = {
        {"geplant", "Geplant", "160,0 h", std::nullopt},
        {"erfasst", "Erfasst", "7,3 h", std::nullopt},
        {"dienste", "Dienste", "21 (19 Tage)", std::nullopt},
        {"zugfahrten", "Zugfahrten", "34", std::nullopt},
        {"ausfaelle", "Ausfälle", "1", RcMonatsPanel::kAmber},
        {"verfuegbar", "Verfügbar", "1", std::nullopt},
        {"ruhezeit", "Ruhezeit < 10 h", "2", RcMonatsPanel::kAmber},
        {"konflikte", "Konflikte", "1", RcMonatsPanel::kRot},
        {"unbestaetigt", "Unbestätigt", "0", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const RcMonatsKachel* k = g.kachel(f.key);
        ASSERT_NE(k, nullptr) << f.key;
        EXPECT_EQ(k->label(), QString::fromUtf8(f.label)) << f.key;
        EXPECT_EQ(k->wert(), QString::fromUtf8(f.wert)) << f.key;
        EXPECT_EQ(k->farbe(), f.farbe) << f.key;
        EXPECT_FALSE(k->toolTip().isEmpty()) << f.key;
    }
    EXPECT_EQ(g.kachel("ausfaelle")->toolTip(), QStringLiteral("Ausfallschichten und Tage mit Status „Ausfall“"));
    EXPECT_TRUE(g.kachel("ruhezeit")->toolTip().endsWith(
        QStringLiteral("Grenzwert des Unternehmens: 10 h (gesetzlich 11 h).")));
}

TEST(RcMonatsPanelKacheln, zero_counts_hide_available_and_leave_tiles_plain)
{
    RcMonatsUebersicht z;
    z.schichten = 1;
    z.diensttage = 1;
    const Gebaut g = bauen(QStringLiteral("Anna Berg"), std::nullopt, z);
    EXPECT_EQ(g.kachel("verfuegbar"), nullptr);
    EXPECT_EQ(g.kachel("dienste")->wert(), QStringLiteral("1 (1 Tag)"));
    for (const char* key : {"ausfaelle", "ruhezeit", "konflikte", "unbestaetigt"})
        EXPECT_EQ(g.kachel(key)->farbe(), std::nullopt) << key;
    EXPECT_EQ(g.kachel("ruhezeit")->toolTip(), veylGermanTexts().rosterMonthShortRestHint());
}

TEST(RcMonatsPanelKacheln, three_tiles_a_row_from_420_pixels)
{
    struct Fall {
        int breite;
        int proZeile;
        int kachelBreite;
    };
    const Fall faelle[] = {{419, 2, 206}, {420, 3, 136}, {300, 2, 147}, {600, 3, 196}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(RcKachelRaster::proZeile(f.breite), f.proZeile) << f.breite;
        EXPECT_EQ(RcKachelRaster::kachelBreite(f.breite), f.kachelBreite) << f.breite;

        const Gebaut g = bauen(QStringLiteral("Anna Berg"), std::nullopt, volleZahlen());
        // The flow on its own, so that the width is exactly the tiles' space.
        std::unique_ptr<QWidget> fluss(g.kind(QStringLiteral("rcMonatKacheln")));
        fluss->setParent(nullptr);
        fluss->resize(f.breite, fluss->heightForWidth(f.breite));
        fluss->show();
        const QRect erste = fluss->findChild<RcMonatsKachel*>(QStringLiteral("rcMonat_geplant"))->geometry();
        const QRect zweite = fluss->findChild<RcMonatsKachel*>(QStringLiteral("rcMonat_erfasst"))->geometry();
        const QRect dritte = fluss->findChild<RcMonatsKachel*>(QStringLiteral("rcMonat_dienste"))->geometry();
        EXPECT_EQ(erste.width(), f.kachelBreite) << f.breite;
        EXPECT_EQ(zweite.left(), f.kachelBreite + RcKachelRaster::kAbstand) << f.breite;
        // The third tile opens the second row when two fit a row.
        EXPECT_EQ(dritte.top() > erste.top(), f.proZeile == 2) << f.breite;
        if (f.proZeile == 2) {
            EXPECT_EQ(dritte.top(), erste.height() + RcKachelRaster::kAbstand) << f.breite;
        }
        const int zeilen = (14 + f.proZeile - 1) / f.proZeile;
        EXPECT_EQ(fluss->heightForWidth(f.breite),
                  zeilen * erste.height() + (zeilen - 1) * RcKachelRaster::kAbstand) << f.breite;
    }
}

TEST(RcMonatsPanelBild, renders_light_and_dark)
{
    const QString ordner = QStringLiteral(VEYL_MONATS_PANEL_DIR);
    QDir().mkpath(ordner);
    for (const auto& [mode, name] : {std::pair{VeylThemeMode::light, "light"}, std::pair{VeylThemeMode::dark, "dark"}}) {
        VeylThemeConfig config;
        config.themeMode = mode;
        VeylThemeController controller(config);
        controller.apply();
        for (const auto& [breite, zustand, zahlen, gesperrt] :
             {std::tuple{440, "figures", std::optional(volleZahlen()), true},
              std::tuple{360, "narrow", std::optional(volleZahlen()), false},
              std::tuple{360, "loading", std::optional<RcMonatsUebersicht>(), true}}) {
            RcMonatsPanel panel(QStringLiteral("Anna Berg"), QStringLiteral("Triebfahrzeugführerin"),
                                QDate(2026, 3, 1), zahlen, gesperrt, !gesperrt, {});
            std::unique_ptr<QWidget> widget(panel.build());
            widget->resize(breite, 900);
            widget->show();
            QApplication::processEvents();
            const QImage bild = widget->grab().toImage();
            EXPECT_TRUE(bild.save(ordner + QStringLiteral("/month_panel_%1_%2.png").arg(QLatin1String(zustand),
                                                                                      QLatin1String(name))));
        }
    }
}

} // namespace
} // namespace rc_monats_panel_test
