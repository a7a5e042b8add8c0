// The author of a shift report deletes the photos and memos of his own
// report's folder; nobody else without an office role deletes anything
// there, whatever the folder's name tries. Run over every file store.
#include "files/veyl_file_store.h"

#include "file_store_fixture.h"
#include "run_task.h"
#include "session_of.h"

#include <gtest/gtest.h>

namespace veyl {
namespace {

using veyl::testing::runTask;
using veyl::testing::sessionOf;

class ReportFolderRemovalTest : public ::testing::TestWithParam<veyl::testing::FileStoreKind> {
protected:
    VeylFileStore& files() { return m_files->store(); }

    // Stores a file as the tenant's owner; gives its reference.
    VeylFileRef seed(const QString& folder, const char* tenant = "t1")
    {
        const VeylFileRef ref(VeylFileArea::shiftReports, folder, QStringLiteral("img_a.jpg"));
        runTask(files().upload(ref, "\xFF\xD8\xFF bild", QStringLiteral("image/jpeg"), owner(tenant)));
        return ref;
    }
    bool stored(const VeylFileRef& ref, const char* tenant = "t1")
    {
        return runTask(files().read(ref, owner(tenant))).has_value();
    }
    static VeylSession owner(const char* tenant) { return sessionOf(tenant, "chef", {VeylRole::owner}); }

private:
    std::unique_ptr<veyl::testing::FileStoreUnderTest> m_files = GetParam().make();
};

TEST_P(ReportFolderRemovalTest, the_author_deletes_in_his_own_reports_folder_only)
{
    // 'y' deleted, 'n' refused (missing right) with the file kept.
    struct Case {
        const char* name;
        const char* user;
        QSet<VeylRole> roles;
        const char* folder;
        char expected;
    };
    const Case cases[] = {
        {"own_report", "u1", {VeylRole::kastelor}, "u1_20260305", 'y'},
        {"own_report_as_driver", "u1", {VeylRole::driver}, "u1_20261231", 'y'},
        {"own_report_as_team_lead", "u1", {VeylRole::teamLead}, "u1_20280229", 'y'},
        {"team_lead_in_another_users_report", "u1", {VeylRole::teamLead}, "u2_20280229", 'n'},
        {"a_29th_of_february_of_no_leap_year", "u1", {VeylRole::kastelor}, "u1_20260229", 'n'},
        {"another_users_report", "u1", {VeylRole::kastelor}, "u2_20260305", 'n'},
        {"a_user_id_that_begins_like_the_own", "u1", {VeylRole::kastelor}, "u10_20260305", 'n'},
        {"own_id_inside_a_longer_id", "u1", {VeylRole::kastelor}, "xu1_20260305", 'n'},
        {"seven_digits", "u1", {VeylRole::kastelor}, "u1_2026030", 'n'},
        {"nine_digits", "u1", {VeylRole::kastelor}, "u1_202603051", 'n'},
        {"something_after_the_day", "u1", {VeylRole::kastelor}, "u1_20260305_x", 'n'},
        {"no_real_day", "u1", {VeylRole::kastelor}, "u1_20261305", 'n'},
        {"letters_for_digits", "u1", {VeylRole::kastelor}, "u1_2026O305", 'n'},
        {"another_separator", "u1", {VeylRole::kastelor}, "u1-20260305", 'n'},
        {"the_user_folder_itself", "u1", {VeylRole::kastelor}, "u1", 'n'},
        {"dispatcher_in_another_users_report", "d1", {VeylRole::dispatcher}, "u2_20260305", 'y'},
        {"admin_in_any_folder", "a1", {VeylRole::admin}, "sammlung", 'y'},
        {"owner_in_another_users_report", "o1", {VeylRole::owner}, "u2_20260305", 'y'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VeylFileRef ref = seed(QString::fromLatin1(c.folder));
        const VeylSession session = sessionOf("t1", c.user, c.roles);
        char got = '?';
        try {
            got = runTask(files().remove(ref, session)) ? 'y' : 'f';
        } catch (const VeylFileRejected& e) {
            got = e.reason() == VeylFileRejection::missingRole ? 'n' : 'o';
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(stored(ref), c.expected != 'y');
    }
}

TEST_P(ReportFolderRemovalTest, the_rule_holds_in_the_report_area_only)
{
    const VeylSession author = sessionOf("t1", "u1", {VeylRole::kastelor});
    const VeylFileRef note(VeylFileArea::notes, QStringLiteral("u1_20260305"), QStringLiteral("a.txt"));
    runTask(files().upload(note, "x", QStringLiteral("text/plain"), owner("t1")));
    EXPECT_THROW(runTask(files().remove(note, author)), VeylFileRejected);
    EXPECT_TRUE(runTask(files().read(note, owner("t1"))).has_value());
}

TEST_P(ReportFolderRemovalTest, a_namesake_in_another_tenant_reaches_only_his_own_tenants_folder)
{
    const VeylFileRef ref = seed(QStringLiteral("u1_20260305"), "t1");
    const VeylSession namesake = sessionOf("t2", "u1", {VeylRole::kastelor});
    // The path is always the session's tenant: nothing is there to delete.
    EXPECT_FALSE(runTask(files().remove(ref, namesake)));
    EXPECT_TRUE(stored(ref, "t1"));
    // Another tenant's office has no right in this tenant either.
    EXPECT_FALSE(runTask(files().remove(ref, sessionOf("t2", "chef", {VeylRole::owner}))));
    EXPECT_TRUE(stored(ref, "t1"));
}

TEST_P(ReportFolderRemovalTest, path_tricks_never_become_a_reference)
{
    const VeylFileRef ref = seed(QStringLiteral("u2_20260305"));
    for (const char* folder : {"..", "u1_20260305/../u2_20260305", "u1_20260305\\..\\u2_20260305", ".", " "}) {
        SCOPED_TRACE(folder);
        EXPECT_THROW(VeylFileRef(VeylFileArea::shiftReports, QString::fromLatin1(folder), QStringLiteral("img_a.jpg")),
                     ArgumentError);
    }
    EXPECT_THROW(VeylFileRef(VeylFileArea::shiftReports, QStringLiteral("u1_20260305"), QStringLiteral("../u2_20260305/img_a.jpg")),
                 ArgumentError);
    EXPECT_THROW(VeylFileRef(VeylFileArea::shiftReports, QStringLiteral("u1_20260305"), QStringLiteral("..")), ArgumentError);
    // Without a folder, the area's files are the office's to delete.
    const VeylFileRef noFolder(VeylFileArea::shiftReports, std::nullopt, QStringLiteral("u1_20260305"));
    EXPECT_THROW(runTask(files().remove(noFolder, sessionOf("t1", "u1", {VeylRole::kastelor}))), VeylFileRejected);
    EXPECT_TRUE(stored(ref));
}

INSTANTIATE_TEST_SUITE_P(FileStores, ReportFolderRemovalTest, ::testing::ValuesIn(veyl::testing::kFileStoreKinds),
                         veyl::testing::fileStoreKindName);

} // namespace
} // namespace veyl
