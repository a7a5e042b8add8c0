// The day details of the weekly plan: what they show of a day, how the two
// parts are arranged in the room they get, and that they only return a choice.
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_tagesdetails.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_overlays.h"
#include "run_task.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::wochenplan_tagesdetails_test {
namespace {

using ::veyl::day_document::DayStatus;
using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::DienstplanWarnungArt;
using ::veyl::roster_admin::Schutzart;
using ::veyl::roster_admin::WochenplanSchicht;
using ::veyl::roster_admin::WochenplanTag;
using ::veyl::testing::runTask;
using ::veyl::testing::waitUntil;
namespace Bestaetigung = ::veyl::roster_admin::Bestaetigung;

const DateTime kTag = DateTime::local(2026, 3, 7);

WochenplanSchicht schicht(int von, int bis, QString taetigkeit, QString ort = {}, QString kunde = {})
{
    WochenplanSchicht s;
    s.beginn = DateTime::local(2026, 3, 7, von);
    s.ende = DateTime::local(2026, 3, 7, bis);
    s.taetigkeit = std::move(taetigkeit);
    s.ort = std::move(ort);
    s.kunde = std::move(kunde);
    return s;
}

TagesdetailsEingaben eingaben(WochenplanTag tag)
{
    TagesdetailsEingaben e;
    e.name = QStringLiteral("Anna Berg");
    e.zweiteZeile = QStringLiteral("Lokführer · Mannheim");
    e.tag = std::move(tag);
    e.geladen = true;
    e.aktionen = {ZellAktion::kopieren, ZellAktion::bereitschaft, ZellAktion::verfuegbar, ZellAktion::frei,
                  ZellAktion::wunschfrei, ZellAktion::urlaub, ZellAktion::krank, ZellAktion::storno,
                  ZellAktion::loeschen, ZellAktion::dienstplan};
    return e;
}

WochenplanTag tagMit(QList<WochenplanSchicht> schichten, DayStatus status = DayStatus::none)
{
    WochenplanTag tag = WochenplanTag::leer(kTag);
    tag.schichten = std::move(schichten);
    tag.status = status;
    return tag;
}

std::shared_ptr<const VeylTheme> thema(bool dunkel)
{
    const VeylThemeConfig config = VeylThemeConfig::resolve(VeylThemePreferences{}, false);
    return dunkel ? VeylTheme::dark(config) : VeylTheme::light(config);
}

// The view inside a parent that carries theme and platform.
struct Ansicht {
    QWidget rahmen;
    WochenplanTagesdetails* details = nullptr;

    explicit Ansicht(const TagesdetailsEingaben& e, QSize groesse = QSize(480, 700), bool dunkel = false)
    {
        VeylContext::setTheme(&rahmen, thema(dunkel));
        rahmen.setPalette(thema(dunkel)->palette());
        details = new WochenplanTagesdetails(e, &rahmen);
        rahmen.resize(groesse);
        details->resize(groesse);
        rahmen.show();
    }

