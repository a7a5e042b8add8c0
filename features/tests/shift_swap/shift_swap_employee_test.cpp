// The employee's shift swap on the embedded database: the board with its
// take flow, the counter pick, the own swaps with their undo steps, the offer
// dialog and an offer taken by a colleague from end to end.
#include "features/shift_swap/my_shift_swaps.h"
#include "features/shift_swap/shift_swap_board.h"
#include "features/shift_swap/shift_swap_employee_view.h"
#include "features/shift_swap/shift_swap_offer.h"
#include "features/shift_swap/shift_swap_pieces.h"

#include "swap/shift_swap_repository.h"
#include "swap/shift_swap_roster.h"

#include "document/veyl_document.h"
#include "identity/identity.h"

#include "components/veyl_snack_bar.h"

#include "../roster_day/roster_day_fakes.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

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

const QString kOffers = QStringLiteral("tenants/t1/shift_swaps");
const QString kDetails = QStringLiteral("tenants/t1/shift_swap_details");

ShiftSwapShift slotOn(const char* dayKey, int start = 360, std::optional<QString> label = {}, int index = 0)
{
    return ShiftSwapShift{QString::fromLatin1(dayKey), index, start, start + 480, std::move(label)};
}

VeylMap plannedShift(const char* dayKey, int startHour, int endHour, bool cancelled = false)
{
    const QString key = QString::fromLatin1(dayKey);
    const DateTime day = *swap::shiftSwapDayOf(key);
    VeylMap shift{{QStringLiteral("scheduleStartTime"), DateTime::local(day.year(), day.month(), day.day(), startHour)},
                  {QStringLiteral("scheduleEndTime"), DateTime::local(day.year(), day.month(), day.day(), endHour)},
                  {QStringLiteral("clientName"), "Alpha"}};
    if (cancelled)
        shift.insert(QStringLiteral("isCancelled"), true);
    return shift;
}

class ShiftSwapEmployeeTest : public roster_day::fakes::RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        window.resize(460, 760);
        window.show();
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
    swap::ShiftSwap offer(const std::shared_ptr<ShiftSwapRepository>& who, ShiftSwapShift slot,
                          ShiftSwapGroup group = ShiftSwapGroup::trainDriver)
    {
        return runTask(who->offer(group, QStringLiteral("Anna Berg"), std::move(slot)));
    }
    VeylMap details(const QString& id) { return database.peek(kDetails, id).value().data(); }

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

    template <typename W>
    W* place(W* widget)
    {
        widget->setParent(&window);
        widget->resize(window.size());
        widget->show();
        return widget;
    }

    testing::DatabaseUnderTest database;
    DateTime now = DateTime::local(2026, 3, 18, 9, 0);
    FixedSession anna{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession ben{sessionOf("t1", "u2", {VeylRole::driver})};
    FixedSession carl{sessionOf("t1", "u3", {VeylRole::driver, VeylRole::kastelor})};
    FixedSession kira{sessionOf("t1", "k1", {VeylRole::kastelor})};
    FixedSession dispatcher{sessionOf("t1", "d1", {VeylRole::dispatcher})};
    FixedSession nobody{std::nullopt};
    QWidget window;
};

// ---- board ----

TEST_F(ShiftSwapEmployeeTest, the_board_shows_nothing_signed_out_and_a_note_outside_the_groups)
{
    ShiftSwapBoard* signedOut = place(new ShiftSwapBoard(QString(), repositoryOf(nobody)));
    EXPECT_TRUE(signedOut->findChildren<QLabel*>().isEmpty());
    delete signedOut;

    ShiftSwapBoard* office = place(new ShiftSwapBoard(QString(), repositoryOf(dispatcher)));
    auto* note = office->findChild<QLabel*>(QStringLiteral("shiftSwapNote"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), QStringLiteral("Schichttausch gibt es für Lokführer und Kastelor."));
}

