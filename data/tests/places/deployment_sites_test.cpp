#include "places/deployment_sites.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::deployment_sites_test {
namespace {

using places::DeploymentSite;
using places::SiteElement;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("location_descriptions");

DeploymentSite read(const VeylList& elements)
{
    return deploymentSiteCodec().read(
        VeylDocument(kPath, QStringLiteral("s1"), {{"title", "Werk Nord"}, {"elements", elements}}));
}

TEST(DeploymentSiteCodecTest, element_ids_and_orders_read_leniently)
{
    const struct {
        const char* name;
        VeylValue order;
        int expected;
    } cases[] = {
        {"whole_number", 3, 3},
        {"text_of_a_whole_number", "7", 7},
        {"fraction_dropped", 7.9, 7},
        {"text_of_a_fraction", "7.5", 0},
        {"missing", VeylValue(), 0},
        {"flag", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VeylMap element{{"type", "text"}, {"textValue", "x"}};
        if (!c.order.isNull())
            element.insert(QStringLiteral("order"), c.order);
        EXPECT_EQ(read({element}).elements.first().order, c.expected);
    }
    const DeploymentSite site = read({VeylMap{{"id", "a"}}, "kein Element", VeylMap{}, VeylMap{{"id", " "}}});
    ASSERT_EQ(site.elements.size(), 3);
    EXPECT_EQ(site.elements.at(0).id, QStringLiteral("a"));
    EXPECT_EQ(site.elements.at(1).id, QStringLiteral("element_1"));
    EXPECT_EQ(site.elements.at(2).id, QStringLiteral("element_2"));
}

TEST(DeploymentSiteCodecTest, element_kinds)
{
    const DeploymentSite site = read({
        VeylMap{{"type", "video"}, {"textValue", "Film"}, {"order", 5}},
        VeylMap{{"type", "googleMapsUrl"}, {"textValue", "https://maps"}, {"order", 1}},
        VeylMap{{"type", "contact"}, {"contactName", "Ben"}, {"contactType", "EVU"}, {"contactPhoneNumber", " "}},
        VeylMap{{"type", "contact"}, {"contactName", "Cargo"}, {"contactType", "evu"}, {"contactEvuName", "Cargo AG"}},
        VeylMap{{"type", "image"}, {"imageUrl", "https://bild"}, {"customTitle", " Tor "}},
    });
    ASSERT_EQ(site.elements.size(), 5);
    EXPECT_EQ(std::get<places::SiteText>(site.elements.at(0).content).textValue, QStringLiteral("Film"))
        << "an unknown type reads as text";
    EXPECT_EQ(site.elements.at(0).order, 5) << "the stored sequence is kept";
    EXPECT_EQ(std::get<places::SiteMapLink>(site.elements.at(1).content).textValue, QStringLiteral("https://maps"));
    const auto& person = std::get<places::SiteContact>(site.elements.at(2).content);
    EXPECT_FALSE(person.kind) << "codes are exact";
    EXPECT_FALSE(person.contactPhoneNumber);
    const auto& company = std::get<places::SiteContact>(site.elements.at(3).content);
    EXPECT_EQ(company.kind, places::SiteContactKind::railwayUndertaking);
    EXPECT_EQ(company.contactEvuName, QStringLiteral("Cargo AG"));
    EXPECT_EQ(site.elements.at(4).customTitle, QStringLiteral("Tor"));
    EXPECT_EQ(std::get<places::SiteImage>(site.elements.at(4).content).imageUrl, QStringLiteral("https://bild"));
}

TEST(DeploymentSiteCodecTest, writing_keeps_order_and_writes_a_null_custom_title)
{
    DeploymentSite site;
    site.title = QStringLiteral("Werk Nord");
    site.elements = {SiteElement{"e1", 2, std::nullopt, places::SiteText{"Einfahrt"}},
                     SiteElement{"e2", 1, QStringLiteral("Dispo"),
                                 places::SiteContact{"Ben", places::SiteContactKind::person, QStringLiteral("0171"),
                                                     std::nullopt, std::nullopt}}};
    const VeylMap map = deploymentSiteCodec().write(site);
    EXPECT_FALSE(map.contains(u"createdAt"));
    const VeylList elements = map.value(u"elements").toList();
    const VeylMap text = elements.at(0).toMap();
    EXPECT_TRUE(text.contains(u"customTitle"));
    EXPECT_TRUE(text.value(u"customTitle").isNull());
    EXPECT_EQ(text.value(u"type"), VeylValue("text"));
    const VeylMap contact = elements.at(1).toMap();
    EXPECT_EQ(contact.value(u"contactType"), VeylValue("employee"));
    EXPECT_FALSE(contact.contains(u"contactPosition"));
    EXPECT_EQ(deploymentSiteCodec().read(VeylDocument(kPath, QString(), map)), site);
}

class DeploymentSiteRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession author{sessionOf("t1", "u1", {VeylRole::kastelor})};
    FixedSession other{sessionOf("t1", "u3", {VeylRole::driver})};
    FixedSession admin{sessionOf("t1", "a1", {VeylRole::admin})};
    const DateTime monday = DateTime::local(2026, 3, 2, 8);
    const DateTime tuesday = DateTime::local(2026, 3, 3, 9);
};

TEST_P(DeploymentSiteRepositoryTest, a_new_description_is_stamped_with_the_session_user_as_author)
{
    DeploymentSiteRepository sites(&under->store(), &author);
    DeploymentSite site;
    site.title = QStringLiteral("Werk Nord");
    site.userId = QStringLiteral("fremd");
    const DeploymentSite saved = runTask(sites.saveStamped(site, monday));
    ASSERT_FALSE(saved.id.isEmpty());
    EXPECT_EQ(saved.createdAt, monday);
    EXPECT_EQ(saved.updatedAt, monday);
    const VeylMap stored = under->peek(kPath, saved.id)->data();
    EXPECT_EQ(stored.value(u"userId"), VeylValue("u1"));
    EXPECT_EQ(stored.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(stored.value(u"createdAt").toTimestamp(), monday);
}

TEST_P(DeploymentSiteRepositoryTest, the_administration_edits_without_taking_over_the_authorship)
{
    under->seed(kPath, QStringLiteral("s1"),
                {{"tenantId", "t1"}, {"title", "Werk Nord"}, {"userId", "u2"}, {"createdAt", monday}});
    DeploymentSiteRepository byAdmin(&under->store(), &admin);
    DeploymentSite site = *runTask(byAdmin.byId(QStringLiteral("s1")));
    site.title = QStringLiteral("Werk Nord, Tor 2");
    const DeploymentSite saved = runTask(byAdmin.saveStamped(site, tuesday));
    EXPECT_EQ(saved.createdAt, monday);
    const VeylMap stored = under->peek(kPath, QStringLiteral("s1"))->data();
    EXPECT_EQ(stored.value(u"userId"), VeylValue("u2"));
    EXPECT_EQ(stored.value(u"title"), VeylValue("Werk Nord, Tor 2"));
    EXPECT_EQ(stored.value(u"updatedAt").toTimestamp(), tuesday);

    DeploymentSiteRepository byOther(&under->store(), &other);
    try {
        runTask(byOther.saveStamped(site, tuesday));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::notAuthor);
    }
    EXPECT_THROW(runTask(byOther.remove(QStringLiteral("s1"))), VeylWriteDenied);
    EXPECT_TRUE(runTask(byAdmin.remove(QStringLiteral("s1"))));
}

TEST_P(DeploymentSiteRepositoryTest, another_tenants_description_is_refused_and_unreadable_ones_reported)
{
    under->seed(kPath, QStringLiteral("s9"), {{"tenantId", "t2"}, {"title", "Fremd"}, {"userId", "x"}});
    under->seed(kPath, QStringLiteral("leer"), {{"tenantId", "t1"}, {"title", " "}});
    under->seed(kPath, QStringLiteral("gut"), {{"tenantId", "t1"}, {"title", "Gut"}});
    QStringList unreadable;
    DeploymentSiteRepository byAdmin(&under->store(), &admin, [&](const VeylDocument& document, const VeylFieldError&) {
        unreadable.append(document.id());
    });
    DeploymentSite foreign;
    foreign.id = QStringLiteral("s9");
    foreign.title = QStringLiteral("Uebernommen");
    try {
        runTask(byAdmin.saveStamped(foreign, monday));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::foreignDocument);
    }
    EXPECT_EQ(under->peek(kPath, QStringLiteral("s9"))->data().value(u"title"), VeylValue("Fremd"));
    const QList<DeploymentSite> all = runTask(byAdmin.all());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().id, QStringLiteral("gut"));
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("leer")});
}

INSTANTIATE_TEST_SUITE_P(Stores, DeploymentSiteRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::deployment_sites_test
