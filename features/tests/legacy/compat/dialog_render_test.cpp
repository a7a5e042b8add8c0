// Renders the layer's dialogs and pages offscreen into build-test/screens/
// (VEYL_SCREENS_DIR) so that they can be looked at, and checks their parts.
#include "legacy/compat/ablage_anzeige.h"
#include "legacy/compat/file_export_service.h"
#include "legacy/compat/paper_presenter.h"

#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"
#include "../wagon_list_pro/thema_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::compat;

namespace {

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

// Dialogs take their own size; pages and the preview keep the size the test gave.
void save(QWidget& widget, const char* name, bool fit = true)
{
    if (fit)
        widget.adjustSize();
    widget.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(screensDir()).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}

class DialogRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeylFonts::ensureLoaded();
        veyl::legacy::wagon_list_pro::testing::themeSetzen(false);
    }
};

QByteArray samplePdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
        painter.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter,
                         QStringLiteral("Seite %1").arg(page + 1));
        painter.setPen(QPen(Qt::black, 12));
        painter.drawRect(QRect(400, 1400, writer.width() - 800, writer.height() - 1800));
    }
    painter.end();
    return bytes;
}

TEST_F(DialogRenderTest, locked_file_dialog_answers)
{
    LockedFileDialog dialog(QStringLiteral("/home/anna/Dokumente/Fahrtenbuch_2026-03.pdf"));
    save(dialog, "locked_file_dialog");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datei wird gerade verwendet"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("exportPath"))->text(),
              QStringLiteral("/home/anna/Dokumente/Fahrtenbuch_2026-03.pdf"));
    EXPECT_EQ(dialog.answer(), QString::fromLatin1(kGesperrtAbbrechen)) << "closing counts as giving up";
    dialog.freeNameButton()->click();
    EXPECT_EQ(dialog.answer(), QString::fromLatin1(kGesperrtNeuerName));
    dialog.retryButton()->click();
    EXPECT_EQ(dialog.answer(), QString::fromLatin1(kGesperrtErneut));
    EXPECT_EQ(dialog.retryButton()->text(), QStringLiteral("Erneut versuchen"));
}

TEST_F(DialogRenderTest, saved_file_dialog)
{
    SavedFileDialog dialog(QStringLiteral("/home/anna/Dokumente/DATEV_Lohn_2026-03.csv"));
    save(dialog, "saved_file_dialog");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datei gespeichert"));
    EXPECT_EQ(dialog.openFolderButton()->text(), QStringLiteral("Ordner öffnen"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.okButton()->click();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(DialogRenderTest, image_page_zooms)
{
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(QColor(0x1E, 0x88, 0xE5));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 36));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Beleg"));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ImageViewPage page(QStringLiteral("tankbeleg_0317.png"), png);
    page.resize(800, 560);
    save(page, "image_view_page", false);
    ASSERT_TRUE(page.hasImage());
    page.setZoom(2.0);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("imagePicture"))->pixmap().size(), QSize(1280, 720));
    page.setZoom(100);
    EXPECT_EQ(page.zoom(), 8.0);
    ImageViewPage broken(QStringLiteral("kaputt.png"), QByteArray("kein Bild"));
    EXPECT_FALSE(broken.hasImage());
}

TEST_F(DialogRenderTest, print_preview_shows_the_pdf_pages)
{
    const QByteArray pdf = samplePdf(2);
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<QPrintPreviewDialog> dialog(
        PrintingPaperPresenter::previewDialog(printer, pdf, QStringLiteral("Rotzettel_318045004177"), nullptr));
    int painted = 0;
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, [&](QPrinter*) { ++painted; });
    save(*dialog, "print_preview", false);
    EXPECT_GE(painted, 1);
    EXPECT_EQ(printer.docName(), QStringLiteral("Rotzettel_318045004177"));

    QPrinter other(QPrinter::HighResolution);
    other.setOutputFormat(QPrinter::PdfFormat);
    other.setOutputFileName(QDir(screensDir()).filePath(QStringLiteral("print_output.pdf")));
    EXPECT_FALSE(PrintingPaperPresenter::paintPdf(QByteArray("kein PDF"), other));
    EXPECT_TRUE(PrintingPaperPresenter::paintPdf(pdf, other));
}

} // namespace

#include "home/frame/veyl_navigator.h"
#include "legacy/compat/legacy_di.h"
#include "legacy/compat/veyl_file_opener.h"

#include "run_task.h"

namespace {

TEST_F(DialogRenderTest, the_desktop_dialogs_answer_through_their_buttons)
{
    DesktopFileExportUi ui;
    QWidget page;
    page.show();
    QTimer::singleShot(0, &page, [&page] { page.findChild<LockedFileDialog*>()->freeNameButton()->click(); });
    EXPECT_EQ(veyl::testing::runTask(ui.askLocked(&page, QStringLiteral("/tmp/a.pdf"))), QString::fromLatin1(kGesperrtNeuerName));
    QTimer::singleShot(0, &page, [&page] { page.findChild<LockedFileDialog*>()->reject(); });
    EXPECT_EQ(veyl::testing::runTask(ui.askLocked(&page, QStringLiteral("/tmp/a.pdf"))), QString::fromLatin1(kGesperrtAbbrechen));

    struct Opener : VeylUrlOpener {
        QList<QUrl> opened;
        bool openUrl(const QUrl& url) override
        {
            opened.append(url);
            return true;
        }
    } opener;
    LegacyDi::registerSingleton<VeylUrlOpener>(&opener);
    ui.showSaved(&page, QStringLiteral("/tmp/berichte/a.pdf"));
    auto* saved = page.findChild<SavedFileDialog*>();
    ASSERT_TRUE(saved);
    saved->openFolderButton()->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toLocalFile(), QStringLiteral("/tmp/berichte"));
    LegacyDi::unregister<VeylUrlOpener>();
}

TEST_F(DialogRenderTest, a_picture_is_pushed_onto_the_navigator_and_goes_back)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* root = new QWidget;
    VeylNavigator navigator(root);
    navigator.show();
    veyl::testing::runTask(ablageOeffnen(root, png, QStringLiteral("schaden")));
    ASSERT_EQ(navigator.depth(), 2);
    auto* shown = qobject_cast<ImageViewPage*>(navigator.top());
    ASSERT_TRUE(shown);
    Q_EMIT shown->closeRequested();
    EXPECT_EQ(navigator.depth(), 1);
}

} // namespace
