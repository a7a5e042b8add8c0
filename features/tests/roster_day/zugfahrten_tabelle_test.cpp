// The train runs table of a shift over the real view model: the texts of a
// run's header, the placeholder, the limit, the loco and km fields, the
// clear icons, the time and place picks, deleting and the two layouts.
#include "features/roster_day/zugfahrten_tabelle.h"

#include "features/roster_day/eingabefelder.h"
#include "features/roster_day/tagesdetail_felder.h"

#include "components/veyl_confirm.h"
#include "components/veyl_widgets.h"
#include "legacy/compat/generic_search_dialog.h"

#include "day_document/day_data.h"
#include "day_document/shift_entries.h"

#include "roster_vm_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using compat::GenericSearchPanel;
using day_document::ServiceType;
using day_document::TrainRunEntry;
using veyl::testing::waitUntil;

TrainRunEntry run(const char* von, const char* nach, std::optional<DateTime> ab = {}, std::optional<DateTime> an = {})
{
    TrainRunEntry r;
    r.departureLocation = QString::fromUtf8(von);
    r.arrivalLocation = QString::fromUtf8(nach);
    r.departureTime = ab;
    r.arrivalTime = an;
    return r;
}

TEST(ZugfahrtTexte, route_and_times_of_a_run)
{
    const DateTime ab = DateTime::local(2025, 3, 3, 6, 5);
    const DateTime an = DateTime::local(2025, 3, 3, 9, 40);
    struct Fall {
        TrainRunEntry run;
        const char* strecke;
        const char* zeitraum;
    };
    TrainRunEntry geplant = run("", " Maschen Rbf ");
    geplant.plannedArrivalTime = DateTime::local(2025, 3, 3, 10, 0);
    const QList<Fall> faelle{
        {run("", ""), "", ""},
        {run(" Hamburg ", "", ab), "ab Hamburg", "ab 06:05"},
        {run("", "Maschen Rbf", {}, an), "an Maschen Rbf", "an 09:40"},
        {run("Hamburg", "Maschen Rbf", ab, an), "Hamburg → Maschen Rbf", "06:05 – 09:40"},
        // Without an arrival the planned arrival stands in.
        {geplant, "an Maschen Rbf", "an 10:00"},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(fahrtStrecke(fall.run), QString::fromUtf8(fall.strecke));
        EXPECT_EQ(fahrtZeitraum(fall.run), QString::fromUtf8(fall.zeitraum));
    }
    EXPECT_EQ(fahrtUnterzeile(run("Hamburg", "Maschen Rbf", ab, an)),
              QStringLiteral("Hamburg → Maschen Rbf  •  06:05 – 09:40"));
    EXPECT_EQ(fahrtUnterzeile(run("", "", ab)), QStringLiteral("ab 06:05"));
}

TEST(ZugfahrtTexte, title_loco_line_and_kilometres)
{
    TrainRunEntry r;
    EXPECT_EQ(fahrtTitel(r, 2), QStringLiteral("Neue Zugfahrt 3"));
    EXPECT_EQ(fahrtLokZeile(r), QStringLiteral("Keine Loknr."));
    r.trainNumber = QStringLiteral("47110");
    r.locoNumber = QStringLiteral("18 51 23");
    EXPECT_EQ(fahrtTitel(r, 2), QStringLiteral("Zug: 47110"));
    r.startMileage = 800;
    r.endMileage = 750;
    EXPECT_EQ(fahrtLokZeile(r), QStringLiteral("Lok: 18 51 23"));
    r.endMileage = 950;
    EXPECT_EQ(fahrtLokZeile(r), QStringLiteral("Lok: 18 51 23  •  150 km"));
    r.startMileage.reset();
    EXPECT_EQ(fahrtLokZeile(r), QStringLiteral("Lok: 18 51 23"));

    EXPECT_EQ(kilometerAusText(QStringLiteral("950")), 950.0);
    EXPECT_EQ(kilometerAusText(QString()), std::nullopt);
    EXPECT_EQ(kilometerText(std::optional<double>(950.4)), QStringLiteral("950"));
    EXPECT_EQ(kilometerText(std::nullopt), QString());
    EXPECT_EQ(fahrtSchluessel(0, 2), QStringLiteral("run_0_2"));
    EXPECT_TRUE(fahrtKarteStartetOffen(0, 1));
    EXPECT_FALSE(fahrtKarteStartetOffen(0, 2));
    EXPECT_FALSE(fahrtKarteStartetOffen(1, 1));
    EXPECT_EQ(dienstarten().size(), 12);
    EXPECT_EQ(dienstarten().last().second, QStringLiteral("Arbeitszug (AZ / Fz Rb Bau)"));
}

