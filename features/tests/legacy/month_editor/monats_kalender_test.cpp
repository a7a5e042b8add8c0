// The month editor's calendar and the headers above the day form: what a
// cell shows for a day, the range the calendar offers, range choice, the bar,
// the status banner and the employee header.
#include "legacy/month_editor/monats_kalender.h"
#include "legacy/month_editor/tageskoepfe.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_widgets.h"
#include "day_document/day_data.h"
#include "theme/veyl_color_scheme.h"
#include "theme/veyl_theme.h"
#include "theme/veyl_theme_config.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::legacy::month_editor::monats_kalender_test {
namespace {

using day_document::DayStatus;

std::shared_ptr<const VeylTheme> mkThema(bool dunkel)
{
    const VeylThemeConfig config = VeylThemeConfig::resolve(VeylThemePreferences{}, false);
    return dunkel ? VeylTheme::dark(config) : VeylTheme::light(config);
}

QString mkBilder()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

void mkBildSpeichern(QWidget& widget, const std::shared_ptr<const VeylTheme>& thema, const QString& name)
{
    QImage bild(widget.size(), QImage::Format_ARGB32);
    bild.fill(thema->pageBackground.isValid() ? thema->pageBackground : thema->colorScheme.surface);
    widget.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_TRUE(bild.save(mkBilder() + u'/' + name));
}

KalenderFarben farben()
{
    KalenderFarben f;
    f.primary = QColor(0xFF112233);
    f.secondary = QColor(0xFF445566);
    f.neutraleFuellung = QColor(0xFFE0E0E0);
    f.fehlerContainer = QColor(0xFFFFDAD6);
    f.text = QColor(0xFF101010);
    f.gesperrt = QColor(0x61101010);
    return f;
}

QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// 2025-03-05 is a Wednesday, 2025-03-08 a Saturday.
const QDate kMittwoch(2025, 3, 5);
const QDate kSamstag(2025, 3, 8);

KalenderTag tag(DayStatus status, bool eintrag, bool schichten, bool bestaetigt)
{
    return KalenderTag{status, eintrag, schichten, bestaetigt};
}

TEST(MonatsKalenderZelleTest, fill_marks_and_dot_by_day)
{
    const KalenderFarben f = farben();
    const QColor blau(0xFF2196F3);
    struct Fall {
        const char* name;
        QDate datum;
        std::optional<KalenderTag> tag;
        bool ausgewaehlt;
        std::optional<QColor> fuellung;
        KalenderMarke marke;
        std::optional<KalenderPunkt> punkt;
        QColor zahl;
    };
    const Fall faelle[] = {
        {"no_document_weekday", kMittwoch, std::nullopt, false, std::nullopt, KalenderMarke::keine, std::nullopt,
         f.text},
        {"no_document_saturday_has_the_disabled_number", kSamstag, std::nullopt, false, std::nullopt,
         KalenderMarke::keine, std::nullopt, f.gesperrt},
        {"working_day_with_only_an_empty_shift_shows_a_blue_grey_dot", kMittwoch,
         tag(DayStatus::none, false, true, false), false, std::nullopt, KalenderMarke::keine,
         KalenderPunkt{f.blauGrau, false}, f.text},
        {"working_day_without_shifts_unconfirmed_has_no_dot", kMittwoch, tag(DayStatus::none, false, false, false),
         false, std::nullopt, KalenderMarke::keine, std::nullopt, f.text},
        {"confirmed_empty_day_still_has_its_dot", kMittwoch, tag(DayStatus::none, false, false, true), false,
         std::nullopt, KalenderMarke::keine, KalenderPunkt{f.blauGrau, true}, f.text},
        {"confirmed_vacation", kMittwoch, tag(DayStatus::urlaub, true, false, true), false, alpha(blau, 120),
         KalenderMarke::bestaetigt, KalenderPunkt{blau, true}, Qt::white},
        {"selected_vacation_is_stronger", kMittwoch, tag(DayStatus::urlaub, true, false, false), true,
         alpha(blau, 200), KalenderMarke::offen, KalenderPunkt{blau, false}, Qt::white},
        // Regression: the number was white on the light neutral fill and
        // could hardly be read; it takes the text colour there.
        {"working_day_with_a_shift_in_the_neutral_fill", kSamstag, tag(DayStatus::none, true, true, false), false,
         f.neutraleFuellung, KalenderMarke::offen, KalenderPunkt{f.blauGrau, false}, f.text},
        // Regression: a cancelled day was painted in a status colour.
        {"cancelled_day_in_the_neutral_fill", kMittwoch, tag(DayStatus::storniert, true, true, true), false,
         f.neutraleFuellung, KalenderMarke::bestaetigt, KalenderPunkt{f.blauGrau, true}, f.text},
        {"sick_day", kMittwoch, tag(DayStatus::krank, true, false, false), false, alpha(QColor(0xFFFF9800), 120),
         KalenderMarke::offen, KalenderPunkt{QColor(0xFFFF9800), false}, Qt::white},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        KalenderZellEingaben e;
        e.datum = fall.datum;
        e.tag = fall.tag;
        e.ausgewaehlt = fall.ausgewaehlt;
        const KalenderZelle z = kalenderZelle(e, f);
        EXPECT_EQ(z.fuellung, fall.fuellung);
        EXPECT_EQ(z.marke, fall.marke);
        if (z.marke != KalenderMarke::keine) {
            EXPECT_EQ(z.markeFarbe, z.marke == KalenderMarke::bestaetigt ? f.gruenAkzent : f.rotAkzent);
        }
        EXPECT_EQ(z.punkt, fall.punkt);
        EXPECT_EQ(z.zahlFarbe, fall.zahl);
    }
}

TEST(MonatsKalenderZelleTest, number_on_the_neutral_fill_follows_the_theme)
{
    // On a dark neutral fill (the dark theme) the number stays white.
    KalenderFarben dunkel = farben();
    dunkel.neutraleFuellung = QColor(0xFF36343B);
    dunkel.text = QColor(0xFFE6E0E9);
    KalenderZellEingaben e;
    e.datum = kMittwoch;
    e.tag = tag(DayStatus::storniert, true, true, false);
    EXPECT_EQ(kalenderZelle(e, dunkel).zahlFarbe, QColor(Qt::white));
    EXPECT_EQ(kalenderZelle(e, farben()).zahlFarbe, farben().text);
}

TEST(MonatsKalenderZelleTest, border_and_weight_of_selected_and_today)
{
    const KalenderFarben f = farben();
    KalenderZellEingaben e;
    e.datum = kMittwoch;
    KalenderZelle z = kalenderZelle(e, f);
    EXPECT_FALSE(z.rand);
    EXPECT_EQ(z.gewicht, 400);

    e.heute = true;
    z = kalenderZelle(e, f);
    EXPECT_EQ(z.rand, alpha(f.secondary, 150));
    EXPECT_EQ(z.randBreite, 1.5);
    EXPECT_EQ(z.gewicht, 700);

    e.ausgewaehlt = true; // selected wins over today
    z = kalenderZelle(e, f);
    EXPECT_EQ(z.rand, f.primary);
    EXPECT_EQ(z.randBreite, 2.0);
    EXPECT_EQ(z.gewicht, 700);
}

TEST(MonatsKalenderZelleTest, range_highlight_colour_by_status)
{
    const KalenderFarben f = farben();
    struct Fall {
        const char* name;
        std::optional<DayStatus> status;
        QColor farbe;
    };
    const Fall faelle[] = {
        {"vacation_blue", DayStatus::urlaub, QColor(0xFF2196F3)},
        {"sick_orange", DayStatus::krank, QColor(0xFFFF9800)},
        {"wish_free_green", DayStatus::wunschfrei, QColor(0xFF4CAF50)},
        {"free_grey", DayStatus::frei, QColor(0xFF9E9E9E)},
        {"available_purple", DayStatus::verfuegbar, QColor(0xFF9C27B0)},
        {"working_day_error_container", DayStatus::none, f.fehlerContainer},
        {"cancelled_primary", DayStatus::storniert, f.primary},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(kalenderBereichsFarbe(fall.status, f), fall.farbe);
        KalenderZellEingaben e;
        e.datum = kMittwoch;
        e.imBereich = true;
        e.bereichsStatus = fall.status;
        EXPECT_EQ(kalenderZelle(e, f).bereich, alpha(fall.farbe, 100));
    }
}

TEST(MonatsKalenderZelleTest, days_outside_the_month_or_the_years_stay_plain)
{
    const KalenderFarben f = farben();
    KalenderZellEingaben e;
    e.datum = QDate(2025, 2, 28);
    e.imMonat = false;
    e.tag = tag(DayStatus::urlaub, true, false, true);
    KalenderZelle z = kalenderZelle(e, f);
    EXPECT_TRUE(z.waehlbar);
    EXPECT_FALSE(z.fuellung);
    EXPECT_FALSE(z.punkt);
    EXPECT_EQ(z.zahlFarbe, f.gesperrt);

    e.datum = QDate(2019, 12, 31);
    EXPECT_FALSE(kalenderZelle(e, f).waehlbar);
    e.datum = QDate(2041, 1, 1);
    EXPECT_FALSE(kalenderZelle(e, f).waehlbar);
}

TEST(MonatsKalenderTagTest, entry_status_shifts_and_confirmation_from_the_day)
{
    // A new day carries one empty shift: a dot, but no entry.
    day_document::DayData leer;
    EXPECT_EQ(kalenderTag(leer), tag(DayStatus::none, false, true, false));
    leer.shifts.clear();
    EXPECT_EQ(kalenderTag(leer), tag(DayStatus::none, false, false, false));

    day_document::DayData dienst(day_document::DayData::Args{
        .initialShifts = {day_document::ShiftSpecificData{.locationName = QStringLiteral("Mannheim")}},
        .isConfirmed = true});
    EXPECT_EQ(kalenderTag(dienst), tag(DayStatus::none, true, true, true));

    day_document::DayData urlaub(day_document::DayData::Args{.dayStatus = DayStatus::urlaub});
    EXPECT_TRUE(kalenderTag(urlaub).hatEintrag);
}

TEST(MonatsKalenderGeometrieTest, six_monday_weeks_and_cells_found_again)
{
    const std::vector<QDate> tage = kalenderRasterTage(QDate(2025, 3, 1));
    ASSERT_EQ(tage.size(), 42u);
    EXPECT_EQ(tage.front(), QDate(2025, 2, 24));
    EXPECT_EQ(tage.front().dayOfWeek(), 1);
    EXPECT_EQ(tage.back(), QDate(2025, 4, 6));
    // A month starting on Monday starts the grid.
    EXPECT_EQ(kalenderRasterTage(QDate(2025, 9, 1)).front(), QDate(2025, 9, 1));

    const KalenderGeometrie g = kalenderGeometrie(QSizeF(350, 400));
    for (int i : {0, 6, 20, 35, 41}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.zelleBei(g.zelle(i).center()), i);
        EXPECT_TRUE(g.zelle(i).contains(g.kasten(i)));
    }
    EXPECT_FALSE(g.zelleBei(g.kopf.center()));
    EXPECT_FALSE(kalenderGeometrie(QSizeF(350, 10)).zelleBei(QPointF(10, 9)));
}

