#include "legacy/compat/generic_search_dialog.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/search_history_service.h"

#include "prefs/preferences.h"

#include "components/veyl_widgets.h"

#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "case_name.h"
#include "run_task.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;
using veyl::testing::waitUntil;

namespace {

struct Station {
    QString name;
    QString code;
    bool operator==(const Station&) const = default;
};

// The search over three stations with a history of Köln (newest) and Hamm.
class GenericSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<prefs::Preferences>(&device);
        history = std::make_unique<SearchHistoryService>([this] {
            now = now.add(std::chrono::seconds(1));
            return now;
        });
        runTask(history->init(std::nullopt));
        runTask(history->addToHistory(kKey, QStringLiteral("Hamm")));
        runTask(history->addToHistory(kKey, QStringLiteral("Köln")));
    }
    void TearDown() override { LegacyDi::clear(); }

    GenericSearchConfig<Station> config()
    {
        GenericSearchConfig<Station> c;
        c.title = QStringLiteral("Bahnhof wählen");
        c.hintText = QStringLiteral("Name oder Kürzel...");
        c.items = stations;
        c.historyKey = kKey;
        c.searchHistoryService = history.get();
        c.filter = [this](const Station& s, const QString& q) {
            queries.append(q);
            return GenericSearchDialog<Station>::normalize(s.name).contains(q) || s.code.contains(q);
        };
        c.itemBuilder = [](QWidget* parent, const Station& s) { return new QLabel(s.name, parent); };
        c.itemLabel = [](const Station& s) { return s.name; };
        c.noResultsText = QStringLiteral("Keine Ergebnisse gefunden");
        c.emptyHistoryText = QStringLiteral("Kein Suchverlauf vorhanden");
        return c;
    }

    // Shows the dialog and waits for its recent list.
    std::unique_ptr<GenericSearchDialog<Station>> open(GenericSearchConfig<Station> c)
    {
        auto dialog = std::make_unique<GenericSearchDialog<Station>>(std::move(c));
        dialog->setClock([this] { return now; });
        dialog->resize(520, 640);
        dialog->show();
        EXPECT_TRUE(waitUntil([&] { return dialog->view() != GenericSearchPanel::View::emptyHistory; }));
        return dialog;
    }

    static QStringList shownNames(const GenericSearchPanel& panel)
    {
        QStringList names;
        for (QWidget* row : panel.rows())
            names.append(row->findChildren<QLabel*>().first()->text());
        return names;
    }

    void type(GenericSearchPanel& panel, const QString& text)
    {
        panel.searchField()->setText(text);
        panel.flushSearch();
    }

    const QString kKey = QStringLiteral("history_bahnhof");
    prefs::MemoryPreferences device;
    DateTime now = DateTime::local(2026, 3, 12, 9, 0);
    std::unique_ptr<SearchHistoryService> history;
    QList<Station> stations{{QStringLiteral("Hamm"), QStringLiteral("EHM")},
                            {QStringLiteral("Köln"), QStringLiteral("KK")},
                            {QStringLiteral("Berlin"), QStringLiteral("BL")}};
    QStringList queries;
};

TEST_F(GenericSearchTest, the_empty_field_shows_the_recent_items_newest_first)
{
    auto dialog = open(config());
    ASSERT_EQ(dialog->view(), GenericSearchPanel::View::list);
    ASSERT_TRUE(dialog->sectionTitle());
    EXPECT_EQ(dialog->sectionTitle()->findChildren<QLabel*>().last()->text(), QStringLiteral("ZULETZT VERWENDET"));
    EXPECT_EQ(shownNames(*dialog), (QStringList{"Köln", "Hamm"}));
    EXPECT_FALSE(dialog->isSearching());
    EXPECT_FALSE(dialog->resultsBadge()->isVisible());
    ASSERT_TRUE(dialog->rows().first()->findChild<QWidget*>(QStringLiteral("removeFromHistory")));
}

TEST_F(GenericSearchTest, an_empty_history_shows_its_text)
{
    GenericSearchConfig<Station> c = config();
    c.historyKey = QStringLiteral("history_leer");
    GenericSearchDialog<Station> dialog(c);
    dialog.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(dialog.rows().size(), 0);
    EXPECT_EQ(dialog.view(), GenericSearchPanel::View::emptyHistory);
}

