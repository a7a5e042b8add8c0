// The acknowledgement centre's side of the dispatcher's roster changes: what
// is pending for the signed-in user, confirming sent and offline, the
// banner of a day and the sheet of all changed days, offscreen.
#include "features/acknowledgements/acknowledgement_center.h"
#include "features/acknowledgements/roster_change_widgets.h"

#include "acknowledgement/acknowledgement_outbox.h"

#include "di/veyl_di.h"

#include "../roster_day/roster_day_fakes.h"

#include "components/veyl_overlays.h"
#include "components/veyl_snack_bar.h"
#include "run_task.h"
#include "session_of.h"
#include "switchable_session.h"
#include "tenant_test_store.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace veyl::acknowledgements {
namespace {

using acknowledgement::AcknowledgementDelivery;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kDays = QStringLiteral("users/u1/dailyEntries");
const QString kRecords = QStringLiteral("tenants/t1/acknowledgements");

class RosterChangeCenterTest : public roster_day::fakes::RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        AcknowledgementSources sources;
        sources.store = &store;
        sources.sessions = &sessions;
        sources.now = [] { return DateTime::local(2026, 3, 4, 12); };
        sources.timeLimit = std::chrono::milliseconds(200);
        scope = std::make_unique<VeylDiScope>();
        scope->lazy<AcknowledgementCenter>([sources] { return std::make_unique<AcknowledgementCenter>(sources); });
    }
    void TearDown() override
    {
        host.reset();
        scope.reset();
        RosterDayWidgetTest::TearDown();
    }

    void seedChange(const char* dayKey, int revision, const char* tenant = "t1")
    {
        store.seedAll(kDays, {{QString::fromLatin1(dayKey),
                               VeylMap{{QStringLiteral("dispoRevision"), revision},
                                       {QStringLiteral("dispoChangedAt"), DateTime::local(2026, 3, 3, 9, 15)},
                                       {QStringLiteral("tenantId"), tenant}}}});
    }
    AcknowledgementCenter& center() { return *AcknowledgementCenter::maybeInstance(); }
    QStringList pendingKeys()
    {
        QStringList keys;
        for (const roster::RosterChangeMark& mark : center().pendingRosterChanges())
            keys.append(mark.dayKey);
        return keys;
    }
    QWidget& window()
    {
        if (!host) {
            host = std::make_unique<QWidget>();
            host->resize(480, 900);
            host->show();
        }
        return *host;
    }
    QString snackText()
    {
        VeylSnackBarHost* snack = VeylSnackBarHost::of(&window());
        return snack && snack->isShowing() ? snack->currentText() : QString();
    }

    veyl::testing::TenantTestStore store;
    veyl::testing::SwitchableSession sessions{sessionOf("t1", "u1", {VeylRole::driver})};
    std::unique_ptr<VeylDiScope> scope;
    std::unique_ptr<QWidget> host;
};

TEST_F(RosterChangeCenterTest, without_a_registered_centre_banner_and_sheet_show_nothing)
{
    scope.reset();
    ASSERT_EQ(AcknowledgementCenter::maybeInstance(), nullptr);
    RosterChangeBanner banner(DateTime::local(2026, 3, 5), &window());
    EXPECT_EQ(banner.box(), nullptr);
    EXPECT_FALSE(banner.isVisibleTo(&window()));
}

TEST_F(RosterChangeCenterTest, nobody_signed_in_reads_nothing_and_cannot_confirm)
{
    seedChange("20260305", 1);
    sessions.set(std::nullopt);
    runTask(center().refresh());
    EXPECT_FALSE(center().loaded());
    EXPECT_TRUE(center().pendingRosterChanges().isEmpty());
    roster::RosterChangeMark mark;
    mark.dayKey = QStringLiteral("20260305");
    try {
        runTask(center().acknowledgeRosterChange(mark));
        ADD_FAILURE() << "confirmed";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Niemand angemeldet."));
    }
}

