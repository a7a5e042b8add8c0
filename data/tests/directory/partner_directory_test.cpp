#include "directory/partner_directory.h"
#include "directory/partner_reads.h"
#include "directory/railway_undertaking_contacts.h"

#include "collection/veyl_collection.h"
#include "document/veyl_document.h"
#include "tenant/tenant_profile_codec.h"

#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

namespace veyl::partner_directory_test {
namespace {

using letterhead::PartnerAudience;
using letterhead::PartnerShareArea;
using letterhead::PartnerShareKey;
using letterhead::PartnerSharing;
using testing::runTask;
using testing::sessionOf;

// The partner tenants as the server hands them out; counts the reads.
class FakePartners final : public VeylPartnerReads {
public:
    QHash<QString, VeylMap> tenants;
    QSet<QString> denied;
    QHash<QString, QList<VeylDocument>> directories;
    QHash<QString, QList<VeylDocument>> evu;
    QStringList reads;

    QCoro::Task<std::optional<VeylDocument>> tenant(QString partnerId) override
    {
        reads.append(partnerId);
        refuseDenied(partnerId);
        if (!tenants.contains(partnerId))
            co_return std::nullopt;
        co_return VeylDocument(QStringLiteral("tenants"), partnerId, tenants.value(partnerId));
    }
    QCoro::Task<QList<VeylDocument>> directory(QString partnerId, QString releaseKey) override
    {
        refuseDenied(partnerId);
        QList<VeylDocument> kept;
        for (const VeylDocument& document : directories.value(partnerId))
            if (document.data().value(u"sharingKey") == VeylValue(releaseKey))
                kept.append(document);
        co_return kept;
    }
    QCoro::Task<QList<VeylDocument>> evuContacts(QString partnerId) override
    {
        refuseDenied(partnerId);
        co_return evu.value(partnerId);
    }

private:
    void refuseDenied(const QString& partnerId) const
    {
        if (denied.contains(partnerId))
            throw VeylReadDenied(QStringLiteral("tenants/") + partnerId);
    }
};

VeylMap tenantOf(QStringList partners, std::set<PartnerShareKey> released,
                 std::map<PartnerShareArea, PartnerAudience> audience = {}, VeylMap names = {})
{
    VeylMap data = PartnerSharing(partners, std::move(released), audience).toStored();
    for (const QString& key : names.keys())
        data.insert(key, names.value(key));
    return data;
}

VeylDocument entry(const char* partner, const char* user, VeylMap fields)
{
    return VeylDocument(QStringLiteral("tenants/") + partner + QStringLiteral("/partner_verzeichnis"), user, fields);
}

TEST(PartnerContactTest, label_and_emptiness)
{
    const struct {
        const char* name;
        PartnerContact contact;
        QString label;
        bool empty;
    } cases[] = {
        {"name", {"p", "u", " Eva ", "1", "e@p.de"}, "Eva", false},
        {"email_without_name", {"p", "u", "  ", std::nullopt, " e@p.de "}, "e@p.de", false},
        {"phone_only", {"p", "u", std::nullopt, "0401", std::nullopt}, "u", false},
        {"nothing", {"p", "u", std::nullopt, " ", std::nullopt}, "u", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.contact.label(), c.label);
        EXPECT_EQ(c.contact.isEmpty(), c.empty);
    }
}

TEST(PartnerSharingCodecTest, reads_trimmed_partners_and_writes_every_key_and_area)
{
    const PartnerSharing read = TenantProfileCodec::readPartnerSharing(VeylDocument(
        QStringLiteral("tenants"), QStringLiteral("t1"),
        {{"partnerTenants", VeylList{" t2 ", "", VeylValue(), "t3"}},
         {"partnerSharing", VeylMap{{"evuContacts", true}, {"contactNames", "true"}}},
         {"partnerAudience", VeylMap{{"evuDirectory", "all"}, {"contacts", "jeder"}}}}));
    EXPECT_EQ(read.partners(), (QStringList{"t2", "t3"}));
    EXPECT_EQ(read.released(), std::set<PartnerShareKey>{PartnerShareKey::evuContacts});
    EXPECT_EQ(read.audienceOf(PartnerShareArea::evuDirectory), PartnerAudience::all);
    EXPECT_EQ(read.audienceOf(PartnerShareArea::contacts), letterhead::defaultAudience(PartnerShareArea::contacts));

    const VeylMap written = TenantProfileCodec::writePartnerSharing(read);
    EXPECT_FALSE(written.contains(PartnerSharing::kPartnerTenants));
    EXPECT_EQ(written.value(PartnerSharing::kPartnerSharing).toMap().size(), 8);
    // Only contacts and evuDirectory let the tenant choose; the others keep their defaults.
    EXPECT_EQ(written.value(PartnerSharing::kPartnerAudience).toMap().keys(), (QStringList{"contacts", "evuDirectory"}));
}

class PartnerDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.seedTenant(QStringLiteral("t1"), tenantOf({"t2", "t3", "t4", "t5", "t1"}, {}));
        // t2 mutual, releases names and e-mails to all; t3 lists nobody;
        // t4 is refused; t5 is gone.
        partners.tenants.insert(QStringLiteral("t2"),
                                tenantOf({"t1"}, {PartnerShareKey::contactNames, PartnerShareKey::contactEmails,
                                                  PartnerShareKey::evuContacts},
                                         {{PartnerShareArea::contacts, PartnerAudience::all}},
                                         {{"name", "Zwei"}, {"companyName", " Zwei GmbH "}}));
        partners.tenants.insert(QStringLiteral("t3"), tenantOf({}, {PartnerShareKey::contactNames}));
        partners.denied.insert(QStringLiteral("t4"));
    }

