// The commute cards of the Kastelor view over the real view model.
#include "features/roster_day/weg_karte.h"

#include "features/roster_day/history_text_field.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "day_document/day_data.h"
#include "day_document/shift_entries.h"

#include "roster_vm_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using day_document::TravelData;
using day_document::TravelType;

TravelData leg(std::optional<DateTime> start, std::optional<DateTime> end, const char* route = "")
{
    TravelData t;
    t.startTime = start;
    t.endTime = end;
    t.route = QString::fromUtf8(route);
    return t;
}

TEST(WegTexte, duration_subtitle_and_key)
{
    EXPECT_EQ(formatDauer(std::chrono::minutes(65)), QStringLiteral("1:05 h"));
    EXPECT_EQ(formatDauer(std::chrono::minutes(0)), QStringLiteral("0:00 h"));
    EXPECT_EQ(wegSchluessel(true, 0), QStringLiteral("travelBefore_0"));
    EXPECT_EQ(wegSchluessel(false, 2), QStringLiteral("travelAfter_2"));
    const DateTime spaet = DateTime::local(2025, 3, 3, 22, 30);
    struct Fall {
        std::optional<TravelData> leg;
        const char* untertitel;
    };
    const QList<Fall> faelle{
        {std::nullopt, "nicht erfasst"},
        {leg(spaet, std::nullopt), "nicht erfasst"},
        {leg(spaet, DateTime::local(2025, 3, 4, 0, 15)), "ohne Streckenangabe · 1:45 h"},
        // An end before the start on the same date lies on the next day.
        {leg(spaet, DateTime::local(2025, 3, 3, 0, 15), "Hamburg > Berlin"), "Hamburg > Berlin · 1:45 h"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(wegUntertitel(fall.leg), QString::fromUtf8(fall.untertitel));
}

TEST(WegTexte, a_change_keeps_the_rest_and_sets_the_type_of_the_card)
{
    TravelData stored = leg(DateTime::local(2025, 3, 3, 5, 0), std::nullopt, "Hamburg > Berlin");
    stored.type = TravelType::gastfahrt;
    stored.hotelName = QStringLiteral("Hotel am Bahnhof");
    WegAenderung aenderung;
    aenderung.von = QStringLiteral("Harburg");
    const TravelData changed = wegGeaendert(stored, false, aenderung);
    EXPECT_EQ(changed.type, TravelType::abreise);
    EXPECT_EQ(changed.fromLocation, QStringLiteral("Harburg"));
    EXPECT_EQ(changed.route, QStringLiteral("Hamburg > Berlin"));
    EXPECT_EQ(changed.hotelName, QStringLiteral("Hotel am Bahnhof"));
    EXPECT_EQ(changed.startTime, stored.startTime);
    EXPECT_EQ(wegGeaendert(std::nullopt, true, {}).type, TravelType::anreise);
    EXPECT_EQ(leererWeg(false), TravelData{TravelType::abreise});
}

class WegKarteTest : public fakes::RosterVmWidgetTest {
protected:
    void SetUp() override
    {
        RosterVmWidgetTest::SetUp();
        setRoles({VeylRole::kastelor});
        window.resize(520, 700);
        (new QVBoxLayout(&window))->setAlignment(Qt::AlignTop);
    }
    void seedLeg(const char* key, const VeylMap& travel)
    {
        VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0), DateTime::local(2025, 3, 3, 14, 0));
        if (!travel.isEmpty())
            shift.insert(QString::fromLatin1(key), travel);
        seedDay("20250303", VeylMap{{QStringLiteral("shifts"), VeylList{shift}}});
    }
    WegKarte* card(bool vorher)
    {
        auto* k = new WegKarte(*vm, aktionen(), vorher, 0, picker.picker(), &window);
        window.layout()->addWidget(k);
        window.show();
        QApplication::processEvents();
        return k;
    }
    const std::optional<TravelData>& before() { return vm->currentData()->shifts.front().travelBefore; }
    const std::optional<TravelData>& after() { return vm->currentData()->shifts.front().travelAfter; }

    fakes::FakePicker picker;
};

TEST_F(WegKarteTest, a_night_leg_shows_the_next_day_hint_and_its_duration)
{
    seedLeg("travelAfter", VeylMap{{QStringLiteral("type"), QStringLiteral("abreise")},
                                   {QStringLiteral("startTime"), DateTime::local(2025, 3, 3, 22, 30).toIso8601String()},
                                   {QStringLiteral("endTime"), DateTime::local(2025, 3, 4, 0, 15).toIso8601String()},
                                   {QStringLiteral("fromLocation"), QStringLiteral("Maschen")},
                                   {QStringLiteral("toLocation"), QStringLiteral("Hamburg")}});
    openAt(2025, 3, 3);
    WegKarte* k = card(false);
    EXPECT_EQ(k->karte()->titel(), QStringLiteral("Abfahrt nach der Schicht"));
    EXPECT_EQ(k->karte()->untertitel(), QStringLiteral("Maschen > Hamburg · 1:45 h"));
    EXPECT_TRUE(k->karte()->offen());
    EXPECT_TRUE(k->folgetag()->isVisibleTo(&window));
    EXPECT_TRUE(k->dauerZeile()->isVisibleTo(&window));
    EXPECT_EQ(k->dauer()->text(), QStringLiteral("1:45 h"));
    EXPECT_EQ(k->abfahrt()->angezeigt(), QStringLiteral("03.03. 22:30"));
    EXPECT_EQ(k->ankunft()->angezeigt(), QStringLiteral("04.03. 00:15"));
    EXPECT_EQ(k->von()->objectName(), QStringLiteral("weg_von_travelAfter_0"));
    savePicture(&window, QStringLiteral("roster_commute_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_commute_dark.png"));
    applyTheme(VeylThemeMode::light);

    // "Löschen" leaves an empty leg of the card's type.
    QTest::mouseClick(k->loeschen(), Qt::LeftButton);
    ASSERT_TRUE(after().has_value());
    EXPECT_EQ(*after(), TravelData{TravelType::abreise});
    EXPECT_EQ(k->karte()->untertitel(), QStringLiteral("nicht erfasst"));
    EXPECT_FALSE(k->dauerZeile()->isVisibleTo(&window));
    EXPECT_FALSE(k->folgetag()->isVisibleTo(&window));
    EXPECT_TRUE(k->von()->text().isEmpty());
    flush();
    const VeylMap stored = storedDay("20250303").value(QStringLiteral("shifts")).toList().front().toMap();
    EXPECT_EQ(stored.value(QStringLiteral("travelAfter")).toMap().value(QStringLiteral("type")).toText(),
              QStringLiteral("abreise"));
}