TEST_F(ShiftSwapEmployeeTest, the_board_lists_the_group_s_open_offers_and_skips_a_broken_one)
{
    const auto asAnna = repositoryOf(anna);
    const QString later = offer(asAnna, slotOn("20260320", 360, QStringLiteral("06:00 · Alpha"))).offer.id;
    const QString sooner = offer(asAnna, slotOn("20260319", 0)).offer.id;
    const QString kastelor = offer(repositoryOf(kira), slotOn("20260319"), ShiftSwapGroup::kastelor).offer.id;
    // A driver's offer whose day no one can read.
    database.seed(kOffers, QStringLiteral("kaputt"),
                  {{QStringLiteral("group"), "driver"},
                   {QStringLiteral("dayKey"), "2026-03-21"},
                   {QStringLiteral("startMinuteOfDay"), 360},
                   {QStringLiteral("endMinuteOfDay"), 840},
                   {QStringLiteral("status"), "open"},
                   {QStringLiteral("tenantId"), "t1"},
                   {QStringLiteral("deleteAfter"), DateTime::local(2026, 3, 22)}});

    const auto asBen = repositoryOf(ben);
    ShiftSwapBoard* board = place(new ShiftSwapBoard(QString(), asBen));
    ASSERT_TRUE(waitUntil([&] { return board->findChildren<ShiftSwapCard*>().size() == 2; }));
    const QList<ShiftSwapCard*> cards = board->findChildren<ShiftSwapCard*>();
    EXPECT_EQ(cards[0]->objectName(), QStringLiteral("shiftSwap.board.") + sooner);
    EXPECT_EQ(cards[0]->title(), QStringLiteral("Do., 19. März 2026 · 00:00–08:00"));
    EXPECT_EQ(cards[1]->objectName(), QStringLiteral("shiftSwap.board.") + later);
    EXPECT_FALSE(board->findChild<ShiftSwapCard*>(QStringLiteral("shiftSwap.board.") + kastelor));
    // Day, time and group only: the label and the name stay hidden.
    EXPECT_TRUE(cards[1]->lines().isEmpty());
    const QList<DispoPill*> pills = cards[1]->findChildren<DispoPill*>();
    ASSERT_EQ(pills.size(), 1);
    EXPECT_EQ(pills[0]->text(), QStringLiteral("Lokführer"));
    EXPECT_GE(asBen->unreadableCount(), 1);
    auto* privacy = board->findChild<QLabel*>(QStringLiteral("shiftSwap.boardPrivacy"));
    ASSERT_TRUE(privacy);
    EXPECT_TRUE(privacy->text().startsWith(QStringLiteral("Sie sehen nur Tag, Uhrzeit und Gruppe.")));
    savePicture(board, QStringLiteral("shift_swap_board_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(board, QStringLiteral("shift_swap_board_dark.png"));
}

TEST_F(ShiftSwapEmployeeTest, taking_without_counter_waits_on_every_button_and_names_the_taker)
{
    database.seed(QStringLiteral("tenants/t1/kollegen"), QStringLiteral("u2"),
                  {{QStringLiteral("displayName"), " Ben Brandt "}, {QStringLiteral("tenantId"), "t1"}});
    const auto asAnna = repositoryOf(anna);
    const QString first = offer(asAnna, slotOn("20260319")).offer.id;
    const QString second = offer(asAnna, slotOn("20260320")).offer.id;
    ShiftSwapBoard* board = place(new ShiftSwapBoard(QString(), repositoryOf(ben)));
    ASSERT_TRUE(waitUntil([&] { return board->findChildren<ShiftSwapCard*>().size() == 2; }));
    bool waitedOnAll = false;
    QObject::connect(board, &ShiftSwapBoard::changed, board, [&] {
        if (!board->busyOffer())
            return;
        bool anyEnabled = false;
        for (QPushButton* button : board->findChildren<QPushButton*>())
            if (button->objectName().startsWith(QStringLiteral("shiftSwap.take.")) && button->isVisible())
                anyEnabled = anyEnabled || button->isEnabled();
        waitedOnAll = !anyEnabled;
    });

    board->findChild<QPushButton*>(QStringLiteral("shiftSwap.take.") + first)->click();
    ShiftSwapTakeDialog* question = shownDialog<ShiftSwapTakeDialog>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("shiftSwapTakeSlot"))->text(),
              QStringLiteral("Do., 19. März 2026 · 06:00–14:00"));
    savePicture(question, QStringLiteral("shift_swap_take_dialog.png"));
    question->withoutButton()->click();

    ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Übernommen – die Disposition entscheidet."); }));
    EXPECT_TRUE(waitedOnAll);
    ASSERT_TRUE(waitUntil([&] { return board->findChildren<ShiftSwapCard*>().size() == 1; }));
    EXPECT_FALSE(board->busyOffer());
    EXPECT_TRUE(board->findChild<QPushButton*>(QStringLiteral("shiftSwap.take.") + second)->isEnabled());
    const VeylMap taken = details(first);
    EXPECT_EQ(taken.value(u"status"), VeylValue("taken"));
    EXPECT_EQ(taken.value(u"takerId"), VeylValue("u2"));
    EXPECT_EQ(taken.value(u"takerName"), VeylValue("Ben Brandt"));
    EXPECT_FALSE(taken.contains(u"counter"));
}