    testing::TenantTestStore store;
    FakePartners partners;
    FixedSession dispatcher{sessionOf("t1", "d1", {VeylRole::dispatcher})};
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession admin{sessionOf("t1", "a1", {VeylRole::admin})};
};

TEST_F(PartnerDirectoryTest, mutual_partners_need_both_lists)
{
    PartnerDirectoryRepository directory(&store, &driver, &partners);
    EXPECT_EQ(runTask(directory.mutualPartners()), QStringList{QStringLiteral("t2")});
    EXPECT_FALSE(partners.reads.contains(QStringLiteral("t1"))) << "the own tenant is no partner";
    // A partner that lists the own tenant without being listed is none.
    partners.tenants.insert(QStringLiteral("t6"), tenantOf({"t1"}, {}));
    EXPECT_EQ(runTask(directory.mutualPartners()), QStringList{QStringLiteral("t2")});
}

TEST_F(PartnerDirectoryTest, staff_contacts_follow_the_release_key_and_fields)
{
    const QString key = TenantProfileCodec::readPartnerSharing(
                            VeylDocument(QStringLiteral("tenants"), QStringLiteral("t2"), partners.tenants.value("t2")))
                            .contactReleaseKey();
    partners.directories.insert(QStringLiteral("t2"),
                                {entry("t2", "p1", {{"displayName", "zora"}, {"phoneNumber", "0401"}, {"sharingKey", key}}),
                                 entry("t2", "p2", {{"email", "anna@zwei.de"}, {"sharingKey", key}}),
                                 entry("t2", "p3", {{"phoneNumber", "0403"}, {"sharingKey", key}}),
                                 entry("t2", "p4", {{"displayName", "Alt"}, {"sharingKey", "nfalsepfalseefalse"}})});
    PartnerDirectoryRepository directory(&store, &driver, &partners);
    const QList<PartnerContact> contacts = runTask(directory.all());
    ASSERT_EQ(contacts.size(), 2) << "the phone is not released; older documents stay hidden";
    EXPECT_EQ(contacts.at(0), (PartnerContact{"t2", "p2", std::nullopt, std::nullopt, "anna@zwei.de"}));
    EXPECT_EQ(contacts.at(1), (PartnerContact{"t2", "p1", "zora", std::nullopt, std::nullopt}));

    // Audience dispatch: the driver sees nothing, the dispatcher all.
    partners.tenants.insert(QStringLiteral("t2"),
                            tenantOf({"t1"}, {PartnerShareKey::contactNames, PartnerShareKey::contactEmails},
                                     {{PartnerShareArea::contacts, PartnerAudience::dispatch}}));
    EXPECT_TRUE(runTask(directory.all()).isEmpty());
    EXPECT_EQ(runTask(PartnerDirectoryRepository(&store, &dispatcher, &partners).all()).size(), 2);
}

