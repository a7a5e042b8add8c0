// Operating-point proposals: the stored forms and their lenient reading,
// the name key, submitting on both stores, the field application's refusal
// to approve, and the position read from map links, short links against a
// local HTTP server included.
#include "legacy/wagon_list_pro/betriebsstelle_vorschlag.h"
#include "legacy/wagon_list_pro/map_link_resolver.h"

#include "wagon_list_test_support.h"

#include "run_task.h"
#include "store_suite.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using testing::LogProbe;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

TEST(BetriebsstelleVorschlagTest, kennung_trims_and_capitalises)
{
    EXPECT_EQ(BetriebsstelleVorschlag::kennung(QStringLiteral(" t1 "), QStringLiteral(" ka ")), QStringLiteral("t1__KA"));
    EXPECT_EQ(BetriebsstelleVorschlag::kennung(QStringLiteral("tenant"), QString()), QStringLiteral("tenant__"));
}

TEST(BetriebsstelleVorschlagTest, reading_is_lenient)
{
    const BetriebsstelleVorschlag v = BetriebsstelleVorschlag::fromMap(
        QStringLiteral("t1__KA"),
        jsonMap("{'kuerzel': ' ka ', 'name': 'Karlsruhe', 'lat': '50,7753', 'lon': 'weit', 'status': 'erledigt',"
                " 'kontakte': [{'text': 'Fdl', 'phoneNumber': '0721 1'}, 'kein Kontakt'], 'entschiedenVon': 'o1'}"));
    EXPECT_EQ(v.id, QStringLiteral("t1__KA"));
    EXPECT_EQ(v.kuerzel, QStringLiteral(" ka ")) << "not trimmed";
    EXPECT_DOUBLE_EQ(v.lat, 50.7753);
    EXPECT_EQ(v.lon, 0.0);
    EXPECT_EQ(v.status, VorschlagStatus::offen);
    ASSERT_EQ(v.kontakte.size(), 1);
    EXPECT_EQ(v.kontakte.at(0), (StationKontakt{QStringLiteral("Fdl"), {}, QStringLiteral("0721 1"), {}, {}, {}, {}}));
    EXPECT_EQ(v.entschiedenVon, QStringLiteral("o1"));
    EXPECT_FALSE(v.ablehnungsgrund);
    EXPECT_FALSE(v.erstelltAm);

    EXPECT_TRUE(BetriebsstelleVorschlag::fromMap({}, jsonMap("{'kontakte': 'text'}")).kontakte.isEmpty());
    EXPECT_TRUE(BetriebsstelleVorschlag::fromMap({}, jsonMap("{'kontakte': ['a', 'b']}")).kontakte.isEmpty());
    EXPECT_EQ(BetriebsstelleVorschlag::fromMap({}, jsonMap("{'status': 'abgelehnt'}")).status, VorschlagStatus::abgelehnt);
    EXPECT_EQ(BetriebsstelleVorschlag::fromMap({}, jsonMap("{'status': 'freigegeben'}")).status,
              VorschlagStatus::freigegeben);
    VeylMap mitZeit;
    mitZeit.insert(QStringLiteral("erstelltAm"), testing::fixedNow());
    EXPECT_EQ(BetriebsstelleVorschlag::fromMap({}, mitZeit).erstelltAm, testing::fixedNow());
}

