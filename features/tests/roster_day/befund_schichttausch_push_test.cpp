// The findings sheet and its accept action, the shift swap card with its
// page, and the jump to a pushed day.
#include "features/roster_day/befund_blatt.h"
#include "features/roster_day/push_zum_tag.h"
#include "features/roster_day/schichttausch_karte.h"

#include "components/veyl_overlays.h"
#include "home/frame/veyl_navigator.h"
#include "home/push/veyl_push_inbox.h"
#include "home/push/veyl_push_target.h"
#include "swap/shift_swap_repository.h"

#include "day_document/day_data.h"

#include "roster_vm_fixture.h"

#include "case_name.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using day_document::Befund;
using day_document::Dringlichkeit;
using veyl::testing::waitUntil;

// --- Findings ----------------------------------------------------------------

class BefundBlattTest : public fakes::RosterVmWidgetTest {
protected:
    VeylBottomSheet* sheet() { return window.findChild<VeylBottomSheet*>(); }
};

TEST_F(BefundBlattTest, accepting_one_of_three_closes_the_sheet_and_the_rest_come_back)
{
    std::vector<Befund> open{
        {QStringLiteral("pause_ohne_ende"), Dringlichkeit::warnung, QStringLiteral("Eine Pause hat einen Beginn, aber kein Ende."),
         QStringLiteral("Ohne Ende laesst sie sich nicht rechnen und wird ignoriert.")},
        {QStringLiteral("dauer_ueber_16_ist"), Dringlichkeit::hinweis, QStringLiteral("Ist-Zeit ergibt 17,50 Stunden."),
         QStringLiteral("Bitte kurz gegenpruefen.")},
        {QStringLiteral("reise_ohne_ende"), Dringlichkeit::warnung, QStringLiteral("Eine An- oder Abreise hat kein Ende."),
         QString()},
    };
    window.resize(480, 640);
    window.show();
    QStringList accepted;
    const auto accept = [&](const QString& code) {
        accepted.append(code);
        open.erase(std::remove_if(open.begin(), open.end(), [&](const Befund& b) { return b.code == code; }), open.end());
    };
    QPointer<VeylBottomSheet> first = BefundBlatt::zeigen(&window, open, accept);
    ASSERT_TRUE(first);
    auto* blatt = qobject_cast<BefundBlatt*>(first->content());
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->symbole(), (QStringList{"warning", "info", "warning"}));
    ASSERT_EQ(blatt->annehmenButtons().size(), 3);
    // The sheet slides in before it is pictured.
    EXPECT_TRUE(waitUntil([&] {
        QCoreApplication::processEvents();
        return first->panel()->geometry().bottom() <= window.height();
    }));
    EXPECT_EQ(blatt->annehmenButtons()[1]->text(), QStringLiteral("Trotzdem übernehmen"));
    savePicture(&window, QStringLiteral("roster_findings_sheet_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&window, QStringLiteral("roster_findings_sheet_dark.png"));
    applyTheme(VeylThemeMode::light);

    blatt->annehmenButtons()[1]->click();
    EXPECT_EQ(accepted, QStringList{"dauer_ueber_16_ist"});
    ASSERT_TRUE(waitUntil([&] { return !first || first->isClosing(); }));
    EXPECT_TRUE(!first || !first->isVisible());

    QPointer<VeylBottomSheet> second = BefundBlatt::zeigen(&window, open, accept);
    ASSERT_TRUE(second);
    auto* again = qobject_cast<BefundBlatt*>(second->content());
    ASSERT_EQ(again->befunde().size(), 2u);
    EXPECT_EQ(again->befunde()[0].code, QStringLiteral("pause_ohne_ende"));
    EXPECT_EQ(again->befunde()[1].code, QStringLiteral("reise_ohne_ende"));
    second->done(0);
}

TEST_F(BefundBlattTest, the_accept_action_confirms_the_finding_where_it_is_open_and_saves)
{
    VeylMap longShift = fakes::rosterShift(DateTime::local(2025, 3, 3, 5, 0), DateTime::local(2025, 3, 3, 13, 0));
    longShift.insert(QStringLiteral("startTime"), DateTime::local(2025, 3, 3, 5, 0).toIso8601String());
    longShift.insert(QStringLiteral("endTime"), DateTime::local(2025, 3, 3, 22, 30).toIso8601String());
    VeylMap shortShift = fakes::rosterShift(DateTime::local(2025, 3, 3, 23, 0), DateTime::local(2025, 3, 3, 23, 30));
    seedDay("20250303", {{QStringLiteral("shifts"), VeylList{longShift, shortShift}}});
    openAt(2025, 3, 3);
    const std::vector<Befund> before = day_document::offeneBefundeDesTages(*vm->currentData());
    // The long shift's length, and the second shift has planned times only.
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].code, QStringLiteral("dauer_ueber_16_ist"));
    EXPECT_EQ(before[1].code, QStringLiteral("nur_planzeiten"));

    befundBestaetigen(*vm, before[0].code);
    const std::vector<Befund> after = day_document::offeneBefundeDesTages(*vm->currentData());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].code, QStringLiteral("nur_planzeiten"));
    EXPECT_EQ(vm->currentData()->shifts[0].bestaetigteHinweise, QStringList{"dauer_ueber_16_ist"});
    EXPECT_TRUE(vm->currentData()->shifts[1].bestaetigteHinweise.isEmpty());
    flush();
    const VeylList stored = storedDay("20250303").value(u"shifts").toList();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].toMap().value(u"bestaetigteHinweise").toList().size(), 1u);
}

