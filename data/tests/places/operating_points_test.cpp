#include "places/operating_points.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::operating_points_test {
namespace {

using places::OperatingPointContact;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kShared = QStringLiteral("betriebsstellen");
const QString kTenantPoints = QStringLiteral("tenants/t1/betriebsstellen");
const QString kProposals = QStringLiteral("betriebsstellen_vorschlaege");
const QString kLinks = QStringLiteral("betriebsstellen_links");

VeylSession fieldUser()
{
    return sessionOf("t1", "u1", {VeylRole::kastelor});
}
VeylSession operatorSession()
{
    return sessionOf("op", "o1", {VeylRole::owner});
}

VeylMap link(const char* text, const char* phone)
{
    return VeylMap{{"text", text}, {"phoneNumber", phone}, {"url", ""}, {"contactName", "Fahrdienst"}};
}

TEST(OperatingPointCodecTest, the_id_is_the_code_and_a_name_is_required)
{
    const places::OperatingPoint point = operatingPointCodec().read(
        VeylDocument(kShared, QStringLiteral("ABC"), {{"A", " Hamburg-Harburg "}, {"B", "XYZ"}, {"lat", "53,46"}, {"lon", 9.98}}));
    EXPECT_EQ(point.code, QStringLiteral("ABC"));
    EXPECT_EQ(point.name, QStringLiteral("Hamburg-Harburg"));
    EXPECT_EQ(point.latitude, 53.46);
    EXPECT_EQ(point.longitude, 9.98);
    EXPECT_EQ(operatingPointCodec().read(VeylDocument(kShared, QString(), {{"A", "Ohne Id"}, {"B", "XYZ"}})).code,
              QStringLiteral("XYZ"));
    try {
        operatingPointCodec().read(VeylDocument(kShared, QStringLiteral("AH"), {{"A", "  "}}));
        FAIL() << "no field error";
    } catch (const VeylFieldError& error) {
        EXPECT_EQ(error.key(), QStringLiteral("A"));
        EXPECT_EQ(error.problem(), QStringLiteral("kein Name"));
    }
    EXPECT_THROW(operatingPointCodec().write(point), StateError) << "the shared list is not written by the codec";
    EXPECT_THROW(operatingPointCodec().idOf(point), StateError);
}

TEST(OperatingPointProposalTest, codes_and_ids)
{
    EXPECT_EQ(OperatingPointProposalRepository::normalizeCode(QStringLiteral("  ab/cd ")), QStringLiteral("AB-CD"));
    EXPECT_EQ(OperatingPointProposalRepository::idFor(fieldUser(), QStringLiteral(" ab/cd")), QStringLiteral("t1__AB-CD"));
    EXPECT_EQ(OperatingPointApprovalRepository::linkId(QStringLiteral("t1"), QStringLiteral("ab/cd")),
              QStringLiteral("t1__AB-CD"));
    EXPECT_EQ(OperatingPointApprovalRepository::linkKey(VeylMap{{"text", "A"}, {"url", "u"}}), QStringLiteral("A|||u"));
    EXPECT_EQ(OperatingPointApprovalRepository::linkKey(VeylValue("kein Link")), QString());
}

class OperatingPointTest : public ::testing::TestWithParam<StoreKind> {
protected:
    places::OperatingPointProposal proposal(const char* code)
    {
        places::OperatingPointProposal p;
        p.code = QString::fromLatin1(code);
        p.name = QStringLiteral("Maschen Rbf");
        p.mapLink = QStringLiteral("https://maps.example/?q=maschen");
        p.latitude = 53.4;
        p.longitude = 10.05;
        p.importantInfo = QStringLiteral("Tor 3");
        p.creatorName = QStringLiteral(" Anna Berg ");
        p.contacts = {OperatingPointContact{" ", "", "", "", " ", "", ""},
                      OperatingPointContact{" Fahrdienstleiter ", "Ben", "040 1", "", "12", "24h", ""}};
        return p;
    }

