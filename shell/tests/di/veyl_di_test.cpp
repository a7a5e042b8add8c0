#include "di/veyl_di.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

struct Clock {
    int ticks = 0;
};
struct Counter {
    explicit Counter(int* made) { ++*made; }
};
// Only declared: looked up by type without its definition.
struct Declared;

TEST(VeylDiTest, an_instance_is_found_by_its_type_and_a_second_registration_is_refused)
{
    Clock first;
    Clock second;
    VeylDiScope scope;
    EXPECT_FALSE(VeylDi::isRegistered<Clock>());
    EXPECT_EQ(VeylDi::find<Clock>(), nullptr);
    scope.instance<Clock>(&first);
    EXPECT_EQ(&VeylDi::get<Clock>(), &first);
    try {
        scope.instance<Clock>(&second);
        FAIL() << "second registration accepted";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dienst ist schon registriert: ") + VeylDi::key<Clock>()->name);
    }
    EXPECT_EQ(&VeylDi::get<Clock>(), &first);
    // Also from another scope, as a second start-up would.
    VeylDiScope other;
    EXPECT_THROW(other.lazy<Clock>([] { return std::make_unique<Clock>(); }), StateError);
}

TEST(VeylDiTest, asking_for_a_type_never_registered_is_an_error_naming_it)
{
    try {
        VeylDi::get<Declared>();
        FAIL() << "no error";
    } catch (const StateError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Declared"))) << e.message().toStdString();
    }
    EXPECT_FALSE(VeylDi::isRegistered<Declared>());
}

TEST(VeylDiTest, a_lazy_registration_makes_its_instance_on_the_first_request_and_keeps_it)
{
    int made = 0;
    {
        VeylDiScope scope;
        scope.lazy<Counter>([&made] { return std::make_unique<Counter>(&made); });
        EXPECT_TRUE(VeylDi::isRegistered<Counter>());
        EXPECT_EQ(made, 0);
        Counter* a = &VeylDi::get<Counter>();
        EXPECT_EQ(VeylDi::find<Counter>(), a);
        EXPECT_EQ(made, 1);
    }
    // The scope's end removes what it registered.
    EXPECT_FALSE(VeylDi::isRegistered<Counter>());
}

TEST(VeylDiTest, a_factory_that_fails_leaves_the_registration_to_try_again)
{
    bool fail = true;
    VeylDiScope scope;
    scope.lazy<Clock>([&fail] {
        if (fail)
            throw StateError(QStringLiteral("noch nicht"));
        return std::make_unique<Clock>();
    });
    EXPECT_THROW(VeylDi::get<Clock>(), StateError);
    fail = false;
    EXPECT_NE(VeylDi::find<Clock>(), nullptr);
}

TEST(VeylDiTest, the_registration_order_is_kept_and_named_by_type)
{
    Clock clock;
    int made = 0;
    VeylDiScope scope;
    scope.lazy<Counter>([&made] { return std::make_unique<Counter>(&made); });
    scope.instance<Clock>(&clock);
    const QStringList order = VeylDi::registrationOrder();
    const qsizetype counter = order.indexOf(VeylDi::key<Counter>()->name);
    ASSERT_GE(counter, 0);
    EXPECT_EQ(order.value(counter + 1), VeylDi::key<Clock>()->name);
    EXPECT_TRUE(VeylDi::key<Clock>()->name.endsWith(QStringLiteral("Clock"))) << VeylDi::key<Clock>()->name.toStdString();
    EXPECT_NE(VeylDi::key<Clock>()->name, VeylDi::key<Counter>()->name);
}

} // namespace
} // namespace veyl