    QStringList chips() const
    {
        QStringList texte;
        for (const QAbstractButton* b : details->infoTeil()->widget()->findChildren<QAbstractButton*>())
            texte.append(b->text());
        return texte;
    }
    QStringList aktionen() const
    {
        QStringList namen;
        for (const QAbstractButton* b : details->aktionsTeil()->widget()->findChildren<QAbstractButton*>())
            namen.append(b->objectName().section(QLatin1Char('-'), 1));
        return namen;
    }
    bool gestrichen(const QString& text) const
    {
        for (const QLabel* l : details->infoTeil()->widget()->findChildren<QLabel*>()) {
            if (l->text() == text)
                return l->font().strikeOut();
        }
        return false;
    }
};

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

TEST(WochenplanTagesdetailsTest, arrangement_follows_the_room)
{
    struct Fall {
        const char* name;
        QSize groesse;
        bool nebeneinander;
        int aktionsBreite;
    };
    const Fall faelle[] = {
        {"wide_low", QSize(800, 400), true, 440},
        {"wider_low_capped", QSize(1000, 400), true, 480},
        {"narrow_low_at_least_232", QSize(520, 400), true, 286},
        {"high_stacked", QSize(800, 600), false, 800},
        {"too_narrow_stacked", QSize(519, 400), false, 519},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Ansicht a(eingaben(tagMit({schicht(6, 14, QStringLiteral("Rangierdienst"))})), f.groesse);
        EXPECT_EQ(a.details->nebeneinander(), f.nebeneinander);
        EXPECT_EQ(a.details->aktionsTeil()->width(), f.aktionsBreite);
        if (f.nebeneinander) {
            EXPECT_EQ(a.details->infoTeil()->width() + 1 + f.aktionsBreite, f.groesse.width());
            EXPECT_EQ(a.details->aktionsTeil()->height(), f.groesse.height());
        } else {
            EXPECT_LE(a.details->aktionsTeil()->height(), int(f.groesse.height() * 0.6));
            EXPECT_GE(a.details->aktionsTeil()->y(), a.details->infoTeil()->height());
        }
    }
}

TEST(WochenplanTagesdetailsTest, what_the_day_shows)
{
    WochenplanSchicht storniert = schicht(18, 22, QStringLiteral("Überführung"), QStringLiteral("Worms"));
    storniert.ausfall = true;
    WochenplanTag zwei = tagMit({schicht(6, 14, QStringLiteral("Rangierdienst"), QStringLiteral("Mannheim Rbf"),
                                         QStringLiteral("DB Cargo")),
                                 storniert});
    TagesdetailsEingaben mitKuerzel = eingaben(zwei);
    mitKuerzel.ortsKuerzel.insert(QStringLiteral("mannheim rbf"), QStringLiteral("RM"));
    Ansicht b(mitKuerzel);
    const QStringList texte = b.details->infoTexte();
    EXPECT_EQ(texte.first(), QStringLiteral("Sa 07.03.2026 · Anna Berg"));
    EXPECT_TRUE(texte.contains(QStringLiteral("Schicht 1")));
    EXPECT_TRUE(texte.contains(QStringLiteral("06:00–14:00")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Rangierdienst")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Mannheim Rbf (RM)")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Schicht 2")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Storniert")));
    EXPECT_TRUE(b.gestrichen(QStringLiteral("Überführung")));
    EXPECT_FALSE(b.gestrichen(QStringLiteral("Rangierdienst")));
    EXPECT_EQ(b.chips(), QStringList{QStringLiteral("Dienst")});

    // Leave with the status chip, standby with its own, an empty day with none.
    EXPECT_EQ(Ansicht(eingaben(tagMit({}, DayStatus::urlaub))).chips(), QStringList{QStringLiteral("Urlaub")});
    WochenplanTag bereitschaft = tagMit({schicht(8, 16, QStringLiteral("Bereitschaft"))});
    bereitschaft.bereitschaft = true;
    EXPECT_EQ(Ansicht(eingaben(bereitschaft)).chips(), QStringList{QStringLiteral("Bereitschaft")});
    Ansicht leer(eingaben(tagMit({})));
    EXPECT_TRUE(leer.chips().isEmpty());
    EXPECT_TRUE(leer.details->infoTexte().contains(QStringLiteral("Noch nichts eingetragen.")));

    // Protected contents are named.
    WochenplanTag geschuetzt = tagMit({schicht(6, 14, QStringLiteral("Tf"))});
    geschuetzt.inhalt.schutz = {Schutzart::auslagen, Schutzart::istZeiten};
    EXPECT_TRUE(Ansicht(eingaben(geschuetzt))
                    .details->infoTexte()
                    .contains(QStringLiteral("Am Tag steht außerdem: Ist-Zeiten und Auslagen.")));
}