struct TriggerCase {
    const char* name;
    const char* typed;
    bool filterRuns;
    const char* handedOver; // the query the filter gets
    QStringList shown;
};

const TriggerCase kTriggers[] = {
    {"one_letter_shows_the_recent_list_as_results", "k", false, "", {"Köln", "Hamm"}},
    {"a_digit_searches_at_once", "4", true, "4", {}},
    {"three_letters_search", "kol", true, "kol", {"Köln"}},
    {"the_query_is_normalised", " KÖLN ", true, "koln", {"Köln"}},
};

class GenericSearchTriggers : public GenericSearchTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(GenericSearchTriggers, decide_between_recent_list_and_filter)
{
    const TriggerCase& c = GetParam();
    auto dialog = open(config());
    queries.clear();
    type(*dialog, QString::fromUtf8(c.typed));
    EXPECT_TRUE(dialog->isSearching());
    EXPECT_FALSE(dialog->sectionTitle()) << "searching lays the rows out as results";
    EXPECT_EQ(!queries.isEmpty(), c.filterRuns);
    if (c.filterRuns) {
        EXPECT_EQ(queries.first(), QString::fromUtf8(c.handedOver));
    }
    EXPECT_EQ(shownNames(*dialog), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Typing, GenericSearchTriggers, ::testing::ValuesIn(kTriggers),
                         [](const auto& info) { return veyl::testing::caseName(info.param.name); });

TEST_F(GenericSearchTest, nothing_found_offers_the_add_new_button_with_the_untrimmed_text)
{
    QStringList added;
    GenericSearchConfig<Station> c = config();
    c.onAddNew = [&](const QString& text) { added.append(text); };
    auto dialog = open(c);
    type(*dialog, QStringLiteral("xyz "));
    EXPECT_EQ(dialog->view(), GenericSearchPanel::View::noResults);
    ASSERT_TRUE(dialog->addRecordButton()->isVisible());
    EXPECT_EQ(dialog->addRecordButton()->text(), QStringLiteral("Datensatz 'xyz ' anlegen"));
    EXPECT_TRUE(dialog->addButton()->isVisible());
    EXPECT_EQ(dialog->addButton()->toolTip(), QStringLiteral("Neu anlegen"));
    dialog->addRecordButton()->click();
    dialog->addButton()->click();
    EXPECT_EQ(added, (QStringList{"xyz ", "xyz "}));
    EXPECT_EQ(dialog->resultsBadge()->text(), QStringLiteral("0 Ergebnisse"));

    type(*dialog, QStringLiteral("   "));
    EXPECT_FALSE(dialog->addRecordButton()->isVisible()) << "no button for a blank text";
}

TEST_F(GenericSearchTest, the_badge_counts_one_result_and_two_results)
{
    stations.append({QStringLiteral("Hamburg"), QStringLiteral("AH")});
    auto dialog = open(config());
    type(*dialog, QStringLiteral("hamm"));
    EXPECT_EQ(dialog->resultsBadge()->text(), QStringLiteral("1 Ergebnis"));
    type(*dialog, QStringLiteral("ham"));
    EXPECT_EQ(dialog->resultsBadge()->text(), QStringLiteral("2 Ergebnisse"));
    EXPECT_TRUE(dialog->clearButton()->isVisible());
    dialog->clearButton()->click();
    EXPECT_FALSE(dialog->isSearching());
    EXPECT_EQ(shownNames(*dialog), (QStringList{"Köln", "Hamm"})) << "clearing returns to the recent list";
}

TEST_F(GenericSearchTest, tapping_a_history_row_moves_it_to_the_top_and_returns_the_item)
{
    auto dialog = open(config());
    int chosen = -2;
    QObject::connect(dialog.get(), &GenericSearchPanel::finished, [&](int index) { chosen = index; });
    dialog->tapRow(1); // Hamm
    EXPECT_EQ(chosen, 0);
    ASSERT_TRUE(waitUntil([&] { return history->getHistory(kKey).first() == QStringLiteral("Hamm"); }));
    EXPECT_EQ(history->getHistoryEntries(kKey).first().time, now);
}

TEST_F(GenericSearchTest, a_result_that_is_not_selectable_neither_records_nor_closes)
{
    GenericSearchConfig<Station> c = config();
    c.isSelectable = [](const Station& s) { return s.name != QStringLiteral("Berlin"); };
    auto dialog = open(c);
    bool closed = false;
    QObject::connect(dialog.get(), &GenericSearchPanel::finished, [&] { closed = true; });
    type(*dialog, QStringLiteral("berl"));
    dialog->tapRow(0);
    QApplication::processEvents();
    EXPECT_FALSE(closed);
    EXPECT_FALSE(history->getHistory(kKey).contains(QStringLiteral("Berlin")));
}

TEST_F(GenericSearchTest, removing_a_history_row_drops_it_from_the_list_and_the_history)
{
    auto dialog = open(config());
    dialog->removeRow(0);
    EXPECT_EQ(shownNames(*dialog), QStringList{"Hamm"});
    ASSERT_TRUE(waitUntil([&] { return !history->getHistory(kKey).contains(QStringLiteral("Köln")); }));
}

TEST_F(GenericSearchTest, replacing_the_items_refreshes_only_for_another_list)
{
    auto dialog = open(config());
    type(*dialog, QStringLiteral("ber"));
    queries.clear();
    dialog->setItems(dialog->items());
    EXPECT_TRUE(queries.isEmpty()) << "the same list object changes nothing";
    QList<Station> equal = stations;
    equal.detach();
    dialog->setItems(equal);
    EXPECT_FALSE(queries.isEmpty()) << "an equal list that is another object searches again";
}

TEST_F(GenericSearchTest, category_chips_filter_the_search_and_a_second_tap_clears_them)
{
    GenericSearchConfig<Station> c = config();
    stations.append({QStringLiteral("Bamberg"), QStringLiteral("NBA")});
    c.items = stations;
    c.statsBuilder = [](const QList<Station>& shown) {
        int nord = 0;
        int sued = 0;
        for (const Station& s : shown)
            (s.code.startsWith(QLatin1Char('N')) ? sued : nord)++;
        QList<std::pair<QString, int>> counts;
        counts.append({QStringLiteral("Nord"), nord});
        counts.append({QStringLiteral("Süd"), sued});
        return counts;
    };
    c.statFilter = [](const Station& s, const QString& category) {
        return (category == QStringLiteral("Süd")) == s.code.startsWith(QLatin1Char('N'));
    };
    c.showStatsInitially = true;
    auto dialog = open(c);
    type(*dialog, QStringLiteral("b e"));
    EXPECT_EQ(shownNames(*dialog), QStringList{});
    type(*dialog, QStringLiteral("ber"));
    ASSERT_EQ(dialog->statChips().size(), 2);
    EXPECT_EQ(dialog->statChips()[1]->text(), QStringLiteral("Süd: 1"));
    dialog->tapStat(QStringLiteral("Süd"));
    dialog->flushSearch();
    EXPECT_EQ(shownNames(*dialog), QStringList{"Bamberg"});
    dialog->tapStat(QStringLiteral("Süd"));
    dialog->flushSearch();
    EXPECT_EQ(shownNames(*dialog), (QStringList{"Berlin", "Bamberg"}));
    dialog->resultsBadge()->click();
    EXPECT_FALSE(dialog->statsShown());
}

TEST_F(GenericSearchTest, a_search_update_from_a_row_replaces_the_text)
{
    auto dialog = open(config());
    QWidget* row = dialog->rows().first();
    EXPECT_TRUE(SearchUpdateNotification{QStringLiteral("berl")}.dispatch(row));
    dialog->flushSearch();
    EXPECT_EQ(dialog->searchField()->text(), QStringLiteral("berl"));
    EXPECT_EQ(shownNames(*dialog), QStringList{"Berlin"});
    QWidget stranger;
    EXPECT_FALSE(SearchUpdateNotification{QStringLiteral("x")}.dispatch(&stranger));
}

TEST_F(GenericSearchTest, a_result_row_says_when_it_was_last_used)
{
    now = DateTime::local(2026, 3, 13, 15, 0); // a day and six hours after the entries
    auto dialog = open(config());
    type(*dialog, QStringLiteral("koln"));
    ASSERT_EQ(dialog->rows().size(), 1);
    auto* used = dialog->rows().first()->findChild<QLabel*>(QStringLiteral("lastUsed"));
    ASSERT_TRUE(used);
    EXPECT_EQ(used->text(), QStringLiteral("Zuletzt: Gestern, 09:00"));
}

// ---- the foldings and the last-use label ------------------------------------

TEST(GenericSearchFoldingTest, normalize_and_search_key)
{
    EXPECT_EQ(genericSearchNormalize(QString()), QString());
    EXPECT_EQ(genericSearchNormalize(QStringLiteral("  Straße Köln ")), QStringLiteral("strasse koln"));
    for (const char* name : {"Müller", "Mueller", "MÜLLER"})
        EXPECT_EQ(genericSearchKey(QString::fromUtf8(name)), QStringLiteral("muller")) << name;
    EXPECT_EQ(genericSearchKey(QStringLiteral("Straße")), QStringLiteral("strase"));
    EXPECT_EQ(genericSearchKey(QStringLiteral("Strasse")), QStringLiteral("strase"));
    EXPECT_EQ(genericSearchKey(QStringLiteral("St.-Ingbert Hbf")), QStringLiteral("stingberthbf"));
}

// Used at the given local time; now is 12 March 2026, 10:30.
struct LabelCase {
    const char* name;
    int year, month, day, hour, minute;
    const char* expected;
};

const LabelCase kLabels[] = {
    {"two_hours_ago_is_today", 2026, 3, 12, 8, 5, "Heute, 08:05"},
    {"before_midnight_less_than_a_day_is_yesterday", 2026, 3, 11, 23, 50, "Gestern, 23:50"},
    {"thirty_hours_ago_is_yesterday", 2026, 3, 11, 4, 30, "Gestern, 04:30"},
    {"fifty_hours_ago_is_a_date", 2026, 3, 10, 8, 30, "10.3.2026"},
    {"no_leading_zeros", 2025, 3, 5, 8, 30, "5.3.2025"},
};

class LastUsedLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LastUsedLabel, reads)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(GenericSearchPanel::lastUsedLabel(DateTime::local(c.year, c.month, c.day, c.hour, c.minute),
                                                DateTime::local(2026, 3, 12, 10, 30)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Times, LastUsedLabel, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return veyl::testing::caseName(info.param.name); });

