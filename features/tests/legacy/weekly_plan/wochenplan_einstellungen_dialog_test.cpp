// The weekly plan's view sheet: every control applies its change at once
// through the page and then shows what the page holds; slider ranges and
// the values that switching "automatic" off sets; the sort drop-down with a
// day sort; the employee switches for a user without account rights and on
// a phone; a picture under the build folder's "rendered" folder.
#include "legacy/weekly_plan/wochenplan_einstellungen_dialog.h"

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "components/veyl_controls.h"
#include "components/veyl_overlays.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "run_task.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::legacy::weekly_plan::wochenplan_einstellungen_dialog_test {
namespace {

using roster_admin::MitarbeiterRollen;
using veyl::testing::runTask;

// What the page holds and how often it took a value.
struct Seite {
    WochenplanEinstellungen einstellungen;
    WochenplanFilter filter;
    int uebernommen = 0;

    EinstellungenAufrufe aufrufe(bool nurKollegen = false, bool telefon = false)
    {
        EinstellungenAufrufe a;
        a.uebernehmen = [this](const WochenplanEinstellungen& neu) {
            einstellungen = neu;
            ++uebernommen;
        };
        a.einstellungen = [this] { return einstellungen; };
        a.filter = [this] { return filter; };
        a.nurKollegen = nurKollegen;
        a.sortierungSetzen = [this](SortOption option) { filter = filter.mitSortierung(option); };
        a.telefon = telefon;
        return a;
    }
};

class EinstellungenBlattTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VeylThemeConfig config;
        config.themeMode = VeylThemeMode::light;
        m_theme = std::make_unique<VeylThemeController>(config);
        m_theme->apply();
    }
    std::unique_ptr<VeylThemeController> m_theme;
    Seite seite;
};

TEST(EinstellungenReglerTest, ranges_steps_and_clamping)
{
    struct Fall {
        const char* name;
        EinstellungenRegler regler;
        double minimum, maximum, schritt;
        int schritte;
    };
    const Fall faelle[] = {
        {"column_width", kSpaltenRegler, 36, 400, 4, 91},
        {"row_cap", kZeilenRegler, 52, 300, 8, 31},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.regler.schritte, f.schritte);
        EXPECT_DOUBLE_EQ(f.regler.schritt(), f.schritt);
        EXPECT_DOUBLE_EQ(f.regler.wert(0), f.minimum);
        EXPECT_DOUBLE_EQ(f.regler.wert(f.schritte), f.maximum);
        EXPECT_EQ(f.regler.position(f.minimum - 100), 0) << "below the range";
        EXPECT_EQ(f.regler.position(f.maximum + 100), f.schritte) << "above the range";
        EXPECT_DOUBLE_EQ(f.regler.wert(f.regler.position(f.minimum + 3 * f.schritt)), f.minimum + 3 * f.schritt);
    }
    EXPECT_DOUBLE_EQ(kSpaltenBreiteStandard, 120);
    EXPECT_DOUBLE_EQ(kZeilenHoeheStandard, 220);
}

