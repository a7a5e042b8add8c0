// The loading-guidelines page offscreen, over a generated index with WebP
// page pictures: loading and failed states with retry, paging and zoom,
// the chapter bar, contents, search with marked snippets, the about dialog;
// pictures under build-test/screens/ (VEYL_SCREENS_DIR).
#include "legacy/wagon_list_pro/uic_band1_page.h"
#include "wagon_list_test_support.h"

#include "appearance/veyl_appearance.h"
#include "components/veyl_overlays.h"
#include "components/veyl_progress.h"
#include "components/veyl_widgets.h"
#include "home/frame/veyl_navigator.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"
#include "temp_folder.h"
#include "thema_test_support.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace veyl;
using namespace veyl::legacy::wagon_list_pro;
using veyl::legacy::wagon_list_pro::testing::LogProbe;
using veyl::testing::waitUntil;

namespace {

QString screensDir()
{
    const QString dir = QStringLiteral(VEYL_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

void bildSpeichern(QWidget& widget, const QString& name)
{
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(screensDir()).filePath(name + QStringLiteral(".png"))));
}

// Waits until the sheets' slide-in has ended.
void ruhig(QWidget* wurzel)
{
    EXPECT_TRUE(waitUntil([wurzel] {
        for (const QAbstractAnimation* a : wurzel->findChildren<QAbstractAnimation*>()) {
            if (a->state() == QAbstractAnimation::Running)
                return false;
        }
        return true;
    }));
}

const char* const kIndex = R"json({
  "meta": {"titel": "Verladerichtlinien Band 1 (Testausgabe)", "untertitel": "Grundsätze",
           "version": "2026-01", "herausgeber": "Testverlag", "hinweis": "Nur für die Tests erzeugt."},
  "kapitel": [
    {"nummer": "1", "titel": "Allgemeines", "seite": 3},
    {"nummer": "1.1", "titel": "Geltungsbereich", "seite": 3},
    {"nummer": "2", "titel": "Lademaß und Ladungssicherung", "seite": 5},
    {"nummer": "2.1", "titel": "Radsätze und Drehgestelle", "seite": 5},
    {"nummer": "2.1.1", "titel": "Reibung", "seite": 6}
  ],
  "seiten": [
    {"nr": 1, "text": "Titelblatt"},
    {"nr": 2, "text": "Inhaltsverzeichnis"},
    {"nr": 3, "text": "Diese Richtlinien gelten für alle Wagen.\nDas Lademaß ist stets einzuhalten."},
    {"nr": 4, "text": "Die Straße der Ladung: LADEMASS und Radsatz prüfen."},
    {"nr": 5, "text": "Radsätze tragen die Last. Der Radsatz wird geprüft, das Rad auch."},
    {"nr": 6, "text": "Reibung zwischen Ladung und Boden."}
  ]
})json";

