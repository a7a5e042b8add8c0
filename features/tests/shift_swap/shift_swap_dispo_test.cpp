// The dispatcher's shift swap: the texts of the assignment notes, the notes
// block of a taken swap, and the page on the embedded database with its
// filters, checks, decisions and an offer taken and approved from end to end.
#include "features/shift_swap/assignment_hint_texts.h"
#include "features/shift_swap/shift_swap_board.h"
#include "features/shift_swap/shift_swap_dispo_page.h"
#include "features/shift_swap/shift_swap_offer.h"
#include "features/shift_swap/shift_swap_pages.h"
#include "features/shift_swap/shift_swap_pieces.h"

#include "shift_documents/shift_document_repository.h"
#include "swap/shift_swap_approval.h"
#include "swap/shift_swap_repository.h"

#include "staff/assignment_qualification_hint.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/train_run.h"

#include "adaptive/veyl_context.h"
#include "components/veyl_banner.h"
#include "components/veyl_confirm.h"
#include "components/veyl_controls.h"
#include "components/veyl_snack_bar.h"
#include "home/catalog/page_factories.h"
#include "identity/identity.h"
#include "theme/veyl_colors.h"
#include "veyl_localizations.h"

#include "../roster_day/roster_day_fakes.h"

#include "memory_file_store.h"
#include "tenant_test_store.h"
#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace veyl::shift_swap {
namespace {

using swap::ShiftSwapGroup;
using swap::ShiftSwapRepository;
using swap::ShiftSwapShift;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

const QString kDispoDetails = QStringLiteral("tenants/t1/shift_swap_details");
const QString kDispoPapers = QStringLiteral("tenants/t1/shift_documents");

template <typename H, typename... A>
std::shared_ptr<const staff::PlanningHint> hintOf(A... args)
{
    return std::make_shared<const H>(args...);
}

QStringList pillTexts(QWidget* row)
{
    QStringList texts;
    for (DispoPill* pill : row->findChildren<DispoPill*>())
        texts.append(pill->text());
    return texts;
}

QStringList labelTexts(QWidget* widget, const QString& name)
{
    QStringList texts;
    for (QLabel* label : widget->findChildren<QLabel*>(name))
        texts.append(label->text());
    return texts;
}

// ---- hint texts ----

TEST(AssignmentHintTextsTest, every_note_reads_as_the_dispatcher_expects)
{
    using namespace staff;
    const VeylLocalizations& t = veylTexts();
    const auto minutes = [](int m) { return Duration(std::chrono::minutes(m)); };
    const struct {
        std::shared_ptr<const PlanningHint> hint;
        const char* text;
    } cases[] = {
        {hintOf<AssignmentBusy>(std::optional<QString>(QStringLiteral("   "))), "Schon eingeteilt"},
        {hintOf<AssignmentBusy>(std::optional<QString>(QStringLiteral(" 4711 "))), "Schon eingeteilt (Zug 4711)"},
        {hintOf<AssignmentBusy>(), "Schon eingeteilt"},
        {hintOf<AssignmentAbsent>(AssignmentAbsence::wishOff), "Wunschfrei"},
        {hintOf<AssignmentRosterUnknown>(), "Dienstplan nicht lesbar – nicht geprüft"},
        {hintOf<AssignmentWorkingTime>(AssignmentWorkingTimeKind::restBefore, minutes(-30), minutes(11 * 60)),
         "Ruhezeit vorher -0:30 h (mind. 11:00 h)"},
        {hintOf<AssignmentWorkingTime>(AssignmentWorkingTimeKind::dailyTooLong, minutes(9 * 60 + 5), minutes(600)),
         "Arbeitszeit am Tag 9:05 h (höchstens 10:00 h)"},
        {hintOf<AssignmentQualification>(AssignmentQualificationKind::traction, std::optional<QString>(" Akku "),
                                         std::nullopt, std::nullopt),
         "Keine Berechtigung für Akku"},
        {hintOf<AssignmentQualification>(AssignmentQualificationKind::traction, std::optional<QString>("E"),
                                         std::nullopt, std::optional(AssignmentTraction::electric)),
         "Keine Berechtigung für Elektrotraktion"},
        {hintOf<AssignmentQualification>(AssignmentQualificationKind::licence, std::nullopt,
                                         std::optional(DateTime::local(2026, 3, 12))),
         "Führerschein nur bis 12.3.2026"},
        {hintOf<AssignmentQualification>(AssignmentQualificationKind::fitness), "Tauglichkeit nicht gültig"},
        {hintOf<AssignmentEvu>(AssignmentEvuKind::notApproved, QStringLiteral("RheinCargo")),
         "Keine Freigabe für RheinCargo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssignmentHintTexts::text(t, *c.hint), QString::fromUtf8(c.text)) << c.hint->toString().toStdString();
    EXPECT_EQ(AssignmentHintTexts::duration(t, Duration(std::chrono::seconds(-(30 * 60 + 59)))), QStringLiteral("-0:30 h"));
}

TEST(AssignmentHintTextsTest, pills_are_red_for_what_excludes_amber_for_notes_and_green_without)
{
    QWidget holder;
    QWidget* row = AssignmentHintTexts::pills(
        {hintOf<staff::AssignmentAbsent>(staff::AssignmentAbsence::sick),
         hintOf<staff::AssignmentQualification>(staff::AssignmentQualificationKind::noDriverRecord)},
        &holder);
    const QList<DispoPill*> pills = row->findChildren<DispoPill*>();
    ASSERT_EQ(pills.size(), 2);
    EXPECT_EQ(pills[0]->text(), QStringLiteral("Krank"));
    const VeylColors colors = VeylContext::veylColors(&holder);
    EXPECT_EQ(pills[0]->role()->base, colors.danger.base);
    EXPECT_EQ(pills[1]->role()->base, colors.warning.base);
    QWidget* none = AssignmentHintTexts::pills({}, &holder);
    EXPECT_EQ(pillTexts(none), QStringList{"Passt – keine Hinweise"});
    EXPECT_EQ(none->findChild<DispoPill*>()->role()->base, colors.success.base);
}

// ---- the notes block ----

class ShiftSwapHintsBlockTest : public roster_day::fakes::RosterDayWidgetTest {
protected:
    static swap::ShiftSwap takenSwap(std::optional<ShiftSwapShift> counter)
    {
        swap::ShiftSwap swap;
        swap.offer.id = QStringLiteral("s1");
        swap.offer.dayKey = QStringLiteral("20260319");
        swap.offer.status = swap::ShiftSwapStatus::taken;
        swap.details.offererName = QStringLiteral(" Anna Berg ");
        swap.details.takerId = QStringLiteral("u2");
        swap.details.takerName = QStringLiteral("  ");
        swap.details.counter = std::move(counter);
        return swap;
    }
    static swap::LinkedRun runOf(const char* train)
    {
        swap::LinkedRun linked;
        linked.run.trainNumber = QString::fromLatin1(train);
        return linked;
    }
};

TEST_F(ShiftSwapHintsBlockTest, a_give_away_has_one_row_a_counter_shift_two_and_runs_are_listed_when_they_go)
{
    auto pending = std::make_shared<ShiftSwapPendingCheck>();
    int rechecked = 0;
    ShiftSwapHintsBlock giveAway(pending, takenSwap(std::nullopt), [&] { ++rechecked; });
    EXPECT_TRUE(giveAway.findChild<QWidget*>(QStringLiteral("shiftSwap.hintsLoading")));

    swap::ShiftSwapCheck check;
    check.takerHints = {hintOf<staff::AssignmentBusy>(std::optional<QString>(QStringLiteral(" ")))};
    pending->finish(std::make_shared<const swap::ShiftSwapCheck>(check));
    EXPECT_FALSE(giveAway.findChild<QWidget*>(QStringLiteral("shiftSwap.hintsLoading")));
    EXPECT_EQ(labelTexts(&giveAway, QStringLiteral("shiftSwap.hintsFor")), QStringList{"Hinweise für (ohne Namen)"});
    EXPECT_EQ(pillTexts(&giveAway), QStringList{"Schon eingeteilt"});
    EXPECT_TRUE(labelTexts(&giveAway, QStringLiteral("shiftSwap.trainRunsMove")).isEmpty());
    EXPECT_EQ(labelTexts(&giveAway, QStringLiteral("shiftSwap.onlyHints")),
              QStringList{"Nur Hinweise – Sie entscheiden. Gesperrt wird nichts."});
    giveAway.findChild<QPushButton*>(QStringLiteral("shiftSwap.recheck.s1"))->click();
    EXPECT_EQ(rechecked, 1);

    auto withRuns = std::make_shared<ShiftSwapPendingCheck>();
    check.offeredRuns = {runOf("4711"), runOf("4712")};
    check.counterRuns = {runOf("5000")};
    withRuns->finish(std::make_shared<const swap::ShiftSwapCheck>(check));
    ShiftSwapHintsBlock counter(withRuns, takenSwap(ShiftSwapShift{QStringLiteral("20260319"), 0, 900, 1320, {}}), {});
    EXPECT_EQ(labelTexts(&counter, QStringLiteral("shiftSwap.hintsFor")),
              (QStringList{"Hinweise für (ohne Namen)", "Hinweise für Anna Berg"}));
    EXPECT_EQ(pillTexts(&counter), (QStringList{"Schon eingeteilt", "Passt – keine Hinweise"}));
    EXPECT_EQ(labelTexts(&counter, QStringLiteral("shiftSwap.trainRunsMove")),
              QStringList{"Diese Zugfahrten gehen mit: 4711, 4712, 5000"});
    EXPECT_FALSE(counter.findChild<QPushButton*>(QStringLiteral("shiftSwap.recheck.s1"))->isEnabled())
        << "no re-check while a decision runs";
}

TEST_F(ShiftSwapHintsBlockTest, a_failed_check_and_a_problem_show_why_with_the_recheck)
{
    auto failing = std::make_shared<ShiftSwapPendingCheck>();
    failing->fail(std::make_exception_ptr(swap::ShiftSwapRefused(swap::ShiftSwapProblem::rosterUnreadable)));
    EXPECT_FALSE(failing->approvable());
    ShiftSwapHintsBlock failed(failing, takenSwap(std::nullopt), [] {});
    QLabel* text = failed.findChild<QLabel*>(QStringLiteral("shiftSwap.hintsFailed"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("Die Hinweise konnten nicht geladen werden. ")));
    EXPECT_TRUE(failed.findChild<QPushButton*>(QStringLiteral("shiftSwap.recheck.s1"))->isEnabled());

    auto refused = std::make_shared<ShiftSwapPendingCheck>();
    swap::ShiftSwapCheck check;
    check.problem = swap::ShiftSwapProblem::shiftChanged;
    refused->finish(std::make_shared<const swap::ShiftSwapCheck>(check));
    EXPECT_FALSE(refused->approvable());
    ShiftSwapHintsBlock problem(refused, takenSwap(std::nullopt), [] {});
    EXPECT_TRUE(problem.findChild<VeylBanner*>(QStringLiteral("shiftSwap.hintsProblem")));
    EXPECT_TRUE(pillTexts(&problem).isEmpty());
}

// ---- the page ----

VeylMap dispoPlanned(const char* dayKey, int startHour, int endHour, const char* client = "Alpha")
{
    const DateTime day = *swap::shiftSwapDayOf(QString::fromLatin1(dayKey));
    return VeylMap{{QStringLiteral("scheduleStartTime"),
                    DateTime::local(day.year(), day.month(), day.day(), startHour).toIso8601String()},
                   {QStringLiteral("scheduleEndTime"),
                    DateTime::local(day.year(), day.month(), day.day(), endHour).toIso8601String()},
                   {QStringLiteral("clientName"), client}};
}

// Anna (u1) offers, Ben (u2) and Carl (u3) take, Dora (d1) decides. Today is
// the 18th of March 2026.
class ShiftSwapDispoPageTest : public roster_day::fakes::RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        window.resize(720, 900);
        window.show();
        for (const char* user : {"u1", "u2", "u3", "d1"})
            database.seed(QStringLiteral("users"), QString::fromLatin1(user), {{QStringLiteral("tenantId"), "t1"}});
    }
    void TearDown() override
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible())
                top->close();
        window.close();
        RosterDayWidgetTest::TearDown();
    }

    std::shared_ptr<ShiftSwapRepository> repositoryOf(const FixedSession& session)
    {
        return std::make_shared<ShiftSwapRepository>(database.store(), session, [this] { return now; });
    }
    void planDay(const char* user, const char* dayKey, VeylList shifts)
    {
        database.seed(QStringLiteral("users/") + QString::fromLatin1(user) + QStringLiteral("/dailyEntries"),
                      QString::fromLatin1(dayKey),
                      {{QStringLiteral("tenantId"), "t1"}, {QStringLiteral("dayStatus"), "none"},
                       {QStringLiteral("shifts"), shifts}});
    }
    VeylMap dayOf(const char* user, const char* dayKey)
    {
        return database
            .peek(QStringLiteral("users/") + QString::fromLatin1(user) + QStringLiteral("/dailyEntries"),
                  QString::fromLatin1(dayKey))
            .value()
            .data();
    }
    // Anna's shift of that day, offered; taken by the taker when given.
    QString offered(const char* dayKey, const FixedSession* taker = nullptr,
                    std::optional<ShiftSwapShift> counter = std::nullopt)
    {
        const ShiftSwapShift slot{QString::fromLatin1(dayKey), 0, 360, 840, QStringLiteral("06:00 · Alpha")};
        const QString id =
            runTask(repositoryOf(anna)->offer(ShiftSwapGroup::trainDriver, QStringLiteral("Anna Berg"), slot)).offer.id;
        if (taker)
            runTask(repositoryOf(*taker)->take(id, std::move(counter), QStringLiteral("Ben Brandt")));
        return id;
    }
    ShiftSwapDispoPage* openPage(const FixedSession& session)
    {
        auto* page = new ShiftSwapDispoPage(ShiftSwapDispoSources{repositoryOf(session), papers(session),
                                                                  [this] { return now; }});
        page->setParent(&window);
        page->resize(window.size());
        page->show();
        return page;
    }
    std::shared_ptr<shift_documents::ShiftDocumentRepository> papers(const FixedSession& session)
    {
        return std::make_shared<shift_documents::ShiftDocumentRepository>(database.store(), session, files);
    }
    template <typename D>
    D* shownDialog()
    {
        D* found = nullptr;
        waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<D*>(top); d && d->isVisible())
                    found = d;
            return found != nullptr;
        });
        return found;
    }
    QString snack() { return VeylSnackBarHost::of(&window)->currentText(); }
    static QPushButton* button(QWidget* page, const QString& name) { return page->findChild<QPushButton*>(name); }
    static QStringList chips(QWidget* page)
    {
        QStringList texts;
        for (const char* filter : {"waiting", "open", "done"})
            texts.append(page->findChild<VeylChip*>(QStringLiteral("shiftSwap.filter.") + QString::fromLatin1(filter))
                             ->text());
        return texts;
    }
    static QStringList cards(QWidget* page)
    {
        QStringList ids;
        for (ShiftSwapCard* card : page->findChildren<ShiftSwapCard*>())
            if (card->isVisibleTo(page))
                ids.append(card->objectName().mid(QStringLiteral("shiftSwap.dispo.").size()));
        return ids;
    }

    testing::DatabaseUnderTest database;
    testing::MemoryFileStore files;
    DateTime now = DateTime::local(2026, 3, 18, 9, 0);
    FixedSession anna{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession ben{sessionOf("t1", "u2", {VeylRole::driver})};
    FixedSession carl{sessionOf("t1", "u3", {VeylRole::driver})};
    FixedSession dora{sessionOf("t1", "d1", {VeylRole::dispatcher})};
    QWidget window;
};

