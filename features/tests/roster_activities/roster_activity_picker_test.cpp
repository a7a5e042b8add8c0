// The activity picker: its group headings, search and Enter, the creation of
// a tenant activity with its time limit (a fake deadline stands in for the
// clock) and the two hosts, dialog and bottom sheet.
#include "features/roster_activities/roster_activity_choices.h"
#include "features/roster_activities/roster_activity_picker.h"

#include "collection/veyl_collection.h"
#include "components/veyl_overlays.h"
#include "components/veyl_search_field.h"
#include "components/veyl_widgets.h"
#include "identity/identity.h"
#include "store/veyl_store.h"

#include "veyl_localizations.h"

#include "../roster_day/roster_day_fakes.h"

#include "latch.h"
#include "run_task.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace veyl::roster_activities {
namespace {

using roster::RosterActivityCatalog::choices;
using roster::RosterTrade;
using A = roster::StandardRosterActivity;
using veyl::testing::Latch;
using veyl::testing::LatchWait;
using veyl::testing::waitUntil;

QStringList codesOf(const QList<RosterActivityChoice>& list)
{
    QStringList codes;
    for (const RosterActivityChoice& c : list)
        codes.append(c.code);
    return codes;
}

QStringList entryCodes(const RosterActivityPicker& picker)
{
    QStringList codes;
    for (QAbstractButton* entry : picker.entries())
        codes.append(entry->text());
    return codes;
}

// How the creation ends: stored, refused, failing, or not at all.
enum class AddOutcome { stored, denied, failed, never };

struct AddState {
    AddOutcome outcome = AddOutcome::stored;
    Latch latch;
    QStringList asked;
    bool finished = false;
};

QCoro::Task<bool> addAfterLatch(std::shared_ptr<AddState> state, QString code)
{
    state->asked.append(code);
    co_await LatchWait{&state->latch};
    state->finished = true;
    if (state->outcome == AddOutcome::denied)
        throw VeylWriteDenied(QStringLiteral("dienstplan_options"), VeylWriteDenialReason::missingRole,
                              VeylWriteRules::maintenance, {VeylRole::driver});
    if (state->outcome == AddOutcome::failed)
        throw StateError(QStringLiteral("Schreiben fehlgeschlagen"));
    co_return false;
}

RosterActivityAdd addingThrough(std::shared_ptr<AddState> state)
{
    return [state](QString code) { return addAfterLatch(state, std::move(code)); };
}

// A deadline that fires when the test says so.
struct FakeDeadline {
    std::chrono::milliseconds limit{0};
    std::function<void()> expired;
    QPointer<QObject> context;
    void fire()
    {
        if (expired && context)
            std::exchange(expired, {})();
    }
};

class RosterActivityPickerTest : public roster_day::fakes::RosterDayWidgetTest {
protected:
    std::unique_ptr<RosterActivityPicker> picker(RosterTrades trades, QStringList options = {},
                                                 QString current = {}, RosterActivityAdd onAdd = {})
    {
        auto p = std::make_unique<RosterActivityPicker>(choices(options, trades), std::move(current),
                                                        std::move(onAdd));
        p->setDeadline([this](std::chrono::milliseconds limit, QObject* context, std::function<void()> expired) {
            deadline.limit = limit;
            deadline.context = context;
            deadline.expired = std::move(expired);
        });
        QObject::connect(p.get(), &RosterActivityPicker::chosen, p.get(),
                         [this](const QString& code) { chosenCodes.append(code); });
        p->resize(520, 640);
        p->show();
        settle();
        return p;
    }

