// Publishing a release: the failure table, the check of the answer, the
// upload into the staging area and the downloader.

#include "firebase_release.h"

#include "case_name.h"
#include "run_task.h"
#include "temp_folder.h"

#include "files/file_tree.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace veyl;
using veyl::testing::runTask;

namespace {

struct PublishCase {
    const char* name;
    const char* code;
    const char* message;
    const char* reason;
    ReleasePublishFailure failure;
};

const PublishCase kPublishCases[] = {
    {"changed_by_reason_whatever_the_code", "not-found", "", "uploadChanged", ReleasePublishFailure::changedSinceCheck},
    {"refused_field", "invalid-argument", "", "expectedSha256", ReleasePublishFailure::invalidRequest},
    {"not_deployed", "not-found", "", nullptr, ReleasePublishFailure::notDeployed},
    {"plain_404", "internal", "HTTP 404", nullptr, ReleasePublishFailure::notDeployed},
    {"too_many", "unavailable", " HTTP 429 ", nullptr, ReleasePublishFailure::busy},
    {"unavailable", "unavailable", "HTTP 503", nullptr, ReleasePublishFailure::unavailable},
    {"not_owner", "permission-denied", "", nullptr, ReleasePublishFailure::notOwner},
    {"timeout", "deadline-exceeded", "", nullptr, ReleasePublishFailure::timeout},
    {"other", "internal", "", nullptr, ReleasePublishFailure::server},
};

class ReleasePublishFailureTest : public ::testing::TestWithParam<PublishCase> {};

TEST_P(ReleasePublishFailureTest, maps_reason_first_then_code)
{
    const PublishCase& c = GetParam();
    VeylMap details{{"findings", VeylList{"unsigned", "etwasNeues", "notNewer"}}};
    if (c.reason)
        details.insert(QStringLiteral("reason"), c.reason);
    files::FileTree tree(QStringLiteral("/nonexistent"));
    FirebaseReleasePublisher publisher(
        [&](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> {
            throw VeylCallableFailure(QString::fromLatin1(c.code), QString::fromLatin1(c.message), details);
        },
        {}, tree);
    try {
        runTask(publisher.run({}));
        FAIL();
    } catch (const ReleasePublishException& e) {
        EXPECT_EQ(e.failure(), c.failure);
        EXPECT_EQ(e.findings(),
                  (QList<ReleaseFinding>{ReleaseFinding::unsigned_, ReleaseFinding::unknown, ReleaseFinding::notNewer}));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, ReleasePublishFailureTest, ::testing::ValuesIn(kPublishCases), veyl::testing::RowName());

TEST(ReleasePublisherTest, an_answer_of_another_app_or_no_map_is_a_server_failure)
{
    files::FileTree tree(QStringLiteral("/nonexistent"));
    const auto failureFor = [&](VeylMap answer) {
        FirebaseReleasePublisher publisher(
            [answer](QString, VeylMap, std::optional<Duration>) -> QCoro::Task<VeylMap> { co_return answer; }, {}, tree);
        try {
            return std::optional(runTask(publisher.run({VeylAppId::nutzer})).ok);
        } catch (const ReleasePublishException& e) {
            EXPECT_EQ(e.failure(), ReleasePublishFailure::server);
        }
        return std::optional<bool>();
    };
    EXPECT_FALSE(failureFor({}));
    EXPECT_FALSE(failureFor({{"app", "dispo"}, {"ok", true}}));
    EXPECT_EQ(failureFor({{"app", "nutzer"}, {"ok", true}}), true);
}

TEST(ReleasePublisherTest, uploads_into_the_staging_area_and_discards_only_valid_ids)
{
    veyl::testing::TempFolder folder;
    files::FileTree tree(folder.file(QStringLiteral("speicher")));
    const QString apk = folder.file(QStringLiteral("app.apk"));
    {
        QFile file(apk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK-Inhalt");
    }
    const QString id(32, u'a');
    FirebaseReleasePublisher publisher({}, [] { return std::optional<QString>(QStringLiteral("chef")); }, tree,
                                       [id] { return id; });
    QList<double> progress;
    EXPECT_EQ(runTask(publisher.upload(VeylAppId::nutzer, apk, [&](double f) { progress.append(f); })), id);
    EXPECT_EQ(progress.last(), 1.0);
    const QString staged = QStringLiteral("app_releases_upload/nutzer/chef/") + id + QStringLiteral(".apk");
    EXPECT_EQ(tree.get(staged, 100), QByteArray("PK-Inhalt"));
    runTask(publisher.discard(VeylAppId::nutzer, QString(31, u'a')));
    EXPECT_TRUE(tree.get(staged, 100));
    runTask(publisher.discard(VeylAppId::nutzer, id));
    EXPECT_FALSE(tree.get(staged, 100));

    try {
        runTask(publisher.upload(VeylAppId::nutzer, folder.file(QStringLiteral("fehlt.apk")), {}));
        FAIL();
    } catch (const ReleasePublishException& e) {
        EXPECT_EQ(e.failure(), ReleasePublishFailure::fileUnreadable);
    }
    FirebaseReleasePublisher signedOut({}, [] { return std::optional<QString>(); }, tree);
    EXPECT_THROW(runTask(signedOut.upload(VeylAppId::nutzer, apk, {})), ReleasePublishException);
}

TEST(ReleaseDownloaderTest, writes_the_whole_file_and_reports_the_end)
{
    veyl::testing::TempFolder folder;
    files::FileTree tree(folder.file(QStringLiteral("speicher")));
    tree.put(QStringLiteral("app_releases/nutzer/windows/setup.exe"), QByteArray("MZ-Installer"));
    FirebaseReleaseDownloader downloader(tree);
    const QString target = folder.file(QStringLiteral("neu/unter/setup.exe"));
    QList<double> progress;
    runTask(downloader.download(QStringLiteral("app_releases/nutzer/windows/setup.exe"), target,
                                [&](double f) { progress.append(f); }, 12));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("MZ-Installer"));
    EXPECT_EQ(progress.count(1.0), 1);
    EXPECT_THROW(runTask(downloader.download(QStringLiteral("app_releases/fehlt.exe"), target, {})), VeylError);
    written.seek(0);
    EXPECT_EQ(written.readAll(), QByteArray("MZ-Installer")) << "a failed download leaves the old file";
}

TEST(ReleaseRequestTest, a_dry_run_sends_no_confirmation)
{
    ReleasePublishRequest request{VeylAppId::nutzer, ReleasePlatform::android, QString(32, u'a'), true, "Neu", "1.2", "abc"};
    EXPECT_EQ(request.toPayload().keys(), (QStringList{"app", "platform", "uploadId", "dryRun", "notes"}));
    request.dryRun = false;
    EXPECT_EQ(request.toPayload().value(u"expectedSha256").toText(), QStringLiteral("abc"));
    EXPECT_EQ(releaseNumberOf(3.9), 3);
    EXPECT_FALSE(releaseNumberOf(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(releaseTextOf(QString()));
    EXPECT_TRUE(ReleasePublishing::isUploadId(ReleasePublishing::randomUploadId()));
    EXPECT_THROW(ReleasePublishing::stagingPath(VeylAppId::nutzer, QStringLiteral("a/b"), QString(32, u'a')), ArgumentError);
    EXPECT_THROW(runTask(UnavailableReleasePublisher().run({})), ReleasePublishException);
}

} // namespace