TEST(ShiftSwapDispoFactoryTest, the_destination_builds_the_dispatcher_s_page)
{
    QWidget parent;
    QWidget* page = buildShiftSwapDispoPage(VeylPageRequest{}, &parent);
    ASSERT_TRUE(qobject_cast<ShiftSwapDispoPage*>(page));
    EXPECT_EQ(page->objectName(), QStringLiteral("ShiftSwapDispoPage"));
}

TEST_F(ShiftSwapDispoPageTest, only_planning_roles_see_the_swaps)
{
    ShiftSwapDispoPage* page = openPage(ben);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<VeylBanner*>(QStringLiteral("shiftSwap.notAllowed")); }));
    EXPECT_FALSE(page->findChild<VeylChip*>());
}

TEST_F(ShiftSwapDispoPageTest, an_empty_list_counts_zero_everywhere)
{
    ShiftSwapDispoPage* page = openPage(dora);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QLabel*>(QStringLiteral("shiftSwapNote")); }));
    EXPECT_EQ(chips(page), (QStringList{"Warten auf Freigabe 0", "Offen 0", "Erledigt 0"}));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("shiftSwapNote"))->text(),
              QStringLiteral("Hier gibt es gerade keine Tauschangebote."));
}

TEST_F(ShiftSwapDispoPageTest, filters_count_by_phase_today_and_an_expired_offer_is_done)
{
    now = DateTime::local(2026, 3, 10, 9, 0);
    const QString expired = offered("20260317", &ben);
    const QString pastCounter =
        offered("20260318", &carl, ShiftSwapShift{QStringLiteral("20260317"), 0, 900, 1320, {}});
    const QString withdrawn = offered("20260325");
    runTask(repositoryOf(anna)->withdraw(withdrawn));
    now = DateTime::local(2026, 3, 18, 9, 0);
    const QString open = offered("20260320");
    const QString waiting = offered("20260319", &ben);

    ShiftSwapDispoPage* page = openPage(dora);
    ASSERT_TRUE(waitUntil([&] { return cards(page).size() == 2; }));
    EXPECT_EQ(chips(page), (QStringList{"Warten auf Freigabe 2", "Offen 1", "Erledigt 2"}));
    EXPECT_EQ(cards(page), (QStringList{pastCounter, waiting})) << "earlier days first";
    // The counter shift's day is over: it can only be declined.
    EXPECT_TRUE(button(page, QStringLiteral("shiftSwap.reject.") + pastCounter));
    EXPECT_FALSE(button(page, QStringLiteral("shiftSwap.approve.") + pastCounter));
    EXPECT_TRUE(button(page, QStringLiteral("shiftSwap.approve.") + waiting));
    EXPECT_TRUE(page->findChild<ShiftSwapHintsBlock*>(QStringLiteral("shiftSwap.hints.") + waiting));

    page->findChild<VeylChip*>(QStringLiteral("shiftSwap.filter.open"))->click();
    EXPECT_EQ(page->filter(), ShiftSwapDispoFilter::open);
    EXPECT_EQ(cards(page), QStringList{open});
    EXPECT_TRUE(button(page, QStringLiteral("shiftSwap.reject.") + open));
    EXPECT_FALSE(page->findChild<ShiftSwapHintsBlock*>());

    page->findChild<VeylChip*>(QStringLiteral("shiftSwap.filter.done"))->click();
    EXPECT_EQ(cards(page), (QStringList{withdrawn, expired})) << "later days first";
    auto* expiredCard = page->findChild<ShiftSwapCard*>(QStringLiteral("shiftSwap.dispo.") + expired);
    EXPECT_EQ(pillTexts(expiredCard).first(), QStringLiteral("Abgelaufen"));
    EXPECT_TRUE(expiredCard->findChildren<QPushButton*>().isEmpty()) << "no notes, no actions";
    EXPECT_FALSE(expiredCard->findChild<ShiftSwapHintsBlock*>());
}

