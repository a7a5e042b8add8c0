// The absence grid without pixels: its geometry, the look of a day's
// counts, the spoken labels of rows and days, and where taps go.
#include "features/absence_overview/absence_grid.h"

#include "roster/roster_day.h"

#include "veyl_localizations.h"

#include <QAccessible>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::absence_overview {
namespace {

using absence::AbsenceKind;
using absence::AbsenceOverview;
using absence::AbsenceRange;
using Ton = AbsenceZahlDarstellung::Ton;

TEST(AbsenceGridMasseTest, name_column_and_day_width_follow_the_available_width)
{
    struct Fall {
        const char* name;
        AbsenceRange range;
        double breite;
        int tage;
        double namen;
        double tag;
    };
    const Fall faelle[] = {
        {"narrow_month_is_raised_to_22_and_scrolls", AbsenceRange::month, 500, 30, 112, 22},
        {"wide_month_is_capped_at_40", AbsenceRange::month, 1500, 30, 220, 40},
        {"medium_month_shares_the_rest", AbsenceRange::month, 900, 30, 180, 24},
        {"just_below_600", AbsenceRange::month, 599, 31, 112, 22},
        {"at_1200", AbsenceRange::month, 1200, 28, 220, (1200.0 - 220) / 28},
        {"no_width_at_all", AbsenceRange::month, 0, 31, 112, 22},
        {"year_is_always_14", AbsenceRange::year, 1500, 365, 220, 14},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(AbsenceGridMasse::namensSpalte(fall.breite), fall.namen);
        EXPECT_DOUBLE_EQ(AbsenceGridMasse::tagesBreite(fall.range, fall.breite, fall.tage), fall.tag);
    }
}

TEST(AbsenceGridMasseTest, a_position_beyond_the_last_day_is_no_day)
{
    EXPECT_EQ(AbsenceGridMasse::tagBei(0, 22, 30), 0);
    EXPECT_EQ(AbsenceGridMasse::tagBei(43.9, 22, 30), 1);
    EXPECT_EQ(AbsenceGridMasse::tagBei(22 * 30 - 0.1, 22, 30), 29);
    EXPECT_FALSE(AbsenceGridMasse::tagBei(22 * 30, 22, 30));
    EXPECT_FALSE(AbsenceGridMasse::tagBei(-1, 22, 30));
}

TEST(AbsenceZahlDarstellungTest, the_threshold_decides_background_outline_and_weight)
{
    struct Fall {
        const char* name;
        int absent, requested, threshold;
        const char* text;
        bool ueber, umrandet, fett;
        Ton ton;
    };
    const Fall faelle[] = {
        {"three_plus_one_at_three_is_over", 3, 1, 3, "3+1", true, false, true, Ton::warnung},
        {"three_plus_one_at_four_is_outlined", 3, 1, 4, "3+1", false, true, false, Ton::normal},
        {"only_requests_in_info_colour", 0, 2, 3, "+2", false, false, false, Ton::info},
        {"only_requests_reaching_it", 0, 2, 2, "+2", false, true, false, Ton::info},
        {"absent_below", 2, 0, 3, "2", false, false, false, Ton::normal},
        {"nothing", 0, 0, 3, "", false, false, false, Ton::keiner},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const AbsenceZahlDarstellung d = AbsenceZahlDarstellung::von(fall.absent, fall.requested, fall.threshold);
        EXPECT_EQ(d.text, QString::fromLatin1(fall.text));
        EXPECT_EQ(d.ueber, fall.ueber);
        EXPECT_EQ(d.umrandet, fall.umrandet);
        EXPECT_EQ(d.fett, fall.fett);
        EXPECT_EQ(d.ton, fall.ton);
    }
}

TEST(AbsenceTextsTest, dates_kinds_and_colours)
{
    const VeylLocalizations& de = veylGermanTexts();
    EXPECT_EQ(absenceKindText(de, AbsenceKind::vacation), QStringLiteral("Urlaub"));
    EXPECT_EQ(absenceKindText(de, AbsenceKind::wishOff), QStringLiteral("Wunschfrei"));
    EXPECT_EQ(absenceKindText(de, AbsenceKind::sick), QStringLiteral("Krank"));
    EXPECT_EQ(absenceColor(false, AbsenceKind::vacation), QColor(0x0D, 0x47, 0xA1));
    EXPECT_EQ(absenceColor(true, AbsenceKind::sick), QColor(0xFF, 0xB7, 0x4D));

    const QDate tag(2026, 3, 3);
    EXPECT_EQ(absenceDatum(tag, "Md", QStringLiteral("de")), QStringLiteral("3.3."));
    EXPECT_EQ(absenceDatum(tag, "Md", QStringLiteral("en")), QStringLiteral("3/3"));
    EXPECT_EQ(absenceDatum(tag, "yMMMM", QStringLiteral("de")), QStringLiteral("März 2026"));
    EXPECT_EQ(absenceDatum(tag, "yMMMM", QStringLiteral("en")), QStringLiteral("March 2026"));
    EXPECT_EQ(absenceDatum(tag, "y", QStringLiteral("de")), QStringLiteral("2026"));
    EXPECT_EQ(absenceDatum(tag, "E", QStringLiteral("de")).left(2), QStringLiteral("Di"));
    EXPECT_EQ(absenceDatum(tag, "yMMMMEEEEd", QStringLiteral("de")), QStringLiteral("Dienstag, 3. März 2026"));
}

AbsenceOverview beispiel()
{
    QMap<QString, std::map<QString, VeylMap>> tage;
    const VeylMap urlaub{{QStringLiteral("dayStatus"), roster::code(roster::RosterDayStatus::vacation)}};
    tage[QStringLiteral("anna")] = {{"20260303", urlaub}, {"20260304", urlaub}};
    tage[QStringLiteral("ben")] = {{"20260304", urlaub}};
    time_off::TimeOffRequest antrag;
    antrag.userId = QStringLiteral("anna");
    antrag.type = time_off::TimeOffKind::wishOff;
    antrag.startDate = DateTime::local(2026, 3, 9);
    antrag.endDate = antrag.startDate;
    return AbsenceOverview::build(tage,
                                  {{QStringLiteral("anna"), QStringLiteral("Anna"), true, false},
                                   {QStringLiteral("ben"), QStringLiteral("Ben"), false, true},
                                   {QStringLiteral("cem"), QStringLiteral("Cem"), true, false}},
                                  {antrag}, true, DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 31));
}