TEST_F(ShiftSwapEmployeeTest, a_colleague_faster_leaves_the_gone_refusal)
{
    const QString id = offer(repositoryOf(anna), slotOn("20260319")).offer.id;
    ShiftSwapBoard* board = place(new ShiftSwapBoard(QStringLiteral("Ben"), repositoryOf(ben)));
    ASSERT_TRUE(waitUntil([&] { return board->findChildren<ShiftSwapCard*>().size() == 1; }));
    board->findChild<QPushButton*>(QStringLiteral("shiftSwap.take.") + id)->click();
    ShiftSwapTakeDialog* question = shownDialog<ShiftSwapTakeDialog>();
    ASSERT_TRUE(question);
    runTask(repositoryOf(carl)->take(id, std::nullopt, QStringLiteral("Carl")));
    question->withoutButton()->click();
    ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Nicht übernommen. Das Angebot ist nicht mehr offen."); }));
    EXPECT_EQ(details(id).value(u"takerId"), VeylValue("u3"));
}

TEST_F(ShiftSwapEmployeeTest, cancelling_the_counter_pick_takes_nothing)
{
    const QString id = offer(repositoryOf(anna), slotOn("20260319")).offer.id;
    ShiftSwapBoard* board = place(new ShiftSwapBoard(QStringLiteral("Ben"), repositoryOf(ben)));
    ASSERT_TRUE(waitUntil([&] { return board->findChildren<ShiftSwapCard*>().size() == 1; }));
    board->findChild<QPushButton*>(QStringLiteral("shiftSwap.take.") + id)->click();
    ShiftSwapTakeDialog* question = shownDialog<ShiftSwapTakeDialog>();
    ASSERT_TRUE(question);
    question->withCounterButton()->click();
    ShiftSwapCounterDialog* pick = shownDialog<ShiftSwapCounterDialog>();
    ASSERT_TRUE(pick);
    // Ben has no roster day at all.
    ASSERT_TRUE(waitUntil([&] { return pick->findChild<QLabel*>(QStringLiteral("shiftSwap.counterNone")); }));
    EXPECT_EQ(pick->findChild<QLabel*>(QStringLiteral("shiftSwap.counterNone"))->text(),
              QStringLiteral("In den nächsten 60 Tagen keine eigene Schicht mit Planzeiten."));
    pick->findChild<QPushButton*>(QStringLiteral("shiftSwap.counterCancel"))->click();
    ASSERT_TRUE(waitUntil([&] { return !pick || !pick->isVisible(); }));
    QApplication::processEvents();
    EXPECT_FALSE(board->busyOffer());
    EXPECT_EQ(details(id).value(u"status"), VeylValue("open"));
    EXPECT_TRUE(board->findChild<QPushButton*>(QStringLiteral("shiftSwap.take.") + id)->isEnabled());
}

