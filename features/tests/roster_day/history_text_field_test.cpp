// The text field with history over a search-history service of its own on
// in-memory device preferences: what it offers while focused, taking and
// forgetting an entry, and what it remembers when the focus leaves.
#include "features/roster_day/history_text_field.h"

#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "prefs/preferences.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"

#include "run_task.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::roster_day {
namespace {

using compat::LegacyDi;
using compat::SearchHistoryService;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

const QString kKey = QStringLiteral("history_weg_orte_v1");

struct SuggestionCase {
    const char* name;
    const char* text;
    QStringList expected;
};

const SuggestionCase kSuggestionCases[] = {
    {"blank_offers_the_newest", "  ", {"Berlin-Spandau", "Halle", "Berlin Hbf"}},
    {"query_is_trimmed_and_lower_cased", " BERL ", {"Berlin-Spandau", "Berlin Hbf"}},
    {"the_text_itself_is_not_offered", "berlin hbf", {}},
    {"nothing_matches", "Köln", {}},
};

TEST(HistorySuggestionsTest, filters_the_history_by_the_typed_text)
{
    const QStringList history{"Berlin-Spandau", "Halle", "Berlin Hbf"};
    for (const SuggestionCase& c : kSuggestionCases)
        EXPECT_EQ(historySuggestions(history, QString::fromUtf8(c.text), 10), c.expected) << c.name;
    EXPECT_EQ(historySuggestions(history, {}, 2), (QStringList{"Berlin-Spandau", "Halle"}));
}

class HistoryTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<prefs::Preferences>(&device);
        applyTheme(VeylThemeMode::light);
        history = std::make_unique<SearchHistoryService>([this] {
            now = now.add(std::chrono::seconds(1));
            return now;
        });
        runTask(history->init(QStringLiteral("u1")));
        for (const char* place : {"Leipzig Hbf", "Halle (Saale)", "Dresden-Neustadt", "Berlin Hbf", "Potsdam",
                                  "Berlin-Spandau"})
            runTask(history->addToHistory(kKey, QString::fromUtf8(place)));

        window.resize(700, 500);
        auto* column = new QVBoxLayout(&window);
        HistoryTextFieldOptions options;
        options.label = QStringLiteral("Von");
        options.prefixIcon = QStringLiteral("place");
        options.onChanged = [this](const QString& text) { reported.append(text); };
        field = new HistoryTextField(kKey, options, history.get());
        column->addWidget(field);
        other = new QLineEdit;
        column->addWidget(other);
        column->addStretch(1);
        window.show();
        QApplication::setActiveWindow(&window);
        // The window hands its first field the focus; the tests start elsewhere.
        other->setFocus();
        ASSERT_TRUE(waitUntil([&] { return other->hasFocus(); }));
        ASSERT_FALSE(field->suggestionsShown());
    }
    void TearDown() override
    {
        LegacyDi::clear();
        qApp->setStyleSheet(QString());
    }

    void applyTheme(VeylThemeMode mode)
    {
        VeylThemeConfig config;
        config.themeMode = mode;
        theme = std::make_unique<VeylThemeController>(config);
        theme->apply();
    }

    void focusField()
    {
        field->lineEdit()->setFocus();
        ASSERT_TRUE(waitUntil([&] { return field->lineEdit()->hasFocus(); }));
        settle();
    }
    // Lets the suggestion list lay itself out before a row is tapped.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    void savePicture(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/rendered");
        QDir().mkpath(folder);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(folder + u'/' + name));
    }

    prefs::MemoryPreferences device;
    DateTime now = DateTime::local(2026, 3, 5, 8, 0);
    std::unique_ptr<VeylThemeController> theme;
    std::unique_ptr<SearchHistoryService> history;
    QWidget window;
    HistoryTextField* field = nullptr;
    QLineEdit* other = nullptr;
    QStringList reported;
};

TEST_F(HistoryTextFieldTest, focusing_an_empty_field_offers_the_six_places_newest_first)
{
    EXPECT_FALSE(field->suggestionsShown());
    focusField();
    ASSERT_TRUE(field->suggestionsShown());
    EXPECT_EQ(field->suggestions(), (QStringList{"Berlin-Spandau", "Potsdam", "Berlin Hbf", "Dresden-Neustadt",
                                                 "Halle (Saale)", "Leipzig Hbf"}));
    EXPECT_EQ(field->suggestionRows().size(), 6);
    EXPECT_EQ(field->suggestionList()->width(), 260);
    EXPECT_EQ(field->suggestionList()->geometry().top(),
              field->lineEdit()->mapTo(&window, QPoint(0, field->lineEdit()->height())).y() + 4);
    savePicture(QStringLiteral("history_text_field_light.png"));
    applyTheme(VeylThemeMode::dark);
    savePicture(QStringLiteral("history_text_field_dark.png"));
}