TEST_F(ShiftSwapDispoPageTest, one_check_per_state_of_a_swap)
{
    planDay("u1", "20260319", {dispoPlanned("20260319", 6, 14)});
    const QString id = offered("20260319", &ben);
    ShiftSwapDispoPage* page = openPage(dora);
    ASSERT_TRUE(waitUntil([&] { return page->checksStarted() == 1 && cards(page).size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return button(page, QStringLiteral("shiftSwap.approve.") + id)->isEnabled(); }));
    page->setFilter(ShiftSwapDispoFilter::open);
    page->setFilter(ShiftSwapDispoFilter::waiting);
    EXPECT_EQ(page->checksStarted(), 1) << "a rebuild starts no check";
    EXPECT_TRUE(button(page, QStringLiteral("shiftSwap.approve.") + id)->isEnabled()) << "the finished check stays";

    runTask(repositoryOf(ben)->releaseTake(id));
    runTask(repositoryOf(carl)->take(id, std::nullopt, QStringLiteral("Carl")));
    ASSERT_TRUE(waitUntil([&] { return page->checksStarted() == 2; })) << "another taker, another check";
    button(page, QStringLiteral("shiftSwap.recheck.") + id)->click();
    EXPECT_EQ(page->checksStarted(), 3);
    EXPECT_EQ(shiftSwapCheckKey(*runTask(repositoryOf(dora)->byId(id))).section(u'|', 0, 2),
              id + QStringLiteral("|taken|u3"));
}

