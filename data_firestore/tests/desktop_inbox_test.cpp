#include "desktop_inbox.h"

#include "collection/veyl_collections.h"
#include "docdb/database.h"
#include "firestore_store.h"

#include "run_task.h"
#include "session_of.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

TEST(DesktopInboxTest, a_sent_message_lands_in_the_users_inbox_only)
{
    testing::TempFolder dir;
    const auto db = docdb::Database::open(dir.file(QStringLiteral("store.sqlite")));
    FirestoreStore store(*db);
    const QString id = sendDesktopMessage(*db, UserId(QStringLiteral("anna")),
                                          {QStringLiteral("Chat"), QStringLiteral("Neue Nachricht"), QStringLiteral(" chat "),
                                           QStringLiteral("")});
    const auto anna = testing::sessionOf("t1", "anna", {VeylRole::user});
    const QList<VeylDocument> inbox =
        testing::runTask(store.fetch(VeylQuery::of(collections::desktopMitteilungen, anna)));
    ASSERT_EQ(inbox.size(), 1);
    EXPECT_EQ(inbox[0].id(), id);
    EXPECT_EQ(inbox[0].data().value(u"title").toText(), "Chat");
    EXPECT_EQ(inbox[0].data().value(u"route").toText(), "chat");
    EXPECT_EQ(inbox[0].data().value(u"ziel").toText(), "");
    EXPECT_TRUE(inbox[0].data().value(u"createdAt").isTimestamp());

    const auto bert = testing::sessionOf("t1", "bert", {VeylRole::user});
    EXPECT_TRUE(testing::runTask(store.fetch(VeylQuery::of(collections::desktopMitteilungen, bert))).isEmpty());
    EXPECT_THROW(sendDesktopMessage(*db, UserId(QStringLiteral("..")), {}), ArgumentError);
    EXPECT_THROW(sendDesktopMessage(*db, UserId(QStringLiteral("a/b")), {}), ArgumentError);
}

} // namespace
} // namespace veyl
