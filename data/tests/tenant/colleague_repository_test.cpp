#include "tenant/colleague_repository.h"

#include "document/veyl_document.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::colleague_repository_test {
namespace {

using staff::Colleague;
using staff::ColleagueFunction;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("tenants/t1/kollegen");

QStringList idsOf(const QList<Colleague>& colleagues)
{
    QStringList ids;
    for (const Colleague& colleague : colleagues)
        ids.append(colleague.id);
    return ids;
}

TEST(ColleagueCodecTest, reads_leniently)
{
    const struct {
        const char* name;
        VeylMap stored;
        Colleague expected;
    } cases[] = {
        {"complete",
         {{"displayName", " Anna Berg "}, {"function", "shunter"}, {"deployable", true}},
         {"k", "Anna Berg", ColleagueFunction::shunter, true}},
        {"unknown_function_and_missing_deployable",
         {{"displayName", "Bo"}, {"function", "pilot"}},
         {"k", "Bo", ColleagueFunction::other, false}},
        {"function_in_other_case_and_deployable_as_text",
         {{"function", "TrainDriver"}, {"deployable", "true"}},
         {"k", "", ColleagueFunction::other, false}},
        {"train_driver", {{"function", "trainDriver"}}, {"k", "", ColleagueFunction::trainDriver, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColleagueCodec::read(VeylDocument(kPath, QStringLiteral("k"), c.stored)), c.expected);
    }
}

class ColleagueRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override
    {
        under->seed(kPath, QStringLiteral("u1"), {{"displayName", "zora"}, {"function", "wagonInspector"}});
        under->seed(kPath, QStringLiteral("u2"), {{"displayName", "Anton"}, {"function", "trainDriver"}});
        under->seed(kPath, QStringLiteral("u3"), {{"displayName", "Berta"}, {"function", "trainDriver"}});
        under->seed(kPath, QStringLiteral("u4"), {{"displayName", "Zacharias"}});
        under->seed(QStringLiteral("tenants/t2/kollegen"), QStringLiteral("x"), {{"displayName", "Fremd"}});
    }

    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession sessions{sessionOf("t1", "u3", {VeylRole::driver})};
    ColleagueRepository colleagues{&under->store(), &sessions};
};

TEST_P(ColleagueRepositoryTest, lists_sort_by_the_lower_case_name_and_stay_in_the_tenant)
{
    EXPECT_EQ(idsOf(runTask(colleagues.all())), (QStringList{"u2", "u3", "u4", "u1"}));
    EXPECT_EQ(idsOf(runTask(colleagues.withFunction(ColleagueFunction::trainDriver))), (QStringList{"u2", "u3"}));
    EXPECT_EQ(idsOf(runTask(colleagues.withFunction(ColleagueFunction::shunter))), QStringList());
}

TEST_P(ColleagueRepositoryTest, others_never_hold_the_signed_in_user)
{
    EXPECT_EQ(idsOf(runTask(colleagues.others())), (QStringList{"u2", "u4", "u1"}));
    QList<QList<Colleague>> seen;
    VeylSubscription subscription = colleagues.watchOthers().listen(
        [&](const QList<Colleague>& list) { seen.append(list); }, [](std::exception_ptr) {});
    ASSERT_TRUE(testing::waitUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(idsOf(seen.last()), (QStringList{"u2", "u4", "u1"}));
    under->seed(kPath, QStringLiteral("u5"), {{"displayName", "Carl"}});
    ASSERT_TRUE(testing::waitUntil([&] { return seen.last().size() == 4; }));
    EXPECT_EQ(idsOf(seen.last()), (QStringList{"u2", "u5", "u4", "u1"}));
}

TEST_P(ColleagueRepositoryTest, by_id_reads_nothing_for_bad_ids)
{
    EXPECT_EQ(runTask(colleagues.byId(QStringLiteral(" u2 ")))->displayName, QStringLiteral("Anton"));
    EXPECT_FALSE(runTask(colleagues.byId(QStringLiteral("fehlt"))));
    EXPECT_FALSE(runTask(colleagues.byId(QStringLiteral("x"))));
}

TEST(ColleagueByIdTest, a_blank_id_or_one_with_a_slash_reads_nothing)
{
    testing::TenantTestStore store;
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::driver}));
    ColleagueRepository colleagues(&store, &sessions);
    for (const char* bad : {"a/b", "   ", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(runTask(colleagues.byId(QString::fromLatin1(bad))));
    }
    EXPECT_EQ(store.reads, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, ColleagueRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::colleague_repository_test
