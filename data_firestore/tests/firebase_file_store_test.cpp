#include "firebase_file_store.h"

#include "deployment.h"
#include "files/file_tree.h"
#include "files/veyl_file_links.h"
#include "run_task.h"
#include "temp_folder.h"

#include "collection/veyl_collections.h"
#include "value/veyl_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

VeylSession sessionOf(QSet<VeylRole> roles, const char* user = "u1")
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QString::fromLatin1(user)), std::move(roles));
}

class FirebaseFileStoreTest : public ::testing::Test {
protected:
    QString root() const { return FirebaseFileStore::rootFolderOf(VeylDeployment::forFolder(dir.path())); }
    QString onDisk(const QString& path) const { return root() + u'/' + path; }

    veyl::testing::TempFolder dir;
    FirebaseFileStore store{root()};
};

} // namespace

TEST_F(FirebaseFileStoreTest, files_live_under_the_data_folder_and_their_urls_resolve_locally)
{
    const VeylSession anna = sessionOf({VeylRole::user});
    const VeylFileRef ref(VeylFileArea::receipts, QStringLiteral("u1"), QStringLiteral("Beleg März.jpg"));
    const VeylStoredFile stored = runTask(store.upload(ref, "jpeg", QStringLiteral("image/jpeg"), anna));
    EXPECT_EQ(root(), dir.path() + QStringLiteral("/dateien"));
    EXPECT_EQ(stored.path, QStringLiteral("tenants/t1/receipts/u1/Beleg März.jpg"));
    EXPECT_TRUE(QFileInfo::exists(onDisk(stored.path)));
    ASSERT_TRUE(stored.downloadUrl);
    EXPECT_EQ(*stored.downloadUrl, QStringLiteral("veyl-datei:///tenants/t1/receipts/u1/Beleg%20M%C3%A4rz.jpg"));

    // A document holding the URL finds the file, and reading it goes through the checks.
    const VeylMap expense{{"receiptUrl", *stored.downloadUrl}};
    EXPECT_EQ(VeylFileLinks::refsOf(collections::expenses, expense, anna), QSet<VeylFileRef>{ref});
    EXPECT_EQ(runTask(VeylFileLinks::readLocation(&store, VeylFileArea::receipts, *stored.downloadUrl, anna)),
              QByteArray("jpeg"));
    EXPECT_THROW(runTask(VeylFileLinks::readLocation(&store, VeylFileArea::receipts, *stored.downloadUrl,
                                                     sessionOf({VeylRole::driver}, "u2"))),
                 VeylFileRejected);

    EXPECT_TRUE(runTask(store.remove(ref, anna)));
    EXPECT_FALSE(runTask(store.remove(ref, anna)));
    EXPECT_FALSE(runTask(store.read(ref, anna)));
}

TEST_F(FirebaseFileStoreTest, archive_files_are_written_once_and_never_deleted)
{
    const VeylSession accounting = sessionOf({VeylRole::accounting});
    const VeylFileRef ref(VeylFileArea::billingDocuments, std::nullopt, QStringLiteral("RE-2024-0001.pdf"));
    const VeylStoredFile stored = runTask(store.upload(ref, "original", QStringLiteral("application/pdf"), accounting));
    EXPECT_FALSE(stored.downloadUrl);
    try {
        runTask(store.upload(ref, "zweite Fassung", QStringLiteral("application/pdf"), accounting));
        FAIL() << "an archive file was replaced";
    } catch (const files::FileTreeError& e) {
        EXPECT_EQ(e.code(), QStringLiteral("already-exists"));
    }
    EXPECT_THROW(runTask(store.remove(ref, sessionOf({VeylRole::owner}))), StateError);
    EXPECT_EQ(runTask(store.read(ref, accounting)), QByteArray("original"));
}

TEST_F(FirebaseFileStoreTest, names_that_are_no_portable_file_names_are_refused_before_anything_is_written)
{
    const VeylSession owner = sessionOf({VeylRole::owner});
    // The reference refuses them already, with the rule the file tree applies.
    for (const char* name : {"CON.pdf", "a:b.pdf", "bericht.", "nul"}) {
        try {
            const VeylFileRef ref(VeylFileArea::notes, QStringLiteral("n1"), QString::fromLatin1(name));
            runTask(store.upload(ref, "x", QStringLiteral("text/plain"), owner));
            ADD_FAILURE() << name;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.name(), QStringLiteral("name")) << name;
            EXPECT_FALSE(files::FileTree::isValidSegment(QString::fromLatin1(name))) << name;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(onDisk(QStringLiteral("tenants/t1/notes/n1"))));
}

TEST_F(FirebaseFileStoreTest, legacy_files_are_read_from_the_users_folder)
{
    QDir().mkpath(onDisk(QStringLiteral("users/u1/daily_attachments")));
    QFile f(onDisk(QStringLiteral("users/u1/daily_attachments/tag.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alt");
    f.close();
    const QString url = QStringLiteral("https://speicher.example/v0/b/eimer/o/users%2Fu1%2Fdaily_attachments%2Ftag.jpg?alt=media");
    EXPECT_EQ(runTask(store.readOwnLegacy(url, sessionOf({VeylRole::user}))), QByteArray("alt"));
    EXPECT_FALSE(runTask(store.readOwnLegacy(url, sessionOf({VeylRole::admin}, "u2"))));
}