TEST_F(EinstellungenBlattTest, switching_automatic_off_sets_the_defaults_and_shows_the_slider)
{
    WochenplanEinstellungenBlatt blatt(seite.aufrufe());
    blatt.show();
    EXPECT_TRUE(blatt.breiteAuto()->isChecked());
    EXPECT_FALSE(blatt.breiteRegler()->isVisible());
    EXPECT_EQ(blatt.breiteRegler()->maximum() - blatt.breiteRegler()->minimum(), 91);
    EXPECT_EQ(blatt.hoeheRegler()->maximum() - blatt.hoeheRegler()->minimum(), 31);

    blatt.breiteAuto()->click();
    EXPECT_EQ(seite.einstellungen.spaltenBreite(), 120.0);
    EXPECT_FALSE(blatt.breiteAuto()->isChecked());
    EXPECT_TRUE(blatt.breiteRegler()->isVisible());
    EXPECT_EQ(blatt.breiteRegler()->value(), kSpaltenRegler.position(120));
    EXPECT_EQ(blatt.breiteWert()->text(), QStringLiteral("120 dp"));

    blatt.breiteRegler()->setValue(kSpaltenRegler.position(200));
    EXPECT_EQ(seite.einstellungen.spaltenBreite(), 200.0);
    EXPECT_EQ(blatt.breiteWert()->text(), QStringLiteral("200 dp"));

    blatt.breiteAuto()->click();
    EXPECT_EQ(seite.einstellungen.spaltenBreite(), std::nullopt);
    EXPECT_FALSE(blatt.breiteRegler()->isVisible());

    blatt.hoeheAuto()->click();
    EXPECT_EQ(seite.einstellungen.zeilenHoeheMax(), 220.0);
    EXPECT_TRUE(blatt.hoeheRegler()->isVisible());
    EXPECT_EQ(blatt.hoeheWert()->text(), QStringLiteral("220 dp"));
    blatt.hoeheRegler()->setValue(kZeilenRegler.schritte);
    EXPECT_EQ(seite.einstellungen.zeilenHoeheMax(), 300.0);
}

TEST_F(EinstellungenBlattTest, a_stored_width_outside_the_range_shows_clamped_and_stays)
{
    seite.einstellungen = seite.einstellungen.mitSpaltenBreite(500);
    WochenplanEinstellungenBlatt blatt(seite.aufrufe());
    EXPECT_EQ(blatt.breiteRegler()->value(), kSpaltenRegler.schritte);
    EXPECT_EQ(blatt.breiteWert()->text(), QStringLiteral("400 dp"));
    EXPECT_EQ(seite.uebernommen, 0) << "showing applies nothing";
}

TEST_F(EinstellungenBlattTest, chips_and_switches_apply_at_once)
{
    WochenplanEinstellungenBlatt blatt(seite.aufrufe());
    ASSERT_EQ(blatt.zellenChips().size(), 4);
    EXPECT_TRUE(blatt.zellenChips()[0]->isChecked()) << "automatic";
    blatt.zellenChips()[1]->click();
    EXPECT_EQ(seite.einstellungen.zellenform(), Zellenform::kompakt);
    EXPECT_FALSE(blatt.zellenChips()[0]->isChecked());
    EXPECT_TRUE(blatt.zellenChips()[1]->isChecked());

    ASSERT_EQ(blatt.feldChips().size(), 5);
    blatt.feldChips()[2]->click();
    EXPECT_FALSE(seite.einstellungen.zeigeKunde()) << "EVU";
    EXPECT_FALSE(blatt.feldChips()[2]->isChecked());
    blatt.feldChips()[4]->click();
    EXPECT_FALSE(seite.einstellungen.zeigeHotel());

    blatt.uhrSekunden()->click();
    EXPECT_FALSE(seite.einstellungen.uhrSekunden());
    blatt.inaktive()->click();
    EXPECT_TRUE(seite.einstellungen.inaktiveZeigen());
    blatt.alleKonten()->click();
    EXPECT_EQ(seite.einstellungen.rollen(), MitarbeiterRollen::alle);
    blatt.alleKonten()->click();
    EXPECT_EQ(seite.einstellungen.rollen(), MitarbeiterRollen::einsatzpersonal);
    EXPECT_EQ(blatt.querformat(), nullptr) << "no landscape switch on a desktop";
}

TEST_F(EinstellungenBlattTest, back_to_the_defaults_keeps_the_hidden_employees)
{
    WochenplanEinstellungen::Aenderung aenderung;
    aenderung.ausgeblendet = QSet<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    aenderung.zeigeOrt = false;
    aenderung.uhrSekunden = false;
    seite.einstellungen = seite.einstellungen.copyWith(aenderung).mitSpaltenBreite(200);
    WochenplanEinstellungenBlatt blatt(seite.aufrufe());
    blatt.aufStandardKnopf()->click();
    EXPECT_EQ(seite.einstellungen.ausgeblendet().size(), 3);
    EXPECT_EQ(seite.einstellungen.spaltenBreite(), std::nullopt);
    EXPECT_TRUE(seite.einstellungen.zeigeOrt());
    EXPECT_TRUE(blatt.feldChips()[0]->isChecked());
    EXPECT_TRUE(blatt.uhrSekunden()->isChecked());
}

