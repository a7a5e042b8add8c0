// The shift status dialog, removing a shift, the pick fields of the shift
// edit dialog and the status symbol buttons, over the real view model.
#include "features/roster_day/schicht_status_dialog.h"

#include "features/roster_day/tagesdetail_felder.h"
#include "features/roster_day/tagesstatus_karte.h"

#include "components/veyl_confirm.h"

#include "day_document/day_data.h"
#include "day_document/day_status.h"
#include "day_document/shift_entries.h"

#include "roster_vm_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using day_document::DayStatus;
using day_document::ServiceType;
using legacy::roster::RosterHinweisZaehler;
using veyl::roster::RosterEditMode;
using veyl::testing::waitUntil;

QStringList titlesOf(const QList<SchichtStatusEintrag>& entries)
{
    QStringList titles;
    for (const SchichtStatusEintrag& e : entries)
        titles.append(e.titel);
    return titles;
}

TEST(SchichtStatusEintraege, each_view_has_its_entries_in_order)
{
    EXPECT_EQ(titlesOf(schichtStatusEintraege(true, 1)),
              (QStringList{"Dienst (Normal)", "Bereitschaft", "Gastfahrt innerhalb Dienst", "Arbeitszug (AZ / Fz Rb Bau)",
                           "Schulung", "Baureihenschulung", "warten auf Zug", "Simulator", "Ausfall (Schicht)", "Frei",
                           "Urlaub", "Krank", "Verfügbar / Nicht verplant"}));
    EXPECT_EQ(titlesOf(schichtStatusEintraege(false, 2)),
              (QStringList{"Kastelor Dienst", "Wagenuntersuchung (WU)", "Rangierbegleitung (RB)",
                           "WU + Rangierbegleitung", "Bestreifung", "Bremsprobe (BrPr)", "Bereitschaft (KAST)",
                           "Weitere Tätigkeit …", "Arbeitszug (AZ / Fz Rb Bau)", "Schulung", "warten auf Zug",
                           "Ausfall (Schicht)", "Schicht löschen", "Frei", "Urlaub", "Krank",
                           "Verfügbar / Nicht verplant"}));
    const QList<SchichtStatusEintrag> kastelor = schichtStatusEintraege(false, 2);
    EXPECT_EQ(kastelor[3].taetigkeit, QStringLiteral("WU + RB"));
    EXPECT_EQ(kastelor[3].untertitel, QStringLiteral("Beides in einer Schicht"));
    EXPECT_EQ(kastelor[8].kennung, QStringLiteral("schichtstatus-arbeitszug"));
    EXPECT_EQ(kastelor[8].typ, ServiceType::arbeitszug);
    EXPECT_EQ(kastelor[12].farbe, QColor(0xE53935));
}

using fakes::VmAuswahl;

class SchichtStatusDialogTest : public fakes::RosterVmWidgetTest {
protected:
    // An own day (not planned by dispatch) with one or two shifts.
    void seedOwnDay(int shifts = 1, bool cancelled = false, bool acknowledged = false)
    {
        VeylList list;
        for (int i = 0; i < shifts; ++i) {
            VeylMap shift = fakes::rosterShift(DateTime::local(2025, 3, 3, 5 + 9 * i, 30),
                                               DateTime::local(2025, 3, 3, 13 + 9 * i, 0));
            shift.insert(QStringLiteral("isCancelled"), cancelled);
            list.push_back(shift);
        }
        VeylMap day{{QStringLiteral("shifts"), list}};
        if (acknowledged)
            day.insert(QStringLiteral("isAcknowledged"), true);
        seedDay("20250303", day);
    }
    SchichtStatusDialog* open(int shift = 0, SchichttauschAngebot angebot = {})
    {
        window.show();
        auswahl.vm = vm.get();
        auswahl.aktionen = &aktionen();
        running = fakes::start(showShiftStatusDialog(&window, *vm, aktionen(), shift, &auswahl, std::move(angebot)));
        return shownDialog<SchichtStatusDialog>();
    }
    // waitForEnd: the flow is over once the entry ran (the delete entry asks first).
    void choose(const QString& title, bool waitForEnd = true)
    {
        SchichtStatusDialog* dialog = shownDialog<SchichtStatusDialog>();
        ASSERT_TRUE(dialog);
        StatusEintragZeile* row = dialog->zeile(title);
        ASSERT_TRUE(row) << title.toStdString();
        row->click();
        if (waitForEnd) {
            ASSERT_TRUE(waitUntil([&] { return running->done; }));
        }
    }
    const day_document::ShiftSpecificData& shift(int index = 0) { return vm->currentData()->shifts[std::size_t(index)]; }

    VmAuswahl auswahl;
    std::shared_ptr<fakes::Running<bool>> running;
};

