#include "regulations/regulation_records.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::regulation_records_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("regulations");

regulations::Regulation read(const VeylMap& data)
{
    VeylMap withTitle = data;
    withTitle.insert(QStringLiteral("title"), QStringLiteral("Ril 915"));
    return regulationCodec().read(VeylDocument(kPath, QStringLiteral("r1"), withTitle));
}

TEST(RegulationCodecTest, visibility_and_acknowledgement)
{
    EXPECT_TRUE(read({}).isVisible);
    EXPECT_FALSE(read({{"isVisible", "nein"}}).isVisible);
    EXPECT_FALSE(read({}).acknowledgementRequired) << "absent stays absent, not no";
    EXPECT_EQ(read({{"acknowledgementRequired", false}}).acknowledgementRequired, false);
    EXPECT_EQ(read({{"acknowledgementRequired", "ja"}}).acknowledgementRequired, true);
}

TEST(RegulationCodecTest, members_from_their_keys)
{
    const regulations::Regulation regulation = read({{"description", " Bremsen "},
                                                     {"pdfUrl", "https://example.org/r.pdf"},
                                                     {"version", "2026-01"},
                                                     {"validFrom", "01.03.2026"},
                                                     {"uploadedAt", DateTime::local(2026, 2, 1, 9)},
                                                     {"category", "intern"}});
    EXPECT_EQ(regulation.id, QStringLiteral("r1"));
    EXPECT_EQ(regulation.title, QStringLiteral("Ril 915"));
    EXPECT_EQ(regulation.description, QStringLiteral("Bremsen"));
    EXPECT_TRUE(regulation.hasDocument());
    EXPECT_EQ(regulation.version, QStringLiteral("2026-01"));
    EXPECT_EQ(regulation.validFrom, QDate(2026, 3, 1));
    EXPECT_EQ(regulation.uploadedAt, DateTime::local(2026, 2, 1, 9));
    EXPECT_THROW(regulationCodec().read(VeylDocument(kPath, "r2", {{"title", ""}})), VeylFieldError);
}

class RegulationRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u1", {VeylRole::driver})};
    RegulationRepository regulations{&under->store(), &sessions};
};

TEST_P(RegulationRepositoryTest, own_and_global_regulations_but_not_those_without_the_key)
{
    under->seed(kPath, QStringLiteral("own"), {{"title", "Eigene"}, {"tenantId", "t1"}});
    under->seed(kPath, QStringLiteral("global"), {{"title", "Global"}, {"tenantId", VeylValue()}});
    under->seed(kPath, QStringLiteral("keyless"), {{"title", "Ohne Schluessel"}});
    under->seed(kPath, QStringLiteral("foreign"), {{"title", "Fremd"}, {"tenantId", "t2"}});
    under->seed(kPath, QStringLiteral("untitled"), {{"tenantId", "t1"}});
    QStringList ids;
    for (const regulations::Regulation& regulation : runTask(regulations.all()))
        ids.append(regulation.id);
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"global", "own"}));
    EXPECT_FALSE(runTask(regulations.byId(QStringLiteral("foreign"))));
}

INSTANTIATE_TEST_SUITE_P(Stores, RegulationRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

TEST(KnowledgeVisibilityRejectedTest, text_form)
{
    EXPECT_EQ(KnowledgeVisibilityRejected().message(), QStringLiteral("KnowledgeVisibilityRejected"));
}

} // namespace
} // namespace veyl::regulation_records_test
