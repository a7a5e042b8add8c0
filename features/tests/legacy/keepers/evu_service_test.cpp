// The train operating companies of the shipped list and the tenant's
// directory, merged into one list.
#include "legacy/keepers/evu_service.h"

#include "identity/identity.h"
#include "json/veyl_json.h"

#include "session_of.h"
#include "store_suite.h"
#include "temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::keepers;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace evu_service_test {
namespace {

QStringList namesOf(const QList<EvuContact>& contacts)
{
    QStringList names;
    for (const EvuContact& c : contacts)
        names.append(c.name());
    return names;
}

EvuContact cloud(const char* name, QStringList emails = {})
{
    return EvuContact(QString(), QString::fromUtf8(name), QString(), std::move(emails));
}

TEST(EvuShippedListTest, each_company_once_with_its_addresses)
{
    QList<EvuContact> shipped;
    EvuService::readShippedList(R"([
        {"Name": " Alpha Bahn ", "Email": "a@alpha.example"},
        {"Name": "Beta Cargo", "Email": "keine Adresse"},
        {"Name": "alpha bahn", "Email": " b@alpha.example "},
        {"Name": "Alpha Bahn", "Email": "a@alpha.example"},
        7,
        {"Name": "   ", "Email": "x@leer.example"},
        {"Email": "y@leer.example"}
    ])",
                                shipped);
    ASSERT_EQ(namesOf(shipped), (QStringList{QStringLiteral("Alpha Bahn"), QStringLiteral("Beta Cargo")}));
    EXPECT_EQ(shipped[0].emails(), (QStringList{QStringLiteral("a@alpha.example"), QStringLiteral("b@alpha.example")}));
    EXPECT_TRUE(shipped[1].emails().isEmpty()) << "an address without an at sign is none";
    EXPECT_EQ(shipped[0].source(), QStringLiteral("AVV-Verzeichnis"));
}

TEST(EvuShippedListTest, a_broken_entry_keeps_what_came_before)
{
    QList<EvuContact> shipped;
    EXPECT_THROW(EvuService::readShippedList(R"([{"Name": "Alpha Bahn"}, {"Name": 5}, {"Name": "Gamma"}])", shipped),
                 VeylJsonError);
    EXPECT_EQ(namesOf(shipped), QStringList{QStringLiteral("Alpha Bahn")});
    QList<EvuContact> none;
    EXPECT_THROW(EvuService::readShippedList(R"({"Name": "Alpha"})", none), VeylJsonError);
    EXPECT_THROW(EvuService::readShippedList("[{", none), VeylJsonError);
    EXPECT_TRUE(none.isEmpty());
}

TEST(EvuCombinedListTest, a_directory_company_replaces_the_shipped_one_of_its_customer_key)
{
    const QList<EvuContact> shipped{EvuContact(QString(), QStringLiteral("Muster-Transport"), {}, {}, {}, {}, {},
                                               EvuService::kShippedSource),
                                    EvuContact(QString(), QStringLiteral("Zeta Bahn"), {}, {}, {}, {}, {},
                                               EvuService::kShippedSource)};
    const QList<EvuContact> directory{cloud("  "), cloud("Muster Transport GmbH", {QStringLiteral("neu@muster.example")}),
                                      cloud("Omega"), cloud("omega ", {QStringLiteral("o@omega.example")})};
    const QList<EvuContact> combined = EvuService::combine(shipped, directory);
    EXPECT_EQ(namesOf(combined), (QStringList{QStringLiteral("Zeta Bahn"), QStringLiteral("Muster Transport GmbH"),
                                              QStringLiteral("omega")}))
        << "shipped first; of two directory companies of one key the later takes the earlier's place";
    EXPECT_EQ(combined[1].source(), QStringLiteral("Cloud"));
    EXPECT_EQ(combined[2].emails(), QStringList{QStringLiteral("o@omega.example")});
}

class EvuServiceStoreTest : public veyl::testing::StoreSuite {
protected:
    void writeShipped(const QByteArray& json)
    {
        QFile file(folder.file(QStringLiteral("avv_evu.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    void seedCompany(const char* id, const VeylMap& map)
    {
        VeylMap stored = map;
        stored.insert(QStringLiteral("tenantId"), "t1");
        seed(QStringLiteral("evu_contacts_v2"), QString::fromLatin1(id), stored);
    }

    veyl::testing::TempFolder folder;
    FixedSession dispatcher{sessionOf("t1", "disp", {VeylRole::dispatcher})};
};

TEST_P(EvuServiceStoreTest, combined_list_over_the_shipped_file_and_the_directory)
{
    writeShipped(R"([{"Name": "Muster-Transport", "Email": "alt@muster.example"}, {"Name": "Zeta Bahn", "Email": ""}])");
    seedCompany("c1", {{QStringLiteral("name"), "Muster Transport GmbH"},
                       {QStringLiteral("phoneNumbers"),
                        VeylList{VeylValue(VeylMap{{QStringLiteral("label"), "Zentrale"}, {QStringLiteral("number"), "0621 1"}})}},
                       {QStringLiteral("mitarbeiter"),
                        VeylList{VeylValue(VeylMap{{QStringLiteral("name"), "Kim"}, {QStringLiteral("position"), "Disponentin"},
                                                   {QStringLiteral("phoneNumber"), "0621 2"}})}}});
    seedCompany("c2", {{QStringLiteral("name"), "   "}});
    seedCompany("c3", {{QStringLiteral("name"), "Alpha Bahn"}});
    seed(QStringLiteral("evu_contacts_v2"), QStringLiteral("foreign"),
         {{QStringLiteral("tenantId"), "t2"}, {QStringLiteral("name"), "Fremd"}});

    EvuService service(&store(), &dispatcher, folder.path());
    const QList<EvuContact> combined = runTask(service.loadAllEvuContactsCombined());
    ASSERT_EQ(namesOf(combined), (QStringList{QStringLiteral("Zeta Bahn"), QStringLiteral("Alpha Bahn"),
                                              QStringLiteral("Muster Transport GmbH")}));
    EXPECT_EQ(combined[0].source(), QStringLiteral("AVV-Verzeichnis"));
    EXPECT_EQ(combined[2].phones(), (QList<directory::ContactPhone>{{QStringLiteral("Zentrale"), QStringLiteral("0621 1")}}));
    ASSERT_EQ(combined[2].contactPersons().size(), 1);
    EXPECT_EQ(combined[2].contactPersons()[0].position(), QStringLiteral("Disponentin"));

    EvuService withoutFile(&store(), &dispatcher, folder.file(QStringLiteral("fehlt")));
    EXPECT_EQ(namesOf(runTask(withoutFile.loadAllEvuContactsCombined())),
              (QStringList{QStringLiteral("Alpha Bahn"), QStringLiteral("Muster Transport GmbH")}));

    FixedSession nobody{std::nullopt};
    EvuService signedOut(&store(), &nobody, folder.path());
    EXPECT_EQ(namesOf(runTask(signedOut.loadAllEvuContactsCombined())),
              (QStringList{QStringLiteral("Muster-Transport"), QStringLiteral("Zeta Bahn")}));
}

INSTANTIATE_TEST_SUITE_P(Stores, EvuServiceStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace evu_service_test
