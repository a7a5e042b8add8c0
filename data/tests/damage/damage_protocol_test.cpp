#include "damage/damage_protocol_codec.h"

#include "collection/veyl_collections.h"

#include "run_task.h"
#include "session_of.h"
#include "store_fixture.h"
#include "tenant_test_store.h"

#include <gtest/gtest.h>

namespace veyl::damage_protocol_test {
namespace {

using damage::DamageAge;
using damage::DamageSampleSheet;
using testing::runTask;
using testing::sessionOf;
using testing::StoreKind;
using testing::StoreUnderTest;

const QString kPath = QStringLiteral("damage_protocols");

damage::DamageProtocol read(const VeylMap& data)
{
    VeylMap withNumber = data;
    if (!withNumber.contains(u"protokollNr"))
        withNumber.insert(QStringLiteral("protokollNr"), QStringLiteral("P-1"));
    return damageProtocolCodec().read(VeylDocument(kPath, QStringLiteral("w_20260301_101500"), withNumber));
}

TEST(DamageProtocolCodecTest, damage_lines)
{
    const VeylList lines{
        VeylMap{{"schadcode", " 6.1.2 "}, {"mangel", " Puffer "}, {"neuAlt", "Alt"}},
        VeylMap{{"schadcode", ""}, {"mangel", "   "}},
        VeylMap{{"mangel", "ohne Code"}, {"neuAlt", "alt"}},
        "keine Zeile",
    };
    const damage::DamageProtocol protocol = read({{"schaeden", lines}});
    ASSERT_EQ(protocol.entries.size(), 2);
    EXPECT_EQ(protocol.entries.at(0), (damage::DamageEntry{"6.1.2", " Puffer ", DamageAge::existing}));
    EXPECT_EQ(protocol.entries.at(1), (damage::DamageEntry{"", "ohne Code", DamageAge::fresh}))
        << "only \"Alt\" exactly is an existing damage";
    EXPECT_TRUE(read({{"schaeden", "kaputt"}}).entries.isEmpty());
}

TEST(DamageProtocolCodecTest, labels_count_only_for_the_boolean_true)
{
    const damage::DamageProtocol asText = read({{"musterErfolgt", VeylMap{{"R1", "true"}, {"K", 1}}}});
    EXPECT_TRUE(asText.sheetsApplied.empty());
    EXPECT_FALSE(asText.isBlocking());
    const damage::DamageProtocol blocking =
        read({{"musterErfolgt", VeylMap{{"R1", true}}}, {"musterVorgefunden", VeylMap{{"U", true}, {"Aussetzen", true}}}});
    EXPECT_EQ(blocking.sheetsApplied, std::set<DamageSampleSheet>{DamageSampleSheet::r1});
    EXPECT_EQ(blocking.sheetsFound, (std::set<DamageSampleSheet>{DamageSampleSheet::u, DamageSampleSheet::setOut}));
    EXPECT_TRUE(blocking.isBlocking());
    const VeylMap written = damageProtocolCodec().write(blocking).value(u"musterErfolgt").toMap();
    EXPECT_EQ(written.keys(), (QStringList{"U", "I", "K", "M", "R1", "Aussetzen"}));
    EXPECT_EQ(written.value(u"R1"), VeylValue(true));
    EXPECT_EQ(written.value(u"U"), VeylValue(false));
}

TEST(DamageProtocolCodecTest, enums_by_exact_stored_text)
{
    const damage::DamageProtocol lower = read({{"ladezustand", "beladen"}, {"werkstattzufuehrung", "Nach Entladung"},
                                               {"ursacheDritter", "ja"}, {"anschlussbahnUebernahme", true}});
    EXPECT_FALSE(lower.loadState);
    EXPECT_EQ(lower.workshopTiming, damage::WorkshopTiming::afterUnloading);
    EXPECT_EQ(lower.causes, std::set<damage::DamageCause>{damage::DamageCause::thirdParty});
    EXPECT_EQ(lower.handovers, std::set<damage::DamageHandover>{damage::DamageHandover::sidingRailway});
    const VeylMap written = damageProtocolCodec().write(lower);
    EXPECT_FALSE(written.contains(u"ladezustand")) << "an absent load state is left out";
    EXPECT_EQ(written.value(u"werkstattzufuehrung"), VeylValue("Nach Entladung"));
    EXPECT_EQ(written.value(u"ursacheDritter"), VeylValue(true));
    EXPECT_EQ(written.value(u"ursacheVerschleiss"), VeylValue(false));
    EXPECT_EQ(read({{"ladezustand", "Leer"}}).loadState, damage::LoadState::empty);
}

TEST(DamageProtocolCodecTest, absent_texts_are_written_empty_and_the_label_date_as_null)
{
    const damage::DamageProtocol protocol = read({{"attachedImageUrls", VeylList{"a.jpg", VeylValue(), "", 5}}});
    EXPECT_EQ(protocol.attachedImageUrls, (QStringList{"a.jpg", "5"}));
    const VeylMap written = damageProtocolCodec().write(protocol);
    EXPECT_TRUE(written.value(u"datumVorgefundeneBezettelung").isNull());
    EXPECT_TRUE(written.contains(u"datumVorgefundeneBezettelung"));
    EXPECT_EQ(written.value(u"halter"), VeylValue(""));
    EXPECT_EQ(written.value(u"ortDatumNuter"), VeylValue(""));
    EXPECT_EQ(written.value(u"id"), VeylValue("w_20260301_101500"));
    EXPECT_EQ(written.value(u"anlagenBeigefuegt"), VeylValue(false));
}

TEST(DamageProtocolCodecTest, without_protocol_number_the_document_is_unreadable)
{
    EXPECT_THROW(damageProtocolCodec().read(VeylDocument(kPath, "x", {{"protokollNr", " "}})), VeylFieldError);
}

class DamageProtocolRepositoryTest : public ::testing::TestWithParam<StoreKind> {
protected:
    DamageProtocolRepository repository(const VeylSessionSource& sessions)
    {
        return DamageProtocolRepository(&under->store(), &sessions,
                                        [this](const VeylDocument& document, const VeylFieldError&) {
                                            unreadable.append(document.id());
                                        });
    }
    static damage::DamageProtocol protocol(const char* id)
    {
        damage::DamageProtocol p;
        p.id = QString::fromLatin1(id);
        p.protocolNumber = QStringLiteral("P-1");
        p.wagonNumber = QStringLiteral("33 80 6652 007-7");
        return p;
    }

