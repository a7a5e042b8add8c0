#include "files/veyl_file_store.h"

#include "memory_file_store.h"

#include "run_task.h"

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::MemoryFileStore;
using veyl::testing::runTask;

namespace {

VeylSession sessionOf(QSet<VeylRole> roles, const char* user = "u1", const char* tenant = "t1")
{
    return VeylSession(TenantId(QString::fromLatin1(tenant)), UserId(QString::fromLatin1(user)), std::move(roles));
}

class Guard : public VeylFolderGuard {
public:
    explicit Guard(bool admit) : m_admit(admit) {}
    QCoro::Task<bool> admits(VeylFileArea, QString folder, VeylSession) const override
    {
        asked.append(folder);
        co_return m_admit;
    }
    mutable QStringList asked;

private:
    bool m_admit;
};

// What an operation came to: 'y' done, 'n' missingRole, 'o' notOwnFolder,
// 'm' notMember, 'e' empty, 'l' tooLarge, 'i' notAnImage, 'a' refused as an
// archive (state error).
template <typename T>
char outcome(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
        return 'y';
    } catch (const VeylFileRejected& e) {
        switch (e.reason()) {
        case VeylFileRejection::missingRole: return 'n';
        case VeylFileRejection::notOwnFolder: return 'o';
        case VeylFileRejection::notMember: return 'm';
        case VeylFileRejection::empty: return 'e';
        case VeylFileRejection::tooLarge: return 'l';
        case VeylFileRejection::notAnImage: return 'i';
        }
    } catch (const StateError&) {
        return 'a';
    }
    return '?';
}

// Per area, for the roles user, teamLead, accounting, dispatcher, admin and
// owner in this order: the outcome of upload, delete and read in the
// writer's own folder (with a guard that admits).
struct AreaRolesCase {
    const char* name;
    VeylFileArea area;
    const char* upload;
    const char* remove;
    const char* read;
};

constexpr VeylRole kMatrixRoles[] = {VeylRole::user,       VeylRole::teamLead, VeylRole::accounting,
                                     VeylRole::dispatcher, VeylRole::admin,    VeylRole::owner};

constexpr AreaRolesCase kAreaRoles[] = {
    {"damage_protocols", VeylFileArea::damageProtocols, "yyyyyy", "nnnyyy", "yyyyyy"},
    {"site_images", VeylFileArea::siteImages, "yyyyyy", "yyyyyy", "yyyyyy"},
    {"website_logos", VeylFileArea::websiteLogos, "yyyyyy", "yyyyyy", "yyyyyy"},
    {"branding", VeylFileArea::branding, "nnnyyy", "nnnyyy", "yyyyyy"},
    {"receipts", VeylFileArea::receipts, "yyyyyy", "yyyyyy", "yyyyyy"},
    {"incident_reports", VeylFileArea::incidentReports, "yyyyyy", "nnnyyy", "yyyyyy"},
    {"vehicles", VeylFileArea::vehicles, "yyyyyy", "nnnyyy", "yyyyyy"},
    {"vehicle_invoices", VeylFileArea::vehicleInvoices, "nnynyy", "nnnnnn", "yyyyyy"},
    {"vehicle_documents", VeylFileArea::vehicleDocuments, "nyyyyy", "aaaaaa", "nyyyyy"},
    {"anue_disclosures", VeylFileArea::anueDisclosures, "nnynyy", "aaaaaa", "nnynyy"},
    {"employee_documents", VeylFileArea::employeeDocuments, "nnnyyy", "nnnyyy", "yyyyyy"},
    {"shift_reports", VeylFileArea::shiftReports, "yyyyyy", "nnnyyy", "yyyyyy"},
    {"notes", VeylFileArea::notes, "yyyyyy", "nnnyyy", "yyyyyy"},
    {"chats", VeylFileArea::chats, "yyyyyy", "yyyyyy", "yyyyyy"},
    {"shift_documents", VeylFileArea::shiftDocuments, "nnnyyy", "nnnyyy", "yyyyyy"},
    {"billing_documents", VeylFileArea::billingDocuments, "nnynyy", "aaaaaa", "nnynyy"},
    {"billing_reminders", VeylFileArea::billingReminders, "nnynyy", "aaaaaa", "nnynyy"},
    {"billing_expenses", VeylFileArea::billingExpenses, "nnynyy", "aaaaaa", "nnynyy"},
    {"billing_contracts", VeylFileArea::billingContracts, "nnynyy", "aaaaaa", "nnynyy"},
    {"feedback", VeylFileArea::feedback, "yyyyyy", "nnnnnn", "yyyyyy"},
};

} // namespace

