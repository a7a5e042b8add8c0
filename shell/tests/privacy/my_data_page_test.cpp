#include "privacy/my_data_page.h"

#include "home/frame/veyl_navigator.h"
#include "home/veyl_home_services.h"

#include "collection/veyl_collections.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/memory_store.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include "components/veyl_banner.h"
#include "components/veyl_confirm.h"
#include "components/veyl_widgets.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QCoroSignal>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace veyl {
namespace {

using testing::waitUntil;

VeylSession anna()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::driver});
}

// A store that cannot read the logbook (as for a collection the rules keep
// from the person) when asked to.
class PageStore final : public MemoryStore {
public:
    bool refuseLogbook = false;

protected:
    QCoro::Task<QList<VeylDocument>> rawFetch(QString path, QList<VeylFilter> filters, QList<VeylOrder> orders,
                                              std::optional<int> limit) override
    {
        if (refuseLogbook && path == QStringLiteral("users/u1/logbook_trips"))
            throw VeylReadDenied(path);
        return MemoryStore::rawFetch(std::move(path), std::move(filters), std::move(orders), limit);
    }
};

// Lets a waiting share hook go on once the test says so.
struct Gate {
    VeylNotifier notifier;
    bool open = false;
    void release()
    {
        open = true;
        notifier.notify();
    }
};

QCoro::Task<bool> waitAndAnswer(Gate* gate, bool answer)
{
    if (!gate->open)
        co_await qCoro(&gate->notifier, &VeylNotifier::changed);
    co_return answer;
}

QCoro::Task<void> done() { co_return; }
QCoro::Task<void> failing() { throw StateError(QStringLiteral("Gerät gesperrt")); co_return; }

class MyDataPageTest : public ::testing::Test {
protected:
    MyDataPageTest() { installVeylLocalizations(QStringLiteral("de")); }

    void seed()
    {
        store.seedAll(QStringLiteral("users/u1/logbook_trips"),
                      {{QStringLiteral("f1"), VeylMap{{"km", 12}}}, {QStringLiteral("f2"), VeylMap{{"km", 3}}},
                       {QStringLiteral("f3"), VeylMap{{"km", 7}}}});
        store.seedAll(QStringLiteral("users/u1/search_history"), {{QStringLiteral("h1"), VeylMap{{"q", "Halle"}}}});
    }

    std::unique_ptr<VeylMyDataPage> makePage()
    {
        auto page = std::make_unique<VeylMyDataPage>(store, sessions, nullptr, hooks);
        page->resize(720, 900);
        page->show();
        messages = std::make_unique<QSignalSpy>(page.get(), &VeylMyDataPage::reported);
        return page;
    }

    QString waitForMessage()
    {
        EXPECT_TRUE(waitUntil([&] { return !messages->isEmpty(); }));
        return messages->isEmpty() ? QString() : messages->takeFirst().at(0).toString();
    }

    static QString countOf(VeylMyDataPage& page, const char* category)
    {
        QWidget* row = page.findChild<QWidget*>(QStringLiteral("myData.category.") + QString::fromUtf8(category));
        EXPECT_NE(row, nullptr) << category;
        auto* count = row ? row->findChild<QLabel*>(QStringLiteral("myData.count")) : nullptr;
        return count && count->isVisible() ? count->text() : QStringLiteral("-");
    }

    // Answers the confirmation that the button opens.
    void answer(VeylMyDataPage& page, QPushButton* button, bool yes)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        VeylConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (auto* open : page.findChildren<VeylConfirmDialog*>())
                if (open->isVisible())
                    dialog = open;
            return dialog != nullptr;
        }));
        QTest::mouseClick(yes ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    }

    PageStore store;
    FixedSession sessions{anna()};
    VeylMyDataHooks hooks;
    std::unique_ptr<QSignalSpy> messages;
};

TEST_F(MyDataPageTest, lists_the_exported_categories_without_counts_before_an_export)
{
    const auto page = makePage();
    EXPECT_EQ(page->exportButton()->text(), QStringLiteral("Export erstellen und weitergeben"));
    EXPECT_EQ(countOf(*page, "logbook"), QStringLiteral("-"));
    EXPECT_EQ(countOf(*page, "account"), QStringLiteral("-"));
    EXPECT_EQ(page->findChild<VeylBanner*>(), nullptr);
    EXPECT_EQ(page->privacyButton()->text(), QStringLiteral("Datenschutz"));
    // Master data (wagons, locomotives, operating points) names no person:
    // no collection of it is exported, so it gets no row.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("myData.category.masterData")), nullptr);
}