TEST(BetriebsstelleVorschlagTest, stored_forms_trim_contacts_and_write_decisions_only_when_present)
{
    BetriebsstelleVorschlag v;
    v.kuerzel = QStringLiteral(" KA ");
    v.name = QStringLiteral(" Karlsruhe ");
    v.lat = 49.0;
    v.kontakte = {StationKontakt{QStringLiteral(" Fdl "), QStringLiteral(" Anna "), QStringLiteral(" 0721 "),
                                 QStringLiteral(" 7165 "), QStringLiteral(" 13 "), QStringLiteral(" 24/7 "),
                                 QStringLiteral(" https://k.example ")},
                  StationKontakt{}};
    const VeylMap map = v.toMap();
    EXPECT_EQ(map.keys(), (QStringList{"kuerzel", "name", "mapLink", "lat", "lon", "wichtigeInfo", "kontakte",
                                       "tenantId", "erstelltVon", "erstellerName", "status"}));
    EXPECT_EQ(map.value(QStringLiteral("status")).toText(), QStringLiteral("offen"));
    ASSERT_EQ(map.value(QStringLiteral("kontakte")).toList().size(), 2u) << "empty contacts included";
    EXPECT_EQ(map.value(QStringLiteral("kontakte")).toList().at(0).toMap(),
              jsonMap("{'funktion': 'Fdl', 'name': 'Anna', 'telefon': '0721', 'langwahl': '7165', 'kurzwahl': '13',"
                      " 'erreichbarkeit': '24/7', 'link': 'https://k.example'}"));
    EXPECT_EQ(v.toStationMap().value(QStringLiteral("B")).toText(), QStringLiteral(" KA ")) << "as held";
    EXPECT_EQ(v.toStationMap().keys(), (QStringList{"A", "B", "lat", "lon", "mapLink"}));

    v.status = VorschlagStatus::abgelehnt;
    v.entschiedenVon = QStringLiteral("o1");
    v.ablehnungsgrund = QStringLiteral("doppelt");
    const VeylMap entschieden = v.toMap();
    EXPECT_EQ(entschieden.value(QStringLiteral("ablehnungsgrund")).toText(), QStringLiteral("doppelt"));
    EXPECT_EQ(BetriebsstelleVorschlag::fromMap(QStringLiteral("x"), entschieden).status, VorschlagStatus::abgelehnt);
}

TEST(BetriebsstelleVorschlagTest, contacts_round_trip_through_the_track_link_form)
{
    const StationKontakt k{QStringLiteral("Fdl"), QStringLiteral("Anna"), QStringLiteral("0721"),
                           QStringLiteral("7165"), QStringLiteral("13"), QStringLiteral("24/7"),
                           QStringLiteral("https://k.example")};
    EXPECT_EQ(k.toGleisLink().keys(),
              (QStringList{"text", "url", "contactName", "phoneNumber", "langwahl", "kurzwahl", "availability"}));
    EXPECT_EQ(StationKontakt::fromMap(k.toGleisLink()), k);
    EXPECT_EQ(StationKontakt::fromMap(k.toMap()), k);
    EXPECT_EQ(StationKontakt::fromMap(jsonMap("{'text': 'Fdl', 'phoneNumber': '1'}")),
              (StationKontakt{QStringLiteral("Fdl"), {}, QStringLiteral("1"), {}, {}, {}, {}}));
    EXPECT_TRUE(StationKontakt{QStringLiteral("  ")}.istLeer());
}

TEST(BetriebsstelleVorschlagTest, copy_with_keeps_the_decision_fields)
{
    BetriebsstelleVorschlag v;
    v.id = QStringLiteral("t1__KA");
    v.tenantId = QStringLiteral("t1");
    v.erstelltVon = QStringLiteral("u1");
    v.status = VorschlagStatus::freigegeben;
    v.entschiedenVon = QStringLiteral("o1");
    const BetriebsstelleVorschlag neu =
        v.copyWith({{StationKontakt{QStringLiteral("Fdl")}}, QStringLiteral("KB"), QStringLiteral("l"),
                    QStringLiteral("N"), QStringLiteral("i"), 1, 2});
    EXPECT_EQ(neu.kuerzel, QStringLiteral("KB"));
    EXPECT_EQ(neu.lon, 2);
    EXPECT_EQ(neu.kontakte.size(), 1);
    EXPECT_EQ(neu.id, v.id);
    EXPECT_EQ(neu.status, VorschlagStatus::freigegeben);
    EXPECT_EQ(neu.entschiedenVon, v.entschiedenVon);
}