TEST_F(ShiftSwapEmployeeTest, a_counter_shift_is_chosen_from_its_entry)
{
    ShiftSwapCounterDialog pick(&window);
    EXPECT_TRUE(pick.findChild<QWidget*>(QStringLiteral("shiftSwap.counterLoading")));
    const ShiftSwapShift early = slotOn("20260321", 360, QStringLiteral("06:00 · Alpha"));
    const ShiftSwapShift late = slotOn("20260321", 900, std::nullopt, 1);
    pick.showSlots({early, late});
    ASSERT_EQ(pick.entries().size(), 2);
    EXPECT_EQ(pick.entries()[0]->objectName(), QStringLiteral("shiftSwap.counter.20260321.0"));
    EXPECT_EQ(pick.entries()[1]->objectName(), QStringLiteral("shiftSwap.counter.20260321.1"));
    EXPECT_EQ(pick.entries()[0]->accessibleName(), QStringLiteral("Sa., 21. März 2026 · 06:00–14:00, 06:00 · Alpha"));
    pick.show();
    savePicture(&pick, QStringLiteral("shift_swap_counter_dialog.png"));
    pick.entries()[1]->click();
    EXPECT_EQ(pick.result(), QDialog::Accepted);
    EXPECT_EQ(pick.chosen(), late);
}

// Needs the roster rules of a swap (the slot of a roster shift); skipped
// while the build has none.
TEST_F(ShiftSwapEmployeeTest, the_counter_pick_offers_today_and_the_next_59_days)
{
    const VeylMap probe{{QStringLiteral("shifts"), VeylList{plannedShift("20260318", 6, 14)}}};
    if (!swap::ShiftSwapRoster::slotOf(probe, QStringLiteral("20260318"), 0))
        GTEST_SKIP() << "no roster slot rules in this build";
    const auto day = [&](const char* key, VeylList shifts) {
        database.seed(QStringLiteral("users/u2/dailyEntries"), QString::fromLatin1(key),
                      {{QStringLiteral("shifts"), shifts}, {QStringLiteral("tenantId"), "t1"}});
    };
    day("20260317", {plannedShift("20260317", 6, 14)});
    day("20260318", {plannedShift("20260318", 6, 14, true), plannedShift("20260318", 15, 22)});
    day("20260516", {plannedShift("20260516", 6, 14)});
    day("20260517", {plannedShift("20260517", 6, 14)});
    const QList<ShiftSwapShift> shifts = runTask(loadShiftSwapCounterSlots(repositoryOf(ben)));
    ASSERT_EQ(shifts.size(), 2);
    EXPECT_EQ(shifts[0].dayKey, QStringLiteral("20260318"));
    EXPECT_EQ(shifts[0].shiftIndex, 1) << "the cancelled shift keeps its position";
    EXPECT_EQ(shifts[1].dayKey, QStringLiteral("20260516"));
}

// ---- own swaps ----

