#include "legacy/compat/ablage_anzeige.h"
#include "legacy/compat/bild_wahl.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/mandanten_datei.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/compat/tenant_asset_service.h"
#include "legacy/compat/veyl_temp_folder.h"

#include "compat_test_support.h"

#include "files/veyl_file_store.h"

#include "components/veyl_snack_bar.h"

#include "memory_file_store.h"
#include "run_task.h"
#include "session_of.h"
#include "tenant_test_store.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;
using veyl::testing::runTask;
using veyl::testing::sessionOf;

namespace {

class TenantFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LegacyDi::clear();
        LegacyDi::registerSingleton<VeylFileStore>(&files);
        LegacyDi::registerSingleton<VeylStore>(&store);
        LegacyDi::registerSingleton<VeylSessionSource>(&signedIn);
        LegacyDi::registerSingleton<VeylUrlOpener>(&opener);
    }
    void TearDown() override { LegacyDi::clear(); }

    veyl::testing::MemoryFileStore files;
    veyl::testing::TenantTestStore store;
    FixedSession signedIn{sessionOf("t1", "u1", {VeylRole::driver})};
    FixedSession nobody{std::nullopt};
    veyl::testing::RecordingOpener opener;
    veyl::testing::TempDirScope temp;
};

TEST_F(TenantFilesTest, location_of_the_own_tenant_and_area_only)
{
    const MandantenDatei sites(VeylFileArea::siteImages);
    const QString encoded = QStringLiteral("https://speicher.example/v0/b/x/o/tenants%2Ft1%2Flocation_images%2Fu1%2Flogo.png?alt=media&token=1");
    const auto ref = sites.angabeZu(encoded);
    ASSERT_TRUE(ref);
    EXPECT_EQ(*ref, VeylFileRef(VeylFileArea::siteImages, QStringLiteral("u1"), QStringLiteral("logo.png")));
    EXPECT_FALSE(sites.angabeZu(QStringLiteral("tenants/t2/location_images/u1/logo.png")));
    EXPECT_FALSE(sites.angabeZu(QStringLiteral("tenants/t1/location_images/u1/extra/logo.png")));
    EXPECT_FALSE(sites.angabeZu(QStringLiteral("tenants/t1/website_logos/u1/logo.png")));
    EXPECT_FALSE(sites.angabeZu(QStringLiteral("tenants/t1/location_images/../logo.png")));
    EXPECT_FALSE(sites.angabeZu(QStringLiteral("tenants%ZZ/t1")));
    LegacyDi::registerSingleton<VeylSessionSource>(&nobody);
    EXPECT_FALSE(sites.angabeZu(QStringLiteral("tenants/t1/location_images/u1/logo.png")));
}