TEST_F(ShiftSwapDispoPageTest, the_reason_is_cut_to_200_and_blank_cannot_be_confirmed)
{
    ShiftSwapRejectDialog dialog(&window);
    dialog.show();
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    dialog.field()->setPlainText(QStringLiteral("   \n "));
    EXPECT_FALSE(dialog.confirmButton()->isEnabled());
    dialog.field()->setPlainText(QStringLiteral(" ") + QString(250, u'x'));
    EXPECT_EQ(dialog.field()->toPlainText().size(), 200);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("shiftSwap.rejectCounter"))->text(), QStringLiteral("200/200"));
    EXPECT_TRUE(dialog.confirmButton()->isEnabled());
    EXPECT_EQ(dialog.reason(), QString(199, u'x'));
    savePicture(&dialog, QStringLiteral("shift_swap_reject_dialog.png"));
}

TEST_F(ShiftSwapDispoPageTest, one_decision_at_a_time_across_all_cards_and_the_reason_is_stored)
{
    planDay("u1", "20260319", {dispoPlanned("20260319", 6, 14)});
    planDay("u1", "20260320", {dispoPlanned("20260320", 6, 14)});
    const QString first = offered("20260319", &ben);
    const QString second = offered("20260320", &carl);
    ShiftSwapDispoPage* page = openPage(dora);
    ASSERT_TRUE(waitUntil([&] {
        return cards(page).size() == 2 && button(page, QStringLiteral("shiftSwap.approve.") + second)
               && button(page, QStringLiteral("shiftSwap.approve.") + second)->isEnabled();
    }));
    bool everyActionWaited = false;
    QObject::connect(page, &ShiftSwapDispoPage::changed, page, [&] {
        if (!page->busyOffer())
            return;
        bool anyEnabled = false;
        for (QPushButton* action : page->findChildren<QPushButton*>())
            if (action->objectName().startsWith(QStringLiteral("shiftSwap.")))
                anyEnabled = anyEnabled || action->isEnabled();
        everyActionWaited = !anyEnabled;
    });

    button(page, QStringLiteral("shiftSwap.reject.") + first)->click();
    ShiftSwapRejectDialog* dialog = shownDialog<ShiftSwapRejectDialog>();
    ASSERT_TRUE(dialog);
    dialog->field()->setPlainText(QStringLiteral("  Zu kurzfristig  "));
    dialog->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Abgelehnt."); }));
    EXPECT_TRUE(everyActionWaited);
    EXPECT_FALSE(page->busyOffer());
    const VeylMap stored = database.peek(kDispoDetails, first).value().data();
    EXPECT_EQ(stored.value(u"status"), VeylValue("rejected"));
    EXPECT_EQ(stored.value(u"rejectionReason"), VeylValue("Zu kurzfristig"));
    ASSERT_TRUE(waitUntil([&] { return cards(page) == QStringList{second}; }));
    EXPECT_TRUE(button(page, QStringLiteral("shiftSwap.reject.") + second)->isEnabled());
}

