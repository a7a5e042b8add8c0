#include "features/roster_day/hotel_karte.h"

#include "day_document/day_data.h"
#include "hotel/hotel_data.h"

#include "roster_vm_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using veyl::testing::waitUntil;

struct HotelKartenAntworten {
    std::optional<QDate> datum;
    std::optional<hotel::HotelData> hotel;
    std::optional<QDate> datumStart;
    QString titel;
};

QCoro::Task<std::optional<QDate>> hotelKartenDatum(std::optional<QDate> value) { co_return value; }
QCoro::Task<std::optional<hotel::HotelData>> hotelKartenHotel(std::optional<hotel::HotelData> value) { co_return value; }

class HotelKarteTest : public fakes::RosterVmWidgetTest {
protected:
    HotelKarte& karte()
    {
        HotelKartenWaehler w;
        std::shared_ptr<HotelKartenAntworten> a = antworten;
        w.datum = [a](QWidget*, QDate initial, QString title) {
            a->datumStart = initial;
            a->titel = title;
            return hotelKartenDatum(a->datum);
        };
        w.hotel = [a](QWidget*) { return hotelKartenHotel(a->hotel); };
        auto* card = new HotelKarte(*vm, aktionen(), &window, std::move(w));
        auto* column = new QVBoxLayout(&window);
        column->addWidget(card);
        column->addStretch(1);
        card->setAufgeklappt(true);
        window.show();
        return *card;
    }
    // A day with one shift and the given hotel fields.
    void seedHotelDay(const char* key, int day, VeylMap fields)
    {
        fields.insert(QStringLiteral("shifts"),
                      VeylList{fakes::rosterShift(DateTime::local(2025, 3, day, 6, 0), DateTime::local(2025, 3, day, 14, 0))});
        seedDay(key, fields);
    }
    VeylMap gespeichert(const char* key)
    {
        flush();
        return storedDay(key);
    }

    std::shared_ptr<HotelKartenAntworten> antworten = std::make_shared<HotelKartenAntworten>();
};

hotel::HotelData hotelPost()
{
    hotel::HotelData h;
    h.id = QStringLiteral("h7");
    h.name = QStringLiteral("Hotel Post");
    h.phoneNumber = QStringLiteral("+49 (0)40 123-456");
    h.location = QStringLiteral("Am Markt 2, 20095 Hamburg");
    return h;
}

TEST_F(HotelKarteTest, TodayAnEmptyHotelCanBeChosenChangedAndCleared)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    HotelKarte& card = karte();
    EXPECT_TRUE(card.bearbeitbar());
    EXPECT_EQ(card.kopf()->text().replace(QStringLiteral("&&"), QStringLiteral("&")), QStringLiteral("Hotel & Spesen"));
    EXPECT_EQ(card.zeile(QStringLiteral("Hotelname")), QStringLiteral("—"));
    EXPECT_FALSE(card.zeile(QStringLiteral("Adresse")).has_value());
    EXPECT_FALSE(card.zeile(QStringLiteral("Telefon")).has_value());
    EXPECT_NE(card.knopf(QStringLiteral("Hotel wählen")), nullptr);
    EXPECT_EQ(card.knopf(QStringLiteral("Leeren")), nullptr);
    ASSERT_NE(card.knopf(QStringLiteral("Vorschlag")), nullptr);
    EXPECT_FALSE(card.knopf(QStringLiteral("Vorschlag"))->isEnabled());
    EXPECT_NE(card.knopf(QStringLiteral("Übergangshotel hinzufügen")), nullptr);
    EXPECT_EQ(card.anreiseKnopf()->text(), QStringLiteral("—"));
    EXPECT_FALSE(card.anreiseLeeren()->isVisibleTo(&card));

    antworten->hotel = hotelPost();
    card.knopf(QStringLiteral("Hotel wählen"))->click();
    ASSERT_TRUE(waitUntil([&] { return card.knopf(QStringLiteral("Hotel wechseln")) != nullptr; }));
    EXPECT_EQ(card.zeile(QStringLiteral("Hotelname")), QStringLiteral("Hotel Post"));
    EXPECT_EQ(card.zeile(QStringLiteral("Adresse")), QStringLiteral("Am Markt 2, 20095 Hamburg"));
    EXPECT_EQ(card.zeile(QStringLiteral("Telefon")), QStringLiteral("+49 (0)40 123-456"));
    const VeylMap stored = gespeichert("20250303");
    EXPECT_EQ(stored.value(QStringLiteral("hotelName")).toText(), QStringLiteral("Hotel Post"));
    EXPECT_EQ(stored.value(QStringLiteral("hotelLocation")).toText(), QStringLiteral("Am Markt 2, 20095 Hamburg"));

    card.knopf(QStringLiteral("Leeren"))->click();
    ASSERT_TRUE(waitUntil([&] { return card.knopf(QStringLiteral("Hotel wählen")) != nullptr; }));
    EXPECT_EQ(card.zeile(QStringLiteral("Hotelname")), QStringLiteral("—"));
    EXPECT_TRUE(gespeichert("20250303").value(QStringLiteral("hotelName")).toText().isEmpty());
}

