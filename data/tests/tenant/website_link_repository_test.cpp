#include "tenant/website_link_repository.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::website_link_repository_test {
namespace {

using directory::WebsiteLink;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("websites");

TEST(WebsiteLinkCodecTest, name_and_url_are_required)
{
    const struct {
        const char* name;
        VeylMap stored;
    } missing[] = {
        {"no_name", {{"url", "https://a.de"}}},
        {"blank_name", {{"name", "  "}, {"url", "https://a.de"}}},
        {"no_url", {{"name", "A"}}},
        {"blank_url", {{"name", "A"}, {"url", ""}}},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(websiteLinkCodec().read(VeylDocument(kPath, QStringLiteral("w"), c.stored)), VeylFieldError);
    }
    const WebsiteLink link = websiteLinkCodec().read(
        VeylDocument(kPath, QStringLiteral("w"), {{"name", " DB Netz "}, {"url", " https://db.de "}, {"isPredefined", true}}));
    EXPECT_EQ(link, (WebsiteLink{"w", "DB Netz", "https://db.de", "", "", true, std::nullopt}));
}

TEST(WebsiteLinkCodecTest, writes_six_keys_and_never_a_preset)
{
    WebsiteLink link{"w", "A", "https://a.de", "Info", "u1", true, QStringLiteral("logos/a.png")};
    VeylMap written = websiteLinkCodec().write(link);
    EXPECT_EQ(written.size(), 6);
    EXPECT_EQ(written.value(u"isPredefined"), VeylValue(false));
    EXPECT_EQ(written.value(u"logoUrl"), VeylValue("logos/a.png"));
    link.logoUrl.reset();
    EXPECT_TRUE(websiteLinkCodec().write(link).value(u"logoUrl").isDelete());
    EXPECT_EQ(websiteLinkCodec().idOf(link), QStringLiteral("w"));
    link.id.clear();
    EXPECT_FALSE(websiteLinkCodec().idOf(link));
    EXPECT_EQ(WebsiteLinkRepository::unreadableLine(VeylDocument(kPath, QStringLiteral("w7"), {}),
                                                    VeylFieldError(kPath, "w7", "name", "fehlt im Dokument")),
              QStringLiteral("Webseite w7 nicht lesbar - ")
                  + VeylFieldError(kPath, "w7", "name", "fehlt im Dokument").message());
}

class WebsiteLinkRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession author{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession other{sessionOf("t1", "u2", {VeylRole::driver})};
    FixedSession dispatcher{sessionOf("t1", "d1", {VeylRole::dispatcher})};
};

TEST_P(WebsiteLinkRepositoryTest, a_new_link_belongs_to_the_session_user)
{
    WebsiteLinkRepository links(&under->store(), &author);
    const QString id = runTask(links.save({"", "A", "https://a.de", "", "fremd", false, std::nullopt}));
    const VeylMap stored = under->peek(kPath, id)->data();
    EXPECT_EQ(stored.value(u"addedByUserId"), VeylValue("u1"));
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));
    EXPECT_FALSE(stored.contains(QStringLiteral("logoUrl")));
}

TEST_P(WebsiteLinkRepositoryTest, only_the_author_or_a_maintainer_changes_a_link)
{
    under->seed(kPath, QStringLiteral("w1"),
                {{"tenantId", "t1"}, {"name", "A"}, {"url", "https://a.de"}, {"addedByUserId", "u1"},
                 {"logoUrl", "logos/a.png"}});
    WebsiteLinkRepository byOther(&under->store(), &other);
    WebsiteLink link = *runTask(byOther.byId(QStringLiteral("w1")));
    link.name = QStringLiteral("Geändert");
    try {
        runTask(byOther.save(link));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::notAuthor);
    }
    EXPECT_THROW(runTask(byOther.remove(QStringLiteral("w1"))), VeylWriteDenied);
    EXPECT_EQ(under->peek(kPath, QStringLiteral("w1"))->data().value(u"name"), VeylValue("A"));

    // The maintainer's change keeps the author; the removed logo leaves the document.
    WebsiteLinkRepository byDispatcher(&under->store(), &dispatcher);
    link.logoUrl.reset();
    runTask(byDispatcher.save(link));
    const VeylMap stored = under->peek(kPath, QStringLiteral("w1"))->data();
    EXPECT_EQ(stored.value(u"name"), VeylValue("Geändert"));
    EXPECT_EQ(stored.value(u"addedByUserId"), VeylValue("u1"));
    EXPECT_FALSE(stored.contains(QStringLiteral("logoUrl")));

    WebsiteLinkRepository byAuthor(&under->store(), &author);
    EXPECT_TRUE(runTask(byAuthor.remove(QStringLiteral("w1"))));
    EXPECT_FALSE(runTask(byAuthor.remove(QStringLiteral("w1")))) << "a missing link deletes nothing";
}

TEST_P(WebsiteLinkRepositoryTest, another_tenants_link_is_refused_and_unreadable_ones_reported)
{
    under->seed(kPath, QStringLiteral("w9"), {{"tenantId", "t2"}, {"name", "F"}, {"url", "https://f.de"}, {"addedByUserId", "d1"}});
    under->seed(kPath, QStringLiteral("leer"), {{"tenantId", "t1"}, {"name", "ohne Adresse"}});
    under->seed(kPath, QStringLiteral("gut"), {{"tenantId", "t1"}, {"name", "G"}, {"url", "https://g.de"}});
    QStringList unreadable;
    WebsiteLinkRepository links(&under->store(), &dispatcher,
                                [&](const VeylDocument& document, const VeylFieldError&) { unreadable.append(document.id()); });
    try {
        runTask(links.save({"w9", "Übernommen", "https://f.de", "", "d1", false, std::nullopt}));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::foreignDocument);
    }
    EXPECT_FALSE(runTask(links.remove(QStringLiteral("w9"))));
    EXPECT_EQ(under->peek(kPath, QStringLiteral("w9"))->data().value(u"name"), VeylValue("F"));
    const QList<WebsiteLink> all = runTask(links.all());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, QStringLiteral("gut"));
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("leer")});
}

INSTANTIATE_TEST_SUITE_P(Stores, WebsiteLinkRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::website_link_repository_test
