// The acknowledgement outbox in the device preferences.
#include "device_acknowledgement_outbox_storage.h"

#include "identity/identity.h"
#include "prefs/preferences.h"

#include "session_of.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using acknowledgement::AcknowledgementOutboxStorage;
using acknowledgement::AcknowledgementSubject;

TEST(DeviceAcknowledgementOutboxStorageTest, keeps_one_line_per_subject_and_no_key_when_empty)
{
    prefs::MemoryPreferences preferences;
    const VeylSession session = veyl::testing::sessionOf("t1", "u1", {VeylRole::driver});
    DeviceAcknowledgementOutboxStorage storage(preferences, AcknowledgementOutboxStorage::keyFor(session));
    const QString key = QStringLiteral("kenntnisnahme_ausgang.t1.u1");
    EXPECT_EQ(storage.key(), key);
    EXPECT_TRUE(storage.load().isEmpty());

    const QList<AcknowledgementSubject> queued{
        AcknowledgementSubject::rosterChange(QStringLiteral("20260305"), 3),
        AcknowledgementSubject::regulation(QStringLiteral("2026|03"), QStringLiteral("ril408"))};
    storage.save(queued);
    EXPECT_EQ(preferences.getTextList(key),
              (QStringList{QStringLiteral("rosterChange|20260305|3"), QStringLiteral("regulation|ril408|2026|03")}));
    EXPECT_EQ(storage.load(), queued);

    // Lines that do not decode are skipped.
    preferences.setTextList(key, {QStringLiteral("rosterChange|20260230|3"), QStringLiteral("ohne Trenner"),
                                  QStringLiteral("rosterChange|20260305|3")});
    EXPECT_EQ(storage.load(), QList<AcknowledgementSubject>{queued.first()});

    storage.save({});
    EXPECT_FALSE(preferences.contains(key));
}

TEST(DeviceAcknowledgementOutboxStorageTest, clear_for_removes_only_that_users_queue)
{
    prefs::MemoryPreferences preferences;
    const QStringList line{QStringLiteral("rosterChange|20260305|3")};
    preferences.setTextList(QStringLiteral("kenntnisnahme_ausgang.t1.u1"), line);
    preferences.setTextList(QStringLiteral("kenntnisnahme_ausgang.t1.u2"), line);
    preferences.setTextList(QStringLiteral("kenntnisnahme_ausgang.t2.u1"), line);
    DeviceAcknowledgementOutboxStorage::clearFor(preferences, veyl::testing::sessionOf("t1", "u1", {}));
    EXPECT_FALSE(preferences.contains(QStringLiteral("kenntnisnahme_ausgang.t1.u1")));
    EXPECT_TRUE(preferences.contains(QStringLiteral("kenntnisnahme_ausgang.t1.u2")));
    EXPECT_TRUE(preferences.contains(QStringLiteral("kenntnisnahme_ausgang.t2.u1")));
    DeviceAcknowledgementOutboxStorage::clearFor(preferences, QStringLiteral("t2"), QStringLiteral("u1"));
    EXPECT_FALSE(preferences.contains(QStringLiteral("kenntnisnahme_ausgang.t2.u1")));
}

} // namespace
} // namespace veyl