TEST(VeylFileStoreTest, each_area_admits_each_role_as_its_rules_say)
{
    ASSERT_EQ(std::size(kAreaRoles), size_t(VeylFileAreas::all().size()));
    const Guard guard(true);
    for (const AreaRolesCase& c : kAreaRoles) {
        SCOPED_TRACE(c.name);
        MemoryFileStore store;
        QString upload, remove, read;
        for (VeylRole role : kMatrixRoles) {
            const VeylSession session = sessionOf({role});
            const VeylFileRef ref(c.area, QStringLiteral("u1"), VeylRoles::code(role) + QStringLiteral(".png"));
            upload += QLatin1Char(outcome(store.upload(ref, "x", QStringLiteral("image/png"), session, &guard)));
            read += QLatin1Char(outcome(store.read(ref, session, &guard)));
            remove += QLatin1Char(outcome(store.remove(ref, session, &guard)));
        }
        EXPECT_EQ(upload, QLatin1String(c.upload));
        EXPECT_EQ(remove, QLatin1String(c.remove));
        EXPECT_EQ(read, QLatin1String(c.read));
    }
}

TEST(VeylFileStoreTest, own_folders_and_members)
{
    struct Case {
        const char* name;
        VeylFileArea area;
        QSet<VeylRole> roles;
        std::optional<QString> folder;
        char op; // 'u' upload, 'd' delete, 'r' read
        const VeylFolderGuard* guard;
        char expected;
    };
    const Guard admits(true);
    const Guard refuses(false);
    const QString other = QStringLiteral("u2");
    const std::vector<Case> cases = {
        {"user_uploads_into_another_users_receipts", VeylFileArea::receipts, {VeylRole::user}, other, 'u', nullptr, 'o'},
        {"admin_uploads_into_another_users_receipts", VeylFileArea::receipts, {VeylRole::admin}, other, 'u', nullptr, 'y'},
        {"admin_uploads_receipts_without_folder", VeylFileArea::receipts, {VeylRole::admin}, std::nullopt, 'u', nullptr, 'o'},
        {"accounting_reads_another_users_receipts", VeylFileArea::receipts, {VeylRole::accounting}, other, 'r', nullptr, 'y'},
        {"accounting_uploads_into_another_users_receipts", VeylFileArea::receipts, {VeylRole::accounting}, other, 'u', nullptr, 'o'},
        {"user_reads_another_users_receipts", VeylFileArea::receipts, {VeylRole::user}, other, 'r', nullptr, 'o'},
        {"user_deletes_another_users_site_image", VeylFileArea::siteImages, {VeylRole::user}, other, 'd', nullptr, 'o'},
        {"dispatcher_deletes_another_users_site_image", VeylFileArea::siteImages, {VeylRole::dispatcher}, other, 'd', nullptr, 'y'},
        {"site_images_are_read_from_any_folder", VeylFileArea::siteImages, {VeylRole::user}, other, 'r', nullptr, 'y'},
        {"reads_without_folder_need_the_office", VeylFileArea::vehicleInvoices, {VeylRole::user}, std::nullopt, 'r', nullptr, 'o'},
        {"office_reads_without_folder", VeylFileArea::vehicleInvoices, {VeylRole::dispatcher}, std::nullopt, 'r', nullptr, 'y'},
        {"chat_upload_without_guard", VeylFileArea::chats, {VeylRole::user}, QStringLiteral("c1"), 'u', nullptr, 'm'},
        {"chat_upload_refused_by_guard", VeylFileArea::chats, {VeylRole::owner}, QStringLiteral("c1"), 'u', &refuses, 'm'},
        {"chat_read_without_folder", VeylFileArea::chats, {VeylRole::user}, std::nullopt, 'r', &admits, 'm'},
        {"chat_delete_admitted", VeylFileArea::chats, {VeylRole::user}, QStringLiteral("c1"), 'd', &admits, 'y'},
        {"shift_paper_read_refused_by_guard", VeylFileArea::shiftDocuments, {VeylRole::user}, QStringLiteral("s1"), 'r', &refuses, 'm'},
        {"other_areas_ignore_the_guard", VeylFileArea::notes, {VeylRole::user}, QStringLiteral("n1"), 'u', &refuses, 'y'},
    };
    for (const Case& c : cases) {
        MemoryFileStore store;
        const VeylSession session = sessionOf(c.roles);
        const VeylFileRef ref(c.area, c.folder, QStringLiteral("a.png"));
        char got = '?';
        if (c.op == 'u')
            got = outcome(store.upload(ref, "x", QStringLiteral("image/png"), session, c.guard));
        else if (c.op == 'd')
            got = outcome(store.remove(ref, session, c.guard));
        else
            got = outcome(store.read(ref, session, c.guard));
        EXPECT_EQ(got, c.expected) << c.name;
        // A refusal never reaches the storage.
        if (got != 'y') {
            EXPECT_TRUE(store.calls.isEmpty()) << c.name;
        }
    }
}