TEST(GenericSearchLocaleTest, speech_locale_follows_the_widget_locale)
{
    EXPECT_EQ(GenericSearchPanel::speechLocaleOf(QLocale(QLocale::German, QLocale::Austria)), QStringLiteral("de_DE"));
    EXPECT_EQ(GenericSearchPanel::speechLocaleOf(QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("en_GB"));
    EXPECT_EQ(GenericSearchPanel::speechLocaleOf(QLocale(QLocale::Polish, QLocale::Poland)), QStringLiteral("pl_PL"));
}

// ---- pictures ---------------------------------------------------------------

TEST_F(GenericSearchTest, renders_light_and_dark)
{
    VeylFonts::ensureLoaded();
    for (const VeylThemeMode mode : {VeylThemeMode::light, VeylThemeMode::dark}) {
        VeylThemeConfig themeConfig;
        themeConfig.themeMode = mode;
        VeylThemeController theme(themeConfig);
        theme.apply();
        GenericSearchConfig<Station> c = config();
        c.onAddNew = [](const QString&) {};
        auto dialog = open(c);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QString suffix = mode == VeylThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        QDir().mkpath(QStringLiteral(VEYL_SCREENS_DIR));
        EXPECT_TRUE(dialog->grab().save(QStringLiteral(VEYL_SCREENS_DIR "/generic_search_recent_") + suffix +
                                        QStringLiteral(".png")));
        type(*dialog, QStringLiteral("xyz"));
        QApplication::processEvents();
        EXPECT_TRUE(dialog->grab().save(QStringLiteral(VEYL_SCREENS_DIR "/generic_search_nothing_found_") + suffix +
                                        QStringLiteral(".png")));
        dialog.reset();
        qApp->setStyleSheet(QString());
    }
}

} // namespace