    std::unique_ptr<StoreUnderTest> under = GetParam().make();
    FixedSession field{sessionOf("t1", "u1", {VeylRole::user, VeylRole::kastelor})};
    FixedSession admin{sessionOf("t1", "a1", {VeylRole::admin})};
    QStringList unreadable;
};

TEST_P(DamageProtocolRepositoryTest, recording_trims_the_id_and_stamps_once)
{
    DamageProtocolRepository protocols = repository(field);
    EXPECT_EQ(runTask(protocols.record(protocol(" w_20260301_101500 "))), QStringLiteral("w_20260301_101500"));
    const VeylMap first = under->peek(kPath, QStringLiteral("w_20260301_101500"))->data();
    EXPECT_EQ(first.value(u"userId"), VeylValue("u1"));
    EXPECT_EQ(first.value(u"tenantId"), VeylValue("t1"));
    ASSERT_TRUE(first.value(u"createdAt").isTimestamp());

    DamageProtocolRepository byAdmin = repository(admin);
    damage::DamageProtocol changed = protocol("w_20260301_101500");
    changed.halter = QStringLiteral("Halter AG");
    runTask(byAdmin.record(changed));
    const VeylMap second = under->peek(kPath, QStringLiteral("w_20260301_101500"))->data();
    EXPECT_EQ(second.value(u"userId"), VeylValue("u1")) << "the first recorder stays";
    EXPECT_EQ(second.value(u"createdAt"), first.value(u"createdAt"));
    EXPECT_EQ(second.value(u"halter"), VeylValue("Halter AG"));
}

TEST_P(DamageProtocolRepositoryTest, a_blank_id_or_another_tenants_document_is_refused)
{
    DamageProtocolRepository protocols = repository(field);
    EXPECT_THROW(runTask(protocols.record(protocol("  "))), ArgumentError);
    const VeylMap foreign{{"tenantId", "t2"}, {"protokollNr", "F-1"}, {"userId", "x"}};
    under->seed(kPath, QStringLiteral("f_20260301_101500"), foreign);
    try {
        runTask(protocols.record(protocol("f_20260301_101500")));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::foreignDocument);
    }
    EXPECT_EQ(under->peek(kPath, QStringLiteral("f_20260301_101500"))->data(), foreign);
}

TEST_P(DamageProtocolRepositoryTest, newest_first_by_the_time_in_the_id)
{
    for (const char* id : {"a_20260301_101500", "ohne_zeit", "b_20260302_080000", "c_20260230_080000"})
        under->seed(kPath, QString::fromLatin1(id), {{"tenantId", "t1"}, {"protokollNr", id}});
    under->seed(kPath, QStringLiteral("d_20260303_080000"), {{"tenantId", "t1"}});
    under->seed(kPath, QStringLiteral("e_20260304_080000"), {{"tenantId", "t2"}, {"protokollNr", "X"}});
    DamageProtocolRepository protocols = repository(field);
    const QList<damage::DamageProtocol> all = runTask(protocols.newestFirst(500));
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(0).id, QStringLiteral("b_20260302_080000"));
    EXPECT_EQ(all.at(1).id, QStringLiteral("a_20260301_101500"));
    EXPECT_FALSE(all.at(2).recordedAt()) << "no real date (30 February) and no time come last";
    EXPECT_FALSE(all.at(3).recordedAt());
    EXPECT_EQ(unreadable, QStringList{QStringLiteral("d_20260303_080000")});
    EXPECT_EQ(runTask(protocols.newestFirst(1)).size(), 1);
}

