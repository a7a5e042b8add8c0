// The selection dialogs of the day page, driven offscreen to their results:
// the date-and-time picker, the customer and operating-point searches, the
// activity search, and the jump to the operating-points finder.
#include "features/roster_day/dienstplan_auswahldialoge.h"

#include "roster_day_fakes.h"

#include "features/roster_activities/roster_activity_picker.h"
#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/legacy_di.h"

#include "components/veyl_pickers.h"
#include "components/veyl_search_field.h"
#include "home/frame/veyl_shell_scope.h"

#include "run_task.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace veyl::roster_day {
namespace {

using compat::GenericSearchPanel;
using fakes::FakeDayPage;
using fakes::start;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

template <typename Dialog>
Dialog* openDialog(QWidget* window)
{
    Dialog* found = nullptr;
    waitUntil([&] {
        for (Dialog* d : window->findChildren<Dialog*>())
            if (d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

EvuContact contact(const char* name, const char* source, QList<directory::ContactPhone> phones = {})
{
    return EvuContact(QString(), QString::fromUtf8(name), {}, {}, std::move(phones), {}, {}, QString::fromUtf8(source));
}

TEST(DateTimePickerRangeTest, spans_2020_to_the_last_roster_page)
{
    EXPECT_EQ(dateTimePickerFirstDay(), QDate(2020, 1, 1));
    // Page 3659 counted from 1 January 2025.
    EXPECT_EQ(dateTimePickerLastDay(), QDate(2035, 1, 8));
}

TEST(OperatingPointEntriesTest, capitalise_words_and_keep_the_table_order)
{
    const QList<std::pair<QString, QString>> table{{QStringLiteral("halle (saale) hbf"), QStringLiteral("LH")},
                                                   {QStringLiteral("BERLIN-SPANDAU"), QStringLiteral("BSPD")},
                                                   {QStringLiteral("münchen  ost"), QStringLiteral("MOP")}};
    EXPECT_EQ(operatingPointEntries(table),
              (QList<OperatingPointEntry>{{QStringLiteral("Halle (saale) Hbf"), QStringLiteral("LH")},
                                          {QStringLiteral("BERLIN-SPANDAU"), QStringLiteral("BSPD")},
                                          {QStringLiteral("München  Ost"), QStringLiteral("MOP")}}));
}

struct MatchCase {
    const char* name;
    const char* query;
    bool matches;
};

constexpr MatchCase kMatchCases[] = {
    {"short_code_in_any_case", "spd", true},
    {"written_out_umlaut_finds_the_umlaut", "muenchen", true},
    {"umlaut_finds_itself", "Münch", true},
    {"part_of_the_name", "ost", true},
    {"blank_query_finds_nothing", "  ", false},
    {"other_text", "hamburg", false},
};

TEST(OperatingPointEntriesTest, match_name_or_short_code_by_search_key)
{
    const OperatingPointEntry spandau{QStringLiteral("Berlin-Spandau"), QStringLiteral("BSPD")};
    const OperatingPointEntry muenchen{QStringLiteral("München Ost"), QStringLiteral("MOP")};
    for (const MatchCase& c : kMatchCases) {
        const QString query = QString::fromUtf8(c.query);
        EXPECT_EQ(operatingPointMatches(spandau, query) || operatingPointMatches(muenchen, query), c.matches) << c.name;
    }
}

TEST(EvuContactTextsTest, detail_line_and_source_counts)
{
    const EvuContact withPhone =
        contact("Rail Nord", "Cloud", {{QStringLiteral("Zentrale"), QStringLiteral("040 123")}, {{}, QStringLiteral("0171")}});
    const EvuContact without = contact("Bahn Süd", "System");
    EXPECT_EQ(evuContactDetail(withPhone), QStringLiteral("040 123  ·  Quelle: Cloud"));
    EXPECT_EQ(evuContactDetail(without), QStringLiteral("Quelle: System"));
    EXPECT_EQ(evuSourceCounts({withPhone, without, contact("X", "Cloud")}),
              (QList<std::pair<QString, int>>{{QStringLiteral("Cloud"), 2}, {QStringLiteral("System"), 1}}));
    EXPECT_TRUE(evuContactMatches(without, QStringLiteral("bahn sud")));
    EXPECT_FALSE(evuContactMatches(without, QStringLiteral("nord")));
}

class SelectionDialogsTest : public fakes::RosterDayWidgetTest {
protected:
    void SetUp() override
    {
        RosterDayWidgetTest::SetUp();
        // The dialogs use the process's search history; without device
        // preferences it remembers nothing, which these tests do not need.
        compat::LegacyDi::clear();
        window.resize(1100, 800);
        window.show();
        fake.day.shifts.emplace_back();
        fake.day.shifts.front().clientPhone.setText(QStringLiteral("0800 1"));
    }
    void TearDown() override
    {
        compat::LegacyDi::clear();
        RosterDayWidgetTest::TearDown();
    }

    GenericSearchPanel* panel()
    {
        GenericSearchPanel* found = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (GenericSearchPanel* p : window.findChildren<GenericSearchPanel*>())
                if (p->isVisible())
                    found = p;
            return found != nullptr;
        }));
        QApplication::processEvents();
        return found;
    }
    static void type(GenericSearchPanel* p, const QString& text)
    {
        p->searchField()->clear();
        QTest::keyClicks(p->searchField(), text);
        p->flushSearch();
    }
    static QStringList column(GenericSearchPanel* p, const char* name)
    {
        QStringList texts;
        for (QWidget* row : p->rows())
            texts.append(row->findChild<QLabel*>(QString::fromLatin1(name))->text());
        return texts;
    }

    FakeDayPage fake;
    QWidget window;
};

TEST_F(SelectionDialogsTest, date_and_time_picker_clamps_the_day_and_starts_at_midnight)
{
    auto run = start(selectDateTime(&window, DateTime::local(2040, 3, 1, 14, 30)));
    auto* date = openDialog<VeylDatePickerDialog>(&window);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->selectedDate(), QDate(2035, 1, 8));
    EXPECT_EQ(date->calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(date->calendar()->maximumDate(), QDate(2035, 1, 8));
    EXPECT_EQ(date->calendar()->locale().language(), QLocale::German);
    savePicture(date, QStringLiteral("roster_date_picker_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(date, QStringLiteral("roster_date_picker_dark.png"));
    applyTheme(VeylThemeMode::light);
    date->setSelectedDate(QDate(2026, 3, 29));
    date->confirmButton()->click();
    auto* time = openDialog<VeylTimePickerDialog>(&window);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->selectedTime(), QTime(0, 0));
    time->setSelectedTime(QTime(13, 45));
    time->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    ASSERT_TRUE(run->result->has_value());
    EXPECT_EQ(**run->result, DateTime::local(2026, 3, 29, 13, 45));
}

TEST_F(SelectionDialogsTest, date_and_time_picker_cancelled_gives_nothing)
{
    auto run = start(selectDateTime(&window, DateTime::local(2019, 6, 1)));
    auto* date = openDialog<VeylDatePickerDialog>(&window);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->selectedDate(), QDate(2020, 1, 1));
    date->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(*run->result, std::nullopt);

    run = start(selectDateTime(&window, DateTime::local(2026, 3, 5, 9, 0)));
    date = openDialog<VeylDatePickerDialog>(&window);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->selectedDate(), QDate(2026, 3, 5));
    date->confirmButton()->click();
    auto* time = openDialog<VeylTimePickerDialog>(&window);
    ASSERT_TRUE(time);
    time->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(*run->result, std::nullopt);
}

TEST_F(SelectionDialogsTest, customer_search_sets_name_and_company_and_keeps_the_phone)
{
    fake.contacts = {contact("Bahn Süd", "System"),
                     contact("Rail Nord", "Cloud", {{QStringLiteral("Zentrale"), QStringLiteral(" 040 123 ")}}),
                     contact("Railway West", "System", {{QStringLiteral("Büro"), QStringLiteral("0221 9")}})};
    auto run = start(showEvuSearch(&window, &fake, 0));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(p);
    type(p, QStringLiteral("bahn"));
    EXPECT_EQ(column(p, "rowTitle"), QStringList{"Bahn Süd"});
    EXPECT_EQ(column(p, "rowDetail"), QStringList{"Quelle: System"});
    savePicture(p->window(), QStringLiteral("roster_evu_search_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(p->window(), QStringLiteral("roster_evu_search_dark.png"));
    applyTheme(VeylThemeMode::light);
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(fake.calls, (QStringList{"client 0 Bahn Süd", "evu 0 Bahn Süd"}));
    EXPECT_EQ(fake.lastClientPhone, std::nullopt);
    EXPECT_EQ(fake.day.shifts.front().clientPhone.text(), QStringLiteral("0800 1"));

    // A company with a phone hands its first number on, trimmed.
    run = start(showEvuSearch(&window, &fake, 0));
    p = panel();
    type(p, QStringLiteral("rail"));
    EXPECT_EQ(column(p, "rowDetail"), (QStringList{" 040 123   ·  Quelle: Cloud", "0221 9  ·  Quelle: System"}));
    // With the chip "System" chosen only those entries remain.
    p->tapStat(QStringLiteral("System"));
    p->flushSearch();
    EXPECT_EQ(column(p, "rowTitle"), QStringList{"Railway West"});
    p->tapStat(QStringLiteral("System"));
    p->flushSearch();
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(fake.lastClientPhone, QStringLiteral("040 123"));
}

TEST_F(SelectionDialogsTest, customer_search_with_override_only_hands_the_name_on)
{
    fake.contacts = {contact("Bahn Süd", "System")};
    QString handed;
    auto run = start(showEvuSearch(&window, &fake, 0, [&handed](const QString& name) { handed = name; }));
    GenericSearchPanel* p = panel();
    type(p, QStringLiteral("sud"));
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(handed, QStringLiteral("Bahn Süd"));
    EXPECT_TRUE(fake.calls.isEmpty());
}

TEST_F(SelectionDialogsTest, customer_search_closed_without_choice_changes_nothing)
{
    fake.contacts = {contact("Bahn Süd", "System")};
    auto run = start(showEvuSearch(&window, &fake, 0));
    GenericSearchPanel* p = panel();
    p->finish(-1);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_TRUE(fake.calls.isEmpty());
}

TEST_F(SelectionDialogsTest, station_search_finds_umlauts_by_written_out_letters)
{
    fake.stations = {{QStringLiteral("hamburg hbf"), QStringLiteral("AH")},
                     {QStringLiteral("münchen ost"), QStringLiteral("MOP")},
                     {QStringLiteral("BERLIN-SPANDAU"), QStringLiteral("BSPD")}};
    QString chosen;
    auto run = start(showStationSearch(&window, &fake, [&chosen](const QString& name) { chosen = name; }));
    GenericSearchPanel* p = panel();
    ASSERT_TRUE(p);
    type(p, QStringLiteral("muenchen"));
    EXPECT_EQ(column(p, "rowTitle"), QStringList{"München Ost"});
    EXPECT_EQ(column(p, "rowDetail"), QStringList{"Kürzel: MOP"});
    type(p, QStringLiteral("spd"));
    EXPECT_EQ(column(p, "rowTitle"), QStringList{"BERLIN-SPANDAU"});
    type(p, QStringLiteral("mop"));
    savePicture(p->window(), QStringLiteral("roster_station_search_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(p->window(), QStringLiteral("roster_station_search_dark.png"));
    applyTheme(VeylThemeMode::light);
    p->tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(chosen, QStringLiteral("München Ost"));
}

TEST_F(SelectionDialogsTest, activity_search_writes_the_trimmed_choice)
{
    fake.day.shifts.front().activity.setText(QStringLiteral("WU"));
    fake.activityLabels = {QStringLiteral("Sonderschicht")};
    auto run = start(showActivitySearch(&window, &fake, 0));
    roster_activities::RosterActivityPicker* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        picker = window.findChild<roster_activities::RosterActivityPicker*>();
        return picker && picker->isVisible();
    }));
    EXPECT_EQ(picker->choices().last().code, QStringLiteral("Sonderschicht"));
    QTest::keyClicks(picker->searchField()->lineEdit(), QStringLiteral("sonder"));
    QTest::keyClick(picker->searchField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return run->done; }));
    EXPECT_EQ(fake.calls, QStringList{"activity 0 Sonderschicht"});
}

TEST_F(SelectionDialogsTest, activity_search_on_a_locked_plan_only_shows_the_hint)
{
    fake.locked = true;
    runTask(showActivitySearch(&window, &fake, 0));
    EXPECT_EQ(fake.lockHints, 1);
    EXPECT_FALSE(window.findChild<roster_activities::RosterActivityPicker*>());
    EXPECT_TRUE(fake.calls.isEmpty());
}

TEST_F(SelectionDialogsTest, finder_opens_only_for_a_place_inside_the_home_shell)
{
    QStringList selected;
    openBetriebsstellenFinder(&window, QStringLiteral("Hamburg Hbf"));
    VeylShellScope::Data data;
    data.select = [&selected](const QString& id) { selected.append(id); };
    VeylShellScope::attach(&window, data);
    QWidget child(&window);
    openBetriebsstellenFinder(&child, QStringLiteral("   "));
    EXPECT_TRUE(selected.isEmpty());
    openBetriebsstellenFinder(&child, QStringLiteral("Hamburg Hbf"));
    EXPECT_EQ(selected, QStringList{"operatingPoints"});
}

} // namespace
} // namespace veyl::roster_day
