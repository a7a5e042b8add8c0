#include "features/wagons/wagon_database_page.h"
#include "features/wagons/wagon_database_view_model.h"
#include "features/wagons/wagon_edit_page.h"
#include "features/wagons/wagon_edit_view_model.h"

#include "components/veyl_banner.h"
#include "components/veyl_form_fields.h"
#include "components/veyl_page.h"
#include "components/veyl_table.h"
#include "data/keeper_directory.h"
#include "identity/identity.h"
#include "wagons/wagon_repository.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

using namespace veyl;
using namespace veyl::wagons;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

namespace {

rail::Wagon wagonOf(const QString& number, const std::optional<QString>& keeper = std::nullopt)
{
    rail::Wagon wagon{*rail::WagonNumber::tryParse(number)};
    wagon.wagonClass = QStringLiteral("Sgns");
    wagon.keeper = keeper;
    return wagon;
}

QStringList bannerTexts(const WagonDatabasePage& page)
{
    QStringList texts;
    for (QWidget* widget : page.banners())
        if (auto* banner = qobject_cast<VeylBanner*>(widget); banner && !banner->isHidden())
            texts.append(banner->message());
    return texts;
}

class WagonDatabasePageTest : public ::testing::Test {
protected:
    void SetUp() override { installVeylLocalizations(QStringLiteral("de")); }

    std::unique_ptr<WagonDatabasePage> open()
    {
        auto page = std::make_unique<WagonDatabasePage>(&store, &sessions, &keepers);
        page->resize(1200, 800);
        page->show();
        EXPECT_TRUE(waitUntil([&] { return !page->viewModel()->isLoading(); }));
        return page;
    }

    veyl::testing::TenantTestStore store;
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::kastelor})};
    data_files::KeeperDirectory keepers = data_files::KeeperDirectory::parse(
        R"([{"Namen": "GATX", "RICS Code": "2155"}, {"Namen": "VTG", "RICS Code": "2136"}])");
};

TEST_F(WagonDatabasePageTest, FiveHundredWagonsShowTheLimitAndUnreadableOnesAreCounted)
{
    WagonRepository repository(&store, &sessions);
    for (int i = 0; i < 500; ++i)
        runTask(repository.save(wagonOf(QStringLiteral("3180665%1").arg(i, 4, 10, QLatin1Char('0')))));
    auto page = open();
    EXPECT_EQ(bannerTexts(*page), QStringList{QStringLiteral(
                                      "Die ersten 500 Wagen — die Sammlung ist größer. Such nach Nummer, Gattung oder "
                                      "Halter, um gezielt zu finden.")});
    EXPECT_EQ(page->countText(), QStringLiteral("500 von 500"));

    store.seedAll(QStringLiteral("wagons"), {{QStringLiteral("0kaputt"), VeylMap{{QStringLiteral("Gattung"), QStringLiteral("X")}}}});
    runTask(page->viewModel()->load());
    // One of the 500 fetched documents is unreadable: 499 wagons, no limit banner.
    const QStringList texts = bannerTexts(*page);
    EXPECT_EQ(page->viewModel()->loadedCount(), 499);
    EXPECT_EQ(texts, QStringList{QStringLiteral("Ein Datensatz ließ sich nicht lesen und fehlt in der Liste.")});
}

TEST_F(WagonDatabasePageTest, HeaderTapsSortAndTheCodeColumnSortsByItsCode)
{
    WagonRepository repository(&store, &sessions);
    runTask(repository.save(wagonOf(QStringLiteral("31806652007"), QStringLiteral("VTG"))));
    runTask(repository.save(wagonOf(QStringLiteral("33804955102"))));
    runTask(repository.save(wagonOf(QStringLiteral("37804721005"), QStringLiteral("gatx"))));
    auto page = open();
    VeylTable<rail::Wagon>* table = page->table();
    int codeColumn = -1;
    for (int c = 0; c < table->columns().size(); ++c)
        if (table->columns()[c].id == u"keeperCode")
            codeColumn = c;
    ASSERT_TRUE(table->headerReactsToTaps(codeColumn));
    table->tapHeader(codeColumn);
    ASSERT_TRUE(page->viewModel()->sort());
    EXPECT_EQ(page->viewModel()->sort()->column, QStringLiteral("keeperCode"));
    QStringList codes;
    for (int row = 0; row < table->rowCount(); ++row)
        codes.append(table->cell(row, codeColumn).text);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("2136"), QStringLiteral("2155"), QString()}));
    table->tapHeader(codeColumn);
    EXPECT_EQ(page->viewModel()->sort()->direction, VeylSortDirection::descending);
    EXPECT_EQ(table->cell(0, codeColumn).text, QStringLiteral("2155"));
    EXPECT_TRUE(table->cell(2, codeColumn).text.isEmpty());
}

TEST_F(WagonDatabasePageTest, FailedLoadShowsTheFailureViewAndRetries)
{
    WagonRepository repository(&store, &sessions);
    runTask(repository.save(wagonOf(QStringLiteral("31806652007"))));
    store.failReads = true;
    auto page = open();
    EXPECT_EQ(page->page()->content(), VeylPage::Content::failure);
    store.failReads = false;
    auto* failure = page->page()->findChild<VeylBanner*>(QStringLiteral("veylPageFailure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message(), veylTexts().wagonDatabaseLoadFailed());
    auto* retry = qobject_cast<QPushButton*>(failure->actionWidget());
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return page->viewModel()->loadedCount() == 1; }));
    EXPECT_EQ(page->page()->content(), VeylPage::Content::body);
}

TEST_F(WagonDatabasePageTest, SavedWagonFromTheEditorReloadsTheList)
{
    auto page = open();
    EXPECT_EQ(page->viewModel()->loadedCount(), 0);
    WagonRepository repository(&store, &sessions);
    page->setEditorOpener([&](QWidget*, std::optional<rail::Wagon>) -> QCoro::Task<std::optional<rail::Wagon>> {
        return [](WagonRepository* wagons) -> QCoro::Task<std::optional<rail::Wagon>> {
            rail::Wagon wagon = wagonOf(QStringLiteral("31806652007"));
            co_await wagons->save(wagon);
            co_return wagon;
        }(&repository);
    });
    runTask(page->edit(std::nullopt));
    EXPECT_EQ(page->viewModel()->loadedCount(), 1);
}

TEST(WagonEditPageBanner, UnreadableNumberShowsOnlyTheNumberProblem)
{
    installVeylLocalizations(QStringLiteral("de"));
    MemoryStore store;
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::kastelor}));
    WagonEditPage page(&store, &sessions, std::nullopt);
    EXPECT_EQ(page.banner(), nullptr);
    page.viewModel()->setNumber(QStringLiteral("3180665200"));
    runTask(page.save());
    ASSERT_NE(page.banner(), nullptr);
    EXPECT_EQ(page.banner()->message(), veylTexts().wagonNumberInvalid());
    page.viewModel()->setNumber(QStringLiteral("31806652007"));
    ASSERT_NE(page.banner(), nullptr);
    EXPECT_EQ(page.banner()->message(), veylTexts().wagonIncomplete(10));
    EXPECT_EQ(page.titleText(), QStringLiteral("Wagen anlegen"));
}

} // namespace