TEST_F(HotelKarteTest, YesterdayShowsTheHotelAndChangesDatesAndBoxesButNoHotelButtons)
{
    seedHotelDay("20250302", 2,
                 VeylMap{{QStringLiteral("hotelName"), "Hotel Post"}, {QStringLiteral("hotelPhone"), "040 123"}});
    openAt(2025, 3, 2);
    HotelKarte& card = karte();
    EXPECT_FALSE(card.bearbeitbar());
    EXPECT_EQ(card.zeile(QStringLiteral("Hotelname")), QStringLiteral("Hotel Post"));
    EXPECT_EQ(card.zeile(QStringLiteral("Telefon")), QStringLiteral("040 123"));
    EXPECT_EQ(card.knopf(QStringLiteral("Hotel wechseln")), nullptr);
    EXPECT_EQ(card.knopf(QStringLiteral("Leeren")), nullptr);
    EXPECT_EQ(card.knopf(QStringLiteral("Übergangshotel hinzufügen")), nullptr);
    EXPECT_TRUE(card.inhalt()->isEnabled());

    // Arrival starts at the shown day, departure one day after the arrival.
    antworten->datum = QDate(2025, 3, 1);
    card.anreiseKnopf()->click();
    EXPECT_EQ(antworten->datumStart, QDate(2025, 3, 2));
    EXPECT_EQ(antworten->titel, QStringLiteral("Anreise wählen"));
    antworten->datum = std::nullopt; // cancelled
    card.abreiseKnopf()->click();
    EXPECT_EQ(antworten->datumStart, QDate(2025, 3, 2));
    EXPECT_EQ(antworten->titel, QStringLiteral("Abreise wählen"));
    EXPECT_EQ(card.abreiseKnopf()->text(), QStringLiteral("—"));
    EXPECT_EQ(card.anreiseKnopf()->text(), QStringLiteral("01.03.2025"));
    EXPECT_TRUE(card.anreiseLeeren()->isVisibleTo(&card));
    card.fruehstueck()->click();
    card.abwesenheit()->click();

    const VeylMap stored = gespeichert("20250302");
    EXPECT_EQ(stored.value(QStringLiteral("arrivalDate")).toText(), QStringLiteral("20250301"));
    EXPECT_TRUE(stored.value(QStringLiteral("fruehstueckChecked")).toBool());
    EXPECT_TRUE(stored.value(QStringLiteral("abwesenheitChecked")).toBool());

    card.anreiseLeeren()->click();
    EXPECT_EQ(card.anreiseKnopf()->text(), QStringLiteral("—"));
    EXPECT_TRUE(gespeichert("20250302").value(QStringLiteral("arrivalDate")).toText().isEmpty());
}

