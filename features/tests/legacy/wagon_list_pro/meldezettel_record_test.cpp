// The stored train-preparation record: its 44 keys and strict reading, and
// the records' service in front of the facade (save, overwrite, the live
// list that skips and counts unreadable records, delete).
#include "wagon_list_test_support.h"

#include "legacy/wagon_list_pro/meldezettel_model.h"
#include "legacy/wagon_list_pro/meldezettel_speicher.h"

#include "document/veyl_document.h"
#include "document/veyl_field_error.h"
#include "store/memory_store.h"

#include "run_task.h"
#include "store_suite.h"

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using veyl::testing::runTask;
using veyl::testing::sessionOf;
using veyl::testing::StreamProbe;

const QString kRecords = QStringLiteral("users/u1/meldezettel_records");

const QStringList kStoredOrder = {
    "userId", "tenantId", "zugnummer", "datum", "betriebsstelle", "erstellerName", "zugfuehrer", "gleis",
    "ersteWagennummer", "letzteWagennummer", "bemerkungen", "isCheckedBefPapier", "isCheckedOhneBefPapier",
    "isCheckedBefAnordnung", "isCheckedOhneBefAnordnung", "isCheckedKuppelzustand", "isCheckedWagentechnisch",
    "isCheckedGefahrgutpruefung", "isCheckedBremsprobe", "isCheckedSchlusssignal", "isCheckedBefAnordnungNummer",
    "isCheckedTriebfahrzeug", "isCheckedSicherung", "isCheckedVereinfachteBremsprobe", "isCheckedWagenliste",
    "kuppelzustandTimeDate", "wagentechnischTimeDate", "selectedStufe", "gefahrgutpruefungTimeDate",
    "bremsprobeTimeDate", "schlusssignalTimeDate", "befAnordnungNummerTimeDate", "triebfahrzeugTimeDate",
    "sicherungTimeDate", "vereinfachteBremsprobeTimeDate", "wagenlisteTimeDate", "zusatzarbeiten", "mbrhFpl",
    "anzAchsenLok", "eigengewichtLok", "luepLok", "bremsgewGlok", "bremsgewPlok", "erstelltAm"};

// A record with a distinct value in every field, texts untrimmed.
MeldezettelModel vollerDatensatz()
{
    MeldezettelModel r;
    r.userId = "u1";
    r.tenantId = "t1";
    r.zugnummer = " 47110 ";
    r.datum = "10.03.2026";
    r.betriebsstelle = "Maschen Rbf";
    r.erstellerName = "Anna";
    r.zugfuehrer = "Berta";
    r.gleis = "";
    r.ersteWagennummer = "31 80 4721 123-4";
    r.letzteWagennummer = "31 80 4721 999-1";
    r.bemerkungen = "Zeile 1\nZeile 2";
    r.isCheckedBefPapier = true;
    r.isCheckedOhneBefAnordnung = true;
    r.isCheckedKuppelzustand = true;
    r.isCheckedWagentechnisch = true;
    r.isCheckedWagenliste = true;
    r.kuppelzustandTimeDate = "10.03.2026 08:05";
    r.wagentechnischTimeDate = "10.03.2026 08:40";
    r.selectedStufe = "3";
    // A time without its flag and a flag without its time stay as they are.
    r.bremsprobeTimeDate = "10.03.2026 09:00";
    r.zusatzarbeiten = "Bremsprobe durchführen; eigener Text";
    r.mbrhFpl = "67";
    r.anzAchsenLok = "4";
    r.eigengewichtLok = "84,0";
    r.luepLok = "19,58";
    r.bremsgewGlok = "58";
    r.bremsgewPlok = "72.5";
    r.erstelltAm = DateTime::local(2026, 3, 10, 9, 15);
    return r;
}

VeylDocument dokument(VeylMap data, const QString& id = QStringLiteral("m1"))
{
    return VeylDocument(kRecords, id, std::move(data));
}

TEST(MeldezettelModelTest, StoresFortyFourKeysInOrderAndReadsThemBack)
{
    const MeldezettelModel original = vollerDatensatz();
    const VeylMap map = original.toMap();
    EXPECT_EQ(map.keys(), kStoredOrder);
    EXPECT_FALSE(map.contains(u"id"));
    EXPECT_EQ(map.value(u"erstelltAm").kind(), VeylValue::Kind::Timestamp);

    const MeldezettelModel gelesen = MeldezettelModel::fromMap(dokument(map));
    MeldezettelModel erwartet = original;
    erwartet.id = QStringLiteral("m1");
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_EQ(gelesen.toMap(), map);
    EXPECT_TRUE(gelesen.isCheckedWagenliste && gelesen.wagenlisteTimeDate.isEmpty());
    EXPECT_FALSE(gelesen.isCheckedBremsprobe);
    EXPECT_EQ(gelesen.bremsprobeTimeDate, QStringLiteral("10.03.2026 09:00"));
}