TEST(ZugfahrtTexte, an_edit_keeps_the_planned_arrival_and_the_link_and_removes_what_is_named)
{
    TrainRunEntry r;
    r.evuCustomer = QStringLiteral("Rail Nord");
    r.takeoverTime = DateTime::local(2025, 3, 3, 5, 30);
    r.startMileage = 10;
    r.plannedArrivalTime = DateTime::local(2025, 3, 3, 10, 0);
    r.trainRunId = QStringLiteral("plan-7");
    veyl::roster::ZugfahrtAenderung changes;
    changes.trainNumber = QStringLiteral("4711");
    FahrtEntfernen weg;
    weg.evuCustomer = true;
    weg.takeoverTime = true;
    const TrainRunEntry changed = fahrtGeaendert(r, changes, weg);
    EXPECT_EQ(changed.trainNumber, QStringLiteral("4711"));
    EXPECT_EQ(changed.evuCustomer, std::nullopt);
    EXPECT_EQ(changed.takeoverTime, std::nullopt);
    EXPECT_EQ(changed.startMileage, 10.0);
    EXPECT_EQ(changed.plannedArrivalTime, r.plannedArrivalTime);
    EXPECT_EQ(changed.trainRunId, QStringLiteral("plan-7"));
}

class ZugfahrtenTest : public fakes::RosterVmWidgetTest {
protected:
    void SetUp() override
    {
        RosterVmWidgetTest::SetUp();
        window.resize(640, 900);
        (new QVBoxLayout(&window))->setAlignment(Qt::AlignTop);
    }
    // An own day of 3 March 2025 with one shift and the given runs.
    void seedRuns(const VeylList& runs, bool acknowledged = false)
    {
        VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 6, 0), DateTime::local(2025, 3, 3, 14, 0));
        shift.insert(QStringLiteral("trainRuns"), runs);
        VeylMap day{{QStringLiteral("shifts"), VeylList{shift}}};
        if (acknowledged)
            day.insert(QStringLiteral("isAcknowledged"), true);
        seedDay("20250303", day);
    }
    ZugfahrtenAbschnitt* section()
    {
        auswahl.vm = vm.get();
        auswahl.aktionen = &aktionen();
        auto* s = new ZugfahrtenAbschnitt(*vm, aktionen(), 0, &auswahl, picker.picker(), &window);
        window.layout()->addWidget(s);
        window.show();
        QApplication::processEvents();
        return s;
    }
    const std::vector<TrainRunEntry>& runs() { return vm->currentData()->shifts.front().trainRuns; }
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

    fakes::VmAuswahl auswahl;
    fakes::FakePicker picker;
};

TEST_F(ZugfahrtenTest, a_shift_without_runs_shows_the_placeholder_which_stores_on_the_first_edit)
{
    seedRuns({});
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    ASSERT_EQ(s->karten().size(), 1);
    ZugfahrtKarte* karte = s->karten().front();
    EXPECT_TRUE(karte->platzhalter());
    EXPECT_TRUE(karte->karte()->offen());
    EXPECT_EQ(karte->karte()->titel(), QStringLiteral("Neue Zugfahrt 1"));
    EXPECT_FALSE(karte->entfernen()->isVisibleTo(&window));
    EXPECT_EQ(s->hinzufuegen()->text(), QStringLiteral("Erste Zugfahrt hinzufügen"));
    EXPECT_FALSE(s->grenzHinweis()->isVisibleTo(&window));
    savePicture(&window, QStringLiteral("roster_train_runs_placeholder_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_train_runs_placeholder_dark.png"));
    applyTheme(VeylThemeMode::light);

    // Choosing a departure place stores one run holding only that place.
    auto running = fakes::start(karte->ortWaehlen(true));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(p);
    QTest::keyClicks(p->searchField(), QStringLiteral("harb"));
    p->flushSearch();
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_EQ(runs().size(), 1u);
    TrainRunEntry expected;
    expected.departureLocation = QStringLiteral("Hamburg-Harburg");
    EXPECT_EQ(runs().front(), expected);
    ASSERT_EQ(s->karten().size(), 1);
    EXPECT_EQ(s->karten().front(), karte);
    EXPECT_FALSE(karte->platzhalter());
    EXPECT_TRUE(karte->entfernen()->isVisibleTo(&window));
    EXPECT_EQ(s->hinzufuegen()->text(), QStringLiteral("Weitere Zugfahrt hinzufügen"));
    EXPECT_TRUE(karte->abfahrtsortFinder()->isVisibleTo(&window));
    EXPECT_FALSE(karte->ankunftsortFinder()->isVisibleTo(&window));

    // Typing into the train number goes into the same run.
    QTest::keyClicks(karte->zugnummer()->lineEdit(), QStringLiteral("471123"));
    EXPECT_EQ(runs().front().trainNumber, QStringLiteral("47112"));
    EXPECT_EQ(karte->karte()->titel(), QStringLiteral("Zug: 47112"));
    flush();
    const VeylList stored = storedDay("20250303").value(QStringLiteral("shifts")).toList();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front().toMap().value(QStringLiteral("trainRuns")).toList().size(), 1);
}