TEST(AbsenceTextsTest, spoken_labels_of_rows_and_days)
{
    const VeylLocalizations& de = veylGermanTexts();
    const AbsenceOverview overview = beispiel();
    EXPECT_EQ(absenceRowLabel(de, overview.rows().at(0), overview.days()),
              QStringLiteral("Anna: Urlaub 3.3.\u20134.3., Wunschfrei beantragt 9.3."));
    EXPECT_EQ(absenceRowLabel(de, overview.rows().at(2), overview.days()), QStringLiteral("Cem: keine Abwesenheit"));

    EXPECT_FALSE(absenceCountLabel(de, QDate(2026, 3, 1), 0, 0));
    EXPECT_EQ(absenceCountLabel(de, QDate(2026, 3, 4), 2, 0), QStringLiteral("4.3.: 2 abwesend"));
    EXPECT_EQ(absenceCountLabel(de, QDate(2026, 3, 9), 0, 1), QStringLiteral("9.3.: 0 abwesend, 1 beantragt"));
}

class AbsenceGridWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installVeylLocalizations(QStringLiteral("de"));
        grid.resize(500, 300);
        grid.show();
        grid.zeigen(beispiel(), AbsenceRange::month, 3, QDate(2026, 3, 4));
    }

    QList<QDate> getippt;
    AbsenceGrid grid{[this](const QDate& day) { getippt.append(day); }};
};