TEST(MonatsKalenderBereichTest, the_calendar_spans_2020_to_2040)
{
    EXPECT_EQ(kalenderMonat(QDate(2019, 6, 15)), QDate(2020, 1, 1));
    EXPECT_EQ(kalenderMonat(QDate(2041, 3, 1)), QDate(2040, 12, 1));
    EXPECT_EQ(kalenderMonat(QDate(2031, 5, 17)), QDate(2031, 5, 1));
    EXPECT_TRUE(imKalender(QDate(2020, 1, 1)));
    EXPECT_TRUE(imKalender(QDate(2040, 12, 31)));
    EXPECT_FALSE(imKalender(QDate(2019, 12, 31)));
    EXPECT_FALSE(imKalender(QDate(2041, 1, 1)));
}

TEST(MonatsKalenderBereichTest, range_steps)
{
    struct Fall {
        const char* name;
        std::optional<QDate> wartend;
        QDate getippt;
        QDate start;
        std::optional<QDate> ende;
    };
    const Fall faelle[] = {
        {"first_tap_waits_for_the_end", std::nullopt, QDate(2025, 3, 10), QDate(2025, 3, 10), std::nullopt},
        {"later_tap_closes", QDate(2025, 3, 10), QDate(2025, 3, 14), QDate(2025, 3, 10), QDate(2025, 3, 14)},
        {"same_day_closes_a_one_day_range", QDate(2025, 3, 10), QDate(2025, 3, 10), QDate(2025, 3, 10),
         QDate(2025, 3, 10)},
        {"earlier_tap_starts_anew", QDate(2025, 3, 10), QDate(2025, 3, 3), QDate(2025, 3, 3), std::nullopt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const BereichsSchritt s = bereichsSchritt(fall.wartend, fall.getippt);
        EXPECT_EQ(s.start, fall.start);
        EXPECT_EQ(s.ende, fall.ende);
    }
}

class MonatsKalenderWidgetTest : public ::testing::Test {
protected:
    MonatsKalenderWidgetTest()
    {
        VeylContext::setTheme(&kalender, mkThema(false));
        kalender.resize(364, 344);
    }

    void zeige(QDate fokus, std::optional<DayStatus> bereich = std::nullopt)
    {
        MonatsKalenderEingaben e;
        e.fokus = fokus;
        e.ausgewaehlt = fokus;
        e.heute = QDate(2025, 3, 12);
        e.bereichsStatus = bereich;
        kalender.setEingaben(e);
    }

    void tippe(QDate tag)
    {
        const std::optional<QPointF> mitte = kalender.mitteVon(tag);
        ASSERT_TRUE(mitte) << tag.toString().toStdString();
        QTest::mouseClick(&kalender, Qt::LeftButton, {}, mitte->toPoint());
    }

    void tippePfeil(bool weiter)
    {
        const KalenderGeometrie g = kalender.geometrie();
        QTest::mouseClick(&kalender, Qt::LeftButton, {}, (weiter ? g.weiter : g.zurueck).center().toPoint());
    }

    MonatsKalender kalender;
};

TEST_F(MonatsKalenderWidgetTest, taps_and_month_changes_are_reported)
{
    QSignalSpy gewaehlt(&kalender, &MonatsKalender::tagGewaehlt);
    QSignalSpy gewechselt(&kalender, &MonatsKalender::monatGewechselt);
    zeige(QDate(2025, 3, 5));
    EXPECT_EQ(kalender.gezeigterMonat(), QDate(2025, 3, 1));
    ASSERT_EQ(gewechselt.size(), 1);

    tippe(QDate(2025, 3, 19));
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.at(0).at(0).toDate(), QDate(2025, 3, 19));

    // A focus moved by the page into April turns the page, as the arrow does.
    zeige(QDate(2025, 4, 1));
    ASSERT_EQ(gewechselt.size(), 2);
    EXPECT_EQ(gewechselt.at(1).at(0).toDate(), QDate(2025, 4, 1));
    // Another day of the shown month does not.
    zeige(QDate(2025, 4, 20));
    EXPECT_EQ(gewechselt.size(), 2);

    tippePfeil(true);
    EXPECT_EQ(kalender.gezeigterMonat(), QDate(2025, 5, 1));
    EXPECT_EQ(gewechselt.last().at(0).toDate(), QDate(2025, 5, 1));
}