TEST_F(ZugfahrtenTest, five_runs_are_the_limit)
{
    VeylList five;
    for (int i = 0; i < 5; ++i)
        five.push_back(VeylMap{{QStringLiteral("trainNumber"), QString::number(100 + i)}});
    seedRuns(five);
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    ASSERT_EQ(s->karten().size(), 5);
    for (ZugfahrtKarte* karte : s->karten())
        EXPECT_FALSE(karte->karte()->offen());
    EXPECT_FALSE(s->hinzufuegen()->isVisibleTo(&window));
    EXPECT_TRUE(s->grenzHinweis()->isVisibleTo(&window));
    EXPECT_EQ(s->grenzHinweis()->text(), QStringLiteral("Mehr als 5 Zugfahrten je Schicht sind nicht möglich."));
    aktionen().addTrainRun(0);
    EXPECT_EQ(runs().size(), 5u);

    // Deleting the second run asks first; the cards keep their positions.
    s->karten()[0]->karte()->setOffen(true);
    auto running = fakes::start(s->karten()[1]->entfernenFragen());
    VeylConfirmDialog* dialog = shownDialog<VeylConfirmDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fahrt entfernen?"));
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Fahrt löschen"));
    dialog->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_EQ(runs().size(), 4u);
    EXPECT_EQ(runs()[1].trainNumber, QStringLiteral("102"));
    ASSERT_EQ(s->karten().size(), 4);
    EXPECT_EQ(s->karten()[1]->karte()->titel(), QStringLiteral("Zug: 102"));
    EXPECT_TRUE(s->karten()[0]->karte()->offen());
    EXPECT_TRUE(s->hinzufuegen()->isVisibleTo(&window));
    EXPECT_FALSE(s->grenzHinweis()->isVisibleTo(&window));

    // "Abbrechen" keeps the run.
    running = fakes::start(s->karten()[0]->entfernenFragen());
    dialog = shownDialog<VeylConfirmDialog>();
    ASSERT_TRUE(dialog);
    dialog->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(runs().size(), 4u);
}

TEST_F(ZugfahrtenTest, the_loco_number_shows_in_pairs_and_stays_stored_until_edited)
{
    seedRuns({VeylMap{{QStringLiteral("locoNumber"), QStringLiteral("185 123-4")}}});
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    ZugfahrtKarte* karte = s->karten().front();
    EXPECT_EQ(karte->loknummer()->lineEdit()->text(), QStringLiteral("18 51 23"));
    EXPECT_EQ(karte->karte()->titel(), QStringLiteral("Neue Zugfahrt 1"));
    EXPECT_EQ(runs().front().locoNumber, QStringLiteral("185 123-4"));
    karte->loknummer()->lineEdit()->clear();
    QTest::keyClicks(karte->loknummer()->lineEdit(), QStringLiteral("1234567"));
    EXPECT_EQ(runs().front().locoNumber, QStringLiteral("12 34 56"));
}