TEST_F(HotelKarteTest, DepartureOfADayWithoutDatesStartsTheNextDayAndUnreadableDatesCanBeCleared)
{
    seedHotelDay("20250303", 3, VeylMap{{QStringLiteral("departureDate"), "irgendwann"}});
    openAt(2025, 3, 3);
    HotelKarte& card = karte();
    EXPECT_EQ(card.abreiseKnopf()->text(), QStringLiteral("—"));
    EXPECT_TRUE(card.abreiseLeeren()->isVisibleTo(&card));
    card.abreiseLeeren()->click();
    EXPECT_FALSE(card.abreiseLeeren()->isVisibleTo(&card));

    antworten->datum = std::nullopt;
    card.abreiseKnopf()->click();
    EXPECT_EQ(antworten->datumStart, QDate(2025, 3, 4));
    day_document::DayData with;
    with.arrivalDate = "10.03.2025";
    EXPECT_EQ(hotelDatumStart(with, QDate(2025, 3, 3), false), QDate(2025, 3, 11));
    EXPECT_EQ(hotelDatumStart(with, QDate(2025, 3, 3), true), QDate(2025, 3, 10));
}

TEST_F(HotelKarteTest, TodaysAcknowledgedDayShowsEverythingAndAcceptsNoInput)
{
    seedHotelDay("20250303", 3,
                 VeylMap{{QStringLiteral("hotelName"), "Hotel Post"},
                         {QStringLiteral("isAcknowledged"), true},
                         {QStringLiteral("arrivalDate"), "20250303"}});
    openAt(2025, 3, 3);
    HotelKarte& card = karte();
    EXPECT_FALSE(card.bearbeitbar());
    EXPECT_EQ(card.zeile(QStringLiteral("Hotelname")), QStringLiteral("Hotel Post"));
    EXPECT_EQ(card.anreiseKnopf()->text(), QStringLiteral("03.03.2025"));
    EXPECT_FALSE(card.inhalt()->isEnabled());
    EXPECT_EQ(card.knopf(QStringLiteral("Hotel wechseln")), nullptr);
    EXPECT_FALSE(card.fruehstueck()->isEnabled());
}

TEST_F(HotelKarteTest, TheTransitionHotelAlwaysOffersRemoval)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    HotelKarte& card = karte();
    card.knopf(QStringLiteral("Übergangshotel hinzufügen"))->click();
    ASSERT_TRUE(waitUntil([&] { return card.knopf(QStringLiteral("Entfernen")) != nullptr; }));
    EXPECT_EQ(card.zeile(QStringLiteral("Hotelname"), true), QStringLiteral("—"));
    EXPECT_EQ(card.knopf(QStringLiteral("Übergangshotel hinzufügen")), nullptr);

    antworten->hotel = hotelPost();
    QPushButton* choose = nullptr;
    for (QPushButton* b : card.inhalt()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Hotel wählen") && b->isVisibleTo(card.inhalt()))
            choose = b; // the second row comes last
    ASSERT_NE(choose, nullptr);
    choose->click();
    ASSERT_TRUE(waitUntil([&] { return card.zeile(QStringLiteral("Hotelname"), true) == QStringLiteral("Hotel Post"); }));
    EXPECT_EQ(card.zeile(QStringLiteral("Hotelname")), QStringLiteral("—"));
    EXPECT_EQ(gespeichert("20250303").value(QStringLiteral("nextHotelName")).toText(), QStringLiteral("Hotel Post"));

    card.knopf(QStringLiteral("Entfernen"))->click();
    ASSERT_TRUE(waitUntil([&] { return card.knopf(QStringLiteral("Übergangshotel hinzufügen")) != nullptr; }));
    EXPECT_FALSE(gespeichert("20250303").value(QStringLiteral("showNextHotel")).toBool());
}

TEST_F(HotelKarteTest, RendersLightAndDark)
{
    seedHotelDay("20250303", 3,
                 VeylMap{{QStringLiteral("hotelName"), "Hotel Post"},
                         {QStringLiteral("hotelLocation"), "Am Markt 2, 20095 Hamburg"},
                         {QStringLiteral("hotelPhone"), "+49 40 123456"},
                         {QStringLiteral("showNextHotel"), true},
                         {QStringLiteral("arrivalDate"), "20250303"},
                         {QStringLiteral("departureDate"), "20250306"},
                         {QStringLiteral("fruehstueckChecked"), true}});
    openAt(2025, 3, 3);
    karte();
    window.resize(420, 720);
    savePicture(&window, QStringLiteral("hotel_karte_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("hotel_karte_dark.png"));
}

} // namespace
} // namespace veyl::roster_day