TEST_F(HistoryTextFieldTest, typing_narrows_the_list_and_closes_it_when_nothing_fits)
{
    focusField();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("berl"));
    EXPECT_EQ(field->suggestions(), (QStringList{"Berlin-Spandau", "Berlin Hbf"}));
    EXPECT_TRUE(field->suggestionsShown());
    EXPECT_EQ(reported.last(), QStringLiteral("berl"));
    savePicture(QStringLiteral("history_text_field_berl_light.png"));

    QTest::keyClicks(field->lineEdit(), QStringLiteral("in Hbf"));
    EXPECT_TRUE(field->suggestions().isEmpty());
    EXPECT_FALSE(field->suggestionsShown());

    field->lineEdit()->setText(QStringLiteral("berlx"));
    EXPECT_FALSE(field->suggestionsShown());
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(field->suggestionsShown());
    EXPECT_EQ(field->suggestions().size(), 2);
}

TEST_F(HistoryTextFieldTest, taking_a_suggestion_fills_reports_closes_and_remembers_it_first)
{
    focusField();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("dres"));
    settle();
    ASSERT_EQ(field->suggestionRows().size(), 1);
    QTest::mouseClick(field->suggestionRows().first(), Qt::LeftButton);
    EXPECT_EQ(field->text(), QStringLiteral("Dresden-Neustadt"));
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 16);
    EXPECT_EQ(reported.last(), QStringLiteral("Dresden-Neustadt"));
    EXPECT_FALSE(field->suggestionsShown());
    EXPECT_FALSE(field->lineEdit()->hasFocus());
    ASSERT_TRUE(waitUntil([&] { return history->getHistory(kKey).first() == QStringLiteral("Dresden-Neustadt"); }));
    EXPECT_EQ(history->getHistory(kKey).size(), 6);
}

TEST_F(HistoryTextFieldTest, forgetting_an_entry_updates_the_open_list)
{
    focusField();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("berl"));
    settle();
    ASSERT_EQ(field->removeButtons().size(), 2);
    QTest::mouseClick(field->removeButtons().first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return field->suggestions() == QStringList{"Berlin Hbf"}; }));
    EXPECT_TRUE(field->suggestionsShown());
    EXPECT_TRUE(field->lineEdit()->hasFocus());
    EXPECT_FALSE(history->getHistory(kKey).contains(QStringLiteral("Berlin-Spandau")));

    settle();
    QTest::mouseClick(field->removeButtons().first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return field->suggestions().isEmpty(); }));
    EXPECT_FALSE(field->suggestionsShown());
    EXPECT_EQ(history->getHistory(kKey).size(), 4);
}

TEST_F(HistoryTextFieldTest, leaving_remembers_the_text_but_never_blanks)
{
    focusField();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("   "));
    other->setFocus();
    ASSERT_TRUE(waitUntil([&] { return other->hasFocus(); }));
    EXPECT_FALSE(field->suggestionsShown());
    QApplication::processEvents();
    EXPECT_EQ(history->getHistory(kKey).size(), 6);

    focusField();
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), QStringLiteral(" Magdeburg "));
    // A press beside the field and its list takes the focus away.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(650, 480));
    EXPECT_FALSE(field->lineEdit()->hasFocus());
    ASSERT_TRUE(waitUntil([&] { return history->getHistory(kKey).first() == QStringLiteral("Magdeburg"); }));

    focusField();
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(field->suggestionsShown());
}

TEST_F(HistoryTextFieldTest, a_stored_value_written_without_focus_opens_nothing)
{
    field->setText(QStringLiteral("Berl"));
    EXPECT_FALSE(field->suggestionsShown());
    EXPECT_TRUE(reported.isEmpty());
    focusField();
    EXPECT_EQ(field->suggestions(), (QStringList{"Berlin-Spandau", "Berlin Hbf"}));
}

} // namespace
} // namespace veyl::roster_day