TEST_F(RosterChangeCenterTest, changed_days_wait_until_confirmed_and_another_tenants_never_show)
{
    seedChange("20260306", 1);
    seedChange("20260305", 2);
    seedChange("20260307", 1, "t2");
    // Older than the 90 days the centre looks back.
    store.seedAll(kDays, {{QStringLiteral("20251101"),
                           VeylMap{{QStringLiteral("dispoRevision"), 1},
                                   {QStringLiteral("dispoChangedAt"), DateTime::local(2025, 11, 1, 9)},
                                   {QStringLiteral("tenantId"), "t1"}}}});
    runTask(center().refresh());
    EXPECT_TRUE(center().loaded());
    EXPECT_EQ(pendingKeys(), (QStringList{QStringLiteral("20260305"), QStringLiteral("20260306")}));
    EXPECT_FALSE(center().pendingChangeOn(DateTime::local(2026, 3, 7)));

    EXPECT_EQ(runTask(center().acknowledgeRosterChange(*center().pendingChangeOn(DateTime::local(2026, 3, 5)))),
              AcknowledgementDelivery::sent);
    EXPECT_EQ(pendingKeys(), QStringList{QStringLiteral("20260306")});
    EXPECT_TRUE(store.peek(kRecords, QStringLiteral("u1_rosterChange_20260305_Mg")));

    // Dispatch changes the day again: it waits anew, and a new reading agrees.
    seedChange("20260305", 3);
    ASSERT_TRUE(waitUntil([&] { return pendingKeys().size() == 2; }));
    runTask(center().refresh());
    EXPECT_EQ(pendingKeys(), (QStringList{QStringLiteral("20260305"), QStringLiteral("20260306")}));
}

TEST_F(RosterChangeCenterTest, an_offline_confirmation_waits_on_the_device_and_the_day_leaves_at_once)
{
    seedChange("20260305", 1);
    runTask(center().refresh());
    store.failTransactions = true;
    EXPECT_EQ(runTask(center().acknowledgeRosterChange(center().pendingRosterChanges().front())),
              AcknowledgementDelivery::queued);
    EXPECT_TRUE(center().pendingRosterChanges().isEmpty());
    EXPECT_EQ(center().queuedCount(), 1);

    // Back online: the next reading sends it first.
    store.failTransactions = false;
    runTask(center().refresh());
    EXPECT_EQ(center().queuedCount(), 0);
    EXPECT_TRUE(center().pendingRosterChanges().isEmpty());
    EXPECT_TRUE(store.peek(kRecords, QStringLiteral("u1_rosterChange_20260305_MQ")));
}

TEST_F(RosterChangeCenterTest, another_user_signing_in_starts_empty)
{
    seedChange("20260305", 1);
    runTask(center().refresh());
    ASSERT_EQ(pendingKeys().size(), 1);
    sessions.set(sessionOf("t1", "u2", {VeylRole::driver}));
    runTask(center().refresh());
    EXPECT_TRUE(center().pendingRosterChanges().isEmpty());
    EXPECT_EQ(center().session()->user().value(), QStringLiteral("u2"));
}

TEST_F(RosterChangeCenterTest, the_banner_shows_the_change_and_leaves_once_confirmed)
{
    seedChange("20260305", 1);
    runTask(center().refresh());
    RosterChangeBanner other(DateTime::local(2026, 3, 6), &window());
    EXPECT_EQ(other.box(), nullptr);

    auto* banner = new RosterChangeBanner(DateTime::local(2026, 3, 5), &window());
    banner->show();
    ASSERT_NE(banner->box(), nullptr);
    EXPECT_EQ(banner->box()->objectName(), QStringLiteral("ack-roster-20260305"));
    QStringList texts;
    for (QLabel* label : banner->box()->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Von der Disposition geändert – bitte bestätigen"),
                                  QStringLiteral("geändert am 3.3.2026 09:15"),
                                  QStringLiteral("Die Disposition sieht, dass und wann Sie bestätigt haben. Das ist "
                                                 "keine Einwilligung.")}));
    auto* confirm = banner->box()->findChild<QPushButton*>(QStringLiteral("ackBestaetigen"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), QStringLiteral("Zur Kenntnis genommen"));
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return banner->box() == nullptr; }));
    EXPECT_FALSE(banner->isVisibleTo(&window()));
    EXPECT_TRUE(waitUntil([&] { return snackText() == QStringLiteral("Bestätigt."); })) << snackText().toStdString();
}

