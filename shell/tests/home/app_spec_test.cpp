#include "home/catalog/veyl_app_spec.h"

#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

VeylDestination destination(const char* id, const char* folder, std::optional<QString> tenant = std::nullopt,
                            std::optional<QString> owner = std::nullopt)
{
    VeylDestination d;
    d.id = QString::fromLatin1(id);
    d.folder = QString::fromLatin1(folder);
    d.tenantFeature = std::move(tenant);
    d.ownerFeature = std::move(owner);
    return d;
}

VeylAppSpec sampleSpec()
{
    VeylAppSpec spec;
    spec.title = QStringLiteral("Kastelor");
    spec.destinations = {destination("home", "misc"),
                         destination("hr", "personal", QStringLiteral("myHrRecord")),
                         destination("chat", "personal", QStringLiteral("chat")),
                         destination("logbook", "personal", std::nullopt, QStringLiteral("logbook")),
                         destination("both", "personal", QStringLiteral("chat"), QStringLiteral("logbook")),
                         destination("dispo", "dispatch")};
    spec.folders = {VeylFolders::personalSpec(), VeylFolders::miscSpec(), VeylFolders::teamLeadSpec()};
    return spec;
}

QStringList idsOf(const VeylAppSpec& spec)
{
    QStringList ids;
    for (const auto& d : spec.destinations)
        ids.append(d.id);
    return ids;
}

struct TenantCase {
    const char* name;
    QSet<QString> tenant;
    QSet<QString> owner;
    QStringList expected;
};

TEST(VeylAppSpecTest, for_tenant_keeps_destinations_whose_switches_are_on)
{
    const TenantCase cases[] = {
        {"no_switches", {}, {}, {"home", "dispo"}},
        {"chat_only", {"chat"}, {}, {"home", "chat", "dispo"}},
        {"logbook_only", {}, {"logbook"}, {"home", "logbook", "dispo"}},
        {"both_needed", {"chat", "myHrRecord"}, {"logbook"}, {"home", "hr", "chat", "logbook", "both", "dispo"}},
        {"tenant_key_among_operator_keys_is_off", {}, {"chat"}, {"home", "dispo"}},
    };
    for (const auto& c : cases) {
        const VeylAppSpec narrowed = sampleSpec().forTenant(c.tenant, c.owner);
        EXPECT_EQ(idsOf(narrowed), c.expected) << c.name;
        EXPECT_EQ(narrowed.title, QStringLiteral("Kastelor")) << c.name;
        EXPECT_EQ(narrowed.folders.size(), 3) << c.name;
    }
}

TEST(VeylAppSpecTest, menu_folders_and_entries)
{
    const VeylAppSpec spec = sampleSpec();
    const auto folders = spec.menuFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0].id, QStringLiteral("personal"));
    EXPECT_EQ(folders[0].destinationIds, QStringList({"hr", "chat", "logbook", "both"}));
    EXPECT_EQ(folders[1].destinationIds, QStringList({"home"}));
    EXPECT_TRUE(folders[2].destinationIds.isEmpty()) << "a folder without destinations is still listed";

    VeylAppSpec restricted = spec;
    restricted.destinations[0].alwaysVisible = true;
    restricted.destinations[1].accessLevel = QStringLiteral("admin");
    restricted.destinations[2].roles = {QStringLiteral("owner")};
    const auto entries = restricted.menuEntries();
    ASSERT_EQ(entries.size(), 6);
    EXPECT_TRUE(entries[0].alwaysVisible);
    EXPECT_EQ(entries[1].accessLevel, QStringLiteral("admin"));
    EXPECT_EQ(entries[2].roles, QSet<QString>({"owner"}));
}

TEST(VeylAppSpecTest, lookups_fall_back)
{
    const VeylAppSpec spec = sampleSpec();
    const auto& german = veylGermanTexts();

    const VeylFolderSpec fallback = spec.folderSpec(QStringLiteral("dispatch"));
    EXPECT_EQ(fallback.id, QStringLiteral("dispatch"));
    EXPECT_EQ(fallback.label(german), german.folderMisc());
    EXPECT_EQ(fallback.icon, (VeylGlyph{QStringLiteral("folder"), VeylGlyphStyle::outlined}));
    EXPECT_EQ(fallback.tone, VeylFolders::miscSpec().tone);
    EXPECT_EQ(spec.folderSpec(QStringLiteral("personal")).icon, VeylFolders::personalSpec().icon);

    EXPECT_EQ(spec.folderLabel(german, QStringLiteral("billing")), german.folderMisc());
    EXPECT_EQ(spec.folderLabel(german, QStringLiteral("personal")), german.folderPersonal());

    EXPECT_EQ(spec.destinationFor(QStringLiteral("chat"))->id, QStringLiteral("chat"));
    EXPECT_EQ(spec.destinationFor(QStringLiteral("nowhere"))->id, QStringLiteral("home"));
    EXPECT_FALSE(VeylAppSpec{}.destinationFor(QStringLiteral("home")));
}

TEST(VeylAppSpecTest, team_lead_folder_has_one_name_in_every_language)
{
    const auto english = lookupVeylLocalizations(QStringLiteral("en"));
    EXPECT_EQ(VeylFolders::teamLeadSpec().label(*english), QStringLiteral("Teamleitung"));
    EXPECT_EQ(VeylFolders::teamLeadSpec().label(veylGermanTexts()), QStringLiteral("Teamleitung"));
    EXPECT_NE(VeylFolders::wagonSpec().label(*english), VeylFolders::wagonSpec().label(veylGermanTexts()));
}

struct TagCase {
    const char* name;
    const char* text;
    QStringList expected;
};

TEST(VeylDestinationTest, search_tags_split_at_commas)
{
    const TagCase cases[] = {
        {"blank_pieces_dropped", " Zug ,  , Liste,", {"Zug", "Liste"}},
        {"no_comma_is_one_term", "  Buchhaltung Kunden Stammdaten ", {"Buchhaltung Kunden Stammdaten"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        VeylDestination d;
        const QString text = QString::fromUtf8(c.text);
        d.tagText = [text](const VeylLocalizations&) { return text; };
        EXPECT_EQ(d.searchTags(veylGermanTexts()), c.expected) << c.name;
    }
    EXPECT_TRUE(VeylDestination{}.searchTags(veylGermanTexts()).isEmpty());
}

TEST(VeylDestinationTest, copy_into_another_folder_keeps_everything_else)
{
    VeylDestination d = destination("calendar", "misc");
    d.icon = {QStringLiteral("event_note"), VeylGlyphStyle::outlined};
    d.roles = {QStringLiteral("owner")};
    const VeylDestination moved = d.withFolder(QStringLiteral("personal"));
    EXPECT_EQ(moved.folder, QStringLiteral("personal"));
    EXPECT_EQ(moved.id, d.id);
    EXPECT_EQ(moved.icon, d.icon);
    EXPECT_EQ(moved.roles, d.roles);
    EXPECT_EQ(d.folder, QStringLiteral("misc"));
}

} // namespace
} // namespace veyl