TEST_F(WegKarteTest, the_same_date_end_before_start_counts_without_the_hint)
{
    seedLeg("travelBefore", VeylMap{{QStringLiteral("startTime"), DateTime::local(2025, 3, 3, 22, 30).toIso8601String()},
                                    {QStringLiteral("endTime"), DateTime::local(2025, 3, 3, 0, 15).toIso8601String()}});
    openAt(2025, 3, 3);
    WegKarte* k = card(true);
    EXPECT_EQ(k->dauer()->text(), QStringLiteral("1:45 h"));
    EXPECT_FALSE(k->folgetag()->isVisibleTo(&window));
}

TEST_F(WegKarteTest, a_leg_with_only_a_start_is_not_recorded)
{
    seedLeg("travelBefore", VeylMap{{QStringLiteral("startTime"), DateTime::local(2025, 3, 3, 5, 0).toIso8601String()}});
    openAt(2025, 3, 3);
    WegKarte* k = card(true);
    EXPECT_EQ(k->karte()->untertitel(), QStringLiteral("nicht erfasst"));
    EXPECT_FALSE(k->karte()->offen());
    EXPECT_TRUE(k->dauerZeile()->isHidden());

    // The arrival opens at the start; the departure at its own value.
    picker.answers->append(DateTime::local(2025, 3, 3, 5, 50));
    veyl::testing::runTask(k->zeitWaehlen(false));
    picker.answers->append(std::nullopt);
    veyl::testing::runTask(k->zeitWaehlen(true));
    EXPECT_EQ((*picker.openedAt)[0], DateTime::local(2025, 3, 3, 5, 0));
    EXPECT_EQ((*picker.openedAt)[1], DateTime::local(2025, 3, 3, 5, 0));
    EXPECT_EQ(before()->endTime, DateTime::local(2025, 3, 3, 5, 50));
    EXPECT_EQ(before()->type, TravelType::anreise);
    EXPECT_EQ(k->karte()->untertitel(), QStringLiteral("ohne Streckenangabe · 0:50 h"));
    EXPECT_FALSE(k->dauerZeile()->isHidden());
}

TEST_F(WegKarteTest, a_route_of_the_travel_card_splits_into_the_places_and_typing_stores_them)
{
    seedLeg("travelBefore", VeylMap{{QStringLiteral("type"), QStringLiteral("gastfahrt")},
                                    {QStringLiteral("route"), QStringLiteral("Hamburg > Berlin")}});
    openAt(2025, 3, 3);
    WegKarte* k = card(true);
    EXPECT_EQ(k->von()->text(), QStringLiteral("Hamburg"));
    EXPECT_EQ(k->bis()->text(), QStringLiteral("Berlin"));
    k->von()->lineEdit()->setFocus();
    k->von()->lineEdit()->selectAll();
    QTest::keyClicks(k->von()->lineEdit(), QStringLiteral("Harburg"));
    EXPECT_EQ(before()->fromLocation, QStringLiteral("Harburg"));
    EXPECT_EQ(before()->type, TravelType::anreise);
    EXPECT_EQ(before()->route, QStringLiteral("Hamburg > Berlin"));

    // A change from elsewhere waits while the field is being edited.
    TravelData fremd = *before();
    fremd.fromLocation = QStringLiteral("Lüneburg");
    aktionen().updateTravelData(fremd, true, 0);
    EXPECT_EQ(k->von()->text(), QStringLiteral("Harburg"));
    k->von()->lineEdit()->clearFocus();
    window.setFocus();
    k->aktualisieren();
    EXPECT_EQ(k->von()->text(), QStringLiteral("Lüneburg"));
}

TEST_F(WegKarteTest, an_overlapping_leg_is_framed_orange)
{
    seedLeg("travelBefore", {});
    openAt(2025, 3, 3);
    WegKarte* k = card(true);
    EXPECT_EQ(k->karte()->rahmenBreite(), 1);
    vm->overlapKeys = {QStringLiteral("travelBefore_0")};
    vm->notifyListeners();
    EXPECT_EQ(k->karte()->rahmenFarbe(), kUeberschneidungsFarbe);
    EXPECT_EQ(k->karte()->rahmenBreite(), 2);
    // A shift without a stored leg gets one on the first change.
    EXPECT_FALSE(before().has_value());
    QTest::keyClicks(k->bis()->lineEdit(), QStringLiteral("Hamburg"));
    ASSERT_TRUE(before().has_value());
    EXPECT_EQ(before()->toLocation, QStringLiteral("Hamburg"));
    EXPECT_EQ(before()->type, TravelType::anreise);
}

} // namespace
} // namespace veyl::roster_day
