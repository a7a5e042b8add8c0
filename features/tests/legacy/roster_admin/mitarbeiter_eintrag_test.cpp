// The month editor's employee entry with its live day status, and the
// status chip of the week status row.
#include "legacy/roster_admin/mitarbeiter_eintrag.h"

#include "admin_pages_fixture.h"

#include "adaptive/veyl_context.h"
#include "day_document/day_status.h"
#include "theme/veyl_colors.h"

#include <QSignalSpy>
#include <QTest>

namespace veyl::legacy::roster_admin::seiten_test {
namespace {

using veyl::testing::waitUntil;

class UserListItemTest : public AdminSeitenFixture {
protected:
    UserListItemTest()
    {
        seed(QStringLiteral("users"), QStringLiteral("anna"), konto("Anna Berg", {"driver"}));
        seed(QStringLiteral("users"), QStringLiteral("disp"), konto("Dora Dispo", {"dispatcher"}));
    }

    compat::AppUser anna()
    {
        compat::AppUser user;
        user.id = QStringLiteral("anna");
        user.displayName = QStringLiteral("Anna Berg");
        return user;
    }
};

TEST_F(UserListItemTest, follows_the_day_live_and_moves_only_when_employee_or_date_change)
{
    tag("anna", QStringLiteral("20250305"),
        VeylMap{{QStringLiteral("dayStatus"), "none"},
                {QStringLiteral("shifts"), VeylList{schicht("HH", "2025-03-05T06:30:00.000")}}});
    tag("anna", QStringLiteral("20250306"), VeylMap{{QStringLiteral("dayStatus"), "urlaub"}});
    int taps = 0;
    UserListItem eintrag(daten, anna(), false, DateTime::local(2025, 3, 5, 9), [&] { ++taps; });
    eintrag.resize(320, 72);
    EXPECT_EQ(eintrag.objectName(), QStringLiteral("mitarbeiter_anna"));
    ASSERT_TRUE(waitUntil([&] { return eintrag.status().text == QStringLiteral("06:30 HH"); }));
    EXPECT_FALSE(eintrag.statusFarbe().isValid());

    // Another time of the same day keeps the subscription.
    eintrag.setInputs(anna(), true, DateTime::local(2025, 3, 5, 18));
    EXPECT_EQ(eintrag.abonnements(), 1);
    eintrag.setInputs(anna(), true, DateTime::local(2025, 3, 6));
    EXPECT_EQ(eintrag.abonnements(), 2);
    ASSERT_TRUE(waitUntil([&] { return eintrag.status().text == QStringLiteral("URLAUB"); }));
    EXPECT_EQ(eintrag.statusFarbe(), listenStatusFarbe(day_document::DayStatus::urlaub));
    bild(&eintrag, QStringLiteral("roster_admin_user_list_item_selected.png"));

    // A change of the day arrives without a new subscription.
    tag("anna", QStringLiteral("20250306"), VeylMap{{QStringLiteral("dayStatus"), "frei"}});
    ASSERT_TRUE(waitUntil([&] { return eintrag.status().text == QStringLiteral("FREI"); }));

    eintrag.setInputs(anna(), false, DateTime::local(2025, 3, 7));
    ASSERT_TRUE(waitUntil([&] { return eintrag.status().text == QStringLiteral("Kein Eintrag"); }));
    EXPECT_FALSE(eintrag.statusFarbe().isValid());

    QTest::mouseClick(&eintrag, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(taps, 1);
}

TEST_F(UserListItemTest, a_refused_read_leaves_the_entry_without_status)
{
    alsRollen("ben", {VeylRole::driver});
    tag("anna", QStringLiteral("20250306"), VeylMap{{QStringLiteral("dayStatus"), "urlaub"}});
    UserListItem eintrag(daten, anna(), false, DateTime::local(2025, 3, 6), {});
    QTest::qWait(0);
    EXPECT_EQ(eintrag.status().text, QStringLiteral("Kein Eintrag"));
}

class StatusChipTest : public AdminSeitenFixture {};

TEST_F(StatusChipTest, paints_from_the_role_or_the_muted_colours)
{
    const VeylColorRole rolle{QColor(0x15, 0x58, 0x6B), QColor(0xD0, 0xEE, 0xF5), QColor(0x05, 0x20, 0x28)};
    StatusChip mitRolle(QStringLiteral("event"), QStringLiteral("Urlaub"), QStringLiteral("Urlaub geplant"), rolle, {},
                        true);
    EXPECT_EQ(mitRolle.farben().hintergrund, rolle.container);
    EXPECT_EQ(mitRolle.farben().rand, rolle.base);
    EXPECT_EQ(mitRolle.farben().text, rolle.onContainer);
    EXPECT_EQ(mitRolle.farben().symbol, rolle.base);

    StatusChip ohne(QStringLiteral("event"), QStringLiteral("KW 10"), QStringLiteral("Woche"), std::nullopt, {}, false);
    const VeylColors colors = VeylContext::veylColors(&ohne);
    EXPECT_EQ(ohne.farben().hintergrund, colors.surfaceSunken);
    EXPECT_EQ(ohne.farben().rand, colors.outline);
    EXPECT_EQ(ohne.farben().text, colors.textMuted);
    EXPECT_EQ(ohne.farben().hintergrund, QColor(0xE9, 0xEF, 0xF1));
}

TEST_F(StatusChipTest, a_chip_with_a_tap_action_keeps_a_48_target_and_reports_taps)
{
    int taps = 0;
    StatusChip chip(QStringLiteral("check"), QStringLiteral("Mo"), QStringLiteral("Montag"), std::nullopt,
                    [&] { ++taps; }, false);
    chip.resize(chip.sizeHint());
    EXPECT_GE(chip.width(), 48);
    EXPECT_GE(chip.height(), 48);
    EXPECT_LT(chip.pillRect().height(), 48);
    // A tap beside the pill but inside the target counts.
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(chip.width() / 2, 2));
    EXPECT_EQ(taps, 1);

    StatusChip stumm(QStringLiteral("check"), QStringLiteral("Mo"), QStringLiteral("Montag"), std::nullopt, {}, false);
    EXPECT_LT(stumm.sizeHint().height(), 48);
    EXPECT_EQ(stumm.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(stumm.hasTapAction());
}

TEST_F(StatusChipTest, a_new_role_fades_in_over_200_ms)
{
    const VeylColorRole rot{QColor(0xC0, 0, 0), QColor(0xFF, 0xDD, 0xDD), QColor(0x40, 0, 0)};
    StatusChip chip(QStringLiteral("check"), QStringLiteral("Di"), QString(), std::nullopt, {}, false);
    chip.show();
    chip.setRole(rot);
    EXPECT_NE(chip.farben().hintergrund, rot.container);
    ASSERT_TRUE(waitUntil([&] { return chip.farben().hintergrund == rot.container; }));
    bild(&chip, QStringLiteral("roster_admin_status_chip.png"));
}

} // namespace
} // namespace veyl::legacy::roster_admin::seiten_test