TEST_F(MonatsKalenderWidgetTest, months_stop_at_the_ends_of_the_years_and_outside_days_are_not_taken)
{
    QSignalSpy gewaehlt(&kalender, &MonatsKalender::tagGewaehlt);
    QSignalSpy gewechselt(&kalender, &MonatsKalender::monatGewechselt);
    zeige(QDate(2020, 1, 15));
    EXPECT_FALSE(kalender.kannZurueck());
    tippePfeil(false);
    EXPECT_EQ(kalender.gezeigterMonat(), QDate(2020, 1, 1));
    // 1 January 2020 is a Wednesday: 30 and 31 December 2019 fill the first week.
    tippe(QDate(2019, 12, 31));
    EXPECT_EQ(gewaehlt.size(), 0);
    tippe(QDate(2020, 1, 1));
    EXPECT_EQ(gewaehlt.size(), 1);

    zeige(QDate(2040, 12, 24));
    EXPECT_FALSE(kalender.kannWeiter());
    const qsizetype vorher = gewechselt.size();
    tippePfeil(true);
    EXPECT_EQ(kalender.gezeigterMonat(), QDate(2040, 12, 1));
    EXPECT_EQ(gewechselt.size(), vorher);
    tippe(QDate(2041, 1, 1));
    EXPECT_EQ(gewaehlt.size(), 1);

    // A focus beyond the years shows the last month.
    zeige(QDate(2045, 1, 1));
    EXPECT_EQ(kalender.gezeigterMonat(), QDate(2040, 12, 1));
}