TEST(WochenplanTagesdetailsTest, inactive_mark_only_for_a_part_of_its_own)
{
    struct Fall {
        const char* name;
        const char* zweiteZeile;
        bool symbol;
    };
    const Fall faelle[] = {
        {"own_part", "Lokführer · inaktiv", true},
        {"only_part", "inaktiv", true},
        {"inside_longer_part", "Lokführer · inaktiver Vertrag", false},
        {"none", "Lokführer", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TagesdetailsEingaben e = eingaben(tagMit({}));
        e.zweiteZeile = QString::fromUtf8(f.zweiteZeile);
        Ansicht a(e);
        EXPECT_EQ(a.details->findChild<QLabel*>(QStringLiteral("tagesdetailsInaktiv")) != nullptr, f.symbol);
    }
}

TEST(WochenplanTagesdetailsTest, locks_confirmation_and_actions)
{
    WochenplanTag tag = tagMit({schicht(6, 14, QStringLiteral("Rangierdienst"))});
    tag.bestaetigung = Bestaetigung::Stand::bestaetigt;
    TagesdetailsEingaben e = eingaben(tag);
    e.sperre = ZellSperre::quittiert;
    e.aktionen = {ZellAktion::kopieren, ZellAktion::quittierungAufheben, ZellAktion::dienstplan};
    Ansicht a(e);
    EXPECT_EQ(a.chips(), (QStringList{QStringLiteral("Dienst"), QStringLiteral("Quittiert"),
                                      QStringLiteral("Bestätigt")}));
    EXPECT_EQ(a.aktionen(), (QStringList{QStringLiteral("dienstplan"), QStringLiteral("kopieren"),
                                         QStringLiteral("quittierungAufheben")}));
    auto* hinweis = a.details->findChild<QLabel*>(QStringLiteral("tagesdetailsSperrHinweis"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->text(), QStringLiteral("Der Tag ist quittiert – erst die Quittierung aufheben, dann lässt er "
                                              "sich ändern."));

    tag.bestaetigung = Bestaetigung::Stand::offen;
    TagesdetailsEingaben monat = eingaben(tag);
    monat.sperre = ZellSperre::monatGesperrt;
    monat.aktionen = {ZellAktion::kopieren, ZellAktion::dienstplan};
    Ansicht b(monat);
    EXPECT_EQ(b.chips(), (QStringList{QStringLiteral("Dienst"), QStringLiteral("Monat gesperrt"),
                                      QStringLiteral("Bestätigung offen")}));
    EXPECT_EQ(b.details->findChild<QLabel*>(QStringLiteral("tagesdetailsSperrHinweis"))->text(),
              QStringLiteral("Der Monat ist gesperrt (Monatsabschluss) – der Tag lässt sich nicht ändern."));

    // Labels of the chips: the short ones for two actions.
    TagesdetailsEingaben alle = eingaben(tagMit({}));
    alle.aktionen = {ZellAktion::verfuegbar, ZellAktion::quittieren, ZellAktion::stornoAufheben};
    Ansicht c(alle);
    QStringList labels;
    for (const QAbstractButton* knopf : c.details->aktionsTeil()->widget()->findChildren<QAbstractButton*>())
        labels.append(knopf->text());
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Verfügbar"), QStringLiteral("Quittieren"),
                                   QStringLiteral("Storno aufheben")}));
    EXPECT_EQ(c.details->findChild<QPushButton*>(QStringLiteral("tagesdetailsAktion-dienstplan")), nullptr);
}

TEST(WochenplanTagesdetailsTest, not_loaded_and_unreadable_days)
{
    TagesdetailsEingaben e = eingaben(tagMit({schicht(6, 14, QStringLiteral("Rangierdienst"))}, DayStatus::urlaub));
    e.geladen = false;
    e.aktionen = {ZellAktion::dienstplan};
    Ansicht a(e);
    EXPECT_EQ(a.details->infoTexte(), (QStringList{QStringLiteral("Sa 07.03.2026 · Anna Berg"),
                                                   QStringLiteral("Lokführer · Mannheim"),
                                                   QStringLiteral("Der Tag ist noch nicht geladen.")}));
    EXPECT_EQ(a.aktionen(), QStringList{QStringLiteral("dienstplan")});

    WochenplanTag unlesbar = tagMit({});
    unlesbar.lesbar = false;
    Ansicht b(eingaben(unlesbar));
    auto* banner = b.details->findChild<VeylBanner*>(QStringLiteral("tagesdetailsUnlesbar"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->level(), VeylBannerLevel::warning);
    EXPECT_TRUE(banner->message().contains(QStringLiteral("NICHT zwingend frei")));
    EXPECT_TRUE(b.chips().isEmpty());
    EXPECT_FALSE(b.details->infoTexte().contains(QStringLiteral("Noch nichts eingetragen.")));
}

TEST(WochenplanTagesdetailsTest, warnings_panel_explains_each_group_once)
{
    DienstplanWarnung erste;
    erste.art = DienstplanWarnungArt::schichtenUeberschneiden;
    erste.schicht = 0;
    erste.zweiteSchicht = 1;
    DienstplanWarnung zweite = erste;
    zweite.schicht = 1;
    zweite.zweiteSchicht = 2;
    TagesdetailsEingaben e = eingaben(tagMit({schicht(6, 14, QStringLiteral("Tf")),
                                              schicht(12, 20, QStringLiteral("Tf")),
                                              schicht(19, 23, QStringLiteral("Tf"))}));
    e.warnungen = {erste, zweite};
    Ansicht a(e);
    QWidget* panel = a.details->findChild<QWidget*>(QStringLiteral("tagesdetailsWarnungen"));
    ASSERT_NE(panel, nullptr);
    QStringList texte;
    for (const QLabel* l : panel->findChildren<QLabel*>()) {
        if (!l->text().isEmpty())
            texte.append(l->text());
    }
    // Heading, two warnings, one explanation after the first of the group, footer.
    ASSERT_EQ(texte.size(), 5);
    EXPECT_EQ(texte.at(0), QStringLiteral("2 Hinweise zur Arbeitszeit"));
    EXPECT_TRUE(texte.at(4).startsWith(QStringLiteral("Hinweise, keine Sperre")));
    EXPECT_TRUE(a.details->findChild<QWidget*>(QStringLiteral("tagesdetailsWarnungenKopf"))
                    ->toolTip()
                    .startsWith(QStringLiteral("Geprüft werden Ruhezeit")));
}

TEST(WochenplanTagesdetailsTest, returns_the_chosen_action_or_none)
{
    QWidget fenster;
    VeylContext::setTheme(&fenster, thema(false));
    fenster.resize(1200, 800);
    fenster.show();
    TagesdetailsEingaben e = eingaben(tagMit({schicht(6, 14, QStringLiteral("Rangierdienst"))}));

    // A chip closes the dialog with its action.
    QTimer::singleShot(0, &fenster, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("tagesdetailsDialog") && w->isVisible())
                    dialog = qobject_cast<QDialog*>(w);
            }
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_LE(dialog->maximumWidth(), 480);
        dialog->findChild<QAbstractButton*>(QStringLiteral("tagesdetailsAktion-urlaub"))->click();
    });
    EXPECT_EQ(runTask(tagesdetailsZeigen(&fenster, e)), std::optional<ZellAktion>(ZellAktion::urlaub));

    // Dismissed: no action.
    QTimer::singleShot(0, &fenster, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QStringLiteral("tagesdetailsDialog") && w->isVisible())
                qobject_cast<QDialog*>(w)->reject();
        }
    });
    EXPECT_EQ(runTask(tagesdetailsZeigen(&fenster, e)), std::nullopt);

    // A narrow touch window gets a bottom sheet.
    QWidget telefon;
    VeylContext::setTheme(&telefon, thema(false));
    telefon.setProperty(kPlattformEigenschaft, int(Bedienplattform::android));
    telefon.resize(400, 800);
    telefon.show();
    QTimer::singleShot(0, &telefon, [&telefon] {
        auto* sheet = telefon.findChild<VeylBottomSheet*>(QStringLiteral("tagesdetailsBlatt"));
        ASSERT_NE(sheet, nullptr);
        sheet->findChild<QAbstractButton*>(QStringLiteral("tagesdetailsAktion-loeschen"))->click();
    });
    EXPECT_EQ(runTask(tagesdetailsZeigen(&telefon, e)), std::optional<ZellAktion>(ZellAktion::loeschen));
}