TEST(VeylFileStoreTest, size_limits_hold_at_the_exact_boundary)
{
    struct Case { const char* name; VeylFileArea area; qint64 bytes; const char* contentType; char expected; };
    constexpr qint64 k20MiB = 20971520;
    const Case cases[] = {
        {"receipts_one_byte_below_20_mib", VeylFileArea::receipts, k20MiB - 1, "application/pdf", 'y'},
        {"receipts_exactly_20_mib", VeylFileArea::receipts, k20MiB, "application/pdf", 'l'},
        {"shift_paper_exactly_20_mib", VeylFileArea::shiftDocuments, k20MiB, "application/pdf", 'y'},
        {"shift_paper_one_byte_more", VeylFileArea::shiftDocuments, k20MiB + 1, "application/pdf", 'l'},
        {"anue_disclosure_below_2_mib", VeylFileArea::anueDisclosures, 2097151, "image/jpeg", 'y'},
        {"anue_disclosure_exactly_2_mib", VeylFileArea::anueDisclosures, 2097152, "image/jpeg", 'l'},
        {"chat_exactly_5_mib", VeylFileArea::chats, 5242880, "text/plain", 'l'},
        {"notes_below_50_mib", VeylFileArea::notes, 52428799, "text/plain", 'y'},
        {"notes_exactly_50_mib", VeylFileArea::notes, 52428800, "text/plain", 'l'},
        {"empty_even_where_the_size_would_pass", VeylFileArea::notes, 0, "text/plain", 'e'},
        {"a_pdf_among_site_images", VeylFileArea::siteImages, 10, "application/pdf", 'i'},
        {"an_image_among_site_images", VeylFileArea::siteImages, 10, "image/webp", 'y'},
    };
    const Guard guard(true);
    for (const Case& c : cases) {
        MemoryFileStore store;
        const VeylFileRef ref(c.area, QStringLiteral("u1"), QStringLiteral("f"));
        EXPECT_EQ(outcome(store.upload(ref, QByteArray(c.bytes, 'x'), QString::fromLatin1(c.contentType),
                                       sessionOf({VeylRole::owner}), &guard)),
                  c.expected)
            << c.name;
    }
}