TEST_F(ShiftSwapDispoPageTest, a_refused_approval_says_why_and_checks_again)
{
    planDay("u1", "20260319", {dispoPlanned("20260319", 6, 14)});
    const QString id = offered("20260319", &ben);
    ShiftSwapDispoPage* page = openPage(dora);
    ASSERT_TRUE(waitUntil([&] {
        QPushButton* approve = button(page, QStringLiteral("shiftSwap.approve.") + id);
        return approve && approve->isEnabled();
    }));
    // Anna's shift moves after the check.
    planDay("u1", "20260319", {dispoPlanned("20260319", 7, 15)});
    button(page, QStringLiteral("shiftSwap.approve.") + id)->click();
    VeylConfirmDialog* question = shownDialog<VeylConfirmDialog>();
    ASSERT_TRUE(question);
    question->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snack().startsWith(QStringLiteral("Nicht freigegeben. ")); }));
    EXPECT_EQ(page->checksStarted(), 2);
    EXPECT_EQ(database.peek(kDispoDetails, id).value().data().value(u"status"), VeylValue("taken"));
    ASSERT_TRUE(waitUntil([&] { return page->findChild<VeylBanner*>(QStringLiteral("shiftSwap.hintsProblem")); }));
    EXPECT_FALSE(button(page, QStringLiteral("shiftSwap.approve.") + id)->isEnabled());
}

