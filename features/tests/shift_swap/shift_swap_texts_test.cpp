// The shift swap's texts and shared display pieces: day and slot texts,
// failure reasons, phase tones and the status pill.
#include "features/shift_swap/my_shift_swaps.h"
#include "features/shift_swap/shift_swap_pieces.h"
#include "features/shift_swap/shift_swap_texts.h"

#include "collection/veyl_collection.h"
#include "roster/roster_day.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "adaptive/veyl_context.h"
#include "theme/veyl_colors.h"

#include <gtest/gtest.h>

#include <memory>

namespace veyl::shift_swap {
namespace {

using swap::ShiftSwapPhase;
using swap::ShiftSwapProblem;

std::unique_ptr<VeylLocalizations> catalogue(const char* locale)
{
    return lookupVeylLocalizations(QString::fromLatin1(locale));
}

template <typename E>
std::exception_ptr errorOf(E error)
{
    return std::make_exception_ptr(std::move(error));
}

struct DayCase {
    const char* name;
    const char* locale;
    const char* key;
    const char* expected;
};

const DayCase kDayCases[] = {
    {"german_day_with_weekday_and_month", "de", "20260318", "Mi., 18. März 2026"},
    {"english_day_in_its_own_order", "en", "20260318", "Wed, Mar 18, 2026"},
    {"thirtieth_of_february_stays_a_key", "de", "20260230", "20260230"},
    {"key_with_dashes_stays_as_written", "de", "2026-03-18", "2026-03-18"},
    {"empty_key_stays_empty", "de", "", ""},
};

TEST(ShiftSwapTextsTest, days_are_formatted_only_when_the_key_names_a_real_day)
{
    for (const DayCase& c : kDayCases) {
        const auto texts = catalogue(c.locale);
        EXPECT_EQ(ShiftSwapTexts::day(*texts, QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(ShiftSwapTextsTest, slots_run_from_midnight_to_the_last_minute)
{
    const auto de = catalogue("de");
    EXPECT_EQ(ShiftSwapTexts::slot(*de, QStringLiteral("20260318"), 0, 1439),
              QStringLiteral("Mi., 18. März 2026 · 00:00–23:59"));
    swap::ShiftSwapOffer offer;
    offer.dayKey = QStringLiteral("20260320");
    offer.startMinuteOfDay = 365;
    offer.endMinuteOfDay = 845;
    EXPECT_EQ(ShiftSwapTexts::offerSlot(*de, offer), QStringLiteral("Fr., 20. März 2026 · 06:05–14:05"));
}

TEST(ShiftSwapTextsTest, date_and_time_are_local_and_numeric)
{
    // 13:05 UTC is 14:05 in Berlin in March.
    EXPECT_EQ(ShiftSwapTexts::dateTime(*catalogue("de"), DateTime::utc(2026, 3, 18, 13, 5)),
              QStringLiteral("18.3.2026, 14:05"));
    EXPECT_EQ(ShiftSwapTexts::dateTime(*catalogue("en"), DateTime::utc(2026, 3, 18, 13, 5)),
              QStringLiteral("3/18/2026, 14:05"));
}

struct ReasonCase {
    const char* name;
    std::exception_ptr error;
    QString expected;
};

TEST(ShiftSwapTextsTest, every_error_has_a_reason)
{
    const auto de = catalogue("de");
    const roster::RosterDayRef day(QStringLiteral("u1"), DateTime::local(2026, 3, 18));
    const ReasonCase cases[] = {
        {"refusal", errorOf(swap::ShiftSwapRefused(ShiftSwapProblem::gone)), de->shiftSwapProblemGone()},
        {"locked_day", errorOf(roster::RosterDayLocked(day, roster::RosterDayLockReason::monthLocked)),
         de->shiftSwapProblemLocked()},
        {"day_that_may_not_go", errorOf(roster::RosterDayNotRemovable(day)), de->shiftSwapProblemShiftChanged()},
        {"refused_write",
         errorOf(VeylWriteDenied(QStringLiteral("shift_swap_details"), VeylWriteDenialReason::missingRole,
                                 VeylWriteRules::everyone, {})),
         de->calendarFailureNoPermission()},
        {"server_away", errorOf(StateError(QStringLiteral("[cloud_firestore/unavailable] weg"))),
         de->calendarFailureUnavailable()},
        {"anything_else", errorOf(std::runtime_error("kaputt")), de->calendarFailureUnknown()},
        {"no_error_at_all", nullptr, de->calendarFailureUnknown()},
    };
    for (const ReasonCase& c : cases)
        EXPECT_EQ(ShiftSwapTexts::reason(*de, c.error), c.expected) << c.name;
}

TEST(ShiftSwapTextsTest, a_failure_reads_title_blank_and_reason)
{
    const auto de = catalogue("de");
    EXPECT_EQ(ShiftSwapTexts::failure(de->shiftSwapOfferFailed(), *de,
                                      errorOf(swap::ShiftSwapRefused(ShiftSwapProblem::pastDay))),
              QStringLiteral("Nicht angeboten. Der Tag ist vorbei."));
}

TEST(ShiftSwapTextsTest, withdrawn_and_expired_phases_are_neutral)
{
    const VeylColors colors = VeylColors::fromPalette(VeylBrightness::light);
    EXPECT_EQ(ShiftSwapTexts::tone(colors, ShiftSwapPhase::open), colors.info);
    EXPECT_EQ(ShiftSwapTexts::tone(colors, ShiftSwapPhase::taken), colors.warning);
    EXPECT_EQ(ShiftSwapTexts::tone(colors, ShiftSwapPhase::approved), colors.success);
    EXPECT_EQ(ShiftSwapTexts::tone(colors, ShiftSwapPhase::rejected), colors.danger);
    EXPECT_FALSE(ShiftSwapTexts::tone(colors, ShiftSwapPhase::withdrawn));
    EXPECT_FALSE(ShiftSwapTexts::tone(colors, ShiftSwapPhase::expired));
    EXPECT_EQ(ShiftSwapTexts::phase(*catalogue("de"), ShiftSwapPhase::expired), QStringLiteral("Abgelaufen"));
    EXPECT_EQ(ShiftSwapTexts::phase(*catalogue("en"), ShiftSwapPhase::open), QStringLiteral("Open"));
}

TEST(DispoPillTest, a_pill_without_role_is_neutral)
{
    DispoPill neutral(QStringLiteral("Von Ihnen angeboten"));
    EXPECT_FALSE(neutral.role());
    EXPECT_EQ(neutral.text(), QStringLiteral("Von Ihnen angeboten"));
    EXPECT_EQ(neutral.focusPolicy(), Qt::NoFocus);
    DispoPill open(QStringLiteral("Offen"), [](const VeylColors& colors) { return std::optional(colors.info); });
    ASSERT_TRUE(open.role());
    EXPECT_EQ(*open.role(), VeylContext::veylColors(&open).info);
}

TEST(MyShiftSwapLinesTest, label_counter_or_give_away_and_reason_in_order)
{
    const auto de = catalogue("de");
    swap::ShiftSwap entry;
    entry.offer.dayKey = QStringLiteral("20260320");
    entry.details.shiftLabel = QStringLiteral("06:00 · Alpha");
    EXPECT_EQ(myShiftSwapLines(*de, entry), QStringList{"06:00 · Alpha"}) << "open: no counter line";

    entry.offer.status = swap::ShiftSwapStatus::taken;
    entry.details.takerId = QStringLiteral("u2");
    EXPECT_EQ(myShiftSwapLines(*de, entry), QStringList({"06:00 · Alpha", "Ohne Gegenangebot (Abgabe)"}));

    entry.details.counter = swap::ShiftSwapShift{QStringLiteral("20260321"), 0, 600, 1080, std::nullopt};
    entry.offer.status = swap::ShiftSwapStatus::rejected;
    entry.details.rejectionReason = QStringLiteral("Zu knapp");
    EXPECT_EQ(myShiftSwapLines(*de, entry),
              QStringList({"06:00 · Alpha", "Gegenangebot: Sa., 21. März 2026 · 10:00–18:00", "Grund: Zu knapp"}));
}

} // namespace
} // namespace veyl::shift_swap