TEST(BetriebsstellenKontaktImportTest, name_keys)
{
    EXPECT_EQ(BetriebsstellenKontaktImport::normalisieren(QStringLiteral("Köln-Mülheim Gbf.")),
              QStringLiteral("koeln muelheim gbf"));
    EXPECT_EQ(BetriebsstellenKontaktImport::normalisieren(QStringLiteral("ÄÖÜ STRAẞE")), QStringLiteral("aeoeue strasse"));
    EXPECT_EQ(BetriebsstellenKontaktImport::normalisieren(QStringLiteral("  Fdl / Stw 3  ")), QStringLiteral("fdl stw 3"));
    EXPECT_EQ(BetriebsstellenKontaktImport::normalisieren(QString()), QString());
    EXPECT_EQ(BetriebsstellenKontaktImport::normalisieren(QStringLiteral(" .-/ ")), QString());
    EXPECT_EQ(BetriebsstellenKontaktImport::normalisieren(QStringLiteral("Hôtel")), QStringLiteral("h tel"));
}

TEST(BetriebsstellenVorschlagServiceTest, approving_is_refused_in_the_field_application)
{
    try {
        runTask(BetriebsstellenVorschlagService::freigeben());
        FAIL() << "approved";
    } catch (const UnsupportedOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bahnhöfe gibt der Besitzer in ZQK Dispo frei, nicht in der Nutzer-App."));
    }
}

class VorschlagStoreTest : public veyl::testing::StoreSuite {
protected:
    VorschlagStoreTest() : world(store(), sessionOf("t1", "u1", {VeylRole::driver}))
    {
        seed(QStringLiteral("users"), QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}});
    }
    FacadeWorld world;
};

TEST_P(VorschlagStoreTest, submitting_writes_the_station_list_and_the_proposal)
{
    BetriebsstelleVorschlag v;
    v.id = BetriebsstelleVorschlag::kennung(QStringLiteral("t1"), QStringLiteral("kx"));
    v.kuerzel = QStringLiteral("KX");
    v.name = QStringLiteral("Kleinxdorf");
    v.mapLink = QStringLiteral("https://maps.example/@50.1,8.2,17z");
    v.lat = 50.1;
    v.lon = 8.2;
    v.kontakte = {StationKontakt{QStringLiteral("Fdl"), {}, QStringLiteral("0721 1"), {}, {}, {}, {}}, StationKontakt{}};
    v.tenantId = QStringLiteral("t1");
    v.erstelltVon = QStringLiteral("u1");
    v.erstellerName = QStringLiteral("Anna");
    const BetriebsstelleVorschlag gespeichert = runTask(BetriebsstellenVorschlagService::einreichen(v));
    EXPECT_EQ(gespeichert.kuerzel, QStringLiteral("KX"));
    EXPECT_EQ(gespeichert.status, VorschlagStatus::offen);
    EXPECT_EQ(gespeichert.kontakte.size(), 1);

    const VeylMap station = fieldsOf(QStringLiteral("tenants/t1/betriebsstellen"), QStringLiteral("KX"));
    EXPECT_EQ(station.value(QStringLiteral("A")).toText(), QStringLiteral("Kleinxdorf"));
    EXPECT_EQ(station.value(QStringLiteral("status")).toText(), QStringLiteral("offen"));
    const VeylMap vorschlag = fieldsOf(QStringLiteral("betriebsstellen_vorschlaege"), QStringLiteral("t1__KX"));
    EXPECT_EQ(vorschlag.value(QStringLiteral("kuerzel")).toText(), QStringLiteral("KX"));
    EXPECT_EQ(vorschlag.value(QStringLiteral("erstellerName")).toText(), QStringLiteral("Anna"));
    EXPECT_EQ(vorschlag.value(QStringLiteral("tenantId")).toText(), QStringLiteral("t1"));

    const QList<VeylMap> eigene = runTask(BetriebsstellenVorschlagService::mandantenStationen());
    ASSERT_EQ(eigene.size(), 1);
    EXPECT_EQ(eigene.at(0).value(QStringLiteral("B")).toText(), QStringLiteral("KX"));
    EXPECT_TRUE(eigene.at(0).value(QStringLiteral("nurMandant")).isTrue());
}