TEST(MeldezettelModelTest, TenantMayBeMissingOrNull)
{
    for (const bool alsNull : {false, true}) {
        VeylMap map = vollerDatensatz().toMap();
        map.remove(u"tenantId");
        if (alsNull)
            map.insert(QStringLiteral("tenantId"), nullptr);
        EXPECT_EQ(MeldezettelModel::fromMap(dokument(map)).tenantId, QString());
    }
    VeylMap falsch = vollerDatensatz().toMap();
    falsch.insert(QStringLiteral("tenantId"), qint64(7));
    EXPECT_THROW(MeldezettelModel::fromMap(dokument(falsch)), VeylFieldError);
}

// Every key but "tenantId" and "erstelltAm" is required with exactly its kind.
TEST(MeldezettelModelTest, RefusesAMissingKeyOrAValueOfAnotherKind)
{
    for (const QString& key : kStoredOrder) {
        if (key == QStringLiteral("tenantId") || key == QStringLiteral("erstelltAm"))
            continue;
        SCOPED_TRACE(key.toStdString());
        VeylMap fehlt = vollerDatensatz().toMap();
        fehlt.remove(key);
        EXPECT_THROW(MeldezettelModel::fromMap(dokument(fehlt)), VeylFieldError);

        VeylMap leer = vollerDatensatz().toMap();
        leer.insert(key, nullptr);
        EXPECT_THROW(MeldezettelModel::fromMap(dokument(leer)), VeylFieldError);

        VeylMap falsch = vollerDatensatz().toMap();
        const bool istFlag = key.startsWith(QStringLiteral("isChecked"));
        falsch.insert(key, istFlag ? VeylValue("true") : VeylValue(qint64(4)));
        EXPECT_THROW(MeldezettelModel::fromMap(dokument(falsch)), VeylFieldError);
    }
}

TEST(MeldezettelModelTest, ReadsTheSaveTimeLeniently)
{
    const DateTime jetzt = DateTime::local(2026, 3, 11, 7, 0);
    struct Fall {
        const char* name;
        std::optional<VeylValue> wert;
        DateTime erwartet;
    };
    const Fall faelle[] = {
        {"missing", std::nullopt, jetzt},
        {"unreadable text", VeylValue("gestern früh"), jetzt},
        {"milliseconds zero", VeylValue(qint64(0)), DateTime::utc(1970, 1, 1).toLocal()},
        {"german date", VeylValue("5.3.2026"), DateTime::local(2026, 3, 5)},
        {"iso text", VeylValue("2026-03-05T10:20:00"), DateTime::local(2026, 3, 5, 10, 20)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        VeylMap map = vollerDatensatz().toMap();
        map.remove(u"erstelltAm");
        if (fall.wert)
            map.insert(QStringLiteral("erstelltAm"), *fall.wert);
        const DateTime gelesen = MeldezettelModel::fromMap(dokument(map), jetzt).erstelltAm;
        EXPECT_EQ(gelesen.millisecondsSinceEpoch(), fall.erwartet.millisecondsSinceEpoch());
    }
}

// ---- the records' service ---------------------------------------------------

class MeldezettelServiceTest : public ::testing::Test {
protected:
    MeldezettelServiceTest() : world(store, sessionOf("t1", "u1", {VeylRole::driver})) {}

    MemoryStore store;
    FacadeWorld world;
    FirestoreService service{world.daten()};
};

TEST_F(MeldezettelServiceTest, FirstSaveCreatesLaterSavesOverwrite)
{
    MeldezettelModel record = vollerDatensatz();
    const QString id = runTask(service.saveMeldezettel(record));
    ASSERT_FALSE(id.isEmpty());

    record.id = id;
    record.zugnummer = QStringLiteral("47112");
    EXPECT_EQ(runTask(service.saveMeldezettel(record)), id);
    record.id = QString(); // an empty id counts as none
    const QString zweite = runTask(service.saveMeldezettel(record));
    EXPECT_NE(zweite, id);

    StreamProbe<GespeicherteMeldezettel> probe(service.getMeldezettelForUser());
    ASSERT_TRUE(probe.waitForValues(1));
    const QList<MeldezettelModel> records = probe.values.back().records;
    ASSERT_EQ(records.size(), 2);
    const auto ueberschrieben =
        std::find_if(records.begin(), records.end(), [&](const MeldezettelModel& r) { return r.id == id; });
    ASSERT_NE(ueberschrieben, records.end());
    EXPECT_EQ(ueberschrieben->zugnummer, QStringLiteral("47112"));
}

TEST_F(MeldezettelServiceTest, SkipsAndCountsUnreadableRecords)
{
    MeldezettelModel alt = vollerDatensatz();
    alt.erstelltAm = DateTime::local(2026, 3, 1, 8, 0);
    MeldezettelModel neu = vollerDatensatz();
    neu.zugnummer = QStringLiteral("2");
    VeylMap kaputt = vollerDatensatz().toMap();
    kaputt.remove(u"gleis");
    kaputt.insert(QStringLiteral("erstelltAm"), DateTime::local(2026, 3, 5, 8, 0));
    store.seedAll(kRecords, {{"alt", alt.toMap()}, {"kaputt", kaputt}, {"neu", neu.toMap()}});

    StreamProbe<GespeicherteMeldezettel> probe(service.getMeldezettelForUser());
    ASSERT_TRUE(probe.waitForValues(1));
    const GespeicherteMeldezettel geliefert = probe.values.back();
    EXPECT_TRUE(probe.errors.empty());
    EXPECT_EQ(geliefert.unlesbar, 1);
    ASSERT_EQ(geliefert.records.size(), 2);
    EXPECT_EQ(geliefert.records.at(0).id, QStringLiteral("neu"));
    EXPECT_EQ(geliefert.records.at(1).id, QStringLiteral("alt"));
}

TEST_F(MeldezettelServiceTest, DeletesAndFollowsTheLiveList)
{
    const QString id = runTask(service.saveMeldezettel(vollerDatensatz()));
    StreamProbe<GespeicherteMeldezettel> probe(service.getMeldezettelForUser());
    ASSERT_TRUE(probe.waitForValues(1));
    EXPECT_EQ(service.currentUserId(), QStringLiteral("u1"));
    runTask(service.deleteMeldezettel(id));
    EXPECT_TRUE(veyl::testing::waitUntil(
        [&] { return !probe.values.empty() && probe.values.back().records.isEmpty(); }));
}

TEST_F(MeldezettelServiceTest, ReadsOneRecordByItsIdStrictly)
{
    MeldezettelModel record = vollerDatensatz();
    const QString id = runTask(service.saveMeldezettel(record));
    const std::optional<MeldezettelModel> gelesen = runTask(service.ladeMeldezettel(id));
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->id, id);
    EXPECT_EQ(gelesen->zugnummer, record.zugnummer);
    EXPECT_FALSE(runTask(service.ladeMeldezettel(QStringLiteral("gibt-es-nicht"))));

    VeylMap kaputt = vollerDatensatz().toMap();
    kaputt.remove(u"gleis");
    store.seedAll(kRecords, {{"kaputt", kaputt}});
    EXPECT_THROW(runTask(service.ladeMeldezettel(QStringLiteral("kaputt"))), VeylFieldError);
}

