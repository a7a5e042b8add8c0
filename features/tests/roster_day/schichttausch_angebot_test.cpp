// The swap offer of the shift status dialog: shown for an offerable shift,
// the offer dialog with its group choice, the stored offer closing the
// status dialog.
#include "features/roster_day/schichttausch_angebot.h"

#include "features/roster_day/schicht_status_dialog.h"
#include "features/shift_swap/shift_swap_offer.h"

#include "components/veyl_snack_bar.h"

#include "roster_vm_fixture.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using veyl::testing::waitUntil;

class SchichttauschAngebotTest : public fakes::RosterVmWidgetTest {
protected:
    // A day far ahead (the offer's own check uses today's real date).
    void seedFutureDay(bool withTimes = true)
    {
        VeylMap shift = withTimes ? fakes::rosterShift(DateTime::local(2034, 6, 5, 6, 0), DateTime::local(2034, 6, 5, 14, 0))
                                  : VeylMap{{QStringLiteral("clientName"), "Alpha"}};
        seedDay("20340605", {{QStringLiteral("shifts"), VeylList{shift}}});
    }
    SchichtStatusDialog* openStatus()
    {
        window.show();
        running = fakes::start(showShiftStatusDialog(&window, *vm, aktionen(), 0, nullptr));
        return shownDialog<SchichtStatusDialog>();
    }
    std::shared_ptr<fakes::Running<bool>> running;
};

TEST_F(SchichttauschAngebotTest, an_offer_to_the_only_group_closes_the_status_dialog)
{
    seedFutureDay();
    openAt(2034, 6, 5);
    SchichtStatusDialog* status = openStatus();
    ASSERT_TRUE(status && status->angebot());
    EXPECT_EQ(status->angebot()->objectName(), QStringLiteral("schichttausch-anbieten-0"));
    auto* button = status->angebot()->findChild<QPushButton*>(QStringLiteral("shiftSwap.offer"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Zum Tausch anbieten"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Kollegen Ihrer Gruppe sehen nur Tag und Uhrzeit; die Disposition entscheidet."));
    button->click();
    shift_swap::ShiftSwapOfferDialog* offer = shownDialog<shift_swap::ShiftSwapOfferDialog>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->groupButtons().isEmpty());
    savePicture(offer, QStringLiteral("roster_swap_offer_dialog_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(offer, QStringLiteral("roster_swap_offer_dialog_dark.png"));
    applyTheme(VeylThemeMode::light);
    offer->offerButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_EQ(VeylSnackBarHost::of(&window)->currentText(),
              QStringLiteral("Angeboten."));
    EXPECT_EQ(vm->currentData()->shifts[0].activity.text(), QString());
}

TEST_F(SchichttauschAngebotTest, both_roles_choose_the_group_and_a_second_offer_is_refused)
{
    setRoles({VeylRole::driver, VeylRole::kastelor});
    seedFutureDay();
    openAt(2034, 6, 5);
    for (int round = 0; round < 2; ++round) {
        SchichtStatusDialog* status = openStatus();
        ASSERT_TRUE(status && status->angebot());
        status->angebot()->findChild<QPushButton*>(QStringLiteral("shiftSwap.offer"))->click();
        shift_swap::ShiftSwapOfferDialog* offer = shownDialog<shift_swap::ShiftSwapOfferDialog>();
        ASSERT_TRUE(offer);
        ASSERT_EQ(offer->groupButtons().size(), 2);
        EXPECT_EQ(offer->group(), swap::ShiftSwapGroup::trainDriver);
        offer->groupButtons()[1]->setChecked(true);
        EXPECT_EQ(offer->group(), swap::ShiftSwapGroup::kastelor);
        offer->offerButton()->click();
        if (round == 0) {
            ASSERT_TRUE(waitUntil([&] { return running->done; }));
            continue;
        }
        // The same slot again: refused, and the status dialog stays open.
        ASSERT_TRUE(waitUntil([&] {
            return VeylSnackBarHost::of(&window)->currentText().startsWith(QStringLiteral("Nicht angeboten."));
        }));
        EXPECT_FALSE(running->done);
        status->reject();
        ASSERT_TRUE(waitUntil([&] { return running->done; }));
    }
}

TEST_F(SchichttauschAngebotTest, a_shift_without_planned_times_cannot_be_offered)
{
    seedFutureDay(false);
    openAt(2034, 6, 5);
    SchichtStatusDialog* status = openStatus();
    ASSERT_TRUE(status && status->angebot());
    auto* button = status->angebot()->findChild<QPushButton*>(QStringLiteral("shiftSwap.offer"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Die Schicht hat keine vollständigen Planzeiten."));
    status->reject();
}

TEST_F(SchichttauschAngebotTest, a_day_before_today_offers_nothing)
{
    seedFutureDay();
    time.advance(std::chrono::hours(24 * 365 * 10));
    openAt(2034, 6, 5);
    ASSERT_LT(DateTime::local(2034, 6, 5), vm->jetzt());
    SchichtStatusDialog* status = openStatus();
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->angebot());
    status->reject();
}

} // namespace
} // namespace veyl::roster_day
