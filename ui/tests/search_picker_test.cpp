#include "components/veyl_overlays.h"
#include "components/veyl_picker.h"
#include "components/veyl_search_dialog.h"
#include "components/veyl_search_field.h"
#include "components/veyl_voice_input.h"
#include "components/veyl_widgets.h"
#include "l10n/veyl_ui_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "run_task.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

struct Point {
    QString name;
    QString code;
    bool operator==(const Point&) const = default;
};

VeylSearchSource<Point> pointSource()
{
    return {[](const Point& p) { return p.name; }, [](const Point& p) { return std::optional<QString>(p.code); }};
}

QList<Point> points()
{
    return {{QStringLiteral("Nürnberg Rbf"), QStringLiteral("NN")}, {QStringLiteral("München Nord"), QStringLiteral("MN")},
            {QStringLiteral("Köln Eifeltor"), QStringLiteral("KE")}, {QStringLiteral("Nürnberg Hbf"), QStringLiteral("NH")}};
}

TEST(VeylSearchFieldTest, reports_after_the_pause_once_and_never_twice)
{
    QStringList reports;
    VeylSearchField field([&](const QString& t) { reports.append(t); });
    field.show();
    QTest::keyClicks(field.lineEdit(), QStringLiteral("abc"));
    EXPECT_TRUE(reports.isEmpty());
    veyl::testing::waitUntil([&] { return !reports.isEmpty(); });
    EXPECT_EQ(reports, QStringList{QStringLiteral("abc")});
    // Back to the same text: nothing new. Flushing delivers whatever would
    // still come after the pause, so the count below is final.
    QTest::keyClick(field.lineEdit(), Qt::Key_D);
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    field.flushPendingReport();
    EXPECT_EQ(reports, QStringList{QStringLiteral("abc")});
    // The search action reports at once, and only once.
    QTest::keyClicks(field.lineEdit(), QStringLiteral("x"));
    QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(reports.last(), QStringLiteral("abcx"));
    field.flushPendingReport();
    EXPECT_EQ(reports.size(), 2);
    // Clearing reports one empty text.
    EXPECT_FALSE(field.clearButton()->isHidden());
    field.clearButton()->click();
    EXPECT_EQ(reports.last(), QString());
    field.flushPendingReport();
    EXPECT_EQ(reports.size(), 3);
    EXPECT_TRUE(field.clearButton()->isHidden());
    // The flush the checks above rely on delivers a waiting text.
    QTest::keyClicks(field.lineEdit(), QStringLiteral("q"));
    EXPECT_EQ(reports.size(), 3);
    field.flushPendingReport();
    EXPECT_EQ(reports.last(), QStringLiteral("q"));
    EXPECT_EQ(reports.size(), 4);
}

TEST(VeylSearchFieldTest, zero_debounce_and_the_badge)
{
    QStringList reports;
    VeylSearchField::Options options;
    options.debounce = std::chrono::milliseconds(0);
    options.resultCount = 0;
    VeylSearchField field([&](const QString& t) { reports.append(t); }, options);
    field.show();
    EXPECT_TRUE(field.badge()->isHidden());
    QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
    EXPECT_EQ(reports, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    EXPECT_FALSE(field.badge()->isHidden());
    EXPECT_EQ(field.badge()->text(), QStringLiteral("nichts"));
    field.setResultCount(12);
    EXPECT_EQ(field.badge()->text(), QStringLiteral("12"));
    field.setResultCount(std::nullopt);
    EXPECT_TRUE(field.badge()->isHidden());
}

TEST(VeylSearchSourceTest, umlauts_case_words_and_stable_ties)
{
    const auto source = pointSource();
    const QList<Point> all = points();
    EXPECT_EQ(source.searchFields(all[0]), (QStringList{QStringLiteral("Nürnberg Rbf"), QStringLiteral("NN")}));
    for (const char* query : {"nurnberg", "nuernberg", "NÜRNBERG"}) {
        const auto found = source.rank(all, QString::fromUtf8(query));
        ASSERT_EQ(found.size(), 2) << query;
        // Equal rank: list order.
        EXPECT_EQ(found[0].code, QStringLiteral("NN")) << query;
        EXPECT_EQ(found[1].code, QStringLiteral("NH")) << query;
    }
    EXPECT_EQ(source.rank(all, QStringLiteral("nürnberg hbf")).size(), 1);
    EXPECT_EQ(source.rank(all, QStringLiteral("koln ke")).size(), 1);
    EXPECT_EQ(source.rank(all, QStringLiteral("   ")), all);
    EXPECT_TRUE(VeylSearchSource<Point>::same(all[0], all[0]));
}

TEST(VeylSearchDialogTest, start_view_results_nothing_found_and_voice)
{
    VeylUnavailableVoiceInput voice;
    VeylSearchDialog<Point> dialog(points(), pointSource(), QStringLiteral("Betriebsstelle"), &voice);
    dialog.show();
    EXPECT_EQ(dialog.view(), VeylSearchPanel::View::start);
    dialog.searchField()->setText(QStringLiteral("   "));
    dialog.search(QStringLiteral("   "));
    EXPECT_EQ(dialog.view(), VeylSearchPanel::View::start);
    EXPECT_TRUE(dialog.searchField()->badge()->isHidden());
    EXPECT_FALSE(dialog.searchField()->clearButton()->isHidden());

    dialog.searchField()->setText(QStringLiteral("zzz"));
    dialog.search(QStringLiteral("zzz"));
    EXPECT_EQ(dialog.view(), VeylSearchPanel::View::nothingFound);
    EXPECT_EQ(dialog.searchField()->badge()->text(), QStringLiteral("nichts"));

    dialog.searchField()->setText(QStringLiteral("nurnberg"));
    dialog.search(QStringLiteral("nurnberg"));
    EXPECT_EQ(dialog.view(), VeylSearchPanel::View::results);
    EXPECT_EQ(dialog.resultCount(), 2);
    EXPECT_EQ(dialog.resultList()->item(0)->text(), QStringLiteral("Nürnberg Rbf\nNN"));
    int chosen = -2;
    QObject::connect(&dialog, &VeylSearchPanel::finished, [&](int i) { chosen = i; });
    dialog.chooseRow(1);
    EXPECT_EQ(chosen, 3);

    // A new item list searches again.
    dialog.setItems({{QStringLiteral("Nürnberg Ost"), QStringLiteral("NO")}});
    EXPECT_EQ(dialog.resultCount(), 1);

    // No recognition here: the button stays off and typing goes on.
    dialog.microphone()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isListening());
    EXPECT_EQ(dialog.microphone()->iconName(), QStringLiteral("mic_none"));
    EXPECT_EQ(dialog.microphone()->toolTip(), QStringLiteral("Spracheingabe"));
    dialog.closeButton()->click();
    EXPECT_EQ(chosen, -1);
}

