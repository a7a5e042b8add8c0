#include "roster/roster_along_write.h"

#include "collection/veyl_collections.h"
#include "errors/errors.h"

#include <gtest/gtest.h>

using namespace veyl;

TEST(RosterAlongRefTest, ids_that_could_leave_the_collection_are_refused)
{
    for (const char* bad : {"", "a/b", "/"}) {
        try {
            RosterAlongRef ref(collections::users, QString::fromLatin1(bad));
            FAIL() << bad;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("leer oder mit /"));
            EXPECT_EQ(e.name(), QStringLiteral("id"));
        }
    }
}

TEST(RosterAlongRefTest, equality_and_text_form)
{
    const RosterAlongRef a(collections::users, QStringLiteral("u1"));
    EXPECT_EQ(a, RosterAlongRef(collections::users, QStringLiteral("u1")));
    EXPECT_FALSE(a == RosterAlongRef(collections::users, QStringLiteral("u2")));
    EXPECT_EQ(a.debugText(), QStringLiteral("RosterAlongRef(users, u1)"));
    // Another descriptor of the same name and scope names the same document.
    static constexpr VeylCollection sameUsers{u"users", VeylScope::perTenant, VeylWriteRules::nobody};
    static constexpr VeylCollection otherScope{u"users", VeylScope::underTenant, VeylWriteRules::everyone};
    EXPECT_EQ(a, RosterAlongRef(sameUsers, QStringLiteral("u1")));
    EXPECT_EQ(qHash(a), qHash(RosterAlongRef(sameUsers, QStringLiteral("u1"))));
    EXPECT_FALSE(a == RosterAlongRef(otherScope, QStringLiteral("u1")));
    const RosterAlongWrite write{a, RosterAlongMerge{VeylMap{{"status", "genehmigt"}}}};
    EXPECT_EQ(write.merge.fields.value(u"status"), VeylValue("genehmigt"));
}