TEST_F(ShiftSwapDispoPageTest, papers_left_behind_are_told_twice_and_the_page_waits_for_the_alert)
{
    VeylMap shift = dispoPlanned("20260319", 6, 14);
    shift.insert(QStringLiteral("trainRuns"), VeylList{VeylMap{{"trainNumber", "4711"}}});
    planDay("u1", "20260319", {shift});
    dispatch::TrainRun run;
    run.tenantId = QStringLiteral("t1");
    run.trainNumber = QStringLiteral("4711");
    run.startStation = QStringLiteral("MH");
    run.endStation = QStringLiteral("KA");
    run.scheduledDeparture = DateTime::local(2026, 3, 19, 8);
    run.scheduledArrival = DateTime::local(2026, 3, 19, 9);
    run.driverId = QStringLiteral("u1");
    database.seed(QStringLiteral("train_runs"), QStringLiteral("r1"), day_document::fuerSpeicher(run.toMap()));
    const QString id = offered("20260319", &ben);

    veyl::testing::TenantTestStore failing;
    failing.failReads = true;
    auto page = new ShiftSwapDispoPage(ShiftSwapDispoSources{
        repositoryOf(dora), std::make_shared<shift_documents::ShiftDocumentRepository>(failing, dora, files),
        [this] { return now; }});
    page->setParent(&window);
    page->resize(window.size());
    page->show();
    ASSERT_TRUE(waitUntil([&] {
        QPushButton* approve = button(page, QStringLiteral("shiftSwap.approve.") + id);
        return approve && approve->isEnabled();
    }));
    EXPECT_EQ(labelTexts(page, QStringLiteral("shiftSwap.trainRunsMove")),
              QStringList{"Diese Zugfahrten gehen mit: 4711"});

    button(page, QStringLiteral("shiftSwap.approve.") + id)->click();
    VeylConfirmDialog* question = shownDialog<VeylConfirmDialog>();
    ASSERT_TRUE(question);
    question->confirmButton()->click();
    QDialog* alert = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("shiftSwapPapersAlert") && top->isVisible())
                alert = qobject_cast<QDialog*>(top);
        return alert != nullptr;
    }));
    EXPECT_EQ(snack(), QStringLiteral("Freigegeben – der Dienstplan ist geändert. Zugfahrten umgehängt: 1. "
                                      "Achtung: Die Unterlagen zur Schicht konnten nicht umgehängt werden. Bitte in "
                                      "der Dienstplan-Verwaltung prüfen und bei Bedarf neu hochladen."));
    EXPECT_EQ(page->busyOffer(), id) << "busy until the alert is closed";
    EXPECT_EQ(database.peek(kDispoDetails, id).value().data().value(u"status"), VeylValue("approved"));
    alert->findChild<QPushButton*>(QStringLiteral("shiftSwap.papersOk"))->click();
    ASSERT_TRUE(waitUntil([&] { return !page->busyOffer(); }));
}