// Six pages; the picture of page 6 is missing.
void bandSchreiben(const QString& ordner, bool mitIndex = true)
{
    QDir(ordner).mkpath(QStringLiteral("band1"));
    if (mitIndex) {
        QFile index(QDir(ordner).filePath(QStringLiteral("band1_index.json")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(kIndex);
    }
    for (int nr = 1; nr <= 5; ++nr) {
        QImage seite(420, 594, QImage::Format_RGB32);
        seite.fill(Qt::white);
        QPainter p(&seite);
        p.setPen(QColor(40, 40, 40));
        p.drawRect(seite.rect().adjusted(20, 20, -21, -21));
        QFont font = p.font();
        font.setPixelSize(36);
        p.setFont(font);
        p.drawText(seite.rect(), Qt::AlignCenter, QStringLiteral("Seite %1").arg(nr));
        for (int zeile = 0; zeile < 8; ++zeile)
            p.fillRect(60, 380 + zeile * 20, 300 - (zeile % 3) * 40, 6, QColor(170, 170, 170));
        p.end();
        const QString datei = QDir(ordner).filePath(QStringLiteral("band1/s%1.webp").arg(nr, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(seite.save(datei, "WEBP")) << datei.toStdString();
    }
}

class UicBand1PageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        VeylFonts::ensureLoaded();
        veyl::legacy::wagon_list_pro::testing::themeSetzen(false);
    }
    void SetUp() override
    {
        ASSERT_TRUE(QImageWriter::supportedImageFormats().contains("webp")) << "the WebP image plugin is missing";
        UicBand1::setOrdner(folder.path());
    }
    void TearDown() override { UicBand1::setOrdner({}); }

    std::unique_ptr<UicBand1Page> oeffnen(int start = 1)
    {
        auto page = std::make_unique<UicBand1Page>(start);
        page->resize(480, 820);
        page->show();
        return page;
    }
    static bool gezeigt(const UicBand1Page& page) { return page.zustand() == UicBand1Page::Zustand::gezeigt; }
    // The sheet closed (it goes away on the next turn of the event loop).
    static bool geschlossen(const UicBand1Page& page)
    {
        const QPointer<VeylBottomSheet> blatt = page.offenesBlatt();
        return !blatt || (blatt->isClosing() && !blatt->isVisible());
    }

    veyl::testing::TempFolder folder;
};

} // namespace

TEST_F(UicBand1PageTest, OpensLoadingThenShowsPageOneWithTheChapterBar)
{
    bandSchreiben(folder.path());
    auto page = oeffnen();
    EXPECT_EQ(page->zustand(), UicBand1Page::Zustand::laden);
    EXPECT_EQ(page->statuszeile()->text(), QStringLiteral("wird geladen …"));
    EXPECT_EQ(page->titel()->text(), QStringLiteral("UIC Verladerichtlinien"));
    const auto spinner = page->findChildren<VeylCircularProgress*>();
    ASSERT_EQ(spinner.size(), 1);
    EXPECT_TRUE(spinner[0]->isVisible());
    for (VeylIconButton* aktion : page->aktionen())
        EXPECT_FALSE(aktion->isVisible());

    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    EXPECT_EQ(page->seite(), 1);
    EXPECT_EQ(page->statuszeile()->text(), QStringLiteral("Band 1 · Seite 1 von 6"));
    EXPECT_EQ(page->kapitelLeiste()->text(), QStringLiteral("Titel und Inhaltsverzeichnis"));
    EXPECT_TRUE(page->bild()->hatBild());
    QStringList tipps;
    for (VeylIconButton* aktion : page->aktionen()) {
        EXPECT_TRUE(aktion->isVisible());
        tipps << aktion->toolTip();
    }
    EXPECT_EQ(tipps, (QStringList{QStringLiteral("Im Werk suchen"), QStringLiteral("Inhaltsverzeichnis"),
                                  QStringLiteral("Über dieses Werk")}));
    EXPECT_FALSE(page->zurueck()->isEnabled());
    EXPECT_TRUE(page->weiter()->isEnabled());
    bildSpeichern(*page, QStringLiteral("uic_band1_seite_1"));

    page->weiter()->click();
    page->weiter()->click();
    EXPECT_EQ(page->seite(), 3);
    EXPECT_EQ(page->kapitelLeiste()->text(), QStringLiteral("1.1  Geltungsbereich"));
    EXPECT_EQ(page->regler()->value(), 3);
    bildSpeichern(*page, QStringLiteral("uic_band1_seite_3"));
}

TEST_F(UicBand1PageTest, FooterButtonsStopAtBothEndsAndTheSliderGoesToItsPage)
{
    bandSchreiben(folder.path());
    auto page = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    EXPECT_EQ(page->regler()->minimum(), 1);
    EXPECT_EQ(page->regler()->maximum(), 6);
    page->regler()->setValue(6);
    EXPECT_EQ(page->seite(), 6);
    EXPECT_EQ(page->statuszeile()->text(), QStringLiteral("Band 1 · Seite 6 von 6"));
    EXPECT_FALSE(page->weiter()->isEnabled());
    EXPECT_TRUE(page->zurueck()->isEnabled());
    // Page 6 has no picture; paging goes on.
    EXPECT_FALSE(page->bild()->hatBild());
    EXPECT_TRUE(page->bild()->fehltText()->isVisible());
    EXPECT_EQ(page->bild()->fehltText()->text(), QStringLiteral("Seite nicht verfügbar"));
    bildSpeichern(*page, QStringLiteral("uic_band1_seite_fehlt"));
    page->zurueck()->click();
    EXPECT_EQ(page->seite(), 5);
    EXPECT_TRUE(page->bild()->hatBild());
    EXPECT_EQ(page->kapitelLeiste()->text(), QStringLiteral("2.1  Radsätze und Drehgestelle"));
}

TEST_F(UicBand1PageTest, AChangeOfPageAlwaysShowsThePageUnzoomed)
{
    bandSchreiben(folder.path());
    auto page = oeffnen(4);
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    EXPECT_EQ(page->seite(), 4);
    page->bild()->setZoom(10);
    EXPECT_DOUBLE_EQ(page->bild()->zoom(), UicSeitenBild::kMaxZoom);
    bildSpeichern(*page, QStringLiteral("uic_band1_zoom"));
    page->weiter()->click();
    EXPECT_EQ(page->seite(), 5);
    EXPECT_DOUBLE_EQ(page->bild()->zoom(), 1.0);
    page->bild()->setZoom(2);
    page->gewischtAuf(3);
    EXPECT_EQ(page->seite(), 4);
    EXPECT_DOUBLE_EQ(page->bild()->zoom(), 1.0);
    page->bild()->setZoom(0.2);
    EXPECT_DOUBLE_EQ(page->bild()->zoom(), 1.0);
}

TEST_F(UicBand1PageTest, DraggingTurnsTheUnzoomedPageAndPansTheZoomedOne)
{
    bandSchreiben(folder.path());
    auto page = oeffnen(2);
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    UicSeitenBild* bild = page->bild();
    const QPoint mitte = bild->rect().center();
    const int weit = bild->width() / 3;
    auto ziehen = [&](int dx) {
        QTest::mousePress(bild, Qt::LeftButton, {}, mitte);
        QTest::mouseMove(bild, mitte + QPoint(dx / 2, 0));
        QTest::mouseRelease(bild, Qt::LeftButton, {}, mitte + QPoint(dx, 0));
    };
    ziehen(-weit);
    EXPECT_EQ(page->seite(), 3);
    ziehen(weit);
    ziehen(weit);
    EXPECT_EQ(page->seite(), 1);
    // Past the first page, and a short drag: nothing.
    ziehen(weit);
    ziehen(-10);
    EXPECT_EQ(page->seite(), 1);
    // Zoomed, a drag pans the picture and keeps the page.
    bild->setZoom(3);
    ziehen(-weit);
    EXPECT_EQ(page->seite(), 1);
    EXPECT_DOUBLE_EQ(bild->zoom(), 3.0);
}

TEST_F(UicBand1PageTest, TheSliderNamesThePageWhileDragged)
{
    bandSchreiben(folder.path());
    auto page = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    EXPECT_FALSE(page->reglerText()->isVisible());
    page->regler()->setSliderDown(true);
    page->regler()->setSliderPosition(4);
    EXPECT_TRUE(page->reglerText()->isVisible());
    EXPECT_EQ(page->reglerText()->text(), QStringLiteral("Seite 4"));
    EXPECT_EQ(page->seite(), 4);
    page->regler()->setSliderDown(false);
    EXPECT_FALSE(page->reglerText()->isVisible());
    EXPECT_EQ(page->statuszeile()->text(), QStringLiteral("Band 1 · Seite 4 von 6"));
}

TEST_F(UicBand1PageTest, PickingAChapterJumpsToItsStartPage)
{
    bandSchreiben(folder.path());
    auto page = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    VeylBottomSheet* sheet = page->inhalt();
    ASSERT_TRUE(sheet);
    ruhig(page.get());
    auto* blatt = sheet->findChild<UicInhaltBlatt*>();
    ASSERT_TRUE(blatt);
    ASSERT_EQ(blatt->zeilen().size(), 5);
    bildSpeichern(*page, QStringLiteral("uic_band1_inhalt"));
    blatt->zeilen()[3]->click();
    EXPECT_TRUE(geschlossen(*page));
    EXPECT_EQ(page->seite(), 5);
    EXPECT_EQ(page->kapitelLeiste()->text(), QStringLiteral("2.1  Radsätze und Drehgestelle"));

    // Closed without a choice: the page stays.
    sheet = page->inhalt();
    sheet->done(0);
    EXPECT_TRUE(geschlossen(*page));
    EXPECT_EQ(page->seite(), 5);
}

TEST_F(UicBand1PageTest, SearchCountsPagesMarksBothWordsAndClears)
{
    bandSchreiben(folder.path());
    auto page = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    VeylBottomSheet* sheet = page->suchen();
    ASSERT_TRUE(sheet);
    ruhig(page.get());
    auto* blatt = sheet->findChild<UicSucheBlatt*>();
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->status()->text(),
              QStringLiteral("Mehrere Wörter werden gemeinsam gesucht – es zählen nur Seiten, auf denen alle vorkommen."));
    EXPECT_FALSE(blatt->loeschen()->isVisible());
    EXPECT_EQ(blatt->feld()->placeholderText(),
              QStringLiteral("Im ganzen Werk suchen, z. B. „Lademaß“ oder „Reibung“"));
    EXPECT_TRUE(waitUntil([&] { return blatt->feld()->hasFocus(); }));

    blatt->feld()->setText(QStringLiteral("Rad satz"));
    EXPECT_EQ(blatt->status()->text(), QStringLiteral("2 Seiten"));
    EXPECT_TRUE(blatt->loeschen()->isVisible());
    ASSERT_EQ(blatt->treffer().size(), 2);
    EXPECT_EQ(blatt->treffer()[0].seite, 5);
    EXPECT_EQ(blatt->treffer()[1].seite, 4);
    EXPECT_EQ(blatt->trefferZeilen().size(), 2);
    // Touching marks of both words are one run; "Straße" before them shifts nothing.
    const QString html = blatt->hervorgehoben(blatt->treffer()[1].ausschnitt);
    EXPECT_TRUE(html.contains(QStringLiteral(">Radsatz</span>"))) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<span")), 1);
    bildSpeichern(*page, QStringLiteral("uic_band1_suche"));

    blatt->feld()->setText(QStringLiteral("lademaß"));
    EXPECT_EQ(blatt->status()->text(), QStringLiteral("2 Seiten"));
    EXPECT_TRUE(blatt->hervorgehoben(blatt->treffer()[1].ausschnitt).contains(QStringLiteral(">LADEMASS</span>")));
    blatt->feld()->setText(QStringLiteral("Reibung"));
    EXPECT_EQ(blatt->status()->text(), QStringLiteral("1 Seite"));
    blatt->feld()->setText(QStringLiteral("Gleisbremse"));
    EXPECT_EQ(blatt->status()->text(), QStringLiteral("Keine Treffer"));
    EXPECT_TRUE(blatt->trefferZeilen().isEmpty());

    blatt->feld()->setText(QStringLiteral("Reibung"));
    blatt->loeschen()->click();
    EXPECT_TRUE(blatt->feld()->text().isEmpty());
    EXPECT_FALSE(blatt->gesucht());
    EXPECT_TRUE(blatt->treffer().isEmpty());
    EXPECT_EQ(blatt->status()->text(),
              QStringLiteral("Mehrere Wörter werden gemeinsam gesucht – es zählen nur Seiten, auf denen alle vorkommen."));

    blatt->feld()->setText(QStringLiteral("Reibung"));
    QCoreApplication::processEvents();
    ASSERT_EQ(blatt->trefferZeilen().size(), 1);
    blatt->trefferZeilen()[0]->click();
    EXPECT_TRUE(geschlossen(*page));
    EXPECT_EQ(page->seite(), 6);
    EXPECT_EQ(page->kapitelLeiste()->text(), QStringLiteral("2.1.1  Reibung"));
}