TEST_F(MonatsKalenderWidgetTest, range_mode_reports_start_then_range)
{
    QSignalSpy gewaehlt(&kalender, &MonatsKalender::tagGewaehlt);
    QSignalSpy bereich(&kalender, &MonatsKalender::bereichGewaehlt);
    zeige(QDate(2025, 3, 5), DayStatus::urlaub);
    tippe(QDate(2025, 3, 10));
    ASSERT_EQ(bereich.size(), 1);
    EXPECT_EQ(bereich.at(0).at(0).toDate(), QDate(2025, 3, 10));
    EXPECT_FALSE(bereich.at(0).at(1).value<std::optional<QDate>>());

    tippe(QDate(2025, 3, 13));
    ASSERT_EQ(bereich.size(), 2);
    EXPECT_EQ(bereich.at(1).at(0).toDate(), QDate(2025, 3, 10));
    EXPECT_EQ(bereich.at(1).at(1).value<std::optional<QDate>>(), QDate(2025, 3, 13));
    EXPECT_EQ(gewaehlt.size(), 0);

    // The page stores the range; its days carry the highlight.
    MonatsKalenderEingaben e = kalender.eingaben();
    e.bereichStart = QDate(2025, 3, 10);
    e.bereichEnde = QDate(2025, 3, 13);
    kalender.setEingaben(e);
    EXPECT_TRUE(kalender.zelle(QDate(2025, 3, 11))->bereich);
    EXPECT_FALSE(kalender.zelle(QDate(2025, 3, 14))->bereich);

    // Leaving range mode: a tap chooses a day again.
    zeige(QDate(2025, 3, 5));
    tippe(QDate(2025, 3, 20));
    EXPECT_EQ(gewaehlt.size(), 1);
}