TEST_F(ShiftSwapDispoPageTest, an_offer_from_the_roster_is_taken_on_the_board_and_approved_by_dispatch)
{
    planDay("u1", "20260320", {dispoPlanned("20260320", 6, 14)});
    database.seed(kDispoPapers, QStringLiteral("p1"),
                  {{"tenantId", "t1"},
                   {"userId", "u1"},
                   {"dayKey", "20260320"},
                   {"shiftIndex", 0},
                   {"shiftLabel", "06:00 \u00b7 Alpha"},
                   {"fileName", "plan.pdf"},
                   {"contentType", "application/pdf"},
                   {"sizeBytes", 10},
                   {"deleteAfter", DateTime::utc(2027, 3, 5)},
                   {"pending", false}});

    QWidget annasScreen;
    auto* offerButton = new ShiftSwapOfferButton(ShiftSwapShift{"20260320", 0, 360, 840, QStringLiteral("06:00 · Alpha")},
                                                 QStringLiteral("Anna Berg"), repositoryOf(anna), {}, &annasScreen);
    annasScreen.show();
    offerButton->button()->click();
    ShiftSwapOfferDialog* offerDialog = shownDialog<ShiftSwapOfferDialog>();
    ASSERT_TRUE(offerDialog);
    offerDialog->offerButton()->click();

    QWidget bensScreen;
    bensScreen.resize(420, 600);
    auto* board = new ShiftSwapBoard(QStringLiteral("Ben Brandt"), repositoryOf(ben), &bensScreen);
    bensScreen.show();
    ASSERT_TRUE(waitUntil([&] { return board->findChildren<ShiftSwapCard*>().size() == 1; }));
    QPushButton* take = nullptr;
    for (QPushButton* candidate : board->findChildren<QPushButton*>())
        if (candidate->objectName().startsWith(QStringLiteral("shiftSwap.take.")))
            take = candidate;
    ASSERT_TRUE(take);
    const QString id = take->objectName().mid(QStringLiteral("shiftSwap.take.").size());
    take->click();
    ShiftSwapTakeDialog* takeDialog = shownDialog<ShiftSwapTakeDialog>();
    ASSERT_TRUE(takeDialog);
    takeDialog->withoutButton()->click();
    ASSERT_TRUE(waitUntil([&] { return board->findChildren<ShiftSwapCard*>().isEmpty(); }));

    ShiftSwapDispoPage* page = openPage(dora);
    ASSERT_TRUE(waitUntil([&] {
        QPushButton* approve = button(page, QStringLiteral("shiftSwap.approve.") + id);
        return approve && approve->isEnabled();
    }));
    auto* card = page->findChild<ShiftSwapCard*>(QStringLiteral("shiftSwap.dispo.") + id);
    EXPECT_EQ(card->title(), QStringLiteral("Fr., 20. März 2026 · 06:00–14:00"));
    EXPECT_EQ(card->lines(), (QStringList{"Angeboten von Anna Berg", "06:00 · Alpha", "Übernimmt: Ben Brandt",
                                          "Ohne Gegenangebot (Abgabe)"}));
    EXPECT_EQ(labelTexts(page, QStringLiteral("shiftSwap.hintsFor")), QStringList{"Hinweise für Ben Brandt"});
    savePicture(page, QStringLiteral("shift_swap_dispo_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(page, QStringLiteral("shift_swap_dispo_dark.png"));
    applyTheme(VeylThemeMode::light);

    button(page, QStringLiteral("shiftSwap.approve.") + id)->click();
    VeylConfirmDialog* question = shownDialog<VeylConfirmDialog>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Tausch freigeben?"));
    question->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snack().startsWith(QStringLiteral("Freigegeben – der Dienstplan ist geändert.")); }));
    EXPECT_EQ(snack(), QStringLiteral("Freigegeben – der Dienstplan ist geändert. Unterlagen umgehängt: 1."));
    EXPECT_FALSE(page->busyOffer());

    EXPECT_TRUE(dayOf("u1", "20260320").value(u"shifts").toList().empty());
    const VeylList bens = dayOf("u2", "20260320").value(u"shifts").toList();
    ASSERT_EQ(bens.size(), 1u);
    EXPECT_EQ(bens[0].toMap().value(u"clientName"), VeylValue("Alpha"));
    EXPECT_EQ(database.peek(kDispoDetails, id).value().data().value(u"status"), VeylValue("approved"));
    EXPECT_EQ(database.peek(kDispoDetails, id).value().data().value(u"decidedBy"), VeylValue("d1"));
    EXPECT_EQ(database.peek(kDispoPapers, QStringLiteral("p1")).value().data().value(u"userId"), VeylValue("u2"));
    ASSERT_TRUE(waitUntil([&] { return chips(page).first() == QStringLiteral("Warten auf Freigabe 0"); }));
    page->setFilter(ShiftSwapDispoFilter::done);
    EXPECT_EQ(cards(page), QStringList{id});
}

} // namespace
} // namespace veyl::shift_swap