    // Submits a proposal of tenant t1 and approves it with the given links.
    void approve(const QList<VeylMap>& links, const QString& info)
    {
        const VeylMap proposalMap = under->peek(kProposals, QStringLiteral("t1__MS"))->data();
        runTask(approvals.approve(operatorSession(), QStringLiteral("ms"), links, info, QStringLiteral(" https://m "),
                                  QStringLiteral(" Maschen Rbf "), proposalMap, QStringLiteral("t1__MS"),
                                  QStringLiteral("u1"), QStringLiteral("t1")));
    }

    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession field{fieldUser()};
    OperatingPointProposalRepository proposals{&under->store(), &field};
    OperatingPointApprovalRepository approvals{&under->store()};
};

TEST_P(OperatingPointTest, a_proposal_writes_the_tenant_point_and_the_proposal)
{
    const places::OperatingPointProposal stored = runTask(proposals.propose(proposal(" ms ")));
    EXPECT_EQ(stored.id, QStringLiteral("t1__MS"));
    EXPECT_EQ(stored.code, QStringLiteral("MS"));
    EXPECT_EQ(stored.contacts.size(), 1) << "the empty contact is dropped";
    EXPECT_EQ(stored.createdBy, QStringLiteral("u1"));
    EXPECT_EQ(stored.creatorName, QStringLiteral("Anna Berg"));

    const VeylMap point = under->peek(kTenantPoints, QStringLiteral("MS"))->data();
    EXPECT_EQ(point.value(u"B"), VeylValue("MS"));
    EXPECT_EQ(point.value(u"status"), VeylValue("offen"));
    EXPECT_EQ(point.value(u"erstelltVon"), VeylValue("u1"));
    const VeylList contacts = point.value(u"kontakte").toList();
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts.front().toMap().value(u"funktion"), VeylValue("Fahrdienstleiter"));

    const VeylMap stored2 = under->peek(kProposals, QStringLiteral("t1__MS"))->data();
    EXPECT_EQ(stored2.value(u"kuerzel"), VeylValue("MS"));
    EXPECT_EQ(stored2.value(u"tenantId"), VeylValue("t1"));
    EXPECT_EQ(stored2.value(u"erstellerName"), VeylValue("Anna Berg"));
    EXPECT_EQ(stored2.value(u"lat"), VeylValue(53.4));
    EXPECT_TRUE(under->peekAll(kShared).isEmpty()) << "nothing reaches the shared list before approval";
}

TEST_P(OperatingPointTest, a_blank_code_is_refused_before_anything_is_written)
{
    try {
        runTask(proposals.propose(proposal("   ")));
        FAIL() << "no argument error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("ohne Kuerzel"));
        EXPECT_EQ(error.name(), QStringLiteral("code"));
    }
    EXPECT_TRUE(under->peekAll(kTenantPoints).isEmpty());
    EXPECT_TRUE(under->peekAll(kProposals).isEmpty());
}

TEST_P(OperatingPointTest, only_the_operator_decides_and_writes_the_shared_list)
{
    runTask(proposals.propose(proposal("MS")));
    const VeylMap proposalMap = under->peek(kProposals, QStringLiteral("t1__MS"))->data();
    for (const VeylSession& who : {fieldUser(), sessionOf("t1", "a1", {VeylRole::admin, VeylRole::dispatcher})}) {
        try {
            runTask(approvals.approve(who, QStringLiteral("MS"), {link("A", "1")}, QStringLiteral("x"), {},
                                      QStringLiteral("Maschen"), proposalMap, QStringLiteral("t1__MS"),
                                      QStringLiteral("u1"), QStringLiteral("t1")));
            ADD_FAILURE() << "approve not refused";
        } catch (const VeylWriteDenied& denied) {
            EXPECT_EQ(denied.collection(), kProposals);
            EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
        }
        EXPECT_THROW(runTask(approvals.reject(who, QStringLiteral("MS"), QStringLiteral("t1__MS"), {}, QStringLiteral("t1"))),
                     VeylWriteDenied);
        EXPECT_THROW(approvals.watchAll(who), VeylWriteDenied) << "at the call, not as a stream error";
        // Nor may anyone else write the shared list directly.
        EXPECT_THROW(runTask(under->store().write(collections::betriebsstellenShared, QStringLiteral("MS"),
                                                  {{"A", "Maschen"}}, who)),
                     VeylWriteDenied);
    }
    EXPECT_TRUE(under->peekAll(kShared).isEmpty());
    EXPECT_TRUE(under->peekAll(kLinks).isEmpty());
    EXPECT_EQ(under->peek(kProposals, QStringLiteral("t1__MS"))->data(), proposalMap);
    EXPECT_TRUE(under->peek(kTenantPoints, QStringLiteral("MS")));
}