// Pictures of a month with every kind of day, light and dark, and of a range.
TEST(MonatsKalenderBildTest, pictures)
{
    MonatsKalenderEingaben e;
    e.fokus = QDate(2025, 3, 12);
    e.ausgewaehlt = QDate(2025, 3, 12);
    e.heute = QDate(2025, 3, 20);
    auto setze = [&](int tag, KalenderTag k) { e.tage.insert(QDate(2025, 3, tag).toString(u"yyyyMMdd"), k); };
    setze(3, tag(DayStatus::none, true, true, true));
    setze(4, tag(DayStatus::none, true, true, false));
    setze(5, tag(DayStatus::none, false, true, false));
    setze(6, tag(DayStatus::storniert, true, true, false));
    setze(7, tag(DayStatus::frei, true, false, true));
    for (int t = 10; t <= 14; ++t)
        setze(t, tag(DayStatus::urlaub, true, false, t != 14));
    setze(17, tag(DayStatus::krank, true, false, false));
    setze(18, tag(DayStatus::krank, true, false, false));
    setze(21, tag(DayStatus::wunschfrei, true, false, true));
    setze(24, tag(DayStatus::verfuegbar, true, false, false));
    for (bool dunkel : {false, true}) {
        const auto thema = mkThema(dunkel);
        MonatsKalender kalender;
        VeylContext::setTheme(&kalender, thema);
        kalender.resize(364, 344);
        kalender.setEingaben(e);
        mkBildSpeichern(kalender, thema,
                        dunkel ? QStringLiteral("kalender_dunkel.png") : QStringLiteral("kalender_hell.png"));
    }
    MonatsKalender kalender;
    const auto thema = mkThema(false);
    VeylContext::setTheme(&kalender, thema);
    kalender.resize(364, 344);
    MonatsKalenderEingaben bereich = e;
    bereich.bereichsStatus = DayStatus::krank;
    bereich.bereichStart = QDate(2025, 3, 25);
    bereich.bereichEnde = QDate(2025, 3, 28);
    kalender.setEingaben(bereich);
    mkBildSpeichern(kalender, thema, QStringLiteral("kalender_bereich.png"));
}

TEST(KalenderLeisteTest, title_arrows_and_toggle)
{
    KalenderLeiste leiste;
    VeylContext::setTheme(&leiste, mkThema(false));
    leiste.setZustand(true, QDate(2025, 3, 5), QDate(2025, 3, 5), false);
    EXPECT_EQ(leiste.titel(), QStringLiteral("März 2025"));
    leiste.setZustand(false, QDate(2025, 3, 5), QDate(2025, 3, 5), false);
    EXPECT_EQ(leiste.titel(), QStringLiteral("Mi., 05.03.2025"));
    // Hidden calendar: the arrows still move the day.
    QSignalSpy schritte(&leiste, &KalenderLeiste::tagSchritt);
    QSignalSpy umschalten(&leiste, &KalenderLeiste::kalenderUmschalten);
    leiste.weiterKnopf()->click();
    leiste.zurueckKnopf()->click();
    ASSERT_EQ(schritte.size(), 2);
    EXPECT_EQ(schritte.at(0).at(0).toInt(), 1);
    EXPECT_EQ(schritte.at(1).at(0).toInt(), -1);
    leiste.titelKnopf()->click();
    EXPECT_EQ(umschalten.size(), 1);

    leiste.setZustand(false, QDate(2025, 3, 5), QDate(2025, 3, 5), true);
    EXPECT_FALSE(leiste.weiterKnopf()->isEnabled());
    EXPECT_FALSE(leiste.zurueckKnopf()->isEnabled());
}