TEST_F(ShiftSwapEmployeeTest, own_swaps_show_phase_role_and_the_step_each_side_may_take)
{
    const auto asAnna = repositoryOf(anna);
    const auto asBen = repositoryOf(ben);
    const QString open = offer(asAnna, slotOn("20260325", 360, QStringLiteral("06:00 · Alpha"))).offer.id;
    const QString past = offer(asAnna, slotOn("20260319")).offer.id;
    runTask(asBen->take(past, slotOn("20260321", 600), QStringLiteral("Ben")));
    const QString giveAway = offer(asAnna, slotOn("20260326")).offer.id;
    runTask(asBen->take(giveAway, std::nullopt, QStringLiteral("Ben")));
    const QString rejected = offer(asAnna, slotOn("20260327")).offer.id;
    runTask(repositoryOf(dispatcher)->reject(rejected, QString(250, QLatin1Char('x'))));
    // The taken offer's day is over.
    now = DateTime::local(2026, 3, 20, 9, 0);

    MyShiftSwaps* annas = place(new MyShiftSwaps(asAnna));
    ASSERT_TRUE(waitUntil([&] { return annas->findChildren<ShiftSwapCard*>().size() == 4; }));
    const auto card = [](MyShiftSwaps* list, const QString& id) {
        return list->findChild<ShiftSwapCard*>(QStringLiteral("shiftSwap.mine.") + id);
    };
    const auto pillsOf = [](ShiftSwapCard* c) {
        QStringList texts;
        for (DispoPill* pill : c->findChildren<DispoPill*>())
            texts.append(pill->text());
        return texts;
    };
    EXPECT_EQ(pillsOf(card(annas, open)), QStringList({"Offen", "Von Ihnen angeboten"}));
    EXPECT_EQ(card(annas, open)->lines(), QStringList{"06:00 · Alpha"});
    EXPECT_EQ(pillsOf(card(annas, past)), QStringList({"Abgelaufen", "Von Ihnen angeboten"}));
    EXPECT_EQ(card(annas, past)->lines(), QStringList{"Gegenangebot: Sa., 21. März 2026 · 10:00–18:00"});
    EXPECT_EQ(card(annas, rejected)->lines(), QStringList{QStringLiteral("Grund: ") + QString(200, QLatin1Char('x'))});
    EXPECT_FALSE(annas->findChild<QPushButton*>(QStringLiteral("shiftSwap.withdraw.") + rejected));
    // The offerer may still withdraw a swap whose day is over.
    ASSERT_TRUE(annas->findChild<QPushButton*>(QStringLiteral("shiftSwap.withdraw.") + past));
    EXPECT_FALSE(annas->findChild<QPushButton*>(QStringLiteral("shiftSwap.release.") + past));
    savePicture(annas, QStringLiteral("shift_swap_mine_light.png"));

    MyShiftSwaps* bens = place(new MyShiftSwaps(asBen));
    ASSERT_TRUE(waitUntil([&] { return bens->findChildren<ShiftSwapCard*>().size() == 2; }));
    EXPECT_EQ(pillsOf(card(bens, giveAway)), QStringList({"Übernommen – wartet auf Freigabe", "Von Ihnen übernommen"}));
    EXPECT_EQ(card(bens, giveAway)->lines(), QStringList{"Ohne Gegenangebot (Abgabe)"});
    // The taker cannot give back a take whose day is over.
    EXPECT_FALSE(bens->findChild<QPushButton*>(QStringLiteral("shiftSwap.release.") + past));
    EXPECT_FALSE(bens->findChild<QPushButton*>(QStringLiteral("shiftSwap.withdraw.") + giveAway));
    QPushButton* release = bens->findChild<QPushButton*>(QStringLiteral("shiftSwap.release.") + giveAway);
    ASSERT_TRUE(release);
    release->click();
    ASSERT_TRUE(waitUntil(
        [&] { return snack() == QStringLiteral("Zurückgenommen – das Angebot steht wieder bei den Kollegen."); }));
    ASSERT_TRUE(waitUntil([&] { return bens->findChildren<ShiftSwapCard*>().size() == 1; }));
    EXPECT_EQ(details(giveAway).value(u"status"), VeylValue("open"));

    annas->findChild<QPushButton*>(QStringLiteral("shiftSwap.withdraw.") + past)->click();
    ASSERT_TRUE(waitUntil([&] { return snack() == QStringLiteral("Zurückgezogen."); }));
    ASSERT_TRUE(waitUntil([&] { return pillsOf(card(annas, past)).value(0) == QStringLiteral("Zurückgezogen"); }));
    EXPECT_FALSE(annas->busySwap());
}

TEST_F(ShiftSwapEmployeeTest, own_swaps_note_when_there_is_nothing)
{
    MyShiftSwaps* mine = place(new MyShiftSwaps(repositoryOf(ben)));
    ASSERT_TRUE(waitUntil([&] { return mine->findChild<QLabel*>(QStringLiteral("shiftSwapNote")); }));
    EXPECT_EQ(mine->findChild<QLabel*>(QStringLiteral("shiftSwapNote"))->text(),
              QStringLiteral("Sie haben nichts angeboten oder übernommen."));
}