TEST(VeylFileStoreTest, archive_files_are_written_once_and_never_deleted)
{
    MemoryFileStore store;
    const VeylSession owner = sessionOf({VeylRole::owner});
    const VeylFileRef ref(VeylFileArea::billingDocuments, std::nullopt, QStringLiteral("RE-2024-0001.pdf"));
    const VeylStoredFile stored = runTask(store.upload(ref, "%PDF", QStringLiteral("application/pdf"), owner));
    EXPECT_EQ(stored.path, QStringLiteral("tenants/t1/billing_documents/RE-2024-0001.pdf"));
    EXPECT_FALSE(stored.downloadUrl);
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("putOnce tenants/t1/billing_documents/RE-2024-0001.pdf")});
    try {
        runTask(store.remove(ref, owner));
        FAIL() << "an archive file was deleted";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Abrechnungsoriginale bleiben im Archiv."));
    }
    // Even a session without any right hears the archive rule first.
    EXPECT_EQ(outcome(store.remove(ref, sessionOf({VeylRole::user}))), 'a');
    EXPECT_EQ(store.files.value(stored.path), QByteArray("%PDF"));

    const VeylFileRef invoice(VeylFileArea::vehicleInvoices, std::nullopt, QStringLiteral("r.pdf"));
    EXPECT_EQ(outcome(store.remove(invoice, owner)), 'n');

    const VeylStoredFile note = runTask(store.upload(VeylFileRef(VeylFileArea::notes, QStringLiteral("n1"), QStringLiteral("a.txt")),
                                                     "x", QStringLiteral("text/plain"), owner));
    EXPECT_EQ(note.downloadUrl, QStringLiteral("speicher:tenants/t1/notes/n1/a.txt"));
}

TEST(VeylFileStoreTest, a_tenant_id_that_is_no_path_segment_is_refused)
{
    MemoryFileStore store;
    const VeylFileRef ref(VeylFileArea::notes, std::nullopt, QStringLiteral("a.txt"));
    for (const char* tenant : {"..", ".", "a/b"}) {
        const VeylSession session = sessionOf({VeylRole::owner}, "u1", tenant);
        try {
            store.pathFor(ref, session);
            ADD_FAILURE() << tenant;
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Diese Mandantenkennung taugt nicht als Pfadstueck."));
        }
        EXPECT_THROW(runTask(store.upload(ref, "x", QStringLiteral("text/plain"), session)), StateError);
    }
    EXPECT_TRUE(store.calls.isEmpty());
}

TEST(VeylFileStoreTest, feedback_files_lie_beside_the_tenants_whatever_the_tenant_id)
{
    MemoryFileStore store;
    const VeylFileRef ref(VeylFileArea::feedback, QStringLiteral("u1"), QStringLiteral("u1_5_a.png"));
    EXPECT_EQ(store.pathFor(ref, sessionOf({VeylRole::user}, "u1", "t1")), QStringLiteral("feedback/u1/u1_5_a.png"));
    EXPECT_EQ(store.pathFor(ref, sessionOf({VeylRole::owner}, "o1", "..")), QStringLiteral("feedback/u1/u1_5_a.png"));
}

TEST(VeylFileRefTest, segments_are_trimmed_and_checked_name_first)
{
    const VeylFileRef ref(VeylFileArea::receipts, QStringLiteral(" u1 "), QStringLiteral("  beleg.pdf "));
    EXPECT_EQ(ref.name(), QStringLiteral("beleg.pdf"));
    EXPECT_EQ(ref.folder(), QStringLiteral("u1"));
    EXPECT_EQ(ref.textForm(), QStringLiteral("receipts/u1/beleg.pdf"));
    EXPECT_EQ(VeylFileRef(VeylFileArea::branding, std::nullopt, QStringLiteral("logo.png")).textForm(),
              QStringLiteral("branding/logo.png"));

    struct Case { const char* name; const char* folder; const char* file; const char* label; const char* value; };
    const Case cases[] = {
        {"empty_name", "u1", "", "name", ""},
        {"blank_name", "u1", "   ", "name", "   "},
        {"two_dots", "u1", "..", "name", ".."},
        {"one_dot", "u1", " . ", "name", " . "},
        {"slash", "u1", "a/b.pdf", "name", "a/b.pdf"},
        {"backslash", "u1", "a\\b.pdf", "name", "a\\b.pdf"},
        {"bad_name_is_reported_before_bad_folder", "..", "a/b", "name", "a/b"},
        {"bad_folder", " ../x", "a.pdf", "folder", " ../x"},
        {"empty_folder", "", "a.pdf", "folder", ""},
    };
    for (const Case& c : cases) {
        try {
            VeylFileRef(VeylFileArea::receipts, QString::fromLatin1(c.folder), QString::fromLatin1(c.file));
            ADD_FAILURE() << c.name;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Kein gueltiges Pfadstueck")) << c.name;
            EXPECT_EQ(e.name(), QLatin1String(c.label)) << c.name;
            EXPECT_EQ(e.value().toString(), QLatin1String(c.value)) << c.name;
        }
    }
}