TEST_P(VorschlagStoreTest, signed_out_nothing_is_submitted)
{
    world.sessions.set(std::nullopt);
    BetriebsstelleVorschlag v;
    v.kuerzel = QStringLiteral("KX");
    EXPECT_THROW(runTask(BetriebsstellenVorschlagService::einreichen(v)), StateError);
    EXPECT_TRUE(runTask(BetriebsstellenVorschlagService::mandantenStationen()).isEmpty());
    world.sessions.set(sessionOf("t1", "u1", {VeylRole::driver}));
    EXPECT_TRUE(runTask(BetriebsstellenVorschlagService::mandantenStationen()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, VorschlagStoreTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

// --- map links ------------------------------------------------------------------

struct LinkCase {
    const char* name;
    const char* link;
    bool found;
    double lat, lon;
};

constexpr LinkCase kLinks[] = {
    {"bare_pair_with_blanks", "  50.7753,  6.0839 ", true, 50.7753, 6.0839},
    {"at_pair_beats_query", "https://maps.example/?q=1.5,2.5&x=@50.1,8.2,17z", true, 50.1, 8.2},
    {"query_pair", "https://maps.example/?q=-33.8688,151.2093", true, -33.8688, 151.2093},
    {"place_data", "https://maps.example/place/data=!4m2!3d48.137!8m2!4d11.575", true, 48.137, 11.575},
    {"percent_encoded_pair", "https://maps.example/search/50.77%2C6.08/", true, 50.77, 6.08},
    {"ll_parameter", "https://maps.example/?ll=52.52,13.405&z=3", true, 52.52, 13.405},
    {"any_pair_as_last_resort", "Treffpunkt 51.34, 12.37 am Tor", true, 51.34, 12.37},
    {"whole_degrees_give_nothing", "50,6", false, 0, 0},
    {"decimal_commas_give_nothing", "50,77 6,08", false, 0, 0},
    {"station_name_gives_nothing", "Aachen Hbf", false, 0, 0},
    {"empty", "", false, 0, 0},
    {"latitude_beyond_90_is_refused", "91.5,6.08", false, 0, 0},
    {"longitude_beyond_180_is_refused", "https://maps.example/@50.1,180.5,17z", false, 0, 0},
};

class MapLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(MapLinkTest, reads_the_position)
{
    const LinkCase& c = GetParam();
    const std::optional<Koordinaten> k =
        runTask(MapLinkResolverService().extractCoordinates(QString::fromUtf8(c.link)));
    ASSERT_EQ(k.has_value(), c.found);
    if (k) {
        EXPECT_DOUBLE_EQ(k->lat, c.lat);
        EXPECT_DOUBLE_EQ(k->lon, c.lon);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, MapLinkTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapLinkResolverTest, malformed_percent_encoding_fails)
{
    EXPECT_THROW(runTask(MapLinkResolverService().extractCoordinates(QStringLiteral("https://m.example/%zz@1.0,2.0"))),
                 ArgumentError);
    EXPECT_EQ(MapLinkResolverService::prozentDekodiert(QStringLiteral("a+b%20c%C3%A4")), QStringLiteral("a+b cä"));
}

TEST(MapLinkResolverTest, only_https_links_of_the_short_link_host_are_fetched)
{
    const MapLinkResolverService service;
    EXPECT_TRUE(service.istKurzLink(QStringLiteral(" https://maps.app.goo.gl/abc ")));
    EXPECT_TRUE(service.istKurzLink(QStringLiteral("https://x.maps.app.goo.gl/abc")));
    EXPECT_FALSE(service.istKurzLink(QStringLiteral("http://maps.app.goo.gl/abc"))) << "not https";
    EXPECT_FALSE(service.istKurzLink(QStringLiteral("https://maps.app.goo.gl.evil.example/abc")));
    EXPECT_FALSE(service.istKurzLink(QStringLiteral("https://evil.example/?maps.app.goo.gl")))
        << "the host name inside another address does not count";
    EXPECT_FALSE(service.istKurzLink(QStringLiteral("https://me@maps.app.goo.gl/abc")));
    EXPECT_FALSE(service.istKurzLink(QStringLiteral("https://maps.app.goo.gl:8443/abc")));
    EXPECT_FALSE(service.istKurzLink(QStringLiteral("file:///etc/maps.app.goo.gl")));
}

// Answers "/kurz" with a redirect to a place address and "/still" never.
class KurzLinkServer : public QTcpServer {
public:
    KurzLinkServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces: answer once its head is complete.
                    QByteArray anfrage = socket->property("puffer").toByteArray() + socket->readAll();
                    if (!anfrage.contains("\r\n\r\n")) {
                        socket->setProperty("puffer", anfrage);
                        return;
                    }
                    socket->setProperty("puffer", QByteArray());
                    ++anfragen;
                    if (anfrage.contains("User-Agent: Mozilla/5.0 (Windows NT 10.0"))
                        ++mitBrowserKennung;
                    if (anfrage.startsWith("GET /kurz ")) {
                        ++kurzAnfragen;
                        socket->write("HTTP/1.1 302 Found\r\nLocation: /maps/place/Halle/@51.4779,11.9869,15z\r\n"
                                      "Content-Length: 0\r\n\r\n");
                    } else if (anfrage.startsWith("GET /maps/")) {
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 5000000\r\n\r\n");
                        socket->write(QByteArray(64 * 1024, 'x'));
                    }
                });
            }
        });
    }
    MapLinkResolverService resolver(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        MapLinkResolverService::Einstellungen e;
        e.kurzLinkHost = QStringLiteral("127.0.0.1");
        e.schema = QStringLiteral("http");
        e.port = serverPort();
        e.zeitlimit = limit;
        return MapLinkResolverService(e, &netz);
    }
    QString url(const char* pfad) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(pfad)); }

    QNetworkAccessManager netz;
    int anfragen = 0;
    int kurzAnfragen = 0;
    int mitBrowserKennung = 0;
};

