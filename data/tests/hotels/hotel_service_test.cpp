// The tenant's hotel directory: the sorted list and a hotel added by hand.
#include "hotels/hotel_service.h"

#include "collection/veyl_collections.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "store/veyl_store.h"

#include "run_task.h"
#include "session_of.h"
#include "store_suite.h"

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::hotels;
using veyl::hotel::HotelData;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace hotel_service_test {
namespace {

const QString kHotels = QStringLiteral("tenants/t1/hotels");

QStringList namesOf(const QList<HotelData>& hotels)
{
    QStringList names;
    for (const HotelData& h : hotels)
        names.append(h.name);
    return names;
}

class HotelServiceTest : public veyl::testing::StoreSuite {
protected:
    void put(const char* id, const VeylMap& map) { seed(kHotels, QString::fromLatin1(id), map); }
    int storedCount() { return int(runTask(store().fetch(VeylQuery::of(collections::hotelsUnderTenant, driverSession))).size()); }

    VeylSession driverSession = sessionOf("t1", "u1", {VeylRole::driver});
    FixedSession driver{driverSession};
    HotelService service{&store(), &driver};
};

TEST_P(HotelServiceTest, list_by_lower_cased_name_without_blank_or_hidden_hotels)
{
    put("a", {{QStringLiteral("name"), QStringLiteral("Ährenhof")}});
    put("b", {{QStringLiteral("name"), QStringLiteral("Zeppelin")}});
    put("c", {{QStringLiteral("name"), QStringLiteral("ahorn")}});
    put("d", {{QStringLiteral("name"), QStringLiteral("   ")}});
    put("e", {{QStringLiteral("phoneNumber"), QStringLiteral("0621")}});
    put("f", {{QStringLiteral("name"), QStringLiteral("Versteckt")}, {QStringLiteral("archived"), true}});
    put("g", {{QStringLiteral("name"), QStringLiteral("Nicht versteckt")}, {QStringLiteral("archived"), "true"}});

    const QList<HotelData> hotels = runTask(service.getAllHotels());
    EXPECT_EQ(namesOf(hotels), (QStringList{QStringLiteral("ahorn"), QStringLiteral("Nicht versteckt"),
                                            QStringLiteral("Zeppelin"), QStringLiteral("Ährenhof")}));
    EXPECT_EQ(hotels[0].id, QStringLiteral("c"));

    FixedSession nobody{std::nullopt};
    EXPECT_TRUE(runTask(HotelService(&store(), &nobody).getAllHotels()).isEmpty());
    EXPECT_TRUE(runTask(HotelService(nullptr, &driver).getAllHotels()).isEmpty());
}

TEST_P(HotelServiceTest, one_unreadable_record_empties_the_list)
{
    put("a", {{QStringLiteral("name"), QStringLiteral("Hotel Post")}});
    put("b", {{QStringLiteral("name"), QStringLiteral("Hotel Rhein")}, {QStringLiteral("location"), 7}});
    EXPECT_TRUE(runTask(service.getAllHotels()).isEmpty());
}

TEST_P(HotelServiceTest, a_hotel_added_by_any_member_is_stored_trimmed)
{
    const HotelData created = runTask(service.anlegen(QStringLiteral("  Hotel Post "), QStringLiteral(" 0621 12 "),
                                                      QStringLiteral(" Bahnhofstr. 1 "), QStringLiteral("  "),
                                                      QStringLiteral(" MAILTO:Info@Hotel-Post.de "),
                                                      QStringLiteral("https://hotel-post.example"),
                                                      places::GeoPosition{49.48, 8.47}));
    ASSERT_TRUE(created.id);
    const VeylMap stored = fieldsOf(kHotels, *created.id);
    EXPECT_EQ(stored.value(u"name"), VeylValue(QStringLiteral("Hotel Post")));
    EXPECT_EQ(stored.value(u"phoneNumber"), VeylValue(QStringLiteral("0621 12")));
    EXPECT_EQ(stored.value(u"location"), VeylValue(QStringLiteral("Bahnhofstr. 1")));
    EXPECT_FALSE(stored.contains(u"notes")) << "empty notes are left out";
    EXPECT_EQ(stored.value(u"email"), VeylValue(QStringLiteral("info@hotel-post.de")));
    EXPECT_EQ(stored.value(u"website"), VeylValue(QStringLiteral("https://hotel-post.example")));
    EXPECT_EQ(stored.value(u"lat"), VeylValue(49.48));
    EXPECT_EQ(stored.value(u"source"), VeylValue(QStringLiteral("manual")));
    EXPECT_EQ(stored.value(u"createdBy"), VeylValue(QStringLiteral("u1")));
    EXPECT_TRUE(stored.value(u"createdAt").toText().endsWith(u'Z')) << stored.value(u"createdAt").toText().toStdString();

    EXPECT_EQ(created.name, QStringLiteral("Hotel Post"));
    EXPECT_EQ(created.notes, std::nullopt);
    EXPECT_EQ(created.email, QStringLiteral("info@hotel-post.de"));
    EXPECT_TRUE(created.associatedStations.isEmpty());
    EXPECT_EQ(namesOf(runTask(service.getAllHotels())), QStringList{QStringLiteral("Hotel Post")});
}

TEST_P(HotelServiceTest, refused_hotels_write_nothing)
{
    struct Case {
        const char* name;
        QString hotel;
        std::optional<QString> email;
        std::optional<QString> website;
        const char* argument;
        const char* message;
    };
    const Case cases[] = {
        {"blank_name", QStringLiteral("  "), std::nullopt, std::nullopt, "name", "Ein Hotel braucht einen Namen."},
        {"bad_email", QStringLiteral("Hotel"), QStringLiteral("info@hotel"), std::nullopt, "email",
         "Keine gueltige E-Mail-Adresse."},
        {"bare_domain", QStringLiteral("Hotel"), std::nullopt, QStringLiteral("hotel.example"), "website",
         "Nur http- und https-Adressen."},
        {"file_link", QStringLiteral("Hotel"), std::nullopt, QStringLiteral("file:///etc/passwd"), "website",
         "Nur http- und https-Adressen."},
    };
    for (const Case& c : cases) {
        try {
            runTask(service.anlegen(c.hotel, std::nullopt, std::nullopt, std::nullopt, c.email, c.website));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.name(), QString::fromLatin1(c.argument)) << c.name;
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
    FixedSession nobody{std::nullopt};
    try {
        runTask(HotelService(&store(), &nobody).anlegen(QStringLiteral("Hotel"), {}, {}, {}, {}));
        ADD_FAILURE() << "signed out: accepted";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Fehler: Nutzer nicht angemeldet."));
    }
    EXPECT_EQ(storedCount(), 0);
}

TEST_P(HotelServiceTest, another_tenants_member_neither_sees_nor_adds_to_this_directory)
{
    put("h1", {{QStringLiteral("name"), "Hotel Post"}});
    const VeylSession strangerSession = sessionOf("t2", "u9", {VeylRole::admin});
    FixedSession stranger{strangerSession};
    HotelService theirs(&store(), &stranger);
    EXPECT_TRUE(runTask(theirs.getAllHotels()).isEmpty());
    const HotelData added = runTask(theirs.anlegen(QStringLiteral("Hotel Nord"), {}, {}, {}, {}));
    ASSERT_TRUE(added.id);
    EXPECT_EQ(namesOf(runTask(service.getAllHotels())), QStringList{QStringLiteral("Hotel Post")})
        << "a hotel of another tenant never lands in this directory";
    EXPECT_EQ(namesOf(runTask(theirs.getAllHotels())), QStringList{QStringLiteral("Hotel Nord")});
}

INSTANTIATE_TEST_SUITE_P(Stores, HotelServiceTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace hotel_service_test