TEST(TagesstatusBannerTest, label_and_colour_by_status)
{
    const QColor primary(0xFF112233);
    StatusBannerInhalt i = statusBannerInhalt(DayStatus::urlaub, true, primary);
    EXPECT_EQ(i.label, QStringLiteral("URLAUB"));
    EXPECT_EQ(i.farbe, QColor(0xFF2196F3));
    EXPECT_NEAR(i.toenung.alphaF(), 0.15, 0.01);
    EXPECT_TRUE(i.bestaetigt);
    i = statusBannerInhalt(DayStatus::storniert, false, primary);
    EXPECT_EQ(i.label, QStringLiteral("AUSFALL"));
    EXPECT_EQ(i.farbe, primary);
    EXPECT_EQ(statusBannerInhalt(DayStatus::none, false, primary).label, QStringLiteral("DIENST"));

    TagesstatusBanner banner;
    const auto thema = mkThema(false);
    VeylContext::setTheme(&banner, thema);
    banner.resize(420, 72);
    banner.setTag(DayStatus::urlaub, true);
    mkBildSpeichern(banner, thema, QStringLiteral("tagesstatus_urlaub.png"));
}

class MitarbeiterKopfTest : public ::testing::Test {
protected:
    void SetUp() override { compat::LegacyDi::registerSingleton<compat::VeylUrlOpener>(&oeffner); }
    void TearDown() override { compat::LegacyDi::unregister<compat::VeylUrlOpener>(); }

    struct Oeffner : compat::VeylUrlOpener {
        QList<QUrl> geoeffnet;
        bool openUrl(const QUrl& url) override
        {
            geoeffnet.append(url);
            return true;
        }
    } oeffner;
};

TEST_F(MitarbeiterKopfTest, avatar_letter_chips_and_links)
{
    EXPECT_EQ(avatarBuchstabe(std::nullopt), QStringLiteral("?"));
    EXPECT_EQ(avatarBuchstabe(QString()), QStringLiteral("?"));
    EXPECT_EQ(avatarBuchstabe(QStringLiteral("özlem")), QStringLiteral("Ö"));

    compat::AppUser anna;
    anna.id = QStringLiteral("anna");
    anna.displayName = QStringLiteral("Anna Berg");
    anna.email = QStringLiteral("anna@example.org");
    int umgeschaltet = 0;
    QStringList statistik;
    {
        MitarbeiterKopf kopf(anna, false, [&] { ++umgeschaltet; }, {});
        EXPECT_FALSE(kopf.details()->isVisibleTo(&kopf));
        kopf.zeile()->click();
        EXPECT_EQ(umgeschaltet, 1);
        // No phone number, no statistics right: the mail chip alone.
        EXPECT_EQ(kopf.chips().size(), 1);
        EXPECT_TRUE(kopf.findChild<QWidget*>(QStringLiteral("user_avatar_anna")));
    }
    anna.phoneNumber = QStringLiteral("+49 621 123");
    const auto thema = mkThema(false);
    MitarbeiterKopf kopf(anna, true, {}, [&](QString id) { statistik.append(id); });
    VeylContext::setTheme(&kopf, thema);
    EXPECT_TRUE(kopf.details()->isVisibleTo(&kopf));
    kopf.findChild<InfoChip*>(QStringLiteral("chipEmail"))->click();
    kopf.findChild<InfoChip*>(QStringLiteral("chipTelefon"))->click();
    kopf.findChild<InfoChip*>(QStringLiteral("chipStatistik"))->click();
    ASSERT_EQ(oeffner.geoeffnet.size(), 2);
    EXPECT_EQ(oeffner.geoeffnet.at(0).toString(), QStringLiteral("mailto:anna@example.org"));
    EXPECT_EQ(oeffner.geoeffnet.at(1).scheme(), QStringLiteral("tel"));
    EXPECT_EQ(statistik, QStringList{QStringLiteral("anna")});

    compat::AppUser ohneName;
    MitarbeiterKopf unbekannt(ohneName, false, {}, {});
    EXPECT_EQ(unbekannt.nameText(), QStringLiteral("Unbekannter Mitarbeiter"));

    kopf.resize(460, 200);
    mkBildSpeichern(kopf, thema, QStringLiteral("mitarbeiter_kopf.png"));
}

} // namespace
} // namespace veyl::legacy::month_editor::monats_kalender_test
