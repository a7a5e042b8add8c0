// The shared damage history takes writes only from tenants whose document
// holds "shareDamageHistory" as exactly true, on every write path of both
// stores.
#include "store/veyl_store.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace veyl::tenant_switch_rule_test {
namespace {

using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kShared = QStringLiteral("shared_damage_history");
const QString kId = QStringLiteral("dh_0123456789abcdef");
const VeylMap kEntry{{"wagonNumber", "338066520077"}, {"damageCode", "6.1"}};

enum class Outcome { written, notMember, stateError };

void PrintTo(Outcome outcome, std::ostream* out)
{
    static const char* const kNames[] = {"written", "notMember", "stateError"};
    *out << kNames[int(outcome)];
}

Outcome outcomeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const VeylWriteDenied& denied) {
        if (denied.reason() == VeylWriteDenialReason::notMember)
            return Outcome::notMember;
        ADD_FAILURE() << denied.message().toStdString();
    } catch (const StateError&) {
        return Outcome::stateError;
    }
    return Outcome::written;
}

// A raw transaction that reads the listed documents and then changes one.
struct RawChange {
    QList<std::pair<QString, QString>> reads;
    QString path;
    QString id;
    std::optional<VeylMap> map; // none: remove

    QCoro::Task<void> operator()(VeylRawTransaction& raw) const { return run(*this, raw); }

    static QCoro::Task<void> run(RawChange self, VeylRawTransaction& raw)
    {
        for (const auto& [path, id] : self.reads)
            co_await raw.get(path, id);
        if (self.map)
            raw.set(self.path, self.id, *self.map);
        else
            raw.remove(self.path, self.id);
    }
};

enum class Op { write, create, update, remove, ownerRawWrite, ownerRawSet, ownerRawSetWithoutTenantRead, rawSet };

struct SwitchCase {
    const char* name;
    Op op;
    const VeylValue switchValue; // the stored "shareDamageHistory"; null: tenant document missing
    Outcome expected;
};

const SwitchCase kCases[] = {
    {"write_while_sharing", Op::write, true, Outcome::written},
    {"write_with_sharing_off", Op::write, false, Outcome::notMember},
    {"write_with_the_text_true", Op::write, "true", Outcome::notMember},
    {"write_without_tenant_document", Op::write, VeylValue(), Outcome::notMember},
    {"create_while_sharing", Op::create, true, Outcome::written},
    {"create_with_sharing_off", Op::create, false, Outcome::notMember},
    {"update_with_sharing_off", Op::update, false, Outcome::notMember},
    {"update_while_sharing", Op::update, true, Outcome::written},
    {"remove_with_sharing_off", Op::remove, false, Outcome::notMember},
    {"remove_while_sharing", Op::remove, true, Outcome::written},
    {"operator_raw_write_with_sharing_off", Op::ownerRawWrite, false, Outcome::notMember},
    {"operator_raw_transaction_with_sharing_off", Op::ownerRawSet, false, Outcome::notMember},
    {"operator_raw_transaction_while_sharing", Op::ownerRawSet, true, Outcome::written},
    {"operator_raw_transaction_without_reading_the_tenant", Op::ownerRawSetWithoutTenantRead, true,
     Outcome::stateError},
    {"raw_transaction_without_session", Op::rawSet, true, Outcome::stateError},
};

class TenantSwitchRuleTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
};

TEST_P(TenantSwitchRuleTest, only_sharing_tenants_write_the_shared_damage_history)
{
    const VeylSession driver = sessionOf("t1", "u1", {VeylRole::driver});
    const VeylSession owner = sessionOf("t1", "o1", {VeylRole::owner});
    for (const SwitchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        under = GetParam().make();
        VeylStore& store = under->store();
        if (!c.switchValue.isNull())
            under->seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{"shareDamageHistory", c.switchValue}});
        const VeylMap stored{{"wagonNumber", "338066520077"}, {"damageCode", "alt"}};
        under->seed(kShared, kId, stored);
        const QList<std::pair<QString, QString>> withTenant{{QStringLiteral("tenants"), QStringLiteral("t1")},
                                                            {kShared, kId}};
        const Outcome outcome = outcomeOf([&] {
            switch (c.op) {
            case Op::write:
                runTask(store.write(collections::sharedDamageHistory, kId, kEntry, driver));
                return;
            case Op::create:
                runTask(store.create(collections::sharedDamageHistory, kEntry, driver));
                return;
            case Op::update:
                runTask(store.update(collections::sharedDamageHistory, kId, kEntry, driver));
                return;
            case Op::remove:
                runTask(store.remove(collections::sharedDamageHistory, kId, driver));
                return;
            case Op::ownerRawWrite:
                runTask(store.rawWrite(kShared, kId, kEntry, owner));
                return;
            case Op::ownerRawSet: {
                RawChange change{withTenant, kShared, kId, kEntry};
                runTask(store.rawRunTransaction(owner, std::move(change)));
                return;
            }
            case Op::ownerRawSetWithoutTenantRead: {
                RawChange change{{{kShared, kId}}, kShared, kId, kEntry};
                runTask(store.rawRunTransaction(owner, std::move(change)));
                return;
            }
            case Op::rawSet: {
                RawChange change{withTenant, kShared, kId, kEntry};
                runTask(store.rawRunTransaction(std::move(change)));
                return;
            }
            }
        });
        EXPECT_EQ(outcome, c.expected);
        if (c.expected != Outcome::written) {
            EXPECT_EQ(under->peekAll(kShared).size(), 1) << "a refused write adds nothing";
            ASSERT_TRUE(under->peek(kShared, kId)) << "a refused removal keeps the entry";
            EXPECT_EQ(under->peek(kShared, kId)->data(), stored);
        }
    }
}

TEST_P(TenantSwitchRuleTest, the_refusal_names_the_collection)
{
    under->seed(QStringLiteral("tenants"), QStringLiteral("t1"), {{"shareDamageHistory", false}});
    try {
        runTask(under->store().write(collections::sharedDamageHistory, kId, kEntry,
                                     sessionOf("t1", "a1", {VeylRole::admin})));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.collection(), kShared);
        EXPECT_EQ(VeylStoreFailure::of(denied), VeylStoreFailure::noPermission);
    }
}

TEST_P(TenantSwitchRuleTest, other_shared_collections_are_not_affected)
{
    // The wagon database is shared too, but written by every tenant.
    runTask(under->store().write(collections::wagons, QStringLiteral("33806652007"), {{"Gattung", "Sgns"}},
                                 sessionOf("t1", "u1", {VeylRole::driver})));
    EXPECT_TRUE(under->peek(QStringLiteral("wagons"), QStringLiteral("33806652007")));
}

INSTANTIATE_TEST_SUITE_P(Stores, TenantSwitchRuleTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::tenant_switch_rule_test