TEST_F(RosterChangeCenterTest, the_banner_tells_when_the_confirmation_waits_for_a_connection)
{
    seedChange("20260305", 1);
    runTask(center().refresh());
    store.failTransactions = true;
    auto* banner = new RosterChangeBanner(DateTime::local(2026, 3, 5), &window());
    banner->show();
    ASSERT_NE(banner->box(), nullptr);
    banner->box()->findChild<QPushButton*>(QStringLiteral("ackBestaetigen"))->click();
    EXPECT_TRUE(waitUntil([&] {
        return snackText() == QStringLiteral("Keine Verbindung – die Bestätigung wird gesendet, sobald Verbindung besteht.");
    }));
    EXPECT_TRUE(waitUntil([&] { return banner->box() == nullptr; }));
}

TEST_F(RosterChangeCenterTest, the_sheet_lists_every_day_jumps_and_confirms)
{
    seedChange("20260305", 1);
    seedChange("20260310", 2);
    runTask(center().refresh());
    std::optional<QDate> jumped;
    QPointer<VeylBottomSheet> sheet =
        RosterChangeSheet::show(&window(), [&jumped](const QDate& day) { jumped = day; });
    ASSERT_TRUE(sheet);
    QApplication::processEvents();
    const auto shown = [&](const QString& name) {
        QList<QWidget*> widgets;
        for (QWidget* widget : sheet->findChildren<QWidget*>(name))
            if (widget->isVisibleTo(sheet))
                widgets.append(widget);
        return widgets;
    };
    ASSERT_EQ(shown(QStringLiteral("ack-tag-20260305")).size(), 1);
    ASSERT_EQ(shown(QStringLiteral("ack-tag-20260310")).size(), 1);
    ASSERT_EQ(shown(QStringLiteral("ackAlleBestaetigen")).size(), 1);
    auto* title = sheet->findChild<QLabel*>(QStringLiteral("ackBlattTitel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Von der Disposition geänderte Tage"));

    // One confirmed: it leaves, the sheet stays, "Alle bestätigen" goes with one day left.
    auto* firstDay = shown(QStringLiteral("ack-tag-20260305")).front();
    firstDay->findChild<QPushButton*>(QStringLiteral("ackTagBestaetigen"))->click();
    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("ack-tag-20260305")).isEmpty(); }));
    EXPECT_TRUE(sheet && !sheet->isClosing());
    EXPECT_TRUE(shown(QStringLiteral("ackAlleBestaetigen")).isEmpty());

    ASSERT_TRUE(waitUntil([&] { return shown(QStringLiteral("ack-tag-20260310")).size() == 1; }));
    auto* secondDay = shown(QStringLiteral("ack-tag-20260310")).front();
    auto* show = secondDay->findChild<QPushButton*>(QStringLiteral("ackTagAnzeigen"));
    EXPECT_EQ(show->text(), QStringLiteral("Tag anzeigen"));
    show->click();
    EXPECT_EQ(jumped, QDate(2026, 3, 10));
    EXPECT_TRUE(waitUntil([&] { return !sheet || sheet->isClosing(); }));
    // Showing the day confirms nothing.
    EXPECT_EQ(pendingKeys(), QStringList{QStringLiteral("20260310")});
}

TEST_F(RosterChangeCenterTest, confirming_all_from_the_sheet_closes_it)
{
    seedChange("20260305", 1);
    seedChange("20260310", 2);
    runTask(center().refresh());
    QPointer<VeylBottomSheet> sheet = RosterChangeSheet::show(&window(), {});
    QApplication::processEvents();
    auto* all = sheet->findChild<QPushButton*>(QStringLiteral("ackAlleBestaetigen"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->text(), QStringLiteral("Alle bestätigen"));
    all->click();
    EXPECT_TRUE(waitUntil([&] { return !sheet || sheet->isClosing(); }));
    EXPECT_TRUE(center().pendingRosterChanges().isEmpty());
    EXPECT_TRUE(store.peek(kRecords, QStringLiteral("u1_rosterChange_20260310_Mg")));
}

} // namespace
} // namespace veyl::acknowledgements