TEST_F(MeldezettelServiceTest, NobodySignedIn)
{
    world.sessions.set(std::nullopt);
    EXPECT_FALSE(service.currentUserId());
    StreamProbe<GespeicherteMeldezettel> probe(service.getMeldezettelForUser());
    ASSERT_TRUE(probe.waitForValues(1));
    EXPECT_TRUE(probe.values.back().records.isEmpty());
    EXPECT_NO_THROW(runTask(service.deleteMeldezettel(QStringLiteral("x"))));
    EXPECT_THROW(runTask(service.saveMeldezettel(vollerDatensatz())), StateError);
    EXPECT_THROW(runTask(service.ladeMeldezettel(QStringLiteral("x"))), StateError);
}

// Another tenant's member and a colleague reach none of a user's records,
// on every store.
class MeldezettelOwnershipTest : public veyl::testing::StoreSuite {
protected:
    MeldezettelOwnershipTest() : world(store(), sessionOf("t1", "u1", {VeylRole::driver})) {}

    QList<MeldezettelModel> recordsNow(const FirestoreService& service)
    {
        StreamProbe<GespeicherteMeldezettel> probe(service.getMeldezettelForUser());
        EXPECT_TRUE(probe.waitForValues(1));
        return probe.values.empty() ? QList<MeldezettelModel>{} : probe.values.back().records;
    }

    FacadeWorld world;
    FirestoreService service{world.daten()};
};

TEST_P(MeldezettelOwnershipTest, others_neither_see_nor_overwrite_nor_delete_a_record)
{
    MeldezettelModel record = vollerDatensatz();
    const QString id = runTask(service.saveMeldezettel(record));
    ASSERT_FALSE(id.isEmpty());
    record.id = id;

    for (const VeylSession& other : {sessionOf("t2", "u9", {VeylRole::admin}), sessionOf("t1", "u2", {VeylRole::driver})}) {
        SCOPED_TRACE(other.user().value().toStdString());
        world.sessions.set(other);
        EXPECT_TRUE(recordsNow(service).isEmpty());
        EXPECT_FALSE(runTask(service.ladeMeldezettel(id))) << "nor read it by its id";
        MeldezettelModel fremd = record;
        fremd.zugnummer = QStringLiteral("99999");
        try {
            runTask(service.saveMeldezettel(fremd));
        } catch (const std::exception&) {
        }
        try {
            runTask(service.deleteMeldezettel(id));
        } catch (const std::exception&) {
        }
    }

    world.sessions.set(sessionOf("t1", "u1", {VeylRole::driver}));
    const QList<MeldezettelModel> mine = recordsNow(service);
    const auto kept = std::find_if(mine.begin(), mine.end(), [&](const MeldezettelModel& r) { return r.id == id; });
    ASSERT_NE(kept, mine.end()) << "the record is still there";
    EXPECT_EQ(kept->zugnummer, record.zugnummer) << "and unchanged";
}

INSTANTIATE_TEST_SUITE_P(Stores, MeldezettelOwnershipTest, ::testing::ValuesIn(veyl::testing::kStoreKinds),
                         veyl::testing::storeKindName);

} // namespace
} // namespace veyl::legacy::wagon_list_pro