TEST(VeylFileRefTest, equal_references_count_once)
{
    const VeylFileRef a(VeylFileArea::receipts, QStringLiteral("u1"), QStringLiteral("a.pdf"));
    const VeylFileRef b(VeylFileArea::receipts, QStringLiteral(" u1"), QStringLiteral("a.pdf "));
    const VeylFileRef otherArea(VeylFileArea::notes, QStringLiteral("u1"), QStringLiteral("a.pdf"));
    const VeylFileRef noFolder(VeylFileArea::receipts, std::nullopt, QStringLiteral("a.pdf"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, otherArea);
    EXPECT_NE(a, noFolder);
    EXPECT_EQ((QSet<VeylFileRef>{a, b, otherArea, noFolder}).size(), 3);
    EXPECT_EQ(QString::fromUtf8(VeylFileRejected(a, VeylFileRejection::notOwnFolder).what()),
              QStringLiteral("VeylFileRejected: receipts/u1/a.pdf - notOwnFolder"));
    EXPECT_EQ(VeylFileAreas::debugText(VeylFileArea::shiftDocuments), QStringLiteral("VeylFileArea.shiftDocuments"));
}

TEST(VeylFileStoreTest, legacy_files_are_read_only_from_the_users_own_folders)
{
    MemoryFileStore store;
    store.files.insert(QStringLiteral("users/u1/expense_receipts/k 1.jpg"), "eigen");
    store.files.insert(QStringLiteral("users/u2/expense_receipts/k1.jpg"), "fremd");
    const VeylSession session = sessionOf({VeylRole::user});
    const QString base = QStringLiteral("https://speicher.example/v0/b/eimer/o/");
    struct Case { const char* name; QString location; std::optional<QByteArray> expected; };
    const std::vector<Case> cases = {
        {"own_receipt", base + QStringLiteral("users%2Fu1%2Fexpense_receipts%2Fk%201.jpg?alt=media&token=x"), QByteArray("eigen")},
        {"plain_path", QStringLiteral("users/u1/expense_receipts/k 1.jpg"), QByteArray("eigen")},
        {"another_users_folder", base + QStringLiteral("users%2Fu2%2Fexpense_receipts%2Fk1.jpg"), std::nullopt},
        {"another_folder_of_the_user", base + QStringLiteral("users%2Fu1%2Fprivate%2Fk1.jpg"), std::nullopt},
        {"too_short", base + QStringLiteral("users%2Fu1%2Fexpense_receipts"), std::nullopt},
        {"dot_segment", base + QStringLiteral("users%2Fu1%2Fexpense_receipts%2F..%2Fk1.jpg"), std::nullopt},
        {"malformed_encoding", base + QStringLiteral("users%2Fu1%2Fexpense_receipts%2Fk%ZZ.jpg"), std::nullopt},
        {"no_users_folder", base + QStringLiteral("tenants%2Ft1%2Freceipts%2Fu1%2Fa.jpg"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runTask(store.readOwnLegacy(c.location, session)), c.expected) << c.name;
}

TEST(UrlComponentTest, decodes_strictly)
{
    EXPECT_EQ(decodeUrlComponent(u"a%20b+c"), QStringLiteral("a b+c"));
    EXPECT_EQ(decodeUrlComponent(u"M%C3%A4rz"), QStringLiteral("März"));
    EXPECT_EQ(decodeUrlComponent(u"März"), QStringLiteral("März"));
    EXPECT_FALSE(decodeUrlComponent(u"a%2"));
    EXPECT_FALSE(decodeUrlComponent(u"a%zz"));
    EXPECT_FALSE(decodeUrlComponent(u"%E0%A4"));
    EXPECT_FALSE(decodeUrlComponent(u"%FF"));
}