TEST_P(DamageProtocolRepositoryTest, deleting_takes_admin_dispatcher_or_owner)
{
    under->seed(kPath, QStringLiteral("a_20260301_101500"), {{"tenantId", "t1"}, {"protokollNr", "1"}});
    DamageProtocolRepository protocols = repository(field);
    EXPECT_FALSE(protocols.mayDelete());
    try {
        runTask(protocols.remove(QStringLiteral("a_20260301_101500")));
        FAIL() << "no refusal";
    } catch (const VeylWriteDenied& denied) {
        EXPECT_EQ(denied.reason(), VeylWriteDenialReason::missingRole);
    }
    EXPECT_TRUE(under->peek(kPath, QStringLiteral("a_20260301_101500")));
    DamageProtocolRepository byAdmin = repository(admin);
    EXPECT_TRUE(byAdmin.mayDelete());
    EXPECT_TRUE(runTask(byAdmin.remove(QStringLiteral("a_20260301_101500"))));
    EXPECT_FALSE(runTask(byAdmin.remove(QStringLiteral("a_20260301_101500"))));
}

INSTANTIATE_TEST_SUITE_P(Stores, DamageProtocolRepositoryTest, ::testing::ValuesIn(testing::kStoreKinds),
                         testing::storeKindName);

// Offline: the plain read of the stored protocol fails, the write itself
// still reaches the store.
class ExistenceReadFails : public testing::TenantTestStore {
protected:
    QCoro::Task<std::optional<VeylDocument>> rawGet(QString path, QString id) override
    {
        if (!m_failed) {
            m_failed = true;
            throw StateError(QStringLiteral("offline"));
        }
        return TenantTestStore::rawGet(std::move(path), std::move(id));
    }

private:
    bool m_failed = false;
};

TEST(DamageProtocolOfflineTest, without_the_existence_read_the_protocol_is_written_without_stamps)
{
    ExistenceReadFails store;
    FixedSession sessions(sessionOf("t1", "u1", {VeylRole::kastelor}));
    DamageProtocolRepository protocols(&store, &sessions, [](const VeylDocument&, const VeylFieldError&) {});
    damage::DamageProtocol p;
    p.id = QStringLiteral("a_20260301_101500");
    p.protocolNumber = QStringLiteral("P-1");
    EXPECT_EQ(runTask(protocols.record(p)), p.id);
    const VeylMap stored = store.peek(kPath, p.id)->data();
    EXPECT_FALSE(stored.contains(u"createdAt"));
    EXPECT_FALSE(stored.contains(u"userId"));
    EXPECT_EQ(stored.value(u"protokollNr"), VeylValue("P-1"));
}

} // namespace
} // namespace veyl::damage_protocol_test