TEST_F(TenantFilesTest, names_types_and_picture_check)
{
    EXPECT_EQ(ablageName(QStringLiteral("https://x/o/tenants%2Ft1%2Freceipts%2Fu1%2Fbeleg.pdf?alt=media")), QStringLiteral("beleg.pdf"));
    EXPECT_EQ(MandantenDatei::sichererName(QString()), QStringLiteral("bild"));
    EXPECT_EQ(MandantenDatei::bildTyp(QStringLiteral("doc.pdf")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(MandantenDatei::bildTyp(QStringLiteral("a.GIF")), QStringLiteral("image/gif"));
    EXPECT_FALSE(istBild(QByteArray("\x89PNG\r\n\x1a", 7)));
    EXPECT_TRUE(istBild(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    EXPECT_TRUE(istBild(QByteArray("\xFF\xD8\xFF\xE0" "abcd", 8)));
    EXPECT_TRUE(istBild(QByteArray("GIF89a..")));
    EXPECT_FALSE(istBild(QByteArray("%PDF-1.7")));
}

TEST_F(TenantFilesTest, uploads_go_to_the_own_folder_and_need_a_session)
{
    const MandantenDatei sites(VeylFileArea::siteImages);
    const VeylStoredFile stored = runTask(sites.ladeHoch(QByteArray("\x89PNG\r\n\x1a\n"), QStringLiteral("Gleis 3.png")));
    EXPECT_EQ(stored.path, QStringLiteral("tenants/t1/location_images/u1/Gleis_3.png"));
    EXPECT_TRUE(runTask(sites.loesche(*stored.downloadUrl)));
    EXPECT_FALSE(runTask(sites.loesche(QStringLiteral("tenants/t2/location_images/u1/Gleis_3.png"))));

    // Employee documents are the office's.
    FixedSession office(sessionOf("t1", "u9", {VeylRole::admin}));
    LegacyDi::registerSingleton<VeylSessionSource>(&office);
    const VeylStoredFile document =
        runTask(Ruduvuza().ladeInOrdner(QStringLiteral("u1"), QByteArray("%PDF"), QStringLiteral("Vertrag.pdf")));
    EXPECT_TRUE(document.path.endsWith(QStringLiteral("/u1/Vertrag.pdf")));
    EXPECT_EQ(runTask(Ruduvuza().leseAusOrdner(VeylFileArea::employeeDocuments, QStringLiteral("u1"),
                                               QStringLiteral("Vertrag.pdf"))),
              QByteArray("%PDF"));

    LegacyDi::registerSingleton<VeylSessionSource>(&nobody);
    try {
        runTask(sites.ladeHoch(QByteArray("x"), QStringLiteral("a.png")));
        FAIL() << "uploaded while signed out";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Upload nicht möglich: Nutzer nicht angemeldet."));
    }
    EXPECT_FALSE(runTask(Ruduvuza().leseAusOrdner(VeylFileArea::employeeDocuments, QStringLiteral("u1"),
                                                  QStringLiteral("Vertrag.pdf"))));
    EXPECT_FALSE(runTask(ablageLaden(VeylFileArea::siteImages, QStringLiteral("tenants/t1/location_images/u1/a.png"))));
}

TEST_F(TenantFilesTest, loading_by_location_swallows_refusals)
{
    files.files.insert(QStringLiteral("tenants/t1/location_images/u1/a.png"), QByteArray("bild"));
    EXPECT_EQ(runTask(ablageLaden(VeylFileArea::siteImages, QStringLiteral("tenants/t1/location_images/u1/a.png"))),
              QByteArray("bild"));
    EXPECT_FALSE(runTask(ablageLaden(VeylFileArea::siteImages, QStringLiteral("  "))));
    files.failingPaths.insert(QStringLiteral("tenants/t1/location_images/u1/a.png"));
    EXPECT_FALSE(runTask(ablageLaden(VeylFileArea::siteImages, QStringLiteral("tenants/t1/location_images/u1/a.png"))));
    files.files.insert(QStringLiteral("tenants/t1/receipts/u1/beleg.pdf"), QByteArray("beleg"));
    EXPECT_EQ(runTask(belegLaden(QStringLiteral("tenants/t1/receipts/u1/beleg.pdf"))), QByteArray("beleg"));
}

TEST_F(TenantFilesTest, another_tenants_logo_is_not_read)
{
    EXPECT_FALSE(runTask(TenantAssetService::getLogoBytesForTenant(QStringLiteral("t2"))));
    EXPECT_EQ(store.reads, 0);
    EXPECT_TRUE(files.calls.isEmpty());
    EXPECT_FALSE(runTask(TenantAssetService::getCurrentLogoBytesOrNull()));
}

TEST_F(TenantFilesTest, metadata_removal_keeps_or_replaces_the_file)
{
    const QString gif = writeTemporaryFile(QStringLiteral("a.gif"), QByteArray("GIF89a......"));
    const GewaehlteDatei picked{gif, QStringLiteral("image/gif")};
    EXPECT_EQ(ohneMetadaten(picked).path, gif);

    VeylImageMetadataStripper identity{[](const QByteArray& bytes) { return bytes; }};
    LegacyDi::registerSingleton<VeylImageMetadataStripper>(&identity);
    EXPECT_EQ(ohneMetadaten(picked).path, gif);

    VeylImageMetadataStripper cutting{[](const QByteArray& bytes) { return bytes.left(6); }};
    LegacyDi::registerSingleton<VeylImageMetadataStripper>(&cutting);
    const GewaehlteDatei cleaned = ohneMetadaten(picked);
    EXPECT_NE(cleaned.path, gif);
    EXPECT_TRUE(cleaned.path.section(QLatin1Char('/'), -1).startsWith(QStringLiteral("sauber_")));
    EXPECT_TRUE(cleaned.path.endsWith(QStringLiteral("_a.gif")));
    EXPECT_EQ(cleaned.contentType, QStringLiteral("image/gif"));
    QFile file(cleaned.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("GIF89a"));
}

TEST_F(TenantFilesTest, the_desktop_picker_scales_and_the_camera_needs_its_notice)
{
    QImage image(4000, 1000, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString source = QDir(temp.path()).filePath(QStringLiteral("gross.png"));
    ASSERT_TRUE(image.save(source));
    const auto prepared = DesktopImagePicker::prepare(source, 1600, 75);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(QImage(prepared->path).size(), QSize(1600, 400));
    EXPECT_EQ(prepared->contentType, QStringLiteral("image/jpeg"));
    EXPECT_FALSE(DesktopImagePicker::prepare(QDir(temp.path()).filePath(QStringLiteral("fehlt.png")), 1600, 75));

    struct CountingPicker : VeylImagePicker {
        int calls = 0;
        QCoro::Task<std::optional<GewaehlteDatei>> pick(BildQuelle, QPointer<QWidget>, int, int) override
        {
            ++calls;
            co_return std::nullopt;
        }
    } picker;
    EXPECT_FALSE(runTask(bildWaehlen(BildQuelle::kamera, nullptr, 2400, &picker)));
    EXPECT_EQ(picker.calls, 0);
    VeylCameraNotice declined{[](QPointer<QWidget>) -> QCoro::Task<bool> { co_return false; }};
    LegacyDi::registerSingleton<VeylCameraNotice>(&declined);
    EXPECT_FALSE(runTask(bildWaehlen(BildQuelle::kamera, nullptr, 2400, &picker)));
    EXPECT_EQ(picker.calls, 0);
    EXPECT_FALSE(runTask(bildWaehlen(BildQuelle::galerie, nullptr, 2400, &picker)));
    EXPECT_EQ(picker.calls, 1);
}

TEST_F(TenantFilesTest, opening_by_type)
{
    QWidget page;
    page.resize(400, 300);
    runTask(ablageOeffnen(&page, std::nullopt, QStringLiteral("a.pdf")));
    EXPECT_EQ(VeylSnackBarHost::of(&page)->currentText(), QStringLiteral("Die Datei ist nicht verfügbar."));

    runTask(ablageOeffnen(&page, QByteArray("Notiz"), QStringLiteral("Notiz 1.txt")));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened.first().toLocalFile().endsWith(QStringLiteral("/Notiz_1.txt")));

    // Anything off the allow-list is offered for saving only.
    veyl::testing::ScriptedExportUi ui;
    FileExportService exports(ui);
    runTask(ablageOeffnen(&page, QByteArray("MZ"), QStringLiteral("werkzeug.exe"), &exports));
    EXPECT_EQ(opener.opened.size(), 1);
    ASSERT_TRUE(ui.lastExtension);
    EXPECT_EQ(*ui.lastExtension, QStringLiteral("exe"));

    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    runTask(ablageOeffnen(&page, png, QStringLiteral("foto.png")));
    ImageViewPage* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<ImageViewPage*>(w))
            shown = candidate;
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->hasImage());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("foto.png"));
    shown->close();
}

} // namespace