TEST_F(SchichtStatusDialogTest, standby_takes_eight_to_four_of_the_pages_date)
{
    seedOwnDay();
    openAt(2025, 3, 3);
    SchichtStatusDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Status für Schicht 1 ändern"));
    savePicture(dialog, QStringLiteral("roster_shift_status_dialog_driver_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(dialog, QStringLiteral("roster_shift_status_dialog_driver_dark.png"));
    applyTheme(VeylThemeMode::light);
    choose(QStringLiteral("Bereitschaft"));
    EXPECT_EQ(shift().activity.text(), QStringLiteral("Bereitschaft"));
    EXPECT_EQ(shift().scheduleStartTime->toLocal(), DateTime::local(2025, 3, 3, 8, 0));
    EXPECT_EQ(shift().scheduleEndTime->toLocal(), DateTime::local(2025, 3, 3, 16, 0));
}

TEST_F(SchichtStatusDialogTest, training_clears_the_cancelled_flag_and_cancelling_twice_undoes_it)
{
    seedOwnDay(1, true);
    openAt(2025, 3, 3);
    ASSERT_TRUE(shift().isCancelled);
    open();
    choose(QStringLiteral("Schulung"));
    EXPECT_EQ(shift().activity.text(), QStringLiteral("Schulung"));
    EXPECT_EQ(shift().serviceType, ServiceType::schulung);
    EXPECT_FALSE(shift().isCancelled);
    for (bool expected : {true, false}) {
        open();
        choose(QStringLiteral("Ausfall (Schicht)"));
        EXPECT_EQ(shift().isCancelled, expected);
    }
}

TEST_F(SchichtStatusDialogTest, a_locked_plan_refuses_the_shift_but_not_the_day_status)
{
    setModes(RosterEditMode::locked, RosterEditMode::locked);
    seedPlannedDay();
    openAt(2025, 3, 3);
    QSignalSpy refusals(vm->sperrHinweisZaehler(), &RosterHinweisZaehler::changed);
    open();
    choose(QStringLiteral("Schulung"));
    EXPECT_EQ(refusals.count(), 2);
    EXPECT_TRUE(shift().activity.text().isEmpty());
    EXPECT_FALSE(shift().serviceType);
    open();
    choose(QStringLiteral("Krank"));
    EXPECT_EQ(vm->currentData()->dayStatus, DayStatus::krank);
    EXPECT_EQ(refusals.count(), 2);
}

TEST_F(SchichtStatusDialogTest, the_kastelor_view_writes_its_codes)
{
    setRoles({VeylRole::kastelor});
    seedOwnDay();
    openAt(2025, 3, 3);
    ASSERT_FALSE(vm->isDriverView);
    SchichtStatusDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->zeile(QStringLiteral("Simulator")));
    savePicture(dialog, QStringLiteral("roster_shift_status_dialog_kastelor_light.png"));
    choose(QStringLiteral("WU + Rangierbegleitung"));
    EXPECT_EQ(shift().activity.text(), QStringLiteral("WU + RB"));
    open();
    choose(QStringLiteral("Arbeitszug (AZ / Fz Rb Bau)"));
    EXPECT_EQ(shift().activity.text(), QStringLiteral("Arbeitszug"));
    EXPECT_EQ(shift().serviceType, ServiceType::arbeitszug);
}

TEST_F(SchichtStatusDialogTest, removing_a_shift_asks_first_and_the_last_shift_has_no_entry)
{
    seedOwnDay(2);
    openAt(2025, 3, 3);
    open(1);
    choose(QStringLiteral("Schicht löschen"), false);
    ASSERT_EQ(vm->currentData()->shifts.size(), 2u);
    VeylConfirmDialog* confirm = shownDialog<VeylConfirmDialog>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->windowTitle(), QStringLiteral("Schicht entfernen?"));
    confirm->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    ASSERT_EQ(vm->currentData()->shifts.size(), 1u);
    EXPECT_EQ(shift().scheduleStartTime->toLocal(), DateTime::local(2025, 3, 3, 5, 30));
    SchichtStatusDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->zeile(QStringLiteral("Schicht löschen")));
    dialog->reject();
}

