// The contact person of a shift, the partner pick, the day's customer and
// sites, the phone launcher and the maps of a shift's place.
#include "features/roster_day/ansprechpartner.h"

#include "features/roster_day/map_launcher.h"

#include "components/veyl_snack_bar.h"
#include "components/veyl_widgets.h"
#include "legacy/compat/generic_search_dialog.h"

#include "day_document/day_data.h"
#include "directory/partner_directory.h"

#include "../legacy/compat/compat_test_support.h"
#include "roster_vm_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using compat::GenericSearchPanel;
using day_document::DayData;
using day_document::ShiftSpecificData;
using veyl::roster::RosterEditMode;
using veyl::testing::waitUntil;

ShiftSpecificData schicht(const char* kunde, const char* ort, const char* evu = "")
{
    ShiftSpecificData shift;
    shift.clientName.setText(QString::fromUtf8(kunde));
    shift.locationName.setText(QString::fromUtf8(ort));
    if (*evu)
        shift.evuCustomer = QString::fromUtf8(evu);
    return shift;
}

TEST(TagesUebersicht, customer_and_sites_of_the_day)
{
    DayData day;
    day.shifts.clear();
    day.shifts.push_back(schicht(" Alpha ", " Maschen "));
    day.shifts.push_back(schicht("Alpha", "Harburg"));
    day.shifts.push_back(schicht("", ""));
    day.shifts.push_back(schicht("Alpha", "Maschen", " Rail Nord "));
    ShiftSpecificData nurFahrten;
    day_document::TrainRunEntry ohne;
    day_document::TrainRunEntry mit;
    mit.evuCustomer = QStringLiteral(" Bahn Süd ");
    nurFahrten.trainRuns = {ohne, mit};
    day.shifts.push_back(nurFahrten);
    EXPECT_EQ(kundeDesTages(day), QStringLiteral("Alpha · Rail Nord · Bahn Süd"));
    EXPECT_EQ(einsatzorteDesTages(day), (QStringList{"Maschen", "Harburg"}));
    EXPECT_EQ(kundeDerSchicht(day.shifts[2]), QString());
}

TEST(TagesUebersicht, the_map_goes_to_known_coordinates_else_to_the_text)
{
    EXPECT_EQ(kartenZiel(QStringLiteral("  "), std::pair<double, double>{1, 2}), std::nullopt);
    EXPECT_EQ(kartenZiel(QStringLiteral(" Maschen Rbf "), std::nullopt), QStringLiteral("Maschen Rbf"));
    EXPECT_EQ(kartenZiel(QStringLiteral("Hamburg-Harburg"), std::pair<double, double>{53.456, 9.99}),
              QStringLiteral("53.456,9.99"));
}

TEST(TagesUebersicht, phone_numbers_are_cleaned_and_travel_as_one_literal)
{
    struct Fall {
        const char* eingabe;
        const char* bereinigt;
    };
    for (const Fall& fall : {Fall{" +49 (40) 123-45 67 ", "+49401234567"}, Fall{"+49 40 1234567", "+49401234567"},
                             Fall{" - ( ) ", ""}, Fall{"0800\t12", "080012"}, Fall{"0800/12", "080012"}})
        EXPECT_EQ(MapLauncher::cleanPhoneNumber(QString::fromUtf8(fall.eingabe)), QString::fromUtf8(fall.bereinigt))
            << fall.eingabe;
    EXPECT_EQ(MapLauncher::phoneLink(QStringLiteral("+49 40 123")).toString(), QStringLiteral("tel:+4940123"));
    EXPECT_TRUE(MapLauncher::phoneLink(QStringLiteral(" ( ) ")).isEmpty());
    // A question mark cannot turn the number into a query: only digits travel.
    const QUrl link = MapLauncher::phoneLink(QStringLiteral("040?x=1#2"));
    EXPECT_FALSE(link.hasQuery());
    EXPECT_FALSE(link.hasFragment());
    EXPECT_EQ(link.path(), QStringLiteral("04012"));
}

PartnerContact partner(const char* tenant, const char* id, std::optional<QString> name, std::optional<QString> phone,
                       std::optional<QString> email)
{
    return PartnerContact{QString::fromUtf8(tenant), QString::fromUtf8(id), name, phone, email};
}