TEST_F(AbsenceGridWidgetTest, counts_and_today_are_computed_once_per_overview)
{
    AbsenceGridCanvas* canvas = grid.canvas();
    EXPECT_EQ(grid.namensBreite(), 112);
    EXPECT_EQ(canvas->tagesBreite(), 22);
    EXPECT_EQ(canvas->heuteIndex(), 3);
    EXPECT_EQ(canvas->abwesend().at(2), 1);
    EXPECT_EQ(canvas->abwesend().at(3), 2);
    EXPECT_EQ(canvas->beantragt().at(8), 1);
    EXPECT_EQ(canvas->width(), 31 * 22);
    EXPECT_EQ(canvas->height(), 36 + 3 * 28 + 28);

    // A day outside the period outlines no column.
    grid.zeigen(beispiel(), AbsenceRange::month, 3, QDate(2026, 4, 1));
    EXPECT_EQ(grid.canvas()->heuteIndex(), -1);

    // Wider, the days get wider up to 40 points.
    grid.resize(1500, 300);
    EXPECT_EQ(grid.canvas()->tagesBreite(), 40);
    EXPECT_EQ(grid.namensBreite(), 220);
}

TEST_F(AbsenceGridWidgetTest, rows_and_labelled_days_are_accessible_and_days_can_be_pressed)
{
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(grid.canvas());
    ASSERT_TRUE(zugang);
    // Three rows, then the days 3, 4 and 9 that have counts.
    ASSERT_EQ(zugang->childCount(), 6);
    EXPECT_EQ(zugang->child(0)->text(QAccessible::Name),
              QStringLiteral("Anna: Urlaub 3.3.\u20134.3., Wunschfrei beantragt 9.3."));
    EXPECT_EQ(zugang->child(2)->text(QAccessible::Name), QStringLiteral("Cem: keine Abwesenheit"));
    QAccessibleInterface* tag = zugang->child(4);
    EXPECT_EQ(tag->text(QAccessible::Name), QStringLiteral("4.3.: 2 abwesend"));
    EXPECT_EQ(tag->text(QAccessible::Description), QStringLiteral("zeigt, wer an diesem Tag fehlt"));
    EXPECT_EQ(zugang->indexOfChild(tag), 4);
    EXPECT_EQ(grid.canvas()->teile().at(0).schluessel, QStringLiteral("absence.row.anna"));
    EXPECT_EQ(grid.canvas()->teile().at(4).schluessel, QStringLiteral("absence.count.3"));

    // Rows do not expose their taps; the days do.
    EXPECT_FALSE(zugang->child(0)->actionInterface());
    ASSERT_TRUE(tag->actionInterface());
    tag->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(getippt, QList<QDate>{QDate(2026, 3, 4)});

    // A new overview replaces the parts.
    grid.zeigen(beispiel().filtered(absence::AbsenceGroup::kastelors, QString()), AbsenceRange::month, 3, QDate());
    EXPECT_EQ(zugang->childCount(), 2);
    EXPECT_EQ(zugang->child(1)->text(QAccessible::Name), QStringLiteral("4.3.: 1 abwesend"));
}

TEST_F(AbsenceGridWidgetTest, taps_on_rows_and_counts_report_the_day_and_nothing_beyond)
{
    AbsenceGridCanvas* canvas = grid.canvas();
    const int zeileY = 36 + 28 + 14;
    const int zahlenY = 36 + 3 * 28 + 14;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(22 * 4 + 5, zeileY));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(22 * 8 + 5, zahlenY));
    // The header reports nothing.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(22 * 2 + 5, 10));
    EXPECT_EQ(getippt, (QList<QDate>{QDate(2026, 3, 5), QDate(2026, 3, 9)}));
}

} // namespace
} // namespace veyl::absence_overview