    void type(RosterActivityPicker& p, const QString& text)
    {
        p.searchField()->lineEdit()->clear();
        QTest::keyClicks(p.searchField()->lineEdit(), text);
        settle();
    }
    // Lets rows and buttons that just appeared lay themselves out.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    FakeDeadline deadline;
    QStringList chosenCodes;
};

struct GroupCase {
    const char* name;
    std::optional<A> activity;
    const char* expected;
};

constexpr GroupCase kGroupCases[] = {
    {"kastelor_only", A::wagonInspection, "Kastelor"},
    {"kastelor_and_driver_are_for_everyone", A::brakeTest, "Für alle"},
    {"all_three_trades_are_for_everyone", A::office, "Für alle"},
    {"kastelor_and_team_lead", A::siteWalk, "Kastelor · Teamleitung"},
    {"driver_and_team_lead_in_trade_order", A::accompaniedRun, "Triebfahrzeugführer · Teamleitung"},
    {"team_lead_only", A::supervision, "Teamleitung"},
    {"driver_only", A::simulator, "Triebfahrzeugführer"},
    {"tenant_own", std::nullopt, "Eigene Einträge des Unternehmens"},
};

TEST(RosterActivityChoicesTest, group_headings)
{
    const VeylLocalizations& de = veylGermanTexts();
    for (const GroupCase& c : kGroupCases) {
        const RosterActivityChoice choice{c.activity, QStringLiteral("X")};
        EXPECT_EQ(rosterActivityGroupName(de, choice), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(RosterActivityChoicesTest, trades_of_roles)
{
    EXPECT_EQ(rosterTradesOf({VeylRole::dispatcher, VeylRole::admin}), RosterTrades());
    EXPECT_EQ(rosterTradesOf({VeylRole::kastelor, VeylRole::teamLead, VeylRole::owner}),
              RosterTrade::kastelor | RosterTrade::teamLead);
    EXPECT_EQ(rosterTradesOf({VeylRole::driver}), RosterTrades(RosterTrade::trainDriver));
    // An office account without any of the three trades sees every standard activity.
    EXPECT_EQ(choices({}, rosterTradesOf({VeylRole::dispatcher})).size(), 27);
}

TEST(RosterActivityChoicesTest, save_problems_by_failure)
{
    const auto problemOf = [](auto error) { return rosterActivitySaveProblemOf(std::make_exception_ptr(error)); };
    EXPECT_EQ(problemOf(VeylWriteDenied(QStringLiteral("dienstplan_options"), VeylWriteDenialReason::missingRole,
                                        VeylWriteRules::maintenance, {})),
              RosterActivitySaveProblem::denied);
    EXPECT_EQ(problemOf(VeylTimeout(QStringLiteral("Zeitlimit überschritten"))), RosterActivitySaveProblem::offline);
    EXPECT_EQ(problemOf(StateError(QStringLiteral("kaputt"))), RosterActivitySaveProblem::failed);
    EXPECT_EQ(rosterActivitySaveProblemText(veylGermanTexts(), RosterActivitySaveProblem::offline),
              QStringLiteral("Keine Antwort vom Server – die Tätigkeit ist noch nicht gespeichert. Bitte die "
                             "Verbindung prüfen."));
}

TEST(RosterActivityChoicesTest, search_ranks_code_before_name)
{
    const QList<RosterActivityChoice> all = choices({QStringLiteral("Wurst-Runde")}, {});
    const VeylLocalizations& de = veylGermanTexts();
    // "WU" equals one code, starts two others; names with "Wagenuntersuchung"
    // match only as words of the name.
    const QStringList hits = codesOf(rosterActivityHits(all, QStringLiteral("wu"), de));
    ASSERT_GE(hits.size(), 3);
    EXPECT_EQ(hits.mid(0, 3), (QStringList{"WU", "WU + RB", "Wurst-Runde"}));
    EXPECT_EQ(codesOf(rosterActivityHits(all, QStringLiteral("simulator training"), de)),
              QStringList{"Simulator"});
    EXPECT_EQ(rosterActivityHits(all, QStringLiteral("   "), de), all);
    EXPECT_TRUE(rosterActivityHits(all, QStringLiteral("qqq"), de).isEmpty());
}

TEST_F(RosterActivityPickerTest, lists_groups_while_blank_and_hides_them_while_searching)
{
    auto p = picker(RosterTrade::trainDriver);
    EXPECT_EQ(entryCodes(*p), codesOf(choices({}, RosterTrade::trainDriver)));
    EXPECT_EQ(p->groupHeadings(),
              (QStringList{"Für alle", "Triebfahrzeugführer", "Für alle", "Triebfahrzeugführer",
                           "Triebfahrzeugführer · Teamleitung", "Für alle"}));
    savePicture(p.get(), QStringLiteral("roster_activity_picker_light.png"));

    type(*p, QStringLiteral("sim"));
    EXPECT_EQ(entryCodes(*p), QStringList{"Simulator"});
    EXPECT_TRUE(p->groupHeadings().isEmpty());
    EXPECT_TRUE(p->searchField()->badge()->isVisible());

    type(*p, QStringLiteral("zzz"));
    EXPECT_TRUE(p->entries().isEmpty());
    EXPECT_TRUE(p->noMatchLabel()->isVisible());
    EXPECT_EQ(p->noMatchLabel()->text(), QStringLiteral("Keine Tätigkeit passt zur Suche."));

    p->searchField()->clear();
    EXPECT_EQ(p->entries().size(), 13);
    EXPECT_EQ(p->groupHeadings().size(), 6);
    EXPECT_FALSE(p->noMatchLabel()->isVisible());
}

TEST_F(RosterActivityPickerTest, marks_the_current_code_and_names_the_entries)
{
    auto p = picker(RosterTrade::kastelor, {QStringLiteral("Eigenes")}, QStringLiteral(" wu "));
    QStringList selected;
    for (QAbstractButton* entry : p->entries())
        if (entry->findChild<QWidget*>(QStringLiteral("entrySelected")))
            selected.append(entry->text());
    EXPECT_EQ(selected, QStringList{"WU"});
    const QAbstractButton* own = p->entries().last();
    EXPECT_EQ(own->text(), QStringLiteral("Eigenes"));
    EXPECT_EQ(own->findChild<QLabel*>(QStringLiteral("entrySubtitle"))->text(),
              QStringLiteral("Vom Unternehmen angelegt"));
    EXPECT_EQ(p->entries().first()->findChild<QLabel*>(QStringLiteral("entrySubtitle"))->text(),
              QStringLiteral("Kastelor-Dienst (allgemein)"));

    QTest::mouseClick(p->entries().at(2), Qt::LeftButton);
    EXPECT_EQ(chosenCodes, QStringList{"RB"});
}

TEST_F(RosterActivityPickerTest, enter_takes_the_typed_code_or_the_only_hit)
{
    auto state = std::make_shared<AddState>();
    auto p = picker(RosterTrade::kastelor, {}, {}, addingThrough(state));

    // An existing code in other letters: no creation, Enter returns the code.
    type(*p, QStringLiteral("wu + rb"));
    EXPECT_FALSE(p->creationArea()->isVisible());
    QTest::keyClick(p->searchField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(chosenCodes, QStringList{"WU + RB"});

    // A new code with exactly one hit: Enter takes the hit, not the new code.
    type(*p, QStringLiteral("Bremsp"));
    EXPECT_TRUE(p->creationArea()->isVisible());
    EXPECT_EQ(p->addLabel()->text(), QStringLiteral("„Bremsp“ als Tätigkeit anlegen"));
    QTest::keyClick(p->searchField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(chosenCodes.last(), QStringLiteral("Bremsprobe"));

    // Several hits, or none: Enter does nothing.
    type(*p, QStringLiteral("Kontrolle"));
    QTest::keyClick(p->searchField()->lineEdit(), Qt::Key_Return);
    type(*p, QStringLiteral("Nachtschicht"));
    QTest::keyClick(p->searchField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(chosenCodes.size(), 2);
    EXPECT_TRUE(state->asked.isEmpty());
}

TEST_F(RosterActivityPickerTest, creation_stores_the_standard_code_and_returns_it)
{
    auto state = std::make_shared<AddState>();
    // A team lead types a driver's activity in lower case: it is stored with
    // the standard code's letters.
    auto p = picker(RosterTrade::teamLead, {}, {}, addingThrough(state));
    type(*p, QStringLiteral("  dienst "));
    ASSERT_TRUE(p->creationArea()->isVisible());
    EXPECT_EQ(p->addLabel()->text(), QStringLiteral("„Dienst“ als Tätigkeit anlegen"));
    QTest::mouseClick(p->addButton(), Qt::LeftButton);
    EXPECT_EQ(state->asked, QStringList{"Dienst"});
    EXPECT_TRUE(p->isSaving());
    EXPECT_FALSE(p->addButton()->isEnabled());
    EXPECT_TRUE(p->findChild<QWidget*>(QStringLiteral("rosterActivitySaving"))->isVisible());
    for (QAbstractButton* entry : p->entries())
        EXPECT_FALSE(entry->isEnabled());
    // A second press while saving asks nothing more.
    p->create();
    EXPECT_EQ(state->asked.size(), 1);
    EXPECT_EQ(deadline.limit, std::chrono::seconds(20));

    state->latch.release();
    ASSERT_TRUE(waitUntil([&] { return !chosenCodes.isEmpty(); }));
    EXPECT_EQ(chosenCodes, QStringList{"Dienst"});
}

TEST_F(RosterActivityPickerTest, refused_or_failed_creation_offers_the_code_for_this_shift)
{
    for (const auto& [outcome, text] :
         {std::pair{AddOutcome::denied, "Ihr Konto darf keine Tätigkeiten anlegen."},
          std::pair{AddOutcome::failed, "Die Tätigkeit konnte nicht gespeichert werden. Bitte erneut versuchen."}}) {
        chosenCodes.clear();
        auto state = std::make_shared<AddState>();
        state->outcome = outcome;
        auto p = picker(RosterTrade::kastelor, {}, {}, addingThrough(state));
        type(*p, QStringLiteral("Nachtwache"));
        QTest::mouseClick(p->addButton(), Qt::LeftButton);
        state->latch.release();
        ASSERT_TRUE(waitUntil([&] { return p->problem().has_value(); }));
        EXPECT_FALSE(p->isSaving());
        EXPECT_TRUE(p->problemLabel()->isVisible());
        EXPECT_EQ(p->problemLabel()->text(), QString::fromUtf8(text));
        EXPECT_EQ(p->searchField()->text(), QStringLiteral("Nachtwache"));
        EXPECT_TRUE(chosenCodes.isEmpty());
        if (outcome == AddOutcome::denied)
            savePicture(p.get(), QStringLiteral("roster_activity_picker_refused_light.png"));

        // Typing clears the problem.
        QTest::keyClick(p->searchField()->lineEdit(), Qt::Key_Backspace);
        EXPECT_FALSE(p->problem().has_value());
        EXPECT_FALSE(p->problemLabel()->isVisible());
        QTest::keyClicks(p->searchField()->lineEdit(), QStringLiteral("e"));
        settle();
        QTest::mouseClick(p->addButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return p->problem().has_value(); }));
        settle();
        QTest::mouseClick(p->useOnceButton(), Qt::LeftButton);
        EXPECT_EQ(chosenCodes, QStringList{"Nachtwache"});
    }
}

TEST_F(RosterActivityPickerTest, creation_without_answer_in_time_shows_the_offline_problem)
{
    auto state = std::make_shared<AddState>();
    auto p = picker(RosterTrade::kastelor, {}, {}, addingThrough(state));
    type(*p, QStringLiteral("Nachtwache"));
    QTest::mouseClick(p->addButton(), Qt::LeftButton);
    ASSERT_EQ(deadline.limit, std::chrono::seconds(20));
    deadline.fire();
    EXPECT_EQ(p->problem(), RosterActivitySaveProblem::offline);
    EXPECT_FALSE(p->isSaving());
    EXPECT_TRUE(p->entries().isEmpty() || p->entries().first()->isEnabled());
    EXPECT_TRUE(p->useOnceButton()->isVisible());
    savePicture(p.get(), QStringLiteral("roster_activity_picker_offline_light.png"));

    // The late answer of the store changes nothing.
    state->latch.release();
    ASSERT_TRUE(waitUntil([&] { return state->finished; }));
    QApplication::processEvents();
    EXPECT_TRUE(chosenCodes.isEmpty());
    EXPECT_EQ(p->problem(), RosterActivitySaveProblem::offline);

    settle();
    QTest::mouseClick(p->useOnceButton(), Qt::LeftButton);
    EXPECT_EQ(chosenCodes, QStringList{"Nachtwache"});
}

TEST_F(RosterActivityPickerTest, a_creation_ending_after_close_is_ignored)
{
    auto state = std::make_shared<AddState>();
    auto p = picker(RosterTrade::kastelor, {}, {}, addingThrough(state));
    type(*p, QStringLiteral("Nachtwache"));
    QTest::mouseClick(p->addButton(), Qt::LeftButton);
    p->markClosed();
    state->latch.release();
    ASSERT_TRUE(waitUntil([&] { return state->finished; }));
    QApplication::processEvents();
    EXPECT_TRUE(chosenCodes.isEmpty());
}

TEST_F(RosterActivityPickerTest, dark_picture)
{
    applyTheme(VeylThemeMode::dark);
    auto state = std::make_shared<AddState>();
    auto p = picker(RosterTrade::kastelor, {QStringLiteral("Sonderdienst")}, QStringLiteral("WU"),
                    addingThrough(state));
    savePicture(p.get(), QStringLiteral("roster_activity_picker_dark.png"));
    type(*p, QStringLiteral("Nachtwache mit sehr langer Beschreibung die nicht mehr in eine Zeile passt"));
    QTest::mouseClick(p->addButton(), Qt::LeftButton);
    savePicture(p.get(), QStringLiteral("roster_activity_picker_saving_dark.png"));
    deadline.fire();
    savePicture(p.get(), QStringLiteral("roster_activity_picker_offline_dark.png"));
    state->latch.release();
    ASSERT_TRUE(waitUntil([&] { return state->finished; }));
}

// Runs the picker's task; the result arrives when it closes.
struct Running {
    bool done = false;
    std::optional<QString> result;
};

std::shared_ptr<Running> start(QCoro::Task<std::optional<QString>> task)
{
    auto state = std::make_shared<Running>();
    [](QCoro::Task<std::optional<QString>> t, std::shared_ptr<Running> s) -> QCoro::Task<void> {
        s->result = co_await std::move(t);
        s->done = true;
    }(std::move(task), state);
    return state;
}

RosterActivityPicker* openPicker(QWidget* window)
{
    RosterActivityPicker* found = nullptr;
    waitUntil([&] {
        for (RosterActivityPicker* p : window->findChildren<RosterActivityPicker*>())
            if (p->isVisible())
                found = p;
        return found != nullptr;
    });
    QApplication::processEvents();
    return found;
}

TEST_F(RosterActivityPickerTest, dialog_returns_the_chosen_code_or_nothing)
{
    QWidget window;
    window.resize(1200, 800);
    window.show();
    auto run = start(showRosterActivityPicker(&window, QStringLiteral("WU"), {VeylRole::kastelor},
                                              {QStringLiteral("Eigenes")}));
    RosterActivityPicker* p = openPicker(&window);
    ASSERT_TRUE(p);
    EXPECT_TRUE(qobject_cast<QDialog*>(p->window()));
    EXPECT_LE(p->window()->width(), 560);
    EXPECT_EQ(p->choices().last().code, QStringLiteral("Eigenes"));
    QTest::keyClicks(p->searchField()->lineEdit(), QStringLiteral("eigenes"));
    QTest::keyClick(p->searchField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->result, QStringLiteral("Eigenes"));

    run = start(showRosterActivityPicker(&window, {}, {VeylRole::kastelor}, {}));
    p = openPicker(&window);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->result, std::nullopt);
}

TEST_F(RosterActivityPickerTest, compact_window_shows_a_bottom_sheet)
{
    QWidget window;
    window.resize(400, 800);
    window.show();
    auto run = start(showRosterActivityPicker(&window, {}, {VeylRole::driver}, {}));
    RosterActivityPicker* p = openPicker(&window);
    ASSERT_TRUE(p);
    auto* sheet = window.findChild<VeylBottomSheet*>();
    ASSERT_TRUE(sheet);
    // The sheet slides in; the picture shows it in place, 90 % of the height.
    ASSERT_TRUE(waitUntil([&] { return sheet->panel()->geometry().bottom() < window.height(); }));
    EXPECT_EQ(sheet->panel()->height(), 720);
    savePicture(&window, QStringLiteral("roster_activity_picker_sheet_light.png"));
    QTest::mouseClick(p->entries().first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(run->result, QStringLiteral("Bremsprobe"));
}

} // namespace
} // namespace veyl::roster_activities
