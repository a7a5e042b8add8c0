#include "directory/railway_undertaking_contacts.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace veyl::railway_undertaking_contacts_test {
namespace {

using directory::ContactPerson;
using directory::ContactPhone;
using directory::MailingList;
using directory::RailwayUndertakingContact;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("evu_contacts_v2");

RailwayUndertakingContact read(const VeylMap& data)
{
    return railwayUndertakingContactCodec().read(VeylDocument(kPath, QStringLiteral("c1"), data));
}

TEST(RailwayUndertakingContactCodecTest, reads_older_and_partial_documents)
{
    const RailwayUndertakingContact old = read({{"name", " Nordbahn "},
                                                {"telefonnummern", VeylList{" 0401 ", "  ", VeylMap{{"number", "0402"}, {"label", " Zentrale "}}, VeylMap{{"label", "leer"}}, 7}},
                                                {"emails", VeylList{"a@nb.de", " ", VeylValue()}}});
    EXPECT_EQ(old.name(), QStringLiteral("Nordbahn"));
    EXPECT_EQ(old.phones(), (QList<ContactPhone>{{"", "0401"}, {"Zentrale", "0402"}}));
    EXPECT_EQ(old.emails(), QStringList{QStringLiteral("a@nb.de")});
    EXPECT_EQ(old.source(), QStringLiteral("Cloud"));
    EXPECT_EQ(old.vkm(), QString());

    const RailwayUndertakingContact current = read({{"name", "Süd"},
                                                    {"phoneNumbers", VeylList{VeylMap{{"number", "1"}}}},
                                                    {"telefonnummern", VeylList{"2"}},
                                                    {"mitarbeiter", VeylList{VeylMap{{"name", " Eva "}, {"email", "e@s.de"}}, "kein"}},
                                                    {"emailVerteiler", VeylList{VeylMap{{"name", "Dispo"}, {"addresses", VeylList{" d@s.de ", ""}}, {"subject", "  "}}}},
                                                    {"source", "Import"}});
    EXPECT_EQ(current.phones(), (QList<ContactPhone>{{"", "1"}})) << "phoneNumbers wins over the older list";
    EXPECT_EQ(current.contactPersons(), (QList<ContactPerson>{ContactPerson("Eva", "", "", "e@s.de")}));
    ASSERT_EQ(current.mailingLists().size(), 1);
    EXPECT_EQ(current.mailingLists().first().addresses(), QStringList{QStringLiteral("d@s.de")});
    EXPECT_FALSE(current.mailingLists().first().subject()) << "a blank subject is none";
    EXPECT_EQ(current.source(), QStringLiteral("Import"));

    for (const VeylMap& nameless : {VeylMap{}, VeylMap{{"name", "  "}}})
        EXPECT_THROW(read(nameless), VeylFieldError);
}

TEST(RailwayUndertakingContactCodecTest, writes_the_seven_keys_and_reads_back)
{
    const RailwayUndertakingContact contact(
        "c1", "Nordbahn", "NB", {"a@nb.de"}, {{"Zentrale", "0401"}}, {ContactPerson("Eva", "Dispo", "0402", "e@nb.de")},
        {MailingList("Alle", {"x@nb.de"}), MailingList("Dispo", {"d@nb.de"}, QStringLiteral("Lage"))}, "Import");
    const VeylMap written = railwayUndertakingContactCodec().write(contact);
    EXPECT_EQ(written.keys(), (QStringList{"name", "vkm", "emails", "phoneNumbers", "mitarbeiter", "emailVerteiler", "source"}));
    const VeylList lists = written.value(u"emailVerteiler").toList();
    EXPECT_FALSE(lists.at(0).toMap().contains(QStringLiteral("subject")));
    EXPECT_EQ(lists.at(1).toMap().value(u"subject"), VeylValue("Lage"));
    EXPECT_EQ(read(written), RailwayUndertakingContact("c1", "Nordbahn", "NB", {"a@nb.de"}, {{"Zentrale", "0401"}},
                                                      {ContactPerson("Eva", "Dispo", "0402", "e@nb.de")},
                                                      {MailingList("Alle", {"x@nb.de"}), MailingList("Dispo", {"d@nb.de"}, QStringLiteral("Lage"))},
                                                      "Import"));
    EXPECT_FALSE(railwayUndertakingContactCodec().idOf(RailwayUndertakingContact("", "Neu")));
}

class RailwayUndertakingContactRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession dispatcher{sessionOf("t1", "d1", {VeylRole::dispatcher})};
    FixedSession driver{sessionOf("t1", "u1", {VeylRole::driver})};
};

TEST_P(RailwayUndertakingContactRepositoryTest, own_contacts_sorted_and_written_by_the_office_only)
{
    under->seed(kPath, QStringLiteral("b"), {{"tenantId", "t1"}, {"name", "beta"}});
    under->seed(kPath, QStringLiteral("a"), {{"tenantId", "t1"}, {"name", "Alpha"}});
    under->seed(kPath, QStringLiteral("x"), {{"tenantId", "t1"}});
    under->seed(kPath, QStringLiteral("f"), {{"tenantId", "t2"}, {"name", "Fremd"}});
    QStringList unreadable;
    RailwayUndertakingContactRepository contacts(&under->store(), &dispatcher,
                                                 [&](const VeylDocument& d, const VeylFieldError&) { unreadable.append(d.id()); });
    QStringList names;
    for (const RailwayUndertakingContact& contact : runTask(contacts.sortedByName()))
        names.append(contact.name());
    EXPECT_EQ(names, (QStringList{"Alpha", "beta"}));
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("x")});

    const QString id = runTask(contacts.save(RailwayUndertakingContact("", "Gamma")));
    EXPECT_EQ(under->peek(kPath, id)->data().value(u"tenantId"), VeylValue("t1"));
    RailwayUndertakingContactRepository byDriver(&under->store(), &driver);
    try {
        runTask(byDriver.save(RailwayUndertakingContact("", "Delta")));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
    EXPECT_THROW(runTask(byDriver.ofPartners()), StateError) << "no way to the partners";
}

INSTANTIATE_TEST_SUITE_P(Stores, RailwayUndertakingContactRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

} // namespace
} // namespace veyl::railway_undertaking_contacts_test