TEST_F(SchichtStatusDialogTest, the_swap_offer_shows_only_on_a_day_not_acknowledged_and_closes_the_dialog)
{
    int built = 0;
    std::function<void()> offered;
    SchichttauschAngebot angebot = [&](const DateTime& date, const day_document::DayData&, int position,
                                       const QString& name, std::function<void()> done) -> QWidget* {
        ++built;
        EXPECT_EQ(date, DateTime::local(2025, 3, 3));
        EXPECT_EQ(position, 0);
        EXPECT_EQ(name, QStringLiteral("Erika Muster"));
        offered = done;
        return new QPushButton(QStringLiteral("Zum Tausch anbieten"));
    };
    seedOwnDay();
    openAt(2025, 3, 3);
    SchichtStatusDialog* dialog = open(0, angebot);
    ASSERT_TRUE(dialog && dialog->angebot());
    EXPECT_EQ(built, 1);
    offered();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(shift().activity.text(), QString());

    seedOwnDay(1, false, true);
    openAt(2025, 3, 3);
    dialog = open(0, angebot);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->angebot());
    EXPECT_EQ(built, 1);
    dialog->reject();
}

// --- Pick fields and symbol buttons ------------------------------------------

TEST_F(SchichtStatusDialogTest, the_pick_fields_write_through_the_view_model)
{
    seedOwnDay();
    openAt(2025, 3, 3);
    auswahl.vm = vm.get();
    auswahl.aktionen = &aktionen();
    fakes::FakePicker picker;
    picker.answers->append(DateTime::local(2025, 3, 3, 6, 15));
    int redraws = 0;
    auto* fields = new SchichtBearbeitenFelder(*vm, aktionen(), 0, &auswahl, [&] { ++redraws; }, picker.picker(), &window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(fields);
    column->addStretch(1);
    window.show();
    EXPECT_EQ(fields->kunde()->angezeigt(), QStringLiteral("Alpha"));
    EXPECT_TRUE(fields->kunde()->zeigtLeeren());
    EXPECT_EQ(fields->einsatzort()->angezeigt(), QStringLiteral("Wählen..."));
    EXPECT_FALSE(fields->einsatzort()->zeigtLeeren());
    EXPECT_EQ(fields->beginn()->angezeigt(), QStringLiteral("05:30"));
    EXPECT_FALSE(fields->beginn()->zeigtLeeren());
    savePicture(&window, QStringLiteral("roster_shift_edit_fields_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_shift_edit_fields_dark.png"));
    applyTheme(VeylThemeMode::light);

    fakes::start(fields->beginnWaehlen());
    ASSERT_TRUE(waitUntil([&] { return fields->beginn()->wert() == QStringLiteral("06:15"); }));
    EXPECT_EQ(picker.openedAt->first(), DateTime::local(2025, 3, 3, 5, 30));
    EXPECT_EQ(shift().scheduleStartTime->toLocal(), DateTime::local(2025, 3, 3, 6, 15));
    EXPECT_EQ(redraws, 1);

    fields->kunde()->leerenButton()->click();
    EXPECT_TRUE(shift().clientName.text().isEmpty());
    EXPECT_FALSE(shift().evuCustomer);
    EXPECT_EQ(fields->kunde()->angezeigt(), QStringLiteral("Wählen..."));
    EXPECT_EQ(redraws, 2);

    // A value of blanks only reads as empty.
    fields->einsatzort()->setWert(QStringLiteral("   "));
    EXPECT_EQ(fields->einsatzort()->angezeigt(), QStringLiteral("Wählen..."));
    EXPECT_FALSE(fields->einsatzort()->zeigtLeeren());
}

TEST_F(SchichtStatusDialogTest, symbol_buttons_without_an_action_say_the_day_is_acknowledged)
{
    int taps = 0;
    auto* row = new QHBoxLayout(&window);
    QWidget* tune = statusSymbolAktion(QStringLiteral("Schichtstatus ändern - Dienst, Bereitschaft, Ausfall"),
                                       QStringLiteral("tune"), [&] { ++taps; }, QColor(0x1565C0), false, &window);
    QWidget* edit = statusSymbolAktion(QStringLiteral("Einsatzort, Kunde und geplante Dienstzeit ändern"),
                                       QStringLiteral("edit"), [&] { ++taps; }, QColor(0x1565C0), true, &window);
    QWidget* locked = statusSymbolAktion(QStringLiteral("Einsatzort, Kunde und geplante Dienstzeit ändern"),
                                         QStringLiteral("edit"), {}, QColor(0x1565C0), true, &window);
    row->addWidget(tune);
    row->addWidget(edit);
    row->addWidget(locked);
    row->addStretch(1);
    window.resize(200, 60);
    window.show();
    qobject_cast<QToolButton*>(edit)->click();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(tune->toolTip(), QStringLiteral("Schichtstatus ändern - Dienst, Bereitschaft, Ausfall"));
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_EQ(locked->toolTip(), QStringLiteral("Der Tag ist quittiert und kann nicht mehr geändert werden"));
    EXPECT_GE(tune->width(), 40);
    savePicture(&window, QStringLiteral("roster_status_symbols_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_status_symbols_dark.png"));
}

} // namespace
} // namespace veyl::roster_day