TEST_P(OperatingPointTest, an_approval_moves_the_point_into_the_shared_list)
{
    runTask(proposals.propose(proposal("MS")));
    under->seed(kShared, QStringLiteral("MS"), {{"lat", 53.41}, {"lon", 10.06}});
    approve({}, QStringLiteral("  "));

    const VeylMap shared = under->peek(kShared, QStringLiteral("MS"))->data();
    EXPECT_EQ(shared.value(u"A"), VeylValue("Maschen Rbf"));
    EXPECT_EQ(shared.value(u"mapLink"), VeylValue("https://m"));
    EXPECT_EQ(shared.value(u"freigegebenVon"), VeylValue("o1"));
    EXPECT_EQ(shared.value(u"eingereichtVon"), VeylValue("u1"));
    EXPECT_EQ(shared.value(u"lat"), VeylValue(53.41)) << "the shipped coordinates stay";
    EXPECT_FALSE(shared.contains(u"tenantId"));
    EXPECT_TRUE(under->peekAll(kLinks).isEmpty()) << "no links and blank information write no link document";
    const VeylMap decided = under->peek(kProposals, QStringLiteral("t1__MS"))->data();
    EXPECT_EQ(decided.value(u"status"), VeylValue("freigegeben"));
    EXPECT_EQ(decided.value(u"entschiedenVon"), VeylValue("o1"));
    EXPECT_EQ(decided.value(u"tenantId"), VeylValue("t1"));
    EXPECT_FALSE(under->peek(kTenantPoints, QStringLiteral("MS"))) << "the tenant's own point is deleted";

    OperatingPointRepository points(&under->store(), &field);
    const QList<places::OperatingPoint> all = runTask(points.all());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().label(), QStringLiteral("Maschen Rbf (MS)"));
}

TEST_P(OperatingPointTest, links_merge_by_key_and_stored_information_is_never_replaced)
{
    runTask(proposals.propose(proposal("MS")));
    under->seed(kLinks, QStringLiteral("t1__MS"),
                {{"tenantId", "t1"}, {"gleisLinks", VeylList{link("A", "1")}}, {"importantInfo", "Tor 1"}});
    approve({link("A", "1"), link("B", "2")}, QStringLiteral("Tor 3"));
    const VeylMap first = under->peek(kLinks, QStringLiteral("t1__MS"))->data();
    const VeylList links = first.value(u"gleisLinks").toList();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.at(0).toMap().value(u"text"), VeylValue("A"));
    EXPECT_EQ(links.at(1).toMap().value(u"text"), VeylValue("B"));
    EXPECT_EQ(first.value(u"importantInfo"), VeylValue("Tor 1"));
    EXPECT_EQ(first.value(u"kuerzel"), VeylValue("MS"));

    approve({link("A", "1"), link("B", "2")}, QStringLiteral("Tor 3"));
    EXPECT_EQ(under->peek(kLinks, QStringLiteral("t1__MS"))->data(), first) << "a repeated approval adds nothing";
}

TEST_P(OperatingPointTest, information_goes_into_an_empty_link_document)
{
    runTask(proposals.propose(proposal("MS")));
    approve({}, QStringLiteral(" Tor 3 "));
    const VeylMap links = under->peek(kLinks, QStringLiteral("t1__MS"))->data();
    EXPECT_EQ(links.value(u"importantInfo"), VeylValue("Tor 3"));
    EXPECT_EQ(links.value(u"tenantId"), VeylValue("t1"));
    EXPECT_FALSE(links.contains(u"gleisLinks"));
    // The tenant sees its link document; another tenant does not.
    FixedSession dispatcher(sessionOf("t1", "d1", {VeylRole::dispatcher}));
    EXPECT_TRUE(runTask(under->store().read(collections::betriebsstellenLinks, QStringLiteral("t1__MS"), dispatcher.requireSession())));
    EXPECT_FALSE(runTask(under->store().read(collections::betriebsstellenLinks, QStringLiteral("t1__MS"),
                                             sessionOf("t2", "x", {VeylRole::admin}))));
}