QList<int> numbers(int n)
{
    QList<int> items;
    for (int i = 0; i < n; ++i)
        items.append(i);
    return items;
}

VeylSearchSource<int> numberSource()
{
    return {[](const int& i) { return QStringLiteral("Eintrag %1").arg(i); }, {}};
}

TEST(VeylPickerTest, menu_up_to_the_limit_then_the_searchable_sheet)
{
    QWidget window;
    window.resize(1000, 800);
    std::optional<int> changed;
    auto* empty = new VeylPicker<int>({}, numberSource(), 0, [&](const int& v) { changed = v; }, 99, &window);
    EXPECT_FALSE(empty->isEnabled());
    EXPECT_EQ(empty->hintText(), VeylUiTexts::pickerEmpty());
    empty->open();
    EXPECT_EQ(empty->openMenu(), nullptr);

    auto* short_ = new VeylPicker<int>(numbers(99), numberSource(), 5, [&](const int& v) { changed = v; }, 99, &window);
    EXPECT_TRUE(short_->opensMenu());
    EXPECT_EQ(short_->suffixIcon(), QStringLiteral("arrow_drop_down"));
    EXPECT_EQ(short_->selectedLabel(), QStringLiteral("Eintrag 5"));
    window.show();
    short_->open();
    ASSERT_NE(short_->openMenu(), nullptr);
    const auto actions = short_->openMenu()->actions();
    ASSERT_EQ(actions.size(), 99);
    EXPECT_FALSE(actions[5]->icon().isNull());
    EXPECT_TRUE(actions[4]->icon().isNull());
    short_->openMenu()->close();
    EXPECT_FALSE(changed.has_value());
    actions[7]->trigger();
    EXPECT_EQ(changed, 7);

    changed.reset();
    auto* long_ = new VeylPicker<int>(numbers(100), numberSource(), 500, [&](const int& v) { changed = v; }, 99, &window);
    EXPECT_FALSE(long_->opensMenu());
    EXPECT_EQ(long_->suffixIcon(), QStringLiteral("search"));
    // A value that is not among the items is still shown; nothing is marked.
    EXPECT_EQ(long_->selectedLabel(), QStringLiteral("Eintrag 500"));
    long_->open();
    QCoreApplication::processEvents();
    VeylPickerSheet* sheet = long_->openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->results().size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(long_->isValueAt(i));
    sheet->searchField()->setText(QStringLiteral("zzz"));
    veyl::testing::waitUntil([&] { return sheet->showsNoResults(); });
    EXPECT_TRUE(sheet->showsNoResults());
    EXPECT_EQ(sheet->searchField()->badge()->text(), QStringLiteral("nichts"));
    sheet->searchField()->clear();
    EXPECT_EQ(sheet->results().size(), 100);
    EXPECT_EQ(sheet->results().first(), 0);
    sheet->search(QStringLiteral("Eintrag 42"));
    ASSERT_FALSE(sheet->results().isEmpty());
    ASSERT_FALSE(sheet->results().isEmpty());
    EXPECT_EQ(sheet->results().first(), 42);
    sheet->chooseRow(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed, 42);
}

TEST(VeylPickerTest, compact_window_opens_the_bottom_sheet_and_dismissing_changes_nothing)
{
    QWidget window;
    window.resize(400, 700);
    bool changed = false;
    auto* picker = new VeylPicker<int>(numbers(150), numberSource(), 1, [&](const int&) { changed = true; }, 99, &window);
    window.show();
    picker->open();
    QCoreApplication::processEvents();
    auto* overlay = window.findChild<VeylOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_NEAR(overlay->panel()->height(), 700 * 0.85, 1);
    overlay->done(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(changed);
}

} // namespace
} // namespace veyl