TEST_F(ZugfahrtenTest, km_fields_and_clear_icons_remove_their_values)
{
    seedRuns({VeylMap{{QStringLiteral("trainNumber"), QStringLiteral("4711")},
                      {QStringLiteral("evuCustomer"), QStringLiteral("Rail Nord")},
                      {QStringLiteral("takeoverTime"), DateTime::local(2025, 3, 3, 5, 40).toIso8601String()},
                      {QStringLiteral("startMileage"), 800},
                      {QStringLiteral("plannedArrivalTime"), DateTime::local(2025, 3, 3, 10, 0).toIso8601String()},
                      {QStringLiteral("trainRunId"), QStringLiteral("plan-1")}}});
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    ZugfahrtKarte* karte = s->karten().front();
    EXPECT_EQ(karte->kmStart()->lineEdit()->text(), QStringLiteral("800"));
    EXPECT_EQ(karte->evu()->angezeigt(), QStringLiteral("Rail Nord"));
    EXPECT_EQ(karte->uebernahme()->angezeigt(), QStringLiteral("03.03. 05:40"));
    EXPECT_EQ(karte->ankunft()->angezeigt(), QStringLiteral("--:--"));

    QTest::keyClicks(karte->kmEnde()->lineEdit(), QStringLiteral("950"));
    EXPECT_EQ(runs().front().endMileage, 950.0);
    EXPECT_EQ(karte->karte()->kopfSpalte()->parentWidget()->findChild<QLabel*>(QStringLiteral("zugfahrtLok"))->text(),
              QStringLiteral("Keine Loknr.  •  150 km"));
    // Deleting every digit removes the reading; so does the clear icon.
    karte->kmEnde()->lineEdit()->selectAll();
    QTest::keyClick(karte->kmEnde()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(runs().front().endMileage, std::nullopt);
    ASSERT_TRUE(karte->kmStart()->clearButton()->isVisibleTo(&window));
    static_cast<QAbstractButton*>(karte->kmStart()->clearButton())->click();
    EXPECT_EQ(runs().front().startMileage, std::nullopt);

    ASSERT_TRUE(karte->evu()->zeigtLeeren());
    karte->evu()->leerenButton()->click();
    EXPECT_EQ(runs().front().evuCustomer, std::nullopt);
    EXPECT_EQ(karte->evu()->angezeigt(), QStringLiteral("Wählen..."));
    karte->uebernahme()->leerenButton()->click();
    EXPECT_EQ(runs().front().takeoverTime, std::nullopt);
    EXPECT_FALSE(karte->uebernahme()->zeigtLeeren());
    // What dispatch planned stays.
    EXPECT_EQ(runs().front().trainRunId, QStringLiteral("plan-1"));
    EXPECT_EQ(runs().front().plannedArrivalTime, DateTime::local(2025, 3, 3, 10, 0));
    EXPECT_EQ(runs().front().trainNumber, QStringLiteral("4711"));
}

TEST_F(ZugfahrtenTest, service_type_company_and_times)
{
    seedRuns({VeylMap{{QStringLiteral("trainNumber"), QStringLiteral("4711")}}});
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    ZugfahrtKarte* karte = s->karten().front();
    EXPECT_EQ(karte->dienstart()->currentIndex(), -1);
    EXPECT_EQ(karte->dienstart()->itemText(6), QStringLiteral("WARTEN AUF ZUG"));
    karte->dienstart()->setCurrentIndex(1);
    EXPECT_EQ(runs().front().serviceType, ServiceType::extra);

    // The company search stores the chosen name in the run, not in the shift.
    auswahl.contacts = {EvuContact(QString(), QStringLiteral("Rail Nord"), {}, {}, {}, {}, {}, QStringLiteral("System"))};
    auto running = fakes::start(karte->evuWaehlen());
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(p);
    QTest::keyClicks(p->searchField(), QStringLiteral("rail"));
    p->flushSearch();
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(runs().front().evuCustomer, QStringLiteral("Rail Nord"));
    EXPECT_TRUE(vm->currentData()->shifts.front().clientName.text() == QStringLiteral("Alpha"));

    // Departure opens at the page's date, arrival at the departure.
    picker.answers->append(DateTime::local(2025, 3, 3, 22, 30));
    picker.answers->append(DateTime::local(2025, 3, 4, 1, 15));
    picker.answers->append(std::nullopt);
    fakes::start(karte->zeitWaehlen(0));
    ASSERT_TRUE(waitUntil([&] { return runs().front().departureTime.has_value(); }));
    fakes::start(karte->zeitWaehlen(1));
    ASSERT_TRUE(waitUntil([&] { return runs().front().arrivalTime.has_value(); }));
    auto nothing = fakes::start(karte->zeitWaehlen(1));
    ASSERT_TRUE(waitUntil([&] { return nothing->done; }));
    ASSERT_EQ(picker.openedAt->size(), 3);
    EXPECT_EQ((*picker.openedAt)[0], DateTime::local(2025, 3, 3));
    EXPECT_EQ((*picker.openedAt)[1], DateTime::local(2025, 3, 3, 22, 30));
    EXPECT_EQ(runs().front().arrivalTime, DateTime::local(2025, 3, 4, 1, 15));
    EXPECT_EQ(karte->abfahrt()->angezeigt(), QStringLiteral("03.03. 22:30"));
    EXPECT_EQ(karte->ankunft()->angezeigt(), QStringLiteral("04.03. 01:15"));
    EXPECT_EQ(fahrtUnterzeile(karte->fahrt()), QStringLiteral("22:30 – 01:15"));
}

TEST_F(ZugfahrtenTest, an_overlapping_run_is_marked_orange)
{
    seedRuns({VeylMap{{QStringLiteral("trainNumber"), QStringLiteral("1")}},
              VeylMap{{QStringLiteral("trainNumber"), QStringLiteral("2")}}});
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    vm->overlapKeys = {QStringLiteral("run_0_1")};
    vm->notifyListeners();
    EXPECT_FALSE(s->karten()[0]->ueberschneidet());
    EXPECT_EQ(s->karten()[0]->karte()->rahmenBreite(), 1);
    EXPECT_TRUE(s->karten()[1]->ueberschneidet());
    EXPECT_EQ(s->karten()[1]->karte()->rahmenFarbe(), kUeberschneidungsFarbe);
    EXPECT_EQ(s->karten()[1]->karte()->rahmenBreite(), 2);
    EXPECT_EQ(s->karten()[1]->karte()->symbol()->currentColor(), kUeberschneidungsFarbe);
}

TEST_F(ZugfahrtenTest, an_acknowledged_day_offers_no_add_button_and_takes_no_edit)
{
    seedRuns({VeylMap{{QStringLiteral("trainNumber"), QStringLiteral("4711")}}}, true);
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    EXPECT_FALSE(s->hinzufuegen()->isVisibleTo(&window));
    QTest::keyClicks(s->karten().front()->zugnummer()->lineEdit(), QStringLiteral("9"));
    EXPECT_EQ(runs().front().trainNumber, QStringLiteral("4711"));
}

TEST_F(ZugfahrtenTest, narrow_and_wide_layouts)
{
    seedRuns({VeylMap{{QStringLiteral("trainNumber"), QStringLiteral("4711")},
                      {QStringLiteral("locoNumber"), QStringLiteral("18 51 23")},
                      {QStringLiteral("departureLocation"), QStringLiteral("Hamburg-Harburg")},
                      {QStringLiteral("arrivalLocation"), QStringLiteral("Maschen Rbf")},
                      {QStringLiteral("departureTime"), DateTime::local(2025, 3, 3, 6, 5).toIso8601String()},
                      {QStringLiteral("arrivalTime"), DateTime::local(2025, 3, 3, 9, 40).toIso8601String()},
                      {QStringLiteral("evuCustomer"), QStringLiteral("Rail Nord")},
                      {QStringLiteral("serviceType"), QStringLiteral("planzug")},
                      {QStringLiteral("startMileage"), 800},
                      {QStringLiteral("endMileage"), 950}}});
    openAt(2025, 3, 3);
    ZugfahrtenAbschnitt* s = section();
    ZugfahrtKarte* karte = s->karten().front();
    struct Fall {
        int breite;
        bool zeitenNebeneinander;
        bool einzeilig;
        const char* bild;
    };
    for (const Fall& fall : {Fall{360, false, false, "narrow"}, Fall{440, true, false, "medium"},
                             Fall{640, true, true, "wide"}}) {
        window.resize(fall.breite, 900);
        QApplication::processEvents();
        SCOPED_TRACE(fall.breite);
        ASSERT_EQ(window.width(), fall.breite);
        EXPECT_EQ(karte->zeitenNebeneinander(), fall.zeitenNebeneinander);
        EXPECT_EQ(karte->uebernahmeInEinerZeile(), fall.einzeilig);
        savePicture(&window, QStringLiteral("roster_train_runs_%1_light.png").arg(QString::fromLatin1(fall.bild)));
        applyTheme(VeylThemeMode::dark);
        savePicture(&window, QStringLiteral("roster_train_runs_%1_dark.png").arg(QString::fromLatin1(fall.bild)));
        applyTheme(VeylThemeMode::light);
    }
}

} // namespace
} // namespace veyl::roster_day