TEST_F(EinstellungenBlattTest, a_day_sort_shows_the_hint_until_a_sort_is_chosen)
{
    seite.filter = seite.filter.mitSortTag(QStringLiteral("20260307"));
    WochenplanEinstellungenBlatt blatt(seite.aufrufe());
    EXPECT_EQ(blatt.sortierung()->currentIndex(), -1);
    EXPECT_EQ(blatt.sortierung()->placeholderText(), QStringLiteral("Tagessortierung aktiv (siehe Spaltenkopf)"));

    const int meiste = blatt.sortierung()->findText(QStringLiteral("Meiste Schichten"));
    ASSERT_GE(meiste, 0);
    emit blatt.sortierung()->activated(meiste);
    EXPECT_EQ(seite.filter.sortierung(), SortOption::mostShifts);
    EXPECT_EQ(seite.filter.sortTag(), std::nullopt) << "the day sort is replaced";
    EXPECT_EQ(blatt.sortierung()->currentText(), QStringLiteral("Meiste Schichten"));
    EXPECT_EQ(seite.uebernommen, 0) << "the sort is not a stored setting";
}

TEST_F(EinstellungenBlattTest, employee_switches_by_rights_and_device)
{
    {
        SCOPED_TRACE("colleague directory");
        WochenplanEinstellungenBlatt blatt(seite.aufrufe(true, false));
        ASSERT_TRUE(blatt.kollegenHinweis());
        EXPECT_TRUE(blatt.kollegenHinweis()->text().startsWith(QStringLiteral("Die Liste kommt aus dem Kollegen")));
        EXPECT_FALSE(blatt.inaktive()->isEnabled());
        EXPECT_EQ(blatt.inaktiveUntertitel()->text(), QStringLiteral("Nur mit Verwaltungsrecht"));
    }
    {
        SCOPED_TRACE("account rights on a phone");
        WochenplanEinstellungenBlatt blatt(seite.aufrufe(false, true));
        EXPECT_EQ(blatt.kollegenHinweis(), nullptr);
        EXPECT_TRUE(blatt.inaktive()->isEnabled());
        EXPECT_EQ(blatt.inaktiveUntertitel()->text(), QStringLiteral("Gesperrte und abgelaufene Zugänge"));
        ASSERT_TRUE(blatt.querformat());
        blatt.querformat()->click();
        EXPECT_TRUE(seite.einstellungen.querformat());
    }
}

TEST_F(EinstellungenBlattTest, the_sheet_opens_over_the_page_and_ends_when_closed)
{
    QWidget fenster;
    fenster.resize(900, 800);
    fenster.show();
    seite.einstellungen = seite.einstellungen.mitSpaltenBreite(120);
    int breite = 0;
    int hoehe = 0;
    QTimer::singleShot(0, qApp, [&] {
        auto* sheet = fenster.findChild<VeylBottomSheet*>(QStringLiteral("wochenplanEinstellungenBlatt"));
        ASSERT_TRUE(sheet);
        auto* blatt = sheet->findChild<WochenplanEinstellungenBlatt*>();
        ASSERT_TRUE(blatt);
        blatt->hoeheAuto()->click();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        breite = sheet->panel()->width();
        hoehe = sheet->panel()->height();
        const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
        QDir().mkpath(ordner);
        // The panel itself: it may still be sliding in.
        EXPECT_TRUE(sheet->panel()->grab().save(ordner + QStringLiteral("/wochenplan_einstellungen.png")));
        sheet->done(0);
    });
    runTask(einstellungenZeigen(&fenster, seite.aufrufe()));
    EXPECT_EQ(breite, 560);
    EXPECT_EQ(hoehe, 680) << "85 % of the window";
    EXPECT_EQ(seite.einstellungen.zeilenHoeheMax(), 220.0) << "closing keeps the change";
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_einstellungen_dialog_test