class AnsprechpartnerTest : public fakes::RosterVmWidgetTest {
protected:
    void SetUp() override
    {
        RosterVmWidgetTest::SetUp();
        compat::LegacyDi::registerSingleton<compat::VeylUrlOpener>(&opener);
        window.resize(460, 400);
        (new QVBoxLayout(&window))->setAlignment(Qt::AlignTop);
    }
    void seedContact(bool planned)
    {
        VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0), DateTime::local(2025, 3, 3, 14, 0));
        shift.insert(QStringLiteral("contactName"), QStringLiteral("Herr Ohm"));
        shift.insert(QStringLiteral("contactPhone"), QStringLiteral("040 123"));
        VeylMap day{{QStringLiteral("shifts"), VeylList{shift}}};
        if (planned)
            day.insert(QStringLiteral("dispoRevision"), 1);
        seedDay("20250303", day);
    }
    AnsprechpartnerEingabe* eingabe()
    {
        const QList<PartnerContact> list = contacts;
        auto* e = new AnsprechpartnerEingabe(*vm, aktionen(), 0, [list] { return gib(list); }, &window);
        window.layout()->addWidget(e);
        window.show();
        QApplication::processEvents();
        return e;
    }
    static QCoro::Task<QList<PartnerContact>> gib(QList<PartnerContact> list) { co_return list; }
    GenericSearchPanel* panel()
    {
        GenericSearchPanel* found = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (GenericSearchPanel* p : top->findChildren<GenericSearchPanel*>())
                    if (p->isVisible())
                        found = p;
            return found != nullptr;
        }));
        return found;
    }
    const ShiftSpecificData& shift() { return vm->currentData()->shifts.front(); }

    veyl::testing::RecordingOpener opener;
    QList<PartnerContact> contacts;
};

TEST_F(AnsprechpartnerTest, typing_name_and_phone_stores_them_and_shows_the_call_button)
{
    seedDay("20250303", VeylMap{{QStringLiteral("shifts"), VeylList{VeylMap{}}}});
    openAt(2025, 3, 3);
    AnsprechpartnerEingabe* e = eingabe();
    EXPECT_FALSE(e->anrufen()->isVisibleTo(&window));
    QTest::keyClicks(e->name(), QStringLiteral("Frau Volt"));
    QTest::keyClicks(e->telefon(), QStringLiteral("+49 (40) 555-1"));
    EXPECT_EQ(shift().contactName.text(), QStringLiteral("Frau Volt"));
    EXPECT_EQ(shift().contactPhone.text(), QStringLiteral("+49 (40) 555-1"));
    ASSERT_TRUE(e->anrufen()->isVisibleTo(&window));
    savePicture(&window, QStringLiteral("roster_contact_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_contact_dark.png"));
    applyTheme(VeylThemeMode::light);
    e->anrufen()->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front().toString(), QStringLiteral("tel:+49405551"));
    flush();
    const VeylMap stored = storedDay("20250303").value(QStringLiteral("shifts")).toList().front().toMap();
    EXPECT_EQ(stored.value(QStringLiteral("contactName")).toText(), QStringLiteral("Frau Volt"));
    // Emptying the phone hides the call button again.
    e->telefon()->selectAll();
    QTest::keyClick(e->telefon(), Qt::Key_Backspace);
    EXPECT_FALSE(e->anrufen()->isVisibleTo(&window));
}

