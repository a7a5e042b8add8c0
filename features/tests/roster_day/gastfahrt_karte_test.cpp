#include "features/roster_day/gastfahrt_karte.h"
#include "features/roster_day/hotel_schnellanlage.h"
#include "features/roster_day/hotel_suche.h"

#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "errors/errors.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "day_document/day_data.h"
#include "day_document/shift_entries.h"
#include "hotel/hotel_data.h"

#include "roster_vm_fixture.h"
#include "tenant_test_store.h"

#include "case_name.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using day_document::TravelData;
using day_document::TravelType;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

// What the fake pickers answer and were opened at.
struct Antworten {
    std::optional<DateTime> zeit;
    std::optional<QDate> datum;
    std::optional<hotel::HotelData> hotel;
    std::optional<DateTime> zeitStart;
    std::optional<QDate> datumStart;
};

QCoro::Task<std::optional<DateTime>> antwortZeit(std::optional<DateTime> value) { co_return value; }
QCoro::Task<std::optional<QDate>> antwortDatum(std::optional<QDate> value) { co_return value; }
QCoro::Task<std::optional<hotel::HotelData>> antwortHotel(std::optional<hotel::HotelData> value) { co_return value; }

GastfahrtWaehler fakeWaehler(std::shared_ptr<Antworten> a)
{
    GastfahrtWaehler w;
    w.zeit = [a](QWidget*, DateTime initial) {
        a->zeitStart = initial;
        return antwortZeit(a->zeit);
    };
    w.datum = [a](QWidget*, QDate initial) {
        a->datumStart = initial;
        return antwortDatum(a->datum);
    };
    w.hotel = [a](QWidget*) { return antwortHotel(a->hotel); };
    return w;
}

hotel::HotelData hotelAmBahnhof()
{
    hotel::HotelData h;
    h.id = QStringLiteral("h1");
    h.name = QStringLiteral("Hotel am Bahnhof");
    h.location = QStringLiteral("Bahnhofstr. 1, 20095 Hamburg");
    return h;
}

class GastfahrtKarteTest : public fakes::RosterVmWidgetTest {
protected:
    GastfahrtKarte& karte(bool before = true)
    {
        auto* card = new GastfahrtKarte(*vm, aktionen(), 0, before, &window, fakeWaehler(antworten));
        auto* column = window.layout() ? static_cast<QVBoxLayout*>(window.layout()) : new QVBoxLayout(&window);
        column->addWidget(card);
        card->setAufgeklappt(true);
        window.show();
        return *card;
    }
    VeylMap gespeicherteReise(const char* key)
    {
        flush();
        const VeylList shifts = storedDay("20250303").value(QStringLiteral("shifts")).toList();
        return shifts.empty() ? VeylMap() : shifts.front().toMap().value(QString::fromLatin1(key)).toMap();
    }

    std::shared_ptr<Antworten> antworten = std::make_shared<Antworten>();
};

TEST_F(GastfahrtKarteTest, PickingOnlyAHotelMakesAPassengerJourneyWithTheHotel)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    GastfahrtKarte& card = karte();
    EXPECT_EQ(card.hotelKnopf()->text(), QStringLiteral("Kein Hotel gewählt"));
    EXPECT_FALSE(card.checkZeile()->isVisible());
    EXPECT_EQ(card.typFeld()->currentText(), QStringLiteral("GASTFAHRT"));

    antworten->hotel = hotelAmBahnhof();
    card.hotelKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return card.reise().has_value(); }));
    EXPECT_EQ(card.reise()->type, TravelType::gastfahrt);
    EXPECT_EQ(card.reise()->route, QString());
    EXPECT_EQ(card.reise()->hotelId, QStringLiteral("h1"));
    EXPECT_EQ(card.hotelKnopf()->text(), QStringLiteral("Hotel am Bahnhof"));
    EXPECT_TRUE(card.checkZeile()->isVisible());
    EXPECT_EQ(card.checkInKnopf()->text(), QStringLiteral("--.--.----"));
    EXPECT_FALSE(card.naechteLabel()->isVisible());

    const VeylMap stored = gespeicherteReise("travelBefore");
    EXPECT_EQ(stored.value(QStringLiteral("type")).toText(), QStringLiteral("gastfahrt"));
    EXPECT_EQ(stored.value(QStringLiteral("hotelName")).toText(), QStringLiteral("Hotel am Bahnhof"));
    EXPECT_EQ(stored.value(QStringLiteral("hotelId")).toText(), QStringLiteral("h1"));
    EXPECT_TRUE(gespeicherteReise("travelAfter").isEmpty());
}