TEST_F(UicBand1PageTest, AboutDialogLeavesOutEmptyLines)
{
    bandSchreiben(folder.path());
    auto page = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    UicUeberDialog* dialog = page->ueber();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->zeilen(), (QStringList{QStringLiteral("Titel"), QStringLiteral("Untertitel"),
                                             QStringLiteral("Stand"), QStringLiteral("Herausgeber")}));
    EXPECT_EQ(dialog->hinweis()->text(), QStringLiteral("Nur für die Tests erzeugt."));
    bildSpeichern(*dialog, QStringLiteral("uic_band1_ueber"));
    dialog->verstanden()->click();
    EXPECT_TRUE(waitUntil([&] { return page->findChildren<UicUeberDialog*>().isEmpty(); }));

    UicBand1 ohneMeta = UicBand1::ausJson(R"({"kapitel": [], "seiten": []})");
    UicUeberDialog nurTitel(ohneMeta);
    EXPECT_EQ(nurTitel.zeilen(), QStringList{QStringLiteral("Titel")});
    EXPECT_TRUE(nurTitel.hinweis()->text().isEmpty());
}

TEST_F(UicBand1PageTest, FailedLoadShowsItsStateAndRetryLoadsTheVolume)
{
    bandSchreiben(folder.path(), false);
    LogProbe log;
    auto page = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return page->zustand() == UicBand1Page::Zustand::fehler; }));
    EXPECT_TRUE(LogProbe::has(
        QStringLiteral("UIC Band 1 konnte nicht geladen werden: Mitgelieferte Datei band1_index.json nicht lesbar")))
        << LogProbe::lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(page->statuszeile()->text(), QStringLiteral("wird geladen …"));
    for (VeylIconButton* aktion : page->aktionen())
        EXPECT_FALSE(aktion->isVisible());
    QStringList texte;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible())
            texte << label->text();
    }
    EXPECT_TRUE(texte.contains(QStringLiteral("Die Verladerichtlinien konnten nicht geladen werden.")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Meist fehlen die Seitendaten in dieser Installation.")));
    EXPECT_TRUE(page->erneut()->isVisible());
    EXPECT_EQ(page->erneut()->text(), QStringLiteral("Erneut versuchen"));
    bildSpeichern(*page, QStringLiteral("uic_band1_fehler"));

    // Retried while still missing: failed again.
    page->erneut()->click();
    EXPECT_EQ(page->zustand(), UicBand1Page::Zustand::laden);
    ASSERT_TRUE(waitUntil([&] { return page->zustand() == UicBand1Page::Zustand::fehler; }));

    bandSchreiben(folder.path());
    page->erneut()->click();
    EXPECT_EQ(page->zustand(), UicBand1Page::Zustand::laden);
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    EXPECT_EQ(page->statuszeile()->text(), QStringLiteral("Band 1 · Seite 1 von 6"));

    // The volume is held: a second page shows it without the index file.
    QFile::remove(QDir(folder.path()).filePath(QStringLiteral("band1_index.json")));
    auto zweite = oeffnen();
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*zweite); }));
}

TEST_F(UicBand1PageTest, OpensOnTheNavigatorAtPageOneAndLeavesWithItsBackButton)
{
    bandSchreiben(folder.path());
    auto* start = new QWidget;
    VeylNavigator navigator(start);
    navigator.resize(480, 820);
    navigator.show();
    UicBand1Page* page = oeffneUicBand1(start);
    ASSERT_TRUE(page);
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.top(), VeylNavigator::routeOf(page));
    ASSERT_TRUE(waitUntil([&] { return gezeigt(*page); }));
    EXPECT_EQ(page->seite(), 1);
    EXPECT_TRUE(page->zurueckZurListe()->isVisible());
    EXPECT_EQ(page->zurueckZurListe()->toolTip(), QStringLiteral("Zurück"));
    page->zurueckZurListe()->click();
    EXPECT_EQ(navigator.depth(), 1);
}
