#include "deployment.h"

#include "errors/errors.h"
#include "file_modes.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace veyl;
using veyl::testing::modeOf;
using veyl::testing::UmaskScope;

TEST(DeploymentFolderTest, the_data_folder_ends_up_private_to_its_owner)
{
    // The usual umask would leave new folders readable by everyone.
    const UmaskScope umask(022);
    struct Case { const char* name; const char* folder; int existingMode; };
    const Case cases[] = {
        {"missing_with_missing_parents", "neu/tiefer/daten", -1},
        {"existing_readable_by_everyone", "daten", 0755},
        {"existing_enterable_by_the_group", "daten", 0710},
        {"existing_and_private_already", "daten", 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        veyl::testing::TempFolder dir;
        const QString folder = dir.file(QString::fromLatin1(c.folder));
        if (c.existingMode >= 0) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(c.existingMode)), 0);
        }
        VeylDeployment::forFolder(folder).ensureFolder();
        EXPECT_EQ(modeOf(folder), 0700);
    }
}

TEST(DeploymentFolderTest, a_folder_that_is_not_a_folder_is_refused)
{
    veyl::testing::TempFolder dir;
    const QString path = dir.file(QStringLiteral("daten"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_THROW(VeylDeployment::forFolder(path).ensureFolder(), StateError);
}

TEST(DeploymentFolderTest, an_open_folder_of_another_user_is_refused_and_left_as_it_is)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    veyl::testing::TempFolder dir;
    const QString folder = dir.file(QStringLiteral("fremd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray native = QFile::encodeName(folder);
    ASSERT_EQ(::chmod(native.constData(), 0755), 0);
    ASSERT_EQ(::chown(native.constData(), 4321, 4321), 0);
    try {
        VeylDeployment::forFolder(folder).ensureFolder();
        ADD_FAILURE() << "no error";
    } catch (const StateError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("gehört einem anderen Benutzer"))) << e.message().toStdString();
    }
    EXPECT_EQ(modeOf(folder), 0755);
}

TEST(DeploymentSettingsTest, the_weather_hosts_are_host_names_or_the_file_is_refused)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString path = VeylDeployment::settingsFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const auto writeSettings = [&](const QByteArray& json) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    };
    writeSettings(R"({"weatherForecastHost": " wetter.example ", "weatherArchiveHost": "archiv.example",
                      "mapSearchHost": "karten.example"})");
    const VeylDeployment d = VeylDeployment::load();
    EXPECT_EQ(d.weatherForecastHost, QStringLiteral("wetter.example"));
    EXPECT_EQ(d.weatherArchiveHost, QStringLiteral("archiv.example"));
    EXPECT_EQ(d.mapSearchHost, QStringLiteral("karten.example"));
    for (const QByteArray& bad : {QByteArray(R"({"weatherForecastHost": "https://wetter.example/v1"})"),
                                  QByteArray(R"({"weatherArchiveHost": 5})"), QByteArray(R"({"weatherArchiveHost": ""})"),
                                  QByteArray(R"({"mapSearchHost": "karten.example/suche"})")}) {
        writeSettings(bad);
        EXPECT_THROW(VeylDeployment::load(), StateError) << bad.toStdString();
    }
    writeSettings("{}");
    EXPECT_TRUE(VeylDeployment::load().weatherForecastHost.isEmpty());
    QFile::remove(path);
    QStandardPaths::setTestModeEnabled(false);
}