TEST_F(MyDataPageTest, without_a_share_hook_the_counts_appear_but_sharing_is_not_claimed)
{
    seed();
    const auto page = makePage();
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    EXPECT_EQ(waitForMessage(), QStringLiteral("Weitergeben ist auf diesem Gerät nicht möglich."));
    EXPECT_EQ(countOf(*page, "logbook"), QStringLiteral("3 Einträge"));
    EXPECT_EQ(countOf(*page, "usageTraces"), QStringLiteral("1 Eintrag"));
    EXPECT_EQ(countOf(*page, "chat"), QStringLiteral("keine Einträge"));
    EXPECT_FALSE(page->isBusy());
}

TEST_F(MyDataPageTest, the_export_button_is_disabled_while_an_export_runs)
{
    seed();
    Gate gate;
    int shares = 0;
    QString sharedName;
    QByteArray sharedBytes;
    hooks.myDataShare = [&](QByteArray bytes, QString fileName) {
        ++shares;
        sharedBytes = bytes;
        sharedName = fileName;
        return waitAndAnswer(&gate, true);
    };
    const auto page = makePage();
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shares == 1; }));
    EXPECT_TRUE(page->isBusy());
    EXPECT_FALSE(page->exportButton()->isEnabled());
    EXPECT_EQ(page->exportButton()->text(), QStringLiteral("Export wird erstellt …"));
    // A second press starts nothing, by the button or by the slot.
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    page->startExport();

    gate.release();
    EXPECT_EQ(waitForMessage(), QStringLiteral("Export erstellt: 4 Einträge, 0 Dateien."));
    EXPECT_EQ(shares, 1);
    EXPECT_TRUE(page->exportButton()->isEnabled());
    EXPECT_EQ(page->exportButton()->text(), QStringLiteral("Export erstellen und weitergeben"));
    EXPECT_TRUE(sharedName.startsWith(QStringLiteral("meine_daten_")));
    EXPECT_TRUE(sharedName.endsWith(QStringLiteral(".zip")));
    EXPECT_TRUE(sharedBytes.startsWith("PK"));
}

TEST_F(MyDataPageTest, refused_sharing_and_failures_have_their_messages)
{
    hooks.myDataShare = [](QByteArray, QString) {
        static Gate open;
        open.open = true;
        return waitAndAnswer(&open, false);
    };
    const auto page = makePage();
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    EXPECT_EQ(waitForMessage(), QStringLiteral("Weitergeben ist auf diesem Gerät nicht möglich."));

    sessions = FixedSession(std::nullopt);
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    EXPECT_EQ(waitForMessage(), QStringLiteral("Der Export ist fehlgeschlagen. Bitte später noch einmal versuchen."));
    EXPECT_TRUE(page->exportButton()->isEnabled());
}

TEST_F(MyDataPageTest, an_unreadable_area_shows_the_note)
{
    store.refuseLogbook = true;
    const auto page = makePage();
    QTest::mouseClick(page->exportButton(), Qt::LeftButton);
    waitForMessage();
    auto* banner = page->findChild<VeylBanner*>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->message().startsWith(QStringLiteral("Einige Bereiche kann die App nicht lesen")));
}

TEST_F(MyDataPageTest, clearing_the_search_history_asks_first_and_clears_the_device_too)
{
    seed();
    int localClears = 0;
    hooks.myDataClearLocalSearch = [&] {
        ++localClears;
        return done();
    };
    const auto page = makePage();
    answer(*page, page->clearSearchButton(), false);
    QApplication::processEvents();
    EXPECT_EQ(localClears, 0);
    EXPECT_TRUE(messages->isEmpty());

    answer(*page, page->clearSearchButton(), true);
    EXPECT_EQ(waitForMessage(), QStringLiteral("Suchverlauf gelöscht."));
    EXPECT_EQ(localClears, 1);
    const QList<VeylDocument> history = testing::runTask(store.fetch(VeylQuery::of(collections::searchHistory, anna())));
    EXPECT_TRUE(history.isEmpty());
}

