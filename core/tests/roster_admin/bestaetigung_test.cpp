// When a roster day counts as confirmed by the employee and acknowledged
// by the office.
#include "roster_admin/bestaetigung.h"

#include "time/date_time.h"

#include <gtest/gtest.h>

namespace veyl::roster_admin::bestaetigung_test {
namespace {

const QString kTag = QStringLiteral("20250303");

VeylMap tagMit(VeylValue revision, bool bestaetigtVomFahrer)
{
    VeylMap tag{{QStringLiteral("dispoRevision"), revision}};
    if (bestaetigtVomFahrer)
        tag.insert(QStringLiteral("confirmedByDriverAt"), DateTime::local(2025, 3, 3, 18));
    return tag;
}

TEST(BestaetigungTest, a_changed_day_needs_the_newest_revision_acknowledged)
{
    struct Fall {
        const char* name;
        VeylValue revision;
        bool fahrer;
        QMap<QString, int> fassungen;
        bool bestaetigt;
    };
    const std::vector<Fall> faelle{
        {"revision 2, version 1, confirmed", VeylValue(2), true, {{kTag, 1}}, false},
        {"revision 2, version 2", VeylValue(2), false, {{kTag, 2}}, true},
        {"revision 2, version 3", VeylValue(2), false, {{kTag, 3}}, true},
        {"revision 2, version of another day", VeylValue(2), true, {{QStringLiteral("20250304"), 5}}, false},
        {"revision 0, confirmed", VeylValue(0), true, {}, true},
        {"revision as text, confirmed", VeylValue("2"), true, {}, true},
        {"no revision, not confirmed", VeylValue(), false, {{kTag, 4}}, false},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(Bestaetigung::bestaetigt(tagMit(fall.revision, fall.fahrer), kTag, fall.fassungen), fall.bestaetigt)
            << fall.name;
}

TEST(BestaetigungTest, only_the_yes_value_acknowledges)
{
    EXPECT_FALSE(Bestaetigung::quittiert(std::nullopt));
    EXPECT_FALSE(Bestaetigung::quittiert(VeylMap{{QStringLiteral("isAcknowledged"), "true"}}));
    EXPECT_FALSE(Bestaetigung::quittiert(VeylMap{{QStringLiteral("isAcknowledged"), 1}}));
    EXPECT_TRUE(Bestaetigung::quittiert(VeylMap{{QStringLiteral("isAcknowledged"), true}}));

    VeylMap offen = tagMit(VeylValue(), true);
    EXPECT_TRUE(Bestaetigung::offen(offen, kTag, {}));
    offen.insert(QStringLiteral("isAcknowledged"), true);
    EXPECT_FALSE(Bestaetigung::offen(offen, kTag, {}));
}

} // namespace
} // namespace veyl::roster_admin::bestaetigung_test
