// The weekly plan's cell, its day head and the box that clips both: what a
// cell shows in each form, what it marks, and that it never paints outside
// its rectangle.
#include "legacy/weekly_plan/wochenplan_aktionen.h"
#include "legacy/weekly_plan/wochenplan_beschnitten.h"
#include "legacy/weekly_plan/wochenplan_tageskopf.h"
#include "legacy/weekly_plan/wochenplan_zeiger.h"
#include "legacy/weekly_plan/wochenplan_zelle.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"
#include "tokens/veyl_contrast.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace veyl::legacy::weekly_plan::wochenplan_zelle_test {
namespace {

using ::veyl::day_document::DayStatus;
using ::veyl::roster_admin::DienstplanWarnung;
using ::veyl::roster_admin::DienstplanWarnungArt;
using ::veyl::roster_admin::EinsatzMangel;
using ::veyl::roster_admin::EinsatzMangelArt;
using ::veyl::roster_admin::WochenplanSchicht;
using ::veyl::roster_admin::WochenplanTag;
namespace Bestaetigung = ::veyl::roster_admin::Bestaetigung;

const DateTime kTag = DateTime::local(2026, 3, 7);

std::optional<DateTime> um(int stunde, int minute = 0)
{
    return DateTime::local(2026, 3, 7, stunde, minute);
}

WochenplanSchicht schicht(std::optional<DateTime> beginn, std::optional<DateTime> ende, QString taetigkeit = {},
                          QString ort = {}, QString kunde = {})
{
    WochenplanSchicht s;
    s.beginn = beginn;
    s.ende = ende;
    s.taetigkeit = std::move(taetigkeit);
    s.ort = std::move(ort);
    s.kunde = std::move(kunde);
    return s;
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

// A widget carrying the theme and the platform the cells are drawn for.
struct Kontext {
    QWidget widget;
    explicit Kontext(bool dunkel = false, Bedienplattform plattform = Bedienplattform::windows)
    {
        VeylContext::setTheme(&widget, thema(dunkel));
        widget.setProperty(kPlattformEigenschaft, int(plattform));
    }
};

struct Zelle {
    WochenplanEinstellungen einstellungen;
    QMap<QString, QString> kuerzel;
    WochenplanZellEingaben e;

    explicit Zelle(WochenplanTag tag, Zellenform form = Zellenform::mittel, double breite = 120, double hoehe = 60)
    {
        e.tag = std::move(tag);
        e.form = form;
        e.breite = breite;
        e.hoehe = hoehe;
        e.geladen = true;
        e.einstellungen = &einstellungen;
        e.ortsKuerzel = &kuerzel;
    }

    WochenplanZellDarstellung darstellung(bool maus = true) const
    {
        // Fixed pointers: the value may have been copied.
        WochenplanZellEingaben eingaben = e;
        eingaben.einstellungen = &einstellungen;
        eingaben.ortsKuerzel = &kuerzel;
        Kontext k;
        return wochenplanZellDarstellung(eingaben, WochenplanFarben::aus(&k.widget), veylTexts(), maus);
    }
};

// The content lines as text, spacers left out.
QStringList zeilenTexte(const WochenplanZellDarstellung& d)
{
    QStringList texte;
    for (const ZellZeile& z : d.inhalt.zeilen) {
        if (!z.stuecke.isEmpty())
            texte.append(z.text());
    }
    return texte;
}

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

TEST(WochenplanZelleTest, shift_time_texts)
{
    struct Fall {
        const char* name;
        WochenplanSchicht schicht;
        const char* zeit;
        const char* kurz;
    };
    const Fall faelle[] = {
        {"full_hours", schicht(um(6), um(14)), "06:00–14:00", "06–14"},
        {"half_hour_start", schicht(um(6, 30), um(14)), "06:30–14:00", "06:30–14"},
        {"only_end", schicht(std::nullopt, um(22)), "–22:00", "–22"},
        {"only_end_with_minutes", schicht(std::nullopt, um(22, 15)), "–22:15", "–22:15"},
        {"only_start_stays_long", schicht(um(6, 30), std::nullopt), "06:30", "06:30"},
        {"only_full_start_stays_long", schicht(um(6), std::nullopt), "06:00", "06:00"},
        {"no_times", schicht(std::nullopt, std::nullopt), "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zeit(f.schicht), QString::fromUtf8(f.zeit));
        EXPECT_EQ(zeitKurz(f.schicht), QString::fromUtf8(f.kurz));
    }
    EXPECT_EQ(uhr(DateTime::local(2026, 3, 7, 6, 5)), QStringLiteral("06:05"));
}

TEST(WochenplanZelleTest, place_code_and_home)
{
    const QMap<QString, QString> verzeichnis{{QStringLiteral("mannheim rbf"), QStringLiteral("RM")}};
    WochenplanSchicht mitCode = schicht(um(6), um(14), {}, QStringLiteral("Mannheim Rbf"));
    mitCode.ds100 = QStringLiteral("RMF");
    EXPECT_EQ(ortKuerzel(mitCode, &verzeichnis), QStringLiteral("RMF"));
    EXPECT_EQ(ortKuerzel(schicht(um(6), um(14), {}, QStringLiteral("Mannheim Rbf")), &verzeichnis),
              QStringLiteral("RM"));
    EXPECT_EQ(ortKuerzel(schicht(um(6), um(14), {}, QStringLiteral("Worms")), &verzeichnis), QString());
    EXPECT_EQ(ortKuerzel(schicht(um(6), um(14), {}, QStringLiteral("Worms")), nullptr), QString());
    EXPECT_TRUE(istWohnort(schicht(um(6), um(14), {}, QStringLiteral("WOHNORT"))));
    EXPECT_TRUE(istWohnort(schicht(um(6), um(14), {}, QStringLiteral("wohnort"))));
    EXPECT_FALSE(istWohnort(schicht(um(6), um(14), {}, QStringLiteral("Wohnort Süd"))));
}

TEST(WochenplanZelleTest, compact_texts)
{
    WochenplanSchicht storniert = schicht(um(5, 45), um(13));
    storniert.ausfall = true;
    WochenplanSchicht bereitschaft = schicht(um(8), um(16), QStringLiteral("Bereitschaft"));
    bereitschaft.bereitschaft = true;
    WochenplanTag nurHotel = tagMit({});
    nurHotel.hotel = QStringLiteral("Hotel Post");
    WochenplanTag nurBemerkung = tagMit({});
    nurBemerkung.bemerkung = QStringLiteral("Schulung");
    WochenplanSchicht mitCode = schicht(um(6), um(14), {}, QStringLiteral("Wohnort"));
    mitCode.ds100 = QStringLiteral("RM");
    struct Fall {
        const char* name;
        WochenplanTag tag;
        QStringList zeilen;
        bool gestrichen;
    };
    const Fall faelle[] = {
        {"cancelled_only_shift_is_struck", tagMit({storniert}), {QStringLiteral("05:45"), QString()}, true},
        {"leave_letter", tagMit({}, DayStatus::urlaub), {QStringLiteral("U")}, false},
        {"leave_with_active_shift_shows_its_start",
         tagMit({schicht(um(7), um(15))}, DayStatus::urlaub),
         {QStringLiteral("U"), QStringLiteral("07:00")},
         false},
        {"activity_without_start", tagMit({schicht(std::nullopt, um(14), QStringLiteral("Rangierdienst"))}),
         {QStringLiteral("Ran"), QString()},
         false},
        {"short_activity_whole", tagMit({schicht(std::nullopt, std::nullopt, QStringLiteral("Tf"))}),
         {QStringLiteral("Tf"), QString()},
         false},
        {"standby_shift", tagMit({bereitschaft}), {QStringLiteral("B"), QString()}, false},
        {"hotel_only", nurHotel, {QStringLiteral("H"), QString(), QStringLiteral("[hotel]")}, false},
        {"remarks_only", nurBemerkung, {QStringLiteral("•")}, false},
        {"home_without_code", tagMit({schicht(um(6), um(14), {}, QStringLiteral("WOHNORT"))}),
         {QStringLiteral("06:00"), QStringLiteral("[home]")},
         false},
        {"home_with_code_shows_code", tagMit({mitCode}), {QStringLiteral("06:00"), QStringLiteral("RM")}, false},
        {"two_shifts_count", tagMit({schicht(um(6), um(14)), schicht(um(18), um(22))}),
         {QStringLiteral("06:00"), QString(), QStringLiteral("+1")},
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zelle zelle(f.tag, Zellenform::kompakt, 40, 52);
        const WochenplanZellDarstellung d = zelle.darstellung();
        EXPECT_EQ(d.inhalt.ausrichtung, BeschnittAusrichtung::obenMitte);
        QStringList texte;
        for (const ZellZeile& z : d.inhalt.zeilen.mid(1))
            texte.append(z.text());
        while (!texte.isEmpty() && texte.last().isEmpty() && texte.size() > f.zeilen.size())
            texte.removeLast();
        EXPECT_EQ(texte, f.zeilen);
        ASSERT_FALSE(d.inhalt.zeilen.at(1).stuecke.isEmpty());
        EXPECT_EQ(d.inhalt.zeilen.at(1).stuecke.first().gestrichen, f.gestrichen);
    }
}

TEST(WochenplanZelleTest, medium_and_detailed_texts)
{
    WochenplanTag tag = tagMit({schicht(um(6), um(14), QStringLiteral("Rangierdienst"),
                                       QStringLiteral("Mannheim Rbf"), QStringLiteral("DB Cargo"))});
    tag.hotel = QStringLiteral("Hotel Post");
    Zelle mittel(tag, Zellenform::mittel, 120, 60);
    mittel.kuerzel.insert(QStringLiteral("mannheim rbf"), QStringLiteral("RM"));
    EXPECT_EQ(zeilenTexte(mittel.darstellung()),
              (QStringList{QStringLiteral("06:00–14:00"), QStringLiteral("Mannheim Rbf"),
                           QStringLiteral("DB Cargo [hotel]")}));
    // Narrow: the short time, fitted; below 110 the place's code.
    Zelle schmal(tag, Zellenform::mittel, 80, 60);
    schmal.kuerzel.insert(QStringLiteral("mannheim rbf"), QStringLiteral("RM"));
    const WochenplanZellDarstellung ds = schmal.darstellung();
    EXPECT_EQ(zeilenTexte(ds).mid(0, 2), (QStringList{QStringLiteral("06–14"), QStringLiteral("RM")}));
    EXPECT_TRUE(ds.inhalt.zeilen.at(1).einpassen);

    Zelle ausfuehrlich(tag, Zellenform::ausfuehrlich, 150, 90);
    ausfuehrlich.kuerzel.insert(QStringLiteral("mannheim rbf"), QStringLiteral("RM"));
    EXPECT_EQ(zeilenTexte(ausfuehrlich.darstellung()),
              (QStringList{QStringLiteral("Mannheim Rbf (RM)"), QStringLiteral("Rangierdienst"),
                           QStringLiteral("DB Cargo"), QStringLiteral("06:00–14:00"),
                           QStringLiteral("[hotel] Hotel Post")}));
}

TEST(WochenplanZelleTest, status_content_narrow_and_wide)
{
    const WochenplanTag tag =
        tagMit({schicht(um(6), um(14), QStringLiteral("Rangierdienst"))}, DayStatus::urlaub);
    Zelle breit(tag, Zellenform::mittel, 120, 60);
    const WochenplanZellDarstellung db = breit.darstellung();
    EXPECT_EQ(db.inhalt.ausrichtung, BeschnittAusrichtung::mitte);
    EXPECT_EQ(zeilenTexte(db),
              (QStringList{QStringLiteral("[beach_access] Urlaub"), QStringLiteral("06:00–14:00 · Rangierdienst")}));
    Zelle schmal(tag, Zellenform::ausfuehrlich, 80, 60);
    const WochenplanZellDarstellung ds = schmal.darstellung();
    EXPECT_EQ(zeilenTexte(ds), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("06–14")}));
    EXPECT_TRUE(ds.inhalt.zeilen.first().einpassen);
}

TEST(WochenplanZelleTest, shifts_left_out_are_counted)
{
    QList<WochenplanSchicht> vier;
    for (int i = 0; i < 4; ++i)
        vier.append(schicht(um(6 + i), um(8 + i), QStringLiteral("Dienst %1").arg(i + 1)));
    // 62 per block with all four fields: (145 − 2 − 14) / 62 = 2 blocks and the count line.
    Zelle ausfuehrlich(tagMit(vier), Zellenform::ausfuehrlich, 150, 145);
    const QStringList texte = zeilenTexte(ausfuehrlich.darstellung());
    EXPECT_EQ(texte.filter(QStringLiteral("Dienst ")).size(), 2);
    EXPECT_EQ(texte.last(), QStringLiteral("+2 weitere"));
    Zelle mittel(tagMit(vier), Zellenform::mittel, 120, 60);
    EXPECT_TRUE(zeilenTexte(mittel.darstellung()).last().endsWith(QStringLiteral("+3")));
    // All fit: no count line.
    Zelle hoch(tagMit(vier), Zellenform::ausfuehrlich, 150, 260);
    EXPECT_FALSE(zeilenTexte(hoch.darstellung()).last().contains(QStringLiteral("weitere")));
}

TEST(WochenplanZelleTest, conflict_border_by_form)
{
    WochenplanTag tag = tagMit({schicht(um(6), um(14), {}, {}, QStringLiteral("Fremd-EVU"))});
    tag.maengel.push_back(EinsatzMangel{EinsatzMangelArt::gesperrt, 0, QStringLiteral("Fremd-EVU")});
    struct Fall {
        const char* name;
        Zellenform form;
        bool geladen;
        Konfliktrand rand;
    };
    const Fall faelle[] = {
        {"detailed_left", Zellenform::ausfuehrlich, true, Konfliktrand::links},
        {"medium_top", Zellenform::mittel, true, Konfliktrand::oben},
        {"compact_top", Zellenform::kompakt, true, Konfliktrand::oben},
        {"not_loaded_none", Zellenform::ausfuehrlich, false, Konfliktrand::keiner},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zelle zelle(tag, f.form, 150, 80);
        zelle.e.geladen = f.geladen;
        const WochenplanZellDarstellung d = zelle.darstellung();
        EXPECT_EQ(d.konfliktrand, f.rand);
        // The conflict colour stays readable on the cell.
        const QColor grund = d.hintergrund.isValid() ? d.hintergrund : QColor(Qt::white);
        EXPECT_GE(VeylContrast::ratio(d.konfliktFarbe, grund), 4.5 - 0.01);

        // The pixels: 3 wide at the left, or 3 high at the top.
        QImage bild(150, 80, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        {
            QPainter p(&bild);
            wochenplanZelleZeichnen(p, QRectF(0, 0, 150, 80), d);
        }
        const QRgb rand = d.konfliktrandFarbe.rgb();
        const bool links = f.rand == Konfliktrand::links;
        const bool oben = f.rand == Konfliktrand::oben;
        EXPECT_EQ(bild.pixel(1, 40) == rand && bild.pixel(2, 40) == rand && bild.pixel(3, 40) != rand, links);
        EXPECT_EQ(bild.pixel(120, 2) == rand && bild.pixel(120, 3) != rand, oben);
    }
}

TEST(WochenplanZelleTest, background_by_first_rule)
{
    Kontext k;
    const WochenplanFarben f = WochenplanFarben::aus(&k.widget);
    WochenplanSchicht storniert = schicht(um(6), um(14));
    storniert.ausfall = true;
    WochenplanTag unlesbar = tagMit({});
    unlesbar.lesbar = false;

    Zelle fehler(tagMit({schicht(um(6), um(14))}, DayStatus::krank));
    fehler.e.fehlerhaft = true;
    fehler.e.geladen = false;
    const WochenplanZellDarstellung df = fehler.darstellung();
    EXPECT_EQ(df.hintergrund, f.veyl.warning.container);
    EXPECT_EQ(zeilenTexte(df), QStringList{QStringLiteral("[cloud_off]")});

    const WochenplanZellDarstellung du = Zelle(unlesbar).darstellung();
    EXPECT_EQ(du.hintergrund, f.veyl.warning.container);
    EXPECT_EQ(zeilenTexte(du), QStringList{QStringLiteral("[warning_amber]")});

    const WochenplanZellDarstellung ds = Zelle(tagMit({storniert})).darstellung();
    EXPECT_EQ(ds.hintergrund, f.veyl.surfaceSunken);
    EXPECT_EQ(ds.textFarbe, f.veyl.textMuted);

    Zelle heute(tagMit({}));
    heute.e.heute = true;
    const WochenplanZellDarstellung dh = heute.darstellung();
    EXPECT_EQ(dh.hintergrund.rgb(), f.primary.rgb());
    EXPECT_NEAR(dh.hintergrund.alphaF(), 0.06, 0.01);

    const WochenplanZellDarstellung leer = Zelle(tagMit({})).darstellung();
    EXPECT_FALSE(leer.hintergrund.isValid());

    Zelle nichtGeladen(tagMit({schicht(um(6), um(14))}));
    nichtGeladen.e.geladen = false;
    nichtGeladen.e.papiere = true;
    nichtGeladen.e.warnungen.push_back(DienstplanWarnung{});
    const WochenplanZellDarstellung dn = nichtGeladen.darstellung();
    EXPECT_TRUE(dn.inhalt.zeilen.isEmpty());
    EXPECT_TRUE(dn.marken.isEmpty());
    EXPECT_FALSE(dn.warnMarke.has_value());
    EXPECT_TRUE(dn.tooltip.isEmpty());
}

TEST(WochenplanZelleTest, marks_warning_marker_and_tooltips)
{
    WochenplanTag tag = tagMit({schicht(um(6), um(14), QStringLiteral("Rangierdienst"), QStringLiteral("Worms"),
                                       QStringLiteral("DB Cargo"))});
    tag.hotel = QStringLiteral("Hotel Post");
    tag.bestaetigung = Bestaetigung::Stand::bestaetigt;
    tag.maengel.push_back(EinsatzMangel{EinsatzMangelArt::keineFreigabe, 0, QStringLiteral("DB Cargo")});
    DienstplanWarnung warnung;
    warnung.art = DienstplanWarnungArt::schichtenUeberschneiden;
    warnung.schicht = 0;
    warnung.zweiteSchicht = 1;

    Zelle zelle(tag, Zellenform::kompakt, 48, 52);
    zelle.e.papiere = true;
    zelle.e.warnungen = {warnung};
    const WochenplanZellDarstellung bestaetigt = zelle.darstellung();
    ASSERT_EQ(bestaetigt.marken.size(), 2);
    EXPECT_EQ(bestaetigt.marken.at(0).text, QStringLiteral("attach_file"));
    EXPECT_EQ(bestaetigt.marken.at(1).text, QStringLiteral("check_circle"));
    ASSERT_TRUE(bestaetigt.warnMarke.has_value());
    EXPECT_EQ(bestaetigt.warnMarke->groesse, 9);
    EXPECT_TRUE(bestaetigt.warnText.startsWith(QStringLiteral("1 Hinweis zur Arbeitszeit\n⚠ ")));

    zelle.e.sperre = ZellSperre::quittiert;
    zelle.e.form = Zellenform::mittel;
    zelle.e.skala = 1.5;
    const WochenplanZellDarstellung gesperrt = zelle.darstellung();
    ASSERT_EQ(gesperrt.marken.size(), 2);
    EXPECT_EQ(gesperrt.marken.at(1).text, QStringLiteral("lock"));
    EXPECT_EQ(gesperrt.warnMarke->groesse, 18);
    const QStringList zeilen = gesperrt.tooltip.split(QLatin1Char('\n'));
    ASSERT_GE(zeilen.size(), 5);
    EXPECT_EQ(zeilen.at(0), QStringLiteral("06:00–14:00 · Rangierdienst · Worms · DB Cargo"));
    EXPECT_EQ(zeilen.at(1), QStringLiteral("Hotel: Hotel Post"));
    EXPECT_TRUE(zeilen.at(2).startsWith(QStringLiteral("⚠ ")));
    EXPECT_EQ(zeilen.at(3), QStringLiteral("Quittiert"));
    EXPECT_EQ(zeilen.at(4), QStringLiteral("1 Hinweis zur Arbeitszeit"));

    // Touch: no cell tooltip, but the marker keeps its list.
    EXPECT_TRUE(zelle.darstellung(false).tooltip.isEmpty());
    Kontext maus;
    Kontext touch(false, Bedienplattform::android);
    WochenplanZellEingaben e = zelle.e;
    e.einstellungen = &zelle.einstellungen;
    e.ortsKuerzel = &zelle.kuerzel;
    const QPointF marke(e.breite - 4, 4);
    const QPointF mitte(10, 30);
    EXPECT_EQ(wochenplanZelleHinweis(e, marke, &maus.widget).verzoegerungMs, 200);
    EXPECT_EQ(wochenplanZelleHinweis(e, marke, &touch.widget).text, gesperrt.warnText);
    EXPECT_EQ(wochenplanZelleHinweis(e, mitte, &maus.widget).verzoegerungMs, 400);
    EXPECT_EQ(wochenplanZelleTooltip(e, mitte, &maus.widget), gesperrt.tooltip);
    EXPECT_TRUE(wochenplanZelleTooltip(e, mitte, &touch.widget).isEmpty());
}

TEST(WochenplanZelleTest, selected_drop_target_has_one_frame)
{
    Zelle zelle(tagMit({schicht(um(6), um(14))}), Zellenform::mittel, 100, 52);
    zelle.e.markiert = true;
    zelle.e.ziehZiel = true;
    const WochenplanZellDarstellung d = zelle.darstellung();
    ASSERT_TRUE(d.rahmen.isValid());
    QImage bild(100, 52, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        wochenplanZelleZeichnen(p, QRectF(0, 0, 100, 52), d);
    }
    // Two pixels of frame on the left, then the cell's own ground.
    EXPECT_EQ(bild.pixel(0, 26), d.rahmen.rgb());
    EXPECT_EQ(bild.pixel(1, 26), d.rahmen.rgb());
    EXPECT_NE(bild.pixel(2, 26), d.rahmen.rgb());
}

TEST(WochenplanZelleTest, nothing_is_painted_outside_the_cell)
{
    QList<WochenplanSchicht> viele;
    for (int i = 0; i < 6; ++i) {
        viele.append(schicht(um(6 + i), um(18 + i), QStringLiteral("Sehr lange Tätigkeit ohne Ende %1").arg(i),
                             QStringLiteral("Ein sehr langer Ortsname Hauptbahnhof"),
                             QStringLiteral("Kunde mit einem sehr langen Namen GmbH & Co. KG")));
    }
    WochenplanTag voll = tagMit(viele);
    voll.hotel = QStringLiteral("Ein Hotel mit einem sehr langen Namen am Bahnhof");
    voll.bemerkung = QStringLiteral("Bemerkung");
    voll.bestaetigung = Bestaetigung::Stand::bestaetigt;
    voll.maengel.push_back(EinsatzMangel{EinsatzMangelArt::gesperrt, 0, QStringLiteral("Kunde")});
    WochenplanTag status = voll;
    status.status = DayStatus::krank;
    struct Fall {
        const char* name;
        WochenplanTag tag;
        Zellenform form;
        double breite, hoehe;
        bool fehlerhaft;
    };
    const Fall faelle[] = {
        {"detailed", voll, Zellenform::ausfuehrlich, 130, 52, false},
        {"medium", voll, Zellenform::mittel, 70, 30, false},
        {"compact", voll, Zellenform::kompakt, 30, 20, false},
        {"status_centred_taller_than_cell", status, Zellenform::mittel, 60, 12, false},
        {"failed_row", voll, Zellenform::kompakt, 20, 10, true},
        {"zero_height", voll, Zellenform::ausfuehrlich, 130, 0, false},
    };
    const QColor aussen(0x12, 0x34, 0x56);
    for (bool dunkel : {false, true}) {
        Kontext k(dunkel);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            Zelle zelle(f.tag, f.form, f.breite, f.hoehe);
            zelle.e.fehlerhaft = f.fehlerhaft;
            zelle.e.markiert = true;
            zelle.e.ziehZiel = true;
            zelle.e.papiere = true;
            zelle.e.skala = 1.5;
            zelle.e.warnungen.push_back(DienstplanWarnung{});
            zelle.e.einstellungen = &zelle.einstellungen;
            zelle.e.ortsKuerzel = &zelle.kuerzel;
            QImage bild(int(f.breite) + 80, int(f.hoehe) + 80, QImage::Format_ARGB32_Premultiplied);
            bild.fill(aussen);
            const QRect zellRect(40, 40, int(f.breite), int(f.hoehe));
            {
                QPainter p(&bild);
                wochenplanZelleZeichnen(p, QRectF(zellRect), zelle.e, &k.widget);
            }
            int ausserhalb = 0;
            for (int y = 0; y < bild.height(); ++y) {
                for (int x = 0; x < bild.width(); ++x) {
                    if (!zellRect.contains(x, y) && bild.pixel(x, y) != aussen.rgb())
                        ++ausserhalb;
                }
            }
            EXPECT_EQ(ausserhalb, 0);
        }
    }
}

TEST(WochenplanZelleTest, clipped_box_places_content)
{
    const QRectF box(10, 20, 100, 50);
    struct Fall {
        const char* name;
        double hoehe;
        BeschnittAusrichtung ausrichtung;
        double oben;
    };
    const Fall faelle[] = {
        {"shorter_top_sits_at_top", 30, BeschnittAusrichtung::obenLinks, 20},
        {"shorter_top_centre_sits_at_top", 30, BeschnittAusrichtung::obenMitte, 20},
        {"shorter_centre_is_centred", 30, BeschnittAusrichtung::mitte, 30},
        {"taller_top_hangs_out_below", 80, BeschnittAusrichtung::obenLinks, 20},
        {"taller_centre_cut_evenly", 80, BeschnittAusrichtung::mitte, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QRectF lage = beschnittenLage(box, QSizeF(100, f.hoehe), f.ausrichtung);
        EXPECT_DOUBLE_EQ(lage.top(), f.oben);
        EXPECT_DOUBLE_EQ(lage.height(), f.hoehe);
        EXPECT_DOUBLE_EQ(lage.left(), 10);
    }
    // A box of height 0 lets nothing through.
    QImage bild(40, 40, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        const BeschnittenMaler schnitt(p, QRectF(0, 20, 40, 0));
        p.fillRect(QRectF(0, 0, 40, 40), Qt::black);
    }
    EXPECT_EQ(bild.pixel(20, 20), QColor(Qt::white).rgb());
}

TEST(WochenplanTageskopfTest, texts_and_marks)
{
    Kontext k;
    const WochenplanFarben f = WochenplanFarben::aus(&k.widget);
    WochenplanTageskopfEingaben e;
    e.tag = DateTime::local(2026, 3, 7); // a Saturday
    e.breite = 40;
    const WochenplanTageskopfDarstellung schmal = wochenplanTageskopfDarstellung(e, f);
    EXPECT_EQ(schmal.wochentag, QStringLiteral("Sa"));
    EXPECT_EQ(schmal.datum, QStringLiteral("07."));
    EXPECT_EQ(schmal.textFarbe, f.veyl.textMuted);
    EXPECT_TRUE(schmal.symbol.isEmpty());
    EXPECT_FALSE(schmal.linieOben.isValid());
    e.breite = 60;
    EXPECT_EQ(wochenplanTageskopfDarstellung(e, f).datum, QStringLiteral("07.03."));

    e.heute = true;
    e.sortiert = true;
    const WochenplanTageskopfDarstellung heute = wochenplanTageskopfDarstellung(e, f);
    EXPECT_EQ(heute.hintergrund, f.primaryContainer);
    EXPECT_EQ(heute.linieUnten, f.primary);
    EXPECT_EQ(heute.linieOben, f.veyl.highlight.base);
    EXPECT_EQ(heute.symbol, QStringLiteral("sort"));
    EXPECT_EQ(heute.wochentagGewicht, 800);

    e.heute = false;
    e.sortiert = false;
    e.tagesFilter = FilterOption{};
    const WochenplanTageskopfDarstellung gefiltert = wochenplanTageskopfDarstellung(e, f);
    EXPECT_EQ(gefiltert.hintergrund, f.veyl.highlight.container);
    EXPECT_EQ(gefiltert.symbol, QStringLiteral("filter_alt"));

    // Clipped to its box, even when the box is lower than the head's height.
    const QColor aussen(0x12, 0x34, 0x56);
    QImage bild(120, 100, QImage::Format_ARGB32_Premultiplied);
    bild.fill(aussen);
    {
        QPainter p(&bild);
        wochenplanTageskopfZeichnen(p, QRectF(30, 40, 60, 20), e, &k.widget);
    }
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (!QRect(30, 40, 60, 20).contains(x, y)) {
                ASSERT_EQ(bild.pixel(x, y), aussen.rgb()) << x << "," << y;
            }
        }
    }
}

// Pictures of cells in the three forms, light and dark, and of day heads,
// under screens/weekly_plan in the build folder.
TEST(WochenplanZelleTest, pictures)
{
    WochenplanSchicht ausfall = schicht(um(5, 45), um(13), QStringLiteral("Rangierdienst"), QStringLiteral("Worms"),
                                        QStringLiteral("DB Cargo"));
    ausfall.ausfall = true;
    WochenplanTag konflikt = tagMit({schicht(um(6), um(14), QStringLiteral("Rangierdienst"),
                                             QStringLiteral("Mannheim Rbf"), QStringLiteral("Fremd-EVU")),
                                     schicht(um(18), um(22), QStringLiteral("Tf"), QStringLiteral("Ludwigshafen"),
                                             QStringLiteral("DB Cargo")),
                                     ausfall, schicht(um(23), std::nullopt, QStringLiteral("Überführung"))});
    konflikt.maengel.push_back(EinsatzMangel{EinsatzMangelArt::gesperrt, 0, QStringLiteral("Fremd-EVU")});
    konflikt.hotel = QStringLiteral("Hotel Post");
    WochenplanTag urlaub = tagMit({}, DayStatus::urlaub);
    urlaub.bestaetigung = Bestaetigung::Stand::bestaetigt;
    WochenplanTag wohnort =
        tagMit({schicht(um(6), um(14), QStringLiteral("Rangierdienst"), QStringLiteral("WOHNORT"))});
    WochenplanSchicht bereit = schicht(um(8), um(16), QStringLiteral("Bereitschaft"));
    bereit.bereitschaft = true;
    WochenplanTag bereitschaft = tagMit({bereit});
    bereitschaft.bereitschaft = true;
    WochenplanTag hotel = tagMit({});
    hotel.hotel = QStringLiteral("Hotel am Bahnhof");
    hotel.bemerkung = QStringLiteral("Schulung");
    WochenplanTag unlesbar = tagMit({});
    unlesbar.lesbar = false;
    WochenplanTag krank = tagMit({schicht(um(7), um(15), QStringLiteral("Rangierdienst"))}, DayStatus::krank);
    const QList<WochenplanTag> tage{konflikt, urlaub, wohnort, bereitschaft, tagMit({ausfall}), hotel, krank,
                                    unlesbar, tagMit({})};
    struct Form {
        const char* name;
        Zellenform form;
        double breite;
        double hoehe;
    };
    const Form formen[] = {{"kompakt", Zellenform::kompakt, 44, 52},
                           {"mittel", Zellenform::mittel, 100, 56},
                           {"ausfuehrlich", Zellenform::ausfuehrlich, 160, 150}};
    DienstplanWarnung warnung;
    warnung.art = DienstplanWarnungArt::schichtenUeberschneiden;
    for (bool dunkel : {false, true}) {
        Kontext k(dunkel);
        const auto theme = VeylContext::theme(&k.widget);
        for (const Form& form : formen) {
            const int spalten = int(tage.size());
            QImage bild(int(form.breite) * spalten + 2 * spalten + 40, int(form.hoehe) * 2 + 110,
                        QImage::Format_ARGB32_Premultiplied);
            bild.fill(theme->pageBackground);
            QPainter p(&bild);
            for (int zeile = 0; zeile < 2; ++zeile) {
                for (int i = 0; i < spalten; ++i) {
                    Zelle zelle(tage.at(i), form.form, form.breite, form.hoehe);
                    zelle.e.geladen = !(zeile == 1 && i == spalten - 1);
                    zelle.e.fehlerhaft = zeile == 1 && i == spalten - 1;
                    zelle.e.heute = i == spalten - 2 || (zeile == 0 && i == spalten - 1);
                    zelle.e.papiere = i == 0;
                    zelle.e.sperre = i == 1 ? std::optional<ZellSperre>(ZellSperre::quittiert) : std::nullopt;
                    if (i == 0 || i == 6)
                        zelle.e.warnungen = {warnung};
                    zelle.e.markiert = zeile == 1 && i == 2;
                    zelle.e.ziehZiel = zeile == 1 && i == 3;
                    zelle.kuerzel.insert(QStringLiteral("mannheim rbf"), QStringLiteral("RM"));
                    zelle.e.einstellungen = &zelle.einstellungen;
                    zelle.e.ortsKuerzel = &zelle.kuerzel;
                    const QRectF rect(20 + i * (form.breite + 2), 60 + zeile * (form.hoehe + 10), form.breite,
                                      form.hoehe);
                    wochenplanZelleZeichnen(p, rect, zelle.e, &k.widget);
                }
            }
            for (int i = 0; i < 7; ++i) {
                WochenplanTageskopfEingaben kopf;
                kopf.tag = DateTime::local(2026, 3, 2 + i);
                kopf.breite = form.breite;
                kopf.heute = i == 4;
                kopf.sortiert = i == 4 || i == 1;
                if (i == 2)
                    kopf.tagesFilter = FilterOption{};
                wochenplanTageskopfZeichnen(p, QRectF(20 + i * (form.breite + 2), 10, form.breite, 44), kopf,
                                            &k.widget);
            }
            p.end();
            const QString datei = QStringLiteral("%1/zellen_%2_%3.png")
                                      .arg(screensDir(), QString::fromLatin1(form.name),
                                           dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell"));
            EXPECT_TRUE(bild.scaled(bild.size() * 2).save(datei));
        }
    }
}

} // namespace
} // namespace veyl::legacy::weekly_plan::wochenplan_zelle_test