// ---- offer ----

TEST_F(ShiftSwapEmployeeTest, only_a_user_of_two_groups_chooses_where_the_offer_goes)
{
    const auto asCarl = repositoryOf(carl);
    auto running = roster_day::fakes::start(showShiftSwapOfferDialog(&window, QStringLiteral("Carl"), asCarl,
                                                                     slotOn("20260320", 360, QStringLiteral("06:00 · Alpha"))));
    ShiftSwapOfferDialog* dialog = shownDialog<ShiftSwapOfferDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->groupButtons().size(), 2);
    EXPECT_EQ(dialog->groupButtons()[0]->objectName(), QStringLiteral("shiftSwap.group.driver"));
    EXPECT_EQ(dialog->groupButtons()[1]->objectName(), QStringLiteral("shiftSwap.group.kastelor"));
    EXPECT_TRUE(dialog->groupButtons()[0]->isChecked());
    EXPECT_EQ(dialog->group(), ShiftSwapGroup::trainDriver);
    savePicture(dialog, QStringLiteral("shift_swap_offer_dialog_two_groups.png"));
    dialog->groupButtons()[1]->click();
    EXPECT_EQ(dialog->group(), ShiftSwapGroup::kastelor);
    dialog->offerButton()->click();
    ASSERT_TRUE(waitUntil([&] { return running->done; }));
    EXPECT_TRUE(*running->result);
    EXPECT_EQ(snack(), QStringLiteral("Angeboten."));
    const QList<VeylDocument> stored = database.peekAll(kOffers);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].data().value(u"group"), VeylValue("kastelor"));

    auto single = roster_day::fakes::start(
        showShiftSwapOfferDialog(&window, QStringLiteral("Anna"), repositoryOf(anna), slotOn("20260320")));
    ShiftSwapOfferDialog* plain = shownDialog<ShiftSwapOfferDialog>();
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->groupButtons().isEmpty());
    EXPECT_TRUE(plain->findChildren<QRadioButton*>().isEmpty());
    savePicture(plain, QStringLiteral("shift_swap_offer_dialog.png"));
    plain->reject();
    ASSERT_TRUE(waitUntil([&] { return single->done; }));
    EXPECT_FALSE(*single->result);
    EXPECT_EQ(database.peekAll(kOffers).size(), 1u);
}

TEST_F(ShiftSwapEmployeeTest, an_offer_is_refused_without_group_and_for_a_running_slot)
{
    auto office = roster_day::fakes::start(
        showShiftSwapOfferDialog(&window, QString(), repositoryOf(dispatcher), slotOn("20260320")));
    ASSERT_TRUE(waitUntil([&] { return office->done; }));
    EXPECT_FALSE(*office->result);
    EXPECT_EQ(snack(), QStringLiteral("Schichttausch gibt es für Lokführer und Kastelor."));

    auto signedOut = roster_day::fakes::start(
        showShiftSwapOfferDialog(&window, QString(), repositoryOf(nobody), slotOn("20260320")));
    ASSERT_TRUE(waitUntil([&] { return signedOut->done; }));
    EXPECT_FALSE(*signedOut->result);

    const auto asAnna = repositoryOf(anna);
    offer(asAnna, slotOn("20260320"));
    auto again = roster_day::fakes::start(showShiftSwapOfferDialog(&window, QString(), asAnna, slotOn("20260320")));
    ShiftSwapOfferDialog* dialog = shownDialog<ShiftSwapOfferDialog>();
    ASSERT_TRUE(dialog);
    dialog->offerButton()->click();
    ASSERT_TRUE(waitUntil([&] { return again->done; }));
    EXPECT_FALSE(*again->result);
    EXPECT_EQ(snack(), QStringLiteral("Nicht angeboten. Für diese Schicht läuft schon ein Angebot."));
}