// Pictures of the day details side by side and stacked, light and dark,
// under screens/weekly_plan in the build folder.
TEST(WochenplanTagesdetailsTest, pictures)
{
    WochenplanSchicht storniert = schicht(18, 22, QStringLiteral("Überführung"), QStringLiteral("Worms"));
    storniert.ausfall = true;
    WochenplanTag tag = tagMit({schicht(6, 14, QStringLiteral("Rangierdienst"), QStringLiteral("Mannheim Rbf"),
                                        QStringLiteral("DB Cargo")),
                                storniert});
    tag.hotel = QStringLiteral("Hotel Post");
    tag.bemerkung = QStringLiteral("Schlüssel beim Stellwerk abholen");
    tag.bestaetigung = Bestaetigung::Stand::offen;
    tag.maengel.push_back(::veyl::roster_admin::EinsatzMangel{::veyl::roster_admin::EinsatzMangelArt::keineFreigabe,
                                                               0, QStringLiteral("DB Cargo")});
    tag.inhalt.schutz = {Schutzart::istZeiten, Schutzart::pausen};
    DienstplanWarnung warnung;
    warnung.art = DienstplanWarnungArt::schichtenUeberschneiden;
    warnung.zweiteSchicht = 1;
    TagesdetailsEingaben e = eingaben(tag);
    e.zweiteZeile = QStringLiteral("Lokführer · inaktiv");
    e.ortsKuerzel.insert(QStringLiteral("mannheim rbf"), QStringLiteral("RM"));
    e.warnungen = {warnung};
    for (bool dunkel : {false, true}) {
        for (const QSize groesse : {QSize(800, 400), QSize(480, 760)}) {
            Ansicht a(e, groesse, dunkel);
            a.rahmen.setAutoFillBackground(true);
            QPalette pal = a.rahmen.palette();
            pal.setColor(QPalette::Window, VeylContext::theme(&a.rahmen)->components.dialogBackground);
            a.rahmen.setPalette(pal);
            a.rahmen.setStyleSheet(VeylContext::theme(&a.rahmen)->styleSheet());
            a.rahmen.show();
            QCoreApplication::processEvents();
            const QString datei = QStringLiteral("%1/tagesdetails_%2x%3_%4.png")
                                      .arg(screensDir())
                                      .arg(groesse.width())
                                      .arg(groesse.height())
                                      .arg(dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell"));
            EXPECT_TRUE(a.rahmen.grab().save(datei));
        }
    }
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_tagesdetails_test
