#include "files/veyl_file_links.h"

#include "memory_file_store.h"

#include "collection/veyl_collections.h"
#include "run_task.h"
#include "value/veyl_value.h"

#include <QDebug>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::MemoryFileStore;
using veyl::testing::runTask;

namespace {

VeylSession anna()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("u1")), {VeylRole::user});
}

VeylSession office()
{
    return VeylSession(TenantId(QStringLiteral("t1")), UserId(QStringLiteral("o1")), {VeylRole::admin});
}

VeylFileRef ref(VeylFileArea area, std::optional<QString> folder, const char* name)
{
    return VeylFileRef(area, std::move(folder), QString::fromUtf8(name));
}

const QString kUrlBase = QStringLiteral("https://speicher.example/v0/b/eimer/o/");

QStringList messages;
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messages.append(message);
}

} // namespace

TEST(VeylFileLinksTest, documents_give_the_files_they_reference)
{
    struct Case {
        const char* name;
        const VeylCollection* collection;
        VeylMap document;
        QSet<VeylFileRef> expected;
    };
    const auto receipt = ref(VeylFileArea::receipts, QStringLiteral("u1"), "beleg 1.jpg");
    const std::vector<Case> cases = {
        {"name_and_url_of_one_receipt_count_once", &collections::expenses,
         {{"receiptFile", "beleg 1.jpg"},
          {"userId", "u1"},
          {"receiptUrl", kUrlBase + QStringLiteral("tenants%2Ft1%2Freceipts%2Fu1%2Fbeleg%201.jpg?alt=media&token=abc")}},
         {receipt}},
        {"our_own_url_form", &collections::expenses,
         {{"receiptUrl", "veyl-datei:///tenants/t1/receipts/u1/beleg%201.jpg"}}, {receipt}},
        {"blank_file_name", &collections::expenses, {{"receiptFile", "  "}, {"userId", "u1"}}, {}},
        {"missing_owner", &collections::expenses, {{"receiptFile", "a.jpg"}}, {}},
        {"owner_that_is_no_text", &collections::expenses, {{"receiptFile", "a.jpg"}, {"userId", 7}}, {}},
        {"another_tenant", &collections::expenses, {{"receiptUrl", "tenants/t2/receipts/u1/a.jpg"}}, {}},
        {"another_area", &collections::expenses, {{"receiptUrl", "tenants/t1/notes/u1/a.jpg"}}, {}},
        {"four_segments_have_no_folder", &collections::websites, {{"logoUrl", "tenants/t1/website_logos/logo.png"}},
         {ref(VeylFileArea::websiteLogos, std::nullopt, "logo.png")}},
        {"six_segments_are_too_deep", &collections::websites, {{"logoUrl", "tenants/t1/website_logos/a/b/logo.png"}}, {}},
        {"three_segments_are_too_short", &collections::websites, {{"logoUrl", "tenants/t1/website_logos"}}, {}},
        {"malformed_encoding", &collections::websites, {{"logoUrl", "tenants%2Ft1%2Fwebsite_logos%2Flogo%E0.png"}}, {}},
        {"invalid_segment", &collections::websites, {{"logoUrl", "tenants/t1/website_logos/../logo.png"}}, {}},
        {"elements_as_maps_and_texts", &collections::locationDescriptions,
         {{"elements", VeylList{VeylMap{{"imageUrl", "tenants/t1/location_images/u1/a.jpg"}, {"text", "Tor 3"}},
                                "tenants/t1/location_images/u2/b.jpg",
                                VeylMap{{"text", "ohne Bild"}},
                                42}}},
         {ref(VeylFileArea::siteImages, QStringLiteral("u1"), "a.jpg"), ref(VeylFileArea::siteImages, QStringLiteral("u2"), "b.jpg")}},
        {"lists_of_locations", &collections::shiftReports,
         {{"imageUrls", VeylList{"tenants/t1/shift_reports/r1/1.jpg", "tenants/t1/shift_reports/r1/2.jpg"}},
          {"attachmentUrls", "tenants/t1/shift_reports/r1/plan.pdf"}},
         {ref(VeylFileArea::shiftReports, QStringLiteral("r1"), "1.jpg"), ref(VeylFileArea::shiftReports, QStringLiteral("r1"), "2.jpg"),
          ref(VeylFileArea::shiftReports, QStringLiteral("r1"), "plan.pdf")}},
        {"incident_report_by_creator", &collections::incidentReports, {{"pdfFile", "meldung.pdf"}, {"creatorId", "u1"}},
         {ref(VeylFileArea::incidentReports, QStringLiteral("u1"), "meldung.pdf")}},
        {"a_collection_without_files", &collections::users, {{"receiptUrl", "tenants/t1/receipts/u1/a.jpg"}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VeylFileLinks::refsOf(*c.collection, c.document, anna()), c.expected) << c.name;
    EXPECT_EQ(VeylFileLinks::of(collections::expenses).size(), 2);
    EXPECT_TRUE(VeylFileLinks::of(collections::users).isEmpty());
}

TEST(VeylFileLinksTest, a_location_is_read_through_the_checks_of_the_store)
{
    MemoryFileStore store;
    store.files.insert(QStringLiteral("tenants/t1/receipts/u2/a.jpg"), "fremd");
    store.files.insert(QStringLiteral("tenants/t1/receipts/u1/a.jpg"), "eigen");
    EXPECT_EQ(runTask(VeylFileLinks::readLocation(&store, VeylFileArea::receipts,
                                                  QStringLiteral("tenants/t1/receipts/u1/a.jpg"), anna())),
              QByteArray("eigen"));
    EXPECT_FALSE(runTask(VeylFileLinks::readLocation(&store, VeylFileArea::receipts, QStringLiteral("kein Ort"), anna())));
    EXPECT_THROW(runTask(VeylFileLinks::readLocation(&store, VeylFileArea::receipts,
                                                     QStringLiteral("tenants/t1/receipts/u2/a.jpg"), anna())),
                 VeylFileRejected);
}

TEST(VeylFileLinksTest, a_removed_document_sweeps_its_files_and_one_failure_stops_nothing)
{
    MemoryFileStore store;
    for (const char* path : {"tenants/t1/shift_reports/r1/1.jpg", "tenants/t1/shift_reports/r1/2.jpg",
                             "tenants/t1/shift_reports/r1/plan.pdf", "tenants/t1/shift_reports/r2/other.jpg"})
        store.files.insert(QString::fromLatin1(path), "x");
    store.failingPaths.insert(QStringLiteral("tenants/t1/shift_reports/r1/2.jpg"));
    const VeylMap removed{{"imageUrls", VeylList{"tenants/t1/shift_reports/r1/1.jpg", "tenants/t1/shift_reports/r1/2.jpg"}},
                          {"attachmentUrls", "tenants/t1/shift_reports/r1/plan.pdf"}};
    messages.clear();
    const auto previous = qInstallMessageHandler(capture);
    runTask(VeylFileLinks::sweepDocument(&store, collections::shiftReports, removed, office()));
    qInstallMessageHandler(previous);
    EXPECT_EQ(store.files.keys(), (QList<QString>{QStringLiteral("tenants/t1/shift_reports/r1/2.jpg"),
                                                  QStringLiteral("tenants/t1/shift_reports/r2/other.jpg")}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Datei nicht entfernt: shift_reports/r1/2.jpg: "))) << messages[0].toStdString();

    // Files the session may not delete stay, and the sweep goes on.
    store.failingPaths.clear();
    runTask(VeylFileLinks::sweepDocument(&store, collections::shiftReports, removed, anna()));
    EXPECT_TRUE(store.files.contains(QStringLiteral("tenants/t1/shift_reports/r1/2.jpg")));
    // Without a file store there is nothing to sweep.
    runTask(VeylFileLinks::sweep(nullptr, {ref(VeylFileArea::notes, std::nullopt, "a")}, anna()));
}