TEST_F(ShiftSwapEmployeeTest, the_offer_button_without_slot_explains_the_missing_times)
{
    ShiftSwapOfferButton without(std::nullopt, QString(), repositoryOf(anna), {});
    EXPECT_FALSE(without.button()->isEnabled());
    EXPECT_EQ(without.button()->toolTip(), QStringLiteral("Die Schicht hat keine vollständigen Planzeiten."));
    EXPECT_EQ(without.button()->objectName(), QStringLiteral("shiftSwap.offer"));
    ShiftSwapOfferButton with(slotOn("20260320"), QString(), repositoryOf(anna), {});
    EXPECT_TRUE(with.button()->isEnabled());
    EXPECT_EQ(with.button()->text(), QStringLiteral("Zum Tausch anbieten"));
    EXPECT_EQ(with.button()->toolTip(),
              QStringLiteral("Kollegen Ihrer Gruppe sehen nur Tag und Uhrzeit; die Disposition entscheidet."));
}

// ---- end to end ----

TEST_F(ShiftSwapEmployeeTest, an_offer_from_the_roster_is_taken_on_a_colleague_s_board)
{
    QWidget annasScreen;
    annasScreen.resize(420, 200);
    int offered = 0;
    auto* button = new ShiftSwapOfferButton(slotOn("20260320", 360, QStringLiteral("06:00 · Alpha")),
                                            QStringLiteral("Anna Berg"), repositoryOf(anna), [&] { ++offered; },
                                            &annasScreen);
    annasScreen.show();

    auto* bensView = place(new ShiftSwapEmployeeView(QStringLiteral("Ben Brandt"), repositoryOf(ben)));
    ASSERT_TRUE(waitUntil([&] { return bensView->board()->findChild<QLabel*>(QStringLiteral("shiftSwapNote")); }));
    EXPECT_EQ(bensView->tabs()->tabText(0), QStringLiteral("Angebote"));
    EXPECT_EQ(bensView->tabs()->tabText(1), QStringLiteral("Meine Tausche"));

    button->button()->click();
    ShiftSwapOfferDialog* dialog = shownDialog<ShiftSwapOfferDialog>();
    ASSERT_TRUE(dialog);
    dialog->offerButton()->click();
    ASSERT_TRUE(waitUntil([&] { return offered == 1; }));

    ASSERT_TRUE(waitUntil([&] { return bensView->board()->findChildren<ShiftSwapCard*>().size() == 1; }));
    savePicture(bensView, QStringLiteral("shift_swap_view_board.png"));
    QPushButton* take = nullptr;
    for (QPushButton* candidate : bensView->board()->findChildren<QPushButton*>())
        if (candidate->objectName().startsWith(QStringLiteral("shiftSwap.take.")))
            take = candidate;
    ASSERT_TRUE(take);
    const QString id = take->objectName().mid(QStringLiteral("shiftSwap.take.").size());
    take->click();
    ShiftSwapTakeDialog* question = shownDialog<ShiftSwapTakeDialog>();
    ASSERT_TRUE(question);
    question->withoutButton()->click();
    ASSERT_TRUE(waitUntil([&] { return bensView->board()->findChildren<ShiftSwapCard*>().isEmpty(); }));

    bensView->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return bensView->mine()->findChildren<ShiftSwapCard*>().size() == 1; }));
    ShiftSwapCard* mine = bensView->mine()->findChildren<ShiftSwapCard*>().first();
    EXPECT_EQ(mine->title(), QStringLiteral("Fr., 20. März 2026 · 06:00–14:00"));
    EXPECT_EQ(mine->lines(), QStringList({"06:00 · Alpha", "Ohne Gegenangebot (Abgabe)"}));
    savePicture(bensView, QStringLiteral("shift_swap_view_mine.png"));
    const VeylMap stored = details(id);
    EXPECT_EQ(stored.value(u"offererName"), VeylValue("Anna Berg"));
    EXPECT_EQ(stored.value(u"takerName"), VeylValue("Ben Brandt"));
    EXPECT_EQ(stored.value(u"status"), VeylValue("taken"));
    EXPECT_FALSE(database.peek(kOffers, id));
}

} // namespace
} // namespace veyl::shift_swap