TEST(MapLinkResolverTest, a_short_link_is_read_at_the_address_it_leads_to)
{
    KurzLinkServer server;
    const std::optional<Koordinaten> k = runTask(server.resolver().extractCoordinates(server.url("/kurz")));
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(k->lat, 51.4779);
    EXPECT_DOUBLE_EQ(k->lon, 11.9869);
    // Qt's client may send a request again on a fresh connection, so only
    // the way is checked: the short link, then the address it leads to.
    EXPECT_GE(server.kurzAnfragen, 1);
    EXPECT_GT(server.anfragen, server.kurzAnfragen) << "the redirect was followed";
    EXPECT_EQ(server.mitBrowserKennung, server.anfragen);
}

TEST(MapLinkResolverTest, a_slow_or_unreachable_short_link_is_read_as_it_stands)
{
    LogProbe log;
    KurzLinkServer server;
    const std::optional<Koordinaten> langsam =
        runTask(server.resolver(std::chrono::milliseconds(100)).extractCoordinates(server.url("/still?q=1.5,2.5")));
    ASSERT_TRUE(langsam);
    EXPECT_DOUBLE_EQ(langsam->lat, 1.5);
    EXPECT_TRUE(LogProbe::has(QStringLiteral("MapLinkResolver: Fehler beim Auflösen des Kurz-Links: ")));

    const QString offline = server.url("/kurz?ll=3.5,4.5");
    const MapLinkResolverService resolver = server.resolver();
    server.close();
    LogProbe::lines().clear();
    const std::optional<Koordinaten> ohneNetz = runTask(resolver.extractCoordinates(offline));
    ASSERT_TRUE(ohneNetz);
    EXPECT_DOUBLE_EQ(ohneNetz->lon, 4.5);
    EXPECT_TRUE(LogProbe::has(QStringLiteral("MapLinkResolver: Fehler beim Auflösen des Kurz-Links: ")));
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