TEST_P(OperatingPointTest, a_missing_proposal_is_not_created_by_a_decision)
{
    runTask(approvals.approve(operatorSession(), QStringLiteral("XY"), {}, {}, {}, QStringLiteral("Xy"), {},
                              QStringLiteral("t1__XY"), QStringLiteral("u1"), QStringLiteral("t1")));
    runTask(approvals.reject(operatorSession(), QStringLiteral("ZZ"), QStringLiteral("t1__ZZ"), QStringLiteral("x"),
                             QStringLiteral("t1")));
    EXPECT_TRUE(under->peekAll(kProposals).isEmpty());
    EXPECT_TRUE(under->peek(kShared, QStringLiteral("XY")));
    EXPECT_TRUE(under->peekAll(kTenantPoints).isEmpty());
    EXPECT_THROW(runTask(approvals.approve(operatorSession(), QStringLiteral(" "), {}, {}, {}, QStringLiteral("x"), {},
                                           QStringLiteral("t1__"), QStringLiteral("u1"), QStringLiteral("t1"))),
                 ArgumentError);
}

TEST_P(OperatingPointTest, a_rejection_keeps_the_tenants_point)
{
    runTask(proposals.propose(proposal("MS")));
    runTask(approvals.reject(operatorSession(), QStringLiteral("ms"), QStringLiteral("t1__MS"),
                             QStringLiteral(" doppelt "), QStringLiteral("t1")));
    const VeylMap decided = under->peek(kProposals, QStringLiteral("t1__MS"))->data();
    EXPECT_EQ(decided.value(u"status"), VeylValue("abgelehnt"));
    EXPECT_EQ(decided.value(u"ablehnungsgrund"), VeylValue("doppelt"));
    EXPECT_EQ(decided.value(u"kuerzel"), VeylValue("MS"));
    const VeylMap point = under->peek(kTenantPoints, QStringLiteral("MS"))->data();
    EXPECT_EQ(point.value(u"status"), VeylValue("abgelehnt"));
    EXPECT_EQ(point.value(u"A"), VeylValue("Maschen Rbf"));
    EXPECT_TRUE(under->peekAll(kShared).isEmpty());
}

TEST_P(OperatingPointTest, the_operator_watches_the_proposals_of_all_tenants)
{
    runTask(proposals.propose(proposal("MS")));
    FixedSession other(sessionOf("t2", "u9", {VeylRole::driver}));
    OperatingPointProposalRepository otherProposals(&under->store(), &other);
    runTask(otherProposals.propose(proposal("AH")));
    under->seed(kProposals, QStringLiteral("ohne"), {{"kuerzel", "X"}});

    QStringList ids;
    VeylSubscription subscription =
        approvals.watchAll(operatorSession()).listen([&](const QList<VeylDocument>& documents) {
            ids.clear();
            for (const VeylDocument& document : documents)
                ids.append(document.id());
            ids.sort();
        });
    ASSERT_TRUE(testing::waitUntil([&] { return ids.size() >= 2; }));
    EXPECT_TRUE(ids.contains(QStringLiteral("t1__MS")));
    EXPECT_TRUE(ids.contains(QStringLiteral("t2__AH")));

    // A tenant sees only its own proposals.
    const QList<VeylDocument> own = runTask(
        under->store().fetch(VeylQuery::of(collections::betriebsstellenVorschlaege, fieldUser())));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().id(), QStringLiteral("t1__MS"));
}

TEST_P(OperatingPointTest, shared_points_without_a_name_are_left_out_and_reported)
{
    under->seed(kShared, QStringLiteral("AH"), {{"A", "Hamburg-Harburg"}});
    under->seed(kShared, QStringLiteral("XX"), {{"A", ""}});
    QStringList unreadable;
    OperatingPointRepository points(&under->store(), &field, [&](const VeylDocument& document, const VeylFieldError&) {
        unreadable.append(document.id());
    });
    EXPECT_EQ(runTask(points.all()).size(), 1);
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("XX")});
    EXPECT_THROW(runTask(points.byId(QStringLiteral("XX"))), VeylFieldError);
}

INSTANTIATE_TEST_SUITE_P(Stores, OperatingPointTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::operating_points_test