TEST_F(PartnerDirectoryTest, partner_evu_contacts_reach_by_audience)
{
    partners.evu.insert(QStringLiteral("t2"), {VeylDocument(QStringLiteral("evu_contacts_v2"), "e2", {{"name", "beta"}}),
                                               VeylDocument(QStringLiteral("evu_contacts_v2"), "e1", {{"name", "Alpha"}}),
                                               VeylDocument(QStringLiteral("evu_contacts_v2"), "e0", {})});
    QStringList unreadable;
    const auto contactsFor = [&](FixedSession& session) {
        return runTask(RailwayUndertakingContactRepository(
                           &store, &session, [&](const VeylDocument& d, const VeylFieldError&) { unreadable.append(d.id()); },
                           &partners)
                           .ofPartners());
    };
    const QList<PartnerEvuContact> seen = contactsFor(dispatcher);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0).contact.name(), QStringLiteral("Alpha"));
    EXPECT_EQ(seen.at(0).partnerName, QStringLiteral("Zwei GmbH"));
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("e0")});
    EXPECT_TRUE(contactsFor(driver).isEmpty()) << "the directory goes to dispatch by default";

    partners.tenants.insert(QStringLiteral("t2"), tenantOf({"t1"}, {PartnerShareKey::evuContacts},
                                                           {{PartnerShareArea::evuDirectory, PartnerAudience::all}}));
    const QList<PartnerEvuContact> all = contactsFor(driver);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).partnerName, QStringLiteral("t2")) << "no names: the id";
}

TEST_F(PartnerDirectoryTest, own_sharing_is_saved_by_admin_or_owner_only)
{
    PartnerSharing sharing = runTask(PartnerDirectoryRepository(&store, &admin, &partners).ownSharing());
    EXPECT_EQ(sharing.partners().size(), 5);
    sharing = sharing.withReleased(PartnerShareKey::rosters, true);
    try {
        runTask(PartnerDirectoryRepository(&store, &dispatcher, &partners).saveOwnSharing(sharing));
        FAIL() << "no refusal";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Partner-Freigaben schaltet nur der Admin des Mandanten."));
    }
    EXPECT_FALSE(store.tenant(QStringLiteral("t1")).value(u"partnerSharing").toMap().value(u"rosters").isTrue());
    runTask(PartnerDirectoryRepository(&store, &admin, &partners).saveOwnSharing(sharing));
    const VeylMap stored = store.tenant(QStringLiteral("t1"));
    EXPECT_TRUE(stored.value(u"partnerSharing").toMap().value(u"rosters").isTrue());
    EXPECT_EQ(stored.value(u"partnerSharing").toMap().size(), 8);
    EXPECT_EQ(stored.value(u"partnerAudience").toMap().value(u"contacts"), VeylValue("dispatch")) << "the default written";
    EXPECT_EQ(stored.value(u"partnerTenants").toList().size(), 5) << "the operator's links stay";
    EXPECT_TRUE(runTask(PartnerDirectoryRepository(&store, &admin, &partners).ownSharing()).allows(PartnerShareKey::rosters));
}

} // namespace
} // namespace veyl::partner_directory_test