TEST_F(AnsprechpartnerTest, a_partner_with_an_email_only_gives_the_email_as_name_and_keeps_the_phone)
{
    seedContact(false);
    contacts = {partner("bahn-sued", "k1", QStringLiteral("Anna Gleis"), QStringLiteral("0711 9"), std::nullopt),
                partner("rail-nord", "k2", std::nullopt, std::nullopt, QStringLiteral("dispo@rail-nord.example"))};
    openAt(2025, 3, 3);
    AnsprechpartnerEingabe* e = eingabe();
    const QList<PartnerContact> list = contacts;
    auto running = fakes::start(partnerKontaktWaehlen(&window, *vm, aktionen(), 0, [list] { return gib(list); }));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(p);
    QTest::keyClicks(p->searchField(), QStringLiteral("rail"));
    p->flushSearch();
    ASSERT_EQ(p->rows().size(), 1);
    EXPECT_EQ(p->rows().front()->findChild<QLabel*>(QStringLiteral("rowTitle"))->text(),
              QStringLiteral("dispo@rail-nord.example"));
    EXPECT_EQ(p->rows().front()->findChild<QLabel*>(QStringLiteral("rowDetail"))->text(), QStringLiteral("rail-nord"));
    savePicture(p->window(), QStringLiteral("roster_partner_pick_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(p->window(), QStringLiteral("roster_partner_pick_dark.png"));
    applyTheme(VeylThemeMode::light);
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(shift().contactName.text(), QStringLiteral("dispo@rail-nord.example"));
    EXPECT_EQ(shift().contactPhone.text(), QStringLiteral("040 123"));
    EXPECT_EQ(e->name()->text(), QStringLiteral("dispo@rail-nord.example"));

    // A contact with a phone brings it along; the tenant id finds it too.
    running = fakes::start(partnerKontaktWaehlen(&window, *vm, aktionen(), 0, [list] { return gib(list); }));
    p = panel();
    QTest::keyClicks(p->searchField(), QStringLiteral("bahn-sued"));
    p->flushSearch();
    ASSERT_EQ(p->rows().size(), 1);
    EXPECT_EQ(p->rows().front()->findChild<QLabel*>(QStringLiteral("rowDetail"))->text(),
              QStringLiteral("bahn-sued · 0711 9"));
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(shift().contactName.text(), QStringLiteral("Anna Gleis"));
    EXPECT_EQ(e->telefon()->text(), QStringLiteral("0711 9"));
}

TEST_F(AnsprechpartnerTest, without_released_contacts_a_note_says_so)
{
    seedContact(false);
    openAt(2025, 3, 3);
    auto running = fakes::start(partnerKontaktWaehlen(&window, *vm, aktionen(), 0, [] { return gib({}); }));
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(VeylSnackBarHost::of(&window)->currentText(),
              QStringLiteral("Kein Partner-EVU freigegeben. Der Ansprechpartner lässt sich von Hand eintragen."));
    EXPECT_EQ(shift().contactName.text(), QStringLiteral("Herr Ohm"));
}

TEST_F(AnsprechpartnerTest, a_locked_plan_keeps_the_fields_but_the_call_button_works)
{
    setModes(RosterEditMode::locked, RosterEditMode::locked);
    seedContact(true);
    contacts = {partner("bahn-sued", "k1", QStringLiteral("Anna Gleis"), QStringLiteral("0711 9"), std::nullopt)};
    openAt(2025, 3, 3);
    ASSERT_TRUE(vm->planGesperrt());
    AnsprechpartnerEingabe* e = eingabe();
    EXPECT_TRUE(e->name()->isReadOnly());
    EXPECT_TRUE(e->telefon()->isReadOnly());
    QTest::mouseClick(e->telefon(), Qt::LeftButton);
    EXPECT_FALSE(VeylSnackBarHost::of(&window)->currentText().isEmpty());
    QTest::keyClicks(e->telefon(), QStringLiteral("9"));
    EXPECT_EQ(shift().contactPhone.text(), QStringLiteral("040 123"));
    ASSERT_TRUE(e->anrufen()->isVisibleTo(&window));
    e->anrufen()->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front().toString(), QStringLiteral("tel:040123"));

    // The partner pick is offered, but the view model refuses its writes.
    const QList<PartnerContact> list = contacts;
    auto running = fakes::start(partnerKontaktWaehlen(&window, *vm, aktionen(), 0, [list] { return gib(list); }));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(p);
    QTest::keyClicks(p->searchField(), QStringLiteral("anna"));
    p->flushSearch();
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(shift().contactName.text(), QStringLiteral("Herr Ohm"));
    EXPECT_EQ(shift().contactPhone.text(), QStringLiteral("040 123"));
}

TEST_F(AnsprechpartnerTest, a_place_known_as_operating_point_opens_its_coordinates)
{
    veyl::testing::TempFolder folder;
    QFile points(folder.file(QStringLiteral("betriebsstellen_mit_koordinaten.json")));
    ASSERT_TRUE(points.open(QIODevice::WriteOnly));
    points.write(R"({"bahnhof": [{"A": "Hamburg-Harburg", "B": "AHAR", "lat": 53.456, "lon": 9.99}]})");
    points.close();
    seedContact(false);
    legacy::roster::DienstplanViewModel::Umgebung umgebung;
    umgebung.clock = time.clock();
    umgebung.timers = time.timers();
    umgebung.preferences = &device;
    umgebung.datenOrdner = folder.path();
    umgebung.anwendungsZustand = false;
    vm = std::make_unique<legacy::roster::DienstplanViewModel>(*auth, umgebung);
    veyl::testing::runTask(vm->initialize(vm->getPageIndexForDate(DateTime::local(2025, 3, 3))));
    window.show();
    openMapsForLocation(&window, *vm, QStringLiteral(" Hamburg-Harburg "));
    openMapsForLocation(&window, *vm, QStringLiteral("Maschen Rbf"));
    openMapsForLocation(&window, *vm, QStringLiteral("  "));
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded), QStringLiteral("geo:0,0?q=53.456%2C9.99"));
    EXPECT_EQ(opener.opened[1].toString(QUrl::FullyEncoded), QStringLiteral("geo:0,0?q=Maschen%20Rbf"));
}

} // namespace
} // namespace veyl::roster_day