struct NaechteFall {
    const char* name;
    QDate checkIn;
    QDate checkOut;
    QString naechte; // empty: no line
};

class GastfahrtNaechteTest : public GastfahrtKarteTest, public ::testing::WithParamInterface<NaechteFall> {};

TEST_P(GastfahrtNaechteTest, NightsFollowCheckInAndCheckOut)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    GastfahrtKarte& card = karte();
    antworten->hotel = hotelAmBahnhof();
    card.hotelKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return card.checkZeile()->isVisible(); }));

    // Check-in starts at the page's date without a travel start, check-out
    // at the check-in.
    antworten->datum = GetParam().checkIn;
    card.checkInKnopf()->click();
    EXPECT_EQ(antworten->datumStart, QDate(2025, 3, 3));
    antworten->datum = GetParam().checkOut;
    card.checkOutKnopf()->click();
    EXPECT_EQ(antworten->datumStart, GetParam().checkIn);

    EXPECT_EQ(card.checkInKnopf()->text(), GetParam().checkIn.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(card.checkOutKnopf()->text(), GetParam().checkOut.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(card.naechteLabel()->isVisible(), !GetParam().naechte.isEmpty());
    if (!GetParam().naechte.isEmpty()) {
        EXPECT_EQ(card.naechteLabel()->text(), GetParam().naechte);
    }
    const VeylMap stored = gespeicherteReise("travelBefore");
    EXPECT_EQ(stored.value(QStringLiteral("hotelCheckIn")).toText(),
              DateTime::local(GetParam().checkIn.year(), GetParam().checkIn.month(), GetParam().checkIn.day())
                  .toIso8601String());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GastfahrtNaechteTest,
    ::testing::Values(NaechteFall{"ThreeNights", QDate(2026, 5, 3), QDate(2026, 5, 6), QStringLiteral("3 Übernachtung(en)")},
                      NaechteFall{"CheckOutBeforeCheckIn", QDate(2026, 5, 6), QDate(2026, 5, 3), QString()},
                      NaechteFall{"SameDay", QDate(2026, 5, 3), QDate(2026, 5, 3), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GastfahrtKarteTest, RouteTypeAndTimesAreWrittenAsTheyChange)
{
    VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0), DateTime::local(2025, 3, 3, 14, 0));
    shift.insert(QStringLiteral("travelAfter"),
                 VeylMap{{QStringLiteral("type"), "abreise"}, {QStringLiteral("route"), "Hamburg > Berlin"}});
    seedDay("20250303", VeylMap{{QStringLiteral("shifts"), VeylList{shift}}});
    openAt(2025, 3, 3);
    GastfahrtKarte& card = karte(false);
    EXPECT_EQ(card.kopf()->text(), QStringLiteral("Gastfahrt NACH dem Dienst"));
    EXPECT_EQ(card.streckeFeld()->text(), QStringLiteral("Hamburg > Berlin"));
    EXPECT_EQ(card.streckeFeld()->cursorPosition(), 16);
    EXPECT_EQ(card.typFeld()->currentText(), QStringLiteral("ABREISE"));
    EXPECT_EQ(card.hotelKnopf()->text(), QStringLiteral("Kein Hotel gewählt"));
    EXPECT_FALSE(card.checkZeile()->isVisible());
    EXPECT_EQ(card.beginnKnopf()->text(), QStringLiteral("--:--"));

    card.streckeFeld()->setFocus();
    QTest::keyClicks(card.streckeFeld(), QStringLiteral(" > Leipzig"));
    EXPECT_EQ(card.reise()->route, QStringLiteral("Hamburg > Berlin > Leipzig"));
    EXPECT_EQ(card.streckeFeld()->text(), QStringLiteral("Hamburg > Berlin > Leipzig"));
    card.typFeld()->setCurrentIndex(0);
    EXPECT_EQ(card.reise()->type, TravelType::anreise);

    // The start opens at the page's date, the end at the start.
    antworten->zeit = DateTime::local(2025, 3, 3, 15, 10);
    card.beginnKnopf()->click();
    EXPECT_EQ(antworten->zeitStart, DateTime::local(2025, 3, 3));
    antworten->zeit = std::nullopt; // cancelled: nothing changes
    card.endeKnopf()->click();
    EXPECT_EQ(antworten->zeitStart, DateTime::local(2025, 3, 3, 15, 10));
    EXPECT_FALSE(card.reise()->endTime.has_value());
    antworten->zeit = DateTime::local(2025, 3, 3, 17, 40);
    card.endeKnopf()->click();
    EXPECT_EQ(card.beginnKnopf()->text(), QStringLiteral("03.03. 15:10"));
    EXPECT_EQ(card.endeKnopf()->text(), QStringLiteral("03.03. 17:40"));

    const VeylMap stored = gespeicherteReise("travelAfter");
    EXPECT_EQ(stored.value(QStringLiteral("route")).toText(), QStringLiteral("Hamburg > Berlin > Leipzig"));
    EXPECT_EQ(stored.value(QStringLiteral("type")).toText(), QStringLiteral("anreise"));
    EXPECT_EQ(stored.value(QStringLiteral("endTime")).toText(), DateTime::local(2025, 3, 3, 17, 40).toIso8601String());
}

TEST_F(GastfahrtKarteTest, OverlapMarksOnlyItsOwnTravelAndShiftsBeyondTheDayShowNothing)
{
    seedPlannedDay();
    openAt(2025, 3, 3);
    GastfahrtKarte& before = karte(true);
    GastfahrtKarte& after = karte(false);
    vm->overlapKeys.insert(QStringLiteral("travelBefore_0"));
    EXPECT_TRUE(before.ueberschneidet());
    EXPECT_FALSE(after.ueberschneidet());

    GastfahrtKarte beyond(*vm, aktionen(), 3, true, &window, fakeWaehler(antworten));
    antworten->hotel = hotelAmBahnhof();
    beyond.hotelKnopf()->click();
    EXPECT_FALSE(beyond.reise().has_value());
}

TEST_F(GastfahrtKarteTest, RendersLightAndDark)
{
    VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0), DateTime::local(2025, 3, 3, 14, 0));
    shift.insert(QStringLiteral("travelBefore"),
                 VeylMap{{QStringLiteral("type"), "anreise"},
                         {QStringLiteral("route"), "Hamburg > Berlin"},
                         {QStringLiteral("startTime"), DateTime::local(2025, 3, 3, 3, 30).toIso8601String()},
                         {QStringLiteral("endTime"), DateTime::local(2025, 3, 3, 5, 40).toIso8601String()},
                         {QStringLiteral("hotelName"), "Hotel am Bahnhof"},
                         {QStringLiteral("hotelId"), "h1"},
                         {QStringLiteral("hotelCheckIn"), DateTime::local(2026, 5, 3).toIso8601String()},
                         {QStringLiteral("hotelCheckOut"), DateTime::local(2026, 5, 6).toIso8601String()}});
    seedDay("20250303", VeylMap{{QStringLiteral("shifts"), VeylList{shift}}});
    openAt(2025, 3, 3);
    GastfahrtKarte& card = karte();
    karte(false);
    vm->overlapKeys.insert(QStringLiteral("travelAfter_0"));
    EXPECT_EQ(card.naechteLabel()->text(), QStringLiteral("3 Übernachtung(en)"));
    window.resize(420, 420);
    savePicture(&window, QStringLiteral("gastfahrt_karte_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("gastfahrt_karte_dark.png"));
}

// ---- quick hotel entry ----

struct FeldFall {
    const char* name;
    QString text;
    bool refused;
};

class HotelEmailCheck : public ::testing::TestWithParam<FeldFall> {};

TEST_P(HotelEmailCheck, RefusesOnlyANonEmptyInvalidAddress)
{
    EXPECT_EQ(hotelEmailFehler(GetParam().text).has_value(), GetParam().refused);
    if (GetParam().refused) {
        EXPECT_EQ(*hotelEmailFehler(GetParam().text), veylTexts().hotelEmailInvalid());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HotelEmailCheck,
                         ::testing::Values(FeldFall{"MailtoInCapitals", QStringLiteral(" MAILTO:Info@Hotel-Am-Bahnhof.DE "), false},
                                           FeldFall{"Empty", QString(), false},
                                           FeldFall{"Blank", QStringLiteral("   "), false},
                                           FeldFall{"NoAtSign", QStringLiteral("info.hotel.de"), true},
                                           FeldFall{"TwoAtSigns", QStringLiteral("a@b@hotel.de"), true}),
                         [](const auto& info) { return std::string(info.param.name); });

class HotelNameCheck : public ::testing::TestWithParam<FeldFall> {};

TEST_P(HotelNameCheck, RefusesABlankName)
{
    EXPECT_EQ(hotelNameFehler(GetParam().text), GetParam().refused ? std::optional<QString>(QStringLiteral("Pflichtangabe"))
                                                                   : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, HotelNameCheck,
                         ::testing::Values(FeldFall{"Empty", QString(), true}, FeldFall{"Blank", QStringLiteral("  \t"), true},
                                           FeldFall{"Name", QStringLiteral(" Hotel Post "), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store whose new documents wait for a gate and may then fail.
class GatedAddStore : public veyl::testing::TenantTestStore {
public:
    std::shared_ptr<VeylCompletion> gate = std::make_shared<VeylCompletion>();
    bool failAdd = false;

protected:
    QCoro::Task<QString> rawAdd(QString path, VeylMap map) override
    {
        return held(this, gate, std::move(path), std::move(map));
    }

private:
    static QCoro::Task<QString> held(GatedAddStore* self, std::shared_ptr<VeylCompletion> gate, QString path,
                                     VeylMap map)
    {
        co_await *gate;
        if (self->failAdd)
            throw StateError(QStringLiteral("Netz weg"));
        co_return co_await self->TenantTestStore::rawAdd(std::move(path), std::move(map));
    }
};

class HotelSchnellanlageTest : public fakes::RosterVmWidgetTest {
protected:
    void fill(HotelSchnellanlage& dialog, const QString& email)
    {
        dialog.telefonFeld()->setText(QStringLiteral("+49 40 123456"));
        dialog.ortFeld()->setText(QStringLiteral("Bahnhofstr. 1, 20095 Hamburg"));
        dialog.emailFeld()->setText(email);
        dialog.notizenFeld()->setPlainText(QStringLiteral("Parkplatz im Hof"));
    }
    void expectKept(HotelSchnellanlage& dialog, const QString& name, const QString& email)
    {
        EXPECT_EQ(dialog.nameFeld()->text(), name);
        EXPECT_EQ(dialog.telefonFeld()->text(), QStringLiteral("+49 40 123456"));
        EXPECT_EQ(dialog.ortFeld()->text(), QStringLiteral("Bahnhofstr. 1, 20095 Hamburg"));
        EXPECT_EQ(dialog.emailFeld()->text(), email);
        EXPECT_EQ(dialog.notizenFeld()->toPlainText(), QStringLiteral("Parkplatz im Hof"));
    }
    QList<hotel::HotelData> directory() { return runTask(legacy::roster::DienstplanDaten(&store, &sessions).hotels()); }
};

TEST_F(HotelSchnellanlageTest, CreatesTheHotelWithTheNormalisedAddress)
{
    HotelSchnellanlage dialog(QStringLiteral("Hotel am Bahnhof"), legacy::roster::DienstplanDaten(&store, &sessions),
                              &window);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neues Hotel anlegen"));
    EXPECT_EQ(dialog.anlegenKnopf()->text(), QStringLiteral("Anlegen"));
    fill(dialog, QStringLiteral("MAILTO:Info@Hotel-Am-Bahnhof.DE"));
    dialog.anlegenKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.ergebnis().has_value());
    EXPECT_TRUE(dialog.ergebnis()->id.has_value());

    const QList<hotel::HotelData> hotels = directory();
    ASSERT_EQ(hotels.size(), 1);
    EXPECT_EQ(hotels[0].name, QStringLiteral("Hotel am Bahnhof"));
    EXPECT_EQ(hotels[0].email, QStringLiteral("info@hotel-am-bahnhof.de"));
    EXPECT_EQ(hotels[0].phoneNumber, QStringLiteral("+49 40 123456"));
    EXPECT_EQ(hotels[0].source, places::HotelSource::manual);
}

TEST_F(HotelSchnellanlageTest, BadInputIsRefusedWithTheFieldsMessagesAndNothingIsLost)
{
    HotelSchnellanlage dialog(QStringLiteral("   "), legacy::roster::DienstplanDaten(&store, &sessions), &window);
    dialog.show();
    fill(dialog, QStringLiteral("info.hotel.de"));
    dialog.anlegenKnopf()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.nameFehler()->isVisible());
    EXPECT_EQ(dialog.nameFehler()->text(), QStringLiteral("Pflichtangabe"));
    EXPECT_TRUE(dialog.emailFehler()->isVisible());
    EXPECT_EQ(dialog.emailFehler()->text(), veylTexts().hotelEmailInvalid());
    expectKept(dialog, QStringLiteral("   "), QStringLiteral("info.hotel.de"));
    EXPECT_TRUE(directory().isEmpty());

    // An empty e-mail passes; the name's message goes once it is filled.
    dialog.nameFeld()->setText(QStringLiteral("Hotel Post"));
    dialog.emailFeld()->clear();
    dialog.anlegenKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
    ASSERT_EQ(directory().size(), 1);
    EXPECT_FALSE(directory()[0].email.has_value());
}

TEST_F(HotelSchnellanlageTest, WhileSavingBothActionsWaitAndAFailureKeepsTheForm)
{
    GatedAddStore gated;
    gated.failAdd = true;
    HotelSchnellanlage dialog(QStringLiteral("Hotel am Bahnhof"), legacy::roster::DienstplanDaten(&gated, &sessions),
                              &window);
    dialog.show();
    fill(dialog, QStringLiteral("info@hotel.de"));
    dialog.anlegenKnopf()->click();
    EXPECT_TRUE(dialog.speichert());
    EXPECT_FALSE(dialog.anlegenKnopf()->isEnabled());
    EXPECT_FALSE(dialog.abbrechenKnopf()->isEnabled());
    EXPECT_TRUE(dialog.fortschritt()->isVisible());
    dialog.reject(); // Escape while saving
    EXPECT_TRUE(dialog.isVisible());

    gated.gate->finish();
    ASSERT_TRUE(waitUntil([&] { return !dialog.speichert(); }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.anlegenKnopf()->isEnabled());
    EXPECT_TRUE(dialog.abbrechenKnopf()->isEnabled());
    EXPECT_EQ(dialog.anlegenKnopf()->text(), QStringLiteral("Anlegen"));
    EXPECT_EQ(VeylSnackBarHost::of(&dialog)->currentText(), QStringLiteral("Fehler beim Speichern: Netz weg"));
    expectKept(dialog, QStringLiteral("Hotel am Bahnhof"), QStringLiteral("info@hotel.de"));
}

TEST_F(HotelSchnellanlageTest, WithoutSignInTheDialogSaysSoAndStaysOpen)
{
    veyl::testing::SwitchableSession nobody;
    HotelSchnellanlage dialog(QStringLiteral("Hotel am Bahnhof"), legacy::roster::DienstplanDaten(&store, &nobody),
                              &window);
    dialog.show();
    fill(dialog, QString());
    dialog.anlegenKnopf()->click();
    ASSERT_TRUE(waitUntil([&] { return !dialog.speichert(); }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(VeylSnackBarHost::of(&dialog)->currentText(),
              QStringLiteral("Fehler beim Speichern: Fehler: Nutzer nicht angemeldet."));
    expectKept(dialog, QStringLiteral("Hotel am Bahnhof"), QString());
}

TEST_F(HotelSchnellanlageTest, RendersLightAndDark)
{
    HotelSchnellanlage dialog(QStringLiteral("Hotel am Bahnhof"), legacy::roster::DienstplanDaten(&store, &sessions),
                              &window);
    dialog.show();
    fill(dialog, QStringLiteral("info.hotel.de"));
    dialog.anlegenKnopf()->click();
    savePicture(&dialog, QStringLiteral("hotel_schnellanlage_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&dialog, QStringLiteral("hotel_schnellanlage_dark.png"));
}

// ---- hotel search ----

TEST(HotelStadtChips, CountsTownsAfterTheLastCommaMostFrequentFirst)
{
    auto at = [](const char* name, std::optional<QString> address) {
        hotel::HotelData h;
        h.name = QString::fromLatin1(name);
        h.location = std::move(address);
        return h;
    };
    const QList<hotel::HotelData> hotels{at("A", QStringLiteral("Bahnhofstr. 1, 20095 Hamburg")),
                                         at("B", QStringLiteral("Hauptstr. 2,20095 Hamburg ")),
                                         at("C", QStringLiteral("Berlin")),
                                         at("D", QStringLiteral("  ")),
                                         at("E", std::nullopt)};
    const QList<std::pair<QString, int>> chips = hotelStadtChips(hotels);
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0], std::make_pair(QStringLiteral("20095 Hamburg"), 2));
    EXPECT_EQ(chips[1], std::make_pair(QStringLiteral("Berlin"), 1));
    EXPECT_TRUE(hotelInStadt(hotels[0], QStringLiteral("20095 HAMBURG")));
    EXPECT_FALSE(hotelInStadt(hotels[4], QStringLiteral("Berlin")));

    QList<hotel::HotelData> many;
    for (int i = 0; i < 7; ++i)
        many.append(at("X", QStringLiteral("Str, Ort %1").arg(i)));
    EXPECT_EQ(hotelStadtChips(many).size(), 5);
}

} // namespace
} // namespace veyl::roster_day