// --- The swap card -----------------------------------------------------------

class SchichttauschKarteTest : public fakes::RosterVmWidgetTest {
protected:
    std::unique_ptr<swap::ShiftSwapRepository> repository()
    {
        return std::make_unique<swap::ShiftSwapRepository>(store, sessions);
    }
};

TEST_F(SchichttauschKarteTest, nobody_without_a_swap_group_sees_the_card)
{
    SchichttauschKarte withoutRepository(QStringLiteral("Erika Muster"), nullptr);
    EXPECT_FALSE(withoutRepository.angeboten());
    setRoles({VeylRole::dispatcher});
    auto repo = repository();
    SchichttauschKarte noGroup(QStringLiteral("Erika Muster"), repo.get());
    EXPECT_FALSE(noGroup.angeboten());
    sessions.set(std::nullopt);
    SchichttauschKarte signedOut(QStringLiteral("Erika Muster"), repo.get());
    EXPECT_FALSE(signedOut.angeboten());
}

TEST_F(SchichttauschKarteTest, a_driver_sees_the_card_and_a_tap_opens_the_swap_page)
{
    auto repo = repository();
    // The navigator owns its first page.
    auto* root = new QWidget;
    VeylNavigator navigator(root);
    navigator.resize(420, 600);
    auto* column = new QVBoxLayout(root);
    auto* card = new SchichttauschKarte(QStringLiteral("Erika Muster"), repo.get(), root);
    column->addWidget(card);
    column->addStretch(1);
    navigator.show();
    ASSERT_TRUE(card->angeboten());
    EXPECT_EQ(card->titel(), QStringLiteral("Schichttausch"));
    EXPECT_EQ(card->zeile(), QStringLiteral("Angebote · Meine Tausche"));
    savePicture(&navigator, QStringLiteral("roster_swap_card_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(&navigator, QStringLiteral("roster_swap_card_dark.png"));
    applyTheme(VeylThemeMode::light);

    card->oeffnen();
    ASSERT_EQ(navigator.depth(), 2);
    auto* page = qobject_cast<SchichttauschSeite*>(navigator.top());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->inhalt());
    auto* back = page->findChild<QAbstractButton*>(QStringLiteral("schichttauschZurueck"));
    ASSERT_TRUE(back);
    back->click();
    ASSERT_TRUE(waitUntil([&] { return navigator.depth() == 1; }));
}

// --- Pushed days ---------------------------------------------------------------

struct PushCase {
    const char* name;
    const char* route;
    std::optional<QString> key;
    std::optional<QDate> day;
};

class PushZielTagTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushZielTagTest, only_a_real_day_of_a_roster_push_counts)
{
    const PushCase& c = GetParam();
    const std::optional<DateTime> day = pushZielTag(VeylPushTarget{QString::fromLatin1(c.route), c.key});
    ASSERT_EQ(day.has_value(), c.day.has_value());
    if (day) {
        EXPECT_EQ(day->toLocal(), DateTime::local(c.day->year(), c.day->month(), c.day->day()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PushZielTagTest,
    ::testing::Values(PushCase{"twenty_eighth_of_february", "dienstplan", QStringLiteral("20260228"), QDate(2026, 2, 28)},
                      PushCase{"key_with_blanks", "dienstplan", QStringLiteral(" 20260301 "), QDate(2026, 3, 1)},
                      PushCase{"thirtieth_of_february", "dienstplan", QStringLiteral("20260230"), std::nullopt},
                      PushCase{"seven_digits", "dienstplan", QStringLiteral("2026022"), std::nullopt},
                      PushCase{"blank_key", "dienstplan", QStringLiteral("  "), std::nullopt},
                      PushCase{"no_key", "dienstplan", std::nullopt, std::nullopt},
                      PushCase{"chat_push", "chat", QStringLiteral("20260228"), std::nullopt}),
    veyl::testing::RowName());

class PushZumTagTest : public ::testing::Test {
protected:
    void TearDown() override { VeylPushInbox::instance().setTarget(std::nullopt); }
    VeylPushInbox& inbox = VeylPushInbox::instance();
};

TEST_F(PushZumTagTest, a_chat_push_stays_for_its_own_page)
{
    QList<DateTime> jumps;
    PushZumTag watcher([] { return true; }, [&](const DateTime& day) { jumps.append(day); });
    inbox.setTarget(VeylPushTarget{QStringLiteral("chat"), QStringLiteral("room1")});
    EXPECT_TRUE(jumps.isEmpty());
    EXPECT_EQ(inbox.target(), (VeylPushTarget{QStringLiteral("chat"), QStringLiteral("room1")}));
    EXPECT_FALSE(pushZumTagAbholen(inbox));
    EXPECT_TRUE(inbox.target());
}

TEST_F(PushZumTagTest, a_roster_push_jumps_at_once_or_at_the_first_frame)
{
    bool ready = false;
    QList<DateTime> jumps;
    PushZumTag watcher([&] { return ready; }, [&](const DateTime& day) { jumps.append(day); });
    inbox.setTarget(VeylPushTarget{QStringLiteral("dienstplan"), QStringLiteral("20260228")});
    EXPECT_TRUE(jumps.isEmpty());
    EXPECT_TRUE(inbox.target());
    ready = true;
    EXPECT_TRUE(watcher.ersterFrame());
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps.first(), DateTime::local(2026, 2, 28));
    EXPECT_FALSE(inbox.target());

    // Once the page is ready a push is taken as it comes; an impossible day
    // is taken and ignored.
    inbox.setTarget(VeylPushTarget{QStringLiteral("dienstplan"), QStringLiteral("20260230")});
    EXPECT_EQ(jumps.size(), 1);
    EXPECT_FALSE(inbox.target());
    inbox.setTarget(VeylPushTarget{QStringLiteral("dienstplan"), QStringLiteral("20260301")});
    ASSERT_EQ(jumps.size(), 2);
    EXPECT_EQ(jumps.last(), DateTime::local(2026, 3, 1));
}

} // namespace
} // namespace veyl::roster_day