TEST_F(MyDataPageTest, deleting_the_logbook_reports_how_many_entries_went)
{
    seed();
    int deviceClears = 0;
    hooks.myDataClearDeviceLogbook = [&] {
        ++deviceClears;
        return done();
    };
    const auto page = makePage();
    answer(*page, page->deleteLogbookButton(), true);
    EXPECT_EQ(waitForMessage(), QStringLiteral("Fahrtenbuch gelöscht: 3 Einträge."));
    EXPECT_EQ(deviceClears, 1);
    answer(*page, page->deleteLogbookButton(), true);
    EXPECT_EQ(waitForMessage(), QStringLiteral("Fahrtenbuch geleert."));
}

TEST_F(MyDataPageTest, a_failing_device_clear_stops_before_the_server_and_says_so)
{
    seed();
    hooks.myDataClearDeviceLogbook = [] { return failing(); };
    const auto page = makePage();
    answer(*page, page->deleteLogbookButton(), true);
    EXPECT_EQ(waitForMessage(), QStringLiteral("Der Export ist fehlgeschlagen. Bitte später noch einmal versuchen."));
    const QList<VeylDocument> trips = testing::runTask(store.fetch(VeylQuery::of(collections::logbookTrips, anna())));
    EXPECT_EQ(trips.size(), 3);
}

TEST_F(MyDataPageTest, without_a_privacy_hook_the_privacy_stand_in_is_pushed_with_a_way_back)
{
    VeylNavigator navigator;
    auto* page = new VeylMyDataPage(store, sessions, nullptr, hooks);
    navigator.push(page);
    navigator.resize(700, 800);
    navigator.show();
    QTest::mouseClick(page->privacyButton(), Qt::LeftButton);
    ASSERT_EQ(navigator.depth(), 2);
    EXPECT_NE(navigator.top()->findChild<QWidget*>(QStringLiteral("VeylPrivacyPage")), nullptr);
    auto* back = navigator.top()->findChild<VeylIconButton*>();
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(navigator.top(), page);
}

TEST_F(MyDataPageTest, the_privacy_button_uses_the_hook)
{
    QWidget* openedFrom = nullptr;
    hooks.openPrivacy = [&](QWidget* context) { openedFrom = context; };
    const auto page = makePage();
    QTest::mouseClick(page->privacyButton(), Qt::LeftButton);
    EXPECT_EQ(openedFrom, page.get());
}

// The page as it looks after an export with an unreadable area, in both
// themes and in a narrow window, for review.
TEST_F(MyDataPageTest, screens_in_light_and_dark)
{
    seed();
    store.refuseLogbook = true;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screens");
    QDir().mkpath(folder);
    VeylFonts::ensureLoaded();
    struct Screen {
        const char* file;
        VeylThemeMode mode;
        QSize size;
        bool bottom = false;
        bool busy = false;
    };
    const Screen screens[] = {
        {"my_data_900x1000_light.png", VeylThemeMode::light, QSize(900, 1000)},
        {"my_data_900x1000_dark.png", VeylThemeMode::dark, QSize(900, 1000)},
        {"my_data_420x900_dark.png", VeylThemeMode::dark, QSize(420, 900)},
        {"my_data_420x900_bottom_light.png", VeylThemeMode::light, QSize(420, 900), true},
        {"my_data_900x600_busy_light.png", VeylThemeMode::light, QSize(900, 600), false, true},
    };
    Gate gate;
    hooks.myDataShare = [&](QByteArray, QString) { return waitAndAnswer(&gate, true); };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.file);
        VeylThemeConfig config;
        config.themeMode = screen.mode;
        config.reduceMotion = true;
        VeylThemeController controller(config);
        controller.apply();
        {
            const auto page = makePage();
            page->resize(screen.size);
            gate.open = !screen.busy;
            QTest::mouseClick(page->exportButton(), Qt::LeftButton);
            if (screen.busy)
                EXPECT_TRUE(waitUntil([&] { return page->isBusy(); }));
            else
                waitForMessage();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            if (screen.bottom)
                for (QScrollBar* bar : page->findChildren<QScrollBar*>())
                    bar->setValue(bar->maximum());
            QApplication::processEvents();
            const QImage image = page->grab().toImage();
            EXPECT_EQ(image.size(), screen.size);
            EXPECT_TRUE(image.save(folder + QLatin1Char('/') + QString::fromLatin1(screen.file)));
            if (screen.busy) {
                gate.release();
                waitForMessage();
            }
        }
        qApp->setStyleSheet(QString());
    }
}

} // namespace
} // namespace veyl
