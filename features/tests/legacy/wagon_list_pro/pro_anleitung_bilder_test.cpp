// The manual's pictures: the real full editor, offscreen, cut to the area of
// each section, with numbered red discs on the controls its legend explains,
// in the legend's order; and the hint's picture of the swiped tool bar.
//
// The shipped pictures in assets/manual/images/ are made by this test:
//   VEYL_ANLEITUNG_BILDER=<source>/assets/manual/images veyl_features_tests
//     --gtest_filter='ProAnleitungBilderTest.*'
// Without the variable the pictures go into a temporary folder, so the test
// still finds every legend entry's control on the page.
#include "wagon_list_test_support.h"

#include "thema_test_support.h"

#include "legacy/compat/search_history_service.h"
#include "legacy/wagon_list_pro/pro_anleitung_page.h"
#include "legacy/wagon_list_pro/pro_hilfe.h"
#include "legacy/wagon_list_pro/pro_listen_aktionen.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page.h"
#include "legacy/wagon_list_pro/wagon_list_pro_page_state.h"

#include "components/veyl_navigation.h"
#include "components/veyl_snack_bar.h"
#include "prefs/preferences.h"
#include "tokens/veyl_fonts.h"

#include "run_task.h"
#include "temp_folder.h"
#include "tenant_test_store.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::FacadeWorld;
using testing::jsonMap;
using veyl::testing::sessionOf;
using veyl::testing::waitUntil;

constexpr int kScheibenRadius = 13;

VeylValue bildWagen(const char* nummer, const char* gattung, const char* ladung)
{
    const std::string text = std::string("{'Wagennummer_RAW_11_DIGIT': '") + nummer + "', 'Wagennummer': '" + nummer
                             + "', 'Gattung': '" + gattung
                             + "', 'LüP': 19.74, 'Leergewicht': 20.5, 'Gewicht Ladung': " + ladung
                             + ", 'Achsen': 4, 'Bremsgewicht (leer)': 30, 'Bremsgewicht (beladen)': 55, "
                               "'Umstellgewicht1': 40, 'Bremssohle': 'K', 'Max Ladung': 70}";
    return VeylValue(jsonMap(text.c_str()));
}

// The part of the control on screen, in page coordinates; empty when none
// of it shows.
QRect bildSichtbar(QWidget* seite, QWidget* w)
{
    if (!w->isVisibleTo(seite))
        return {};
    const QRect teil = w->visibleRegion().boundingRect();
    if (teil.isEmpty())
        return {};
    return QRect(w->mapTo(seite, teil.topLeft()), teil.size()) & seite->rect();
}

QList<QWidget*> bildTraeger(QWidget* seite, const ProHilfeEintrag& eintrag)
{
    QList<QWidget*> traeger;
    for (QWidget* w : seite->findChildren<QWidget*>())
        if (ProHilfe::eintragVon(w) == &eintrag && w->isVisibleTo(seite))
            traeger << w;
    return traeger;
}

// The control of the entry: of those carrying it, the one with the largest
// part on screen (a section rather than one of its buttons).
std::optional<QRect> bildZiel(QWidget* seite, const ProHilfeEintrag& eintrag)
{
    std::optional<QRect> bestes;
    for (QWidget* w : bildTraeger(seite, eintrag)) {
        const QRect r = bildSichtbar(seite, w);
        if (r.isEmpty())
            continue;
        if (!bestes || r.width() * r.height() > bestes->width() * bestes->height())
            bestes = r;
    }
    return bestes;
}

// Scrolls every scroll area around the entry's first control so that it shows.
void bildHinscrollen(QWidget* seite, const ProHilfeEintrag& eintrag)
{
    const QList<QWidget*> traeger = bildTraeger(seite, eintrag);
    if (traeger.isEmpty())
        return;
    QWidget* w = traeger.front();
    for (QWidget* p = w->parentWidget(); p && p != seite; p = p->parentWidget())
        if (auto* rolle = qobject_cast<QScrollArea*>(p); rolle && rolle->widget() && rolle->widget()->isAncestorOf(w))
            rolle->ensureWidgetVisible(w, 16, 16);
}

void bildRuhe()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void scheibeMalen(QPainter& maler, QPoint mitte, int nummer)
{
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(Qt::white, 2));
    maler.setBrush(QColor(0xD3, 0x2F, 0x2F));
    maler.drawEllipse(mitte, kScheibenRadius, kScheibenRadius);
    QFont schrift = maler.font();
    schrift.setBold(true);
    schrift.setPixelSize(14);
    maler.setFont(schrift);
    maler.setPen(Qt::white);
    maler.drawText(QRect(mitte.x() - kScheibenRadius, mitte.y() - kScheibenRadius, 2 * kScheibenRadius,
                         2 * kScheibenRadius),
                   Qt::AlignCenter, QString::number(nummer));
}

// Where a control's disc goes: on the top right corner of a small control,
// on the top left corner of an area; never over an earlier disc.
QPoint scheibenOrt(const QRect& ziel, const QList<QPoint>& belegt, const QRect& rahmen)
{
    const bool klein = ziel.width() <= 120 && ziel.height() <= 80;
    QPoint ort = klein ? QPoint(ziel.right() - 2, ziel.top() - 2) : QPoint(ziel.left() + 6, ziel.top() + 6);
    const auto frei = [&](QPoint p) {
        for (const QPoint& b : belegt)
            if ((b - p).manhattanLength() < 2 * kScheibenRadius + 6)
                return false;
        return true;
    };
    for (int i = 0; i < 20 && !frei(ort); ++i)
        ort.rx() += 2 * kScheibenRadius + 4;
    const int r = kScheibenRadius + 1;
    ort.setX(std::clamp(ort.x(), rahmen.left() + r, rahmen.right() - r));
    ort.setY(std::clamp(ort.y(), rahmen.top() + r, rahmen.bottom() - r));
    return ort;
}

struct AbschnittBild {
    QImage bild;
    QStringList fehlend;
    int scheiben = 0;
};

// Widens the page until the horizontal scroll areas around the section's
// controls show all of their content (the header's row of inputs).
void bildVerbreitern(QWidget* seite, const ProAnleitungAbschnitt& abschnitt)
{
    int mehr = 0;
    for (const ProHilfeEintrag* eintrag : abschnitt.eintraege)
        for (QWidget* w : bildTraeger(seite, *eintrag))
            for (QWidget* p = w->parentWidget(); p && p != seite; p = p->parentWidget())
                if (auto* rolle = qobject_cast<QScrollArea*>(p); rolle && rolle->widget())
                    mehr = std::max(mehr, rolle->widget()->sizeHint().width() - rolle->viewport()->width());
    if (mehr > 0)
        seite->resize(std::min(seite->width() + mehr + 8, 2400), seite->height());
}

// The section's area of the page with one disc per legend line.
AbschnittBild abschnittZeichnen(WagonListProPage& seite, const ProAnleitungAbschnitt& abschnitt)
{
    AbschnittBild ergebnis;
    const QSize vorher = seite.size();
    bildVerbreitern(&seite, abschnitt);
    if (!abschnitt.eintraege.empty())
        bildHinscrollen(&seite, *abschnitt.eintraege.front());
    bildRuhe();
    QList<std::optional<QRect>> ziele;
    QRect flaeche;
    for (const ProHilfeEintrag* eintrag : abschnitt.eintraege) {
        std::optional<QRect> ziel = bildZiel(&seite, *eintrag);
        if (!ziel)
            ergebnis.fehlend << eintrag->schluessel.toString();
        else
            flaeche |= *ziel;
        ziele << ziel;
    }
    // The overview and the ordering mode (whose cards carry no entry) show
    // the whole page.
    const bool ganzeSeite = abschnitt.schluessel == QStringView(u"ueberblick")
                            || abschnitt.schluessel == QStringView(u"sortieren");
    const QRect ausschnitt = ganzeSeite ? seite.rect() : flaeche.adjusted(-24, -24, 24, 24) & seite.rect();
    const QImage ganz = seite.grab().toImage();
    ergebnis.bild = ganz.copy(ausschnitt);
    QPainter maler(&ergebnis.bild);
    maler.translate(-ausschnitt.topLeft());
    QList<QPoint> belegt;
    for (int i = 0; i < ziele.size(); ++i) {
        if (!ziele[i])
            continue;
        const QPoint ort = scheibenOrt(*ziele[i], belegt, ausschnitt);
        scheibeMalen(maler, ort, i + 1);
        belegt << ort;
        ++ergebnis.scheiben;
    }
    seite.resize(vorher);
    bildRuhe();
    return ergebnis;
}

// The tool bar at a phone's width with a finger swiping it both ways.
QImage leisteWischenZeichnen(WagonListProPage& seite)
{
    bildRuhe();
    const QRect leiste(seite.appBar()->mapTo(&seite, QPoint(0, 0)), seite.appBar()->size());
    QImage bild = seite.grab(leiste).toImage();
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    const QPointF mitte(bild.width() / 2.0, bild.height() / 2.0);
    const double halb = std::min(bild.width() * 0.3, 140.0);
    const QColor rot(0xD3, 0x2F, 0x2F);
    maler.setPen(QPen(rot, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    maler.drawLine(mitte - QPointF(halb, 0), mitte + QPointF(halb, 0));
    for (const int seiteZeichen : {-1, 1}) {
        const QPointF spitze = mitte + QPointF(seiteZeichen * halb, 0);
        QPainterPath pfeil;
        pfeil.moveTo(spitze);
        pfeil.lineTo(spitze + QPointF(-seiteZeichen * 12.0, -9));
        pfeil.lineTo(spitze + QPointF(-seiteZeichen * 12.0, 9));
        pfeil.closeSubpath();
        maler.fillPath(pfeil, rot);
    }
    // The fingertip on the bar.
    maler.setPen(QPen(Qt::white, 2));
    QColor finger = rot;
    finger.setAlpha(150);
    maler.setBrush(finger);
    maler.drawEllipse(mitte, 16, 16);
    return bild;
}

class ProAnleitungBilderTest : public ::testing::Test {
protected:
    ProAnleitungBilderTest()
    {
        prefs.setBool(QStringLiteral("pro_hilfe_hinweis_aus"), true);
        store.seedAll(QStringLiteral("users"), {{QStringLiteral("u1"), {{QStringLiteral("tenantId"), "t1"}}}});
        store.seedAll(QStringLiteral("unified_wagon_lists"),
                      {{QStringLiteral("L1"),
                        {{QStringLiteral("userId"), "u1"},
                         {QStringLiteral("tenantId"), "t1"},
                         {QStringLiteral("type"), "pro"},
                         {QStringLiteral("header"),
                          VeylMap{{QStringLiteral("zugnummer"), "47110"},
                                  {QStringLiteral("datum"), "05.03.2026"},
                                  {QStringLiteral("von"), "Mannheim Rbf"},
                                  {QStringLiteral("nach"), "Basel Bad Rbf"},
                                  {QStringLiteral("zugfuehrer"), "Berta Brems"},
                                  {QStringLiteral("bremsstellung"), "P"}}},
                         {QStringLiteral("wagons"),
                          VeylList{bildWagen("31805512345", "Sgns", "22.5"), bildWagen("33806652007", "Shimmns", "30"),
                                   bildWagen("37804556481", "Eanos", "0"),
                                   bildWagen("31804960255", "Zacns", "48.2")}}}}});
    }

    // The editor on the stored list, shown at the given size.
    std::unique_ptr<WagonListProPage> oeffnen(QSize groesse)
    {
        WagonListProEingaben eingaben;
        eingaben.listId = QStringLiteral("L1");
        eingaben.daten = welt.daten();
        eingaben.suchverlauf = &verlauf;
        auto seite = std::make_unique<WagonListProPage>(std::move(eingaben));
        seite->resize(groesse);
        seite->show();
        WagonListProPageState& z = seite->zustand();
        EXPECT_TRUE(waitUntil([&] { return z.wagonList.size() == 4 && !z.isBusy; }));
        // The notice of the taken-in list is not part of any picture.
        VeylSnackBarHost* host = VeylSnackBarHost::of(seite.get());
        while (host->isShowing())
            host->dismiss();
        bildRuhe();
        return seite;
    }

    // The folder the pictures go to.
    QString ziel() const
    {
        const QByteArray gegeben = qgetenv("VEYL_ANLEITUNG_BILDER");
        return gegeben.isEmpty() ? ordner.path() : QString::fromLocal8Bit(gegeben);
    }

    static bool speichern(const QImage& bild, const QString& pfad)
    {
        QImageWriter schreiber(pfad, "webp");
        schreiber.setQuality(92);
        return schreiber.write(bild);
    }

    veyl::testing::TenantTestStore store;
    FacadeWorld welt{store, sessionOf("t1", "u1", {VeylRole::driver})};
    prefs::MemoryPreferences prefs;
    compat::SearchHistoryService verlauf;
    veyl::testing::TempFolder ordner;
};

TEST_F(ProAnleitungBilderTest, every_legend_line_has_its_numbered_disc_on_the_real_editor)
{
    ASSERT_TRUE(QImageWriter::supportedImageFormats().contains("webp")) << "Qt's image-format plugins are missing";
    VeylFonts::ensureLoaded();
    testing::themeSetzen(false);
    QDir().mkpath(ziel());
    std::unique_ptr<WagonListProPage> seite = oeffnen(QSize(1280, 900));
    WagonListProPageState& z = seite->zustand();
    for (const ProAnleitungAbschnitt& abschnitt : pro_hilfe::abschnitte()) {
        const QString name = abschnitt.schluessel.toString();
        if (name == QStringLiteral("hinzufuegen") && !z.extrasOffen) {
            // The additional data are part of what the section explains.
            QAbstractButton* pfeil = nullptr;
            for (QWidget* w : bildTraeger(seite.get(), pro_hilfe::zusatzPfeil))
                if (auto* k = qobject_cast<QAbstractButton*>(w))
                    pfeil = k;
            ASSERT_NE(pfeil, nullptr);
            pfeil->click();
        }
        if (name == QStringLiteral("sortieren")) {
            ProListenAktionen::sortierenUmschalten(z, true);
            bildRuhe();
            z.sortierung().markieren(z.wagonList[1]);
            emit z.neuAufbauen();
        }
        const AbschnittBild bild = abschnittZeichnen(*seite, abschnitt);
        EXPECT_TRUE(bild.fehlend.isEmpty()) << name.toStdString() << ": " << bild.fehlend.join(u' ').toStdString();
        EXPECT_EQ(bild.scheiben, qsizetype(abschnitt.eintraege.size())) << name.toStdString();
        const QString pfad = QDir(ziel()).filePath(abschnitt.bild());
        ASSERT_TRUE(speichern(bild.bild, pfad)) << pfad.toStdString();
        const QImage gelesen(pfad);
        EXPECT_FALSE(gelesen.isNull()) << pfad.toStdString();
        EXPECT_EQ(gelesen.size(), bild.bild.size()) << name.toStdString();
    }
    ProListenAktionen::sortierenUmschalten(z, false);
    seite.reset();

    std::unique_ptr<WagonListProPage> schmal = oeffnen(QSize(420, 820));
    const QString wischen = QDir(ziel()).filePath(QStringLiteral("pro_leiste_wischen.webp"));
    ASSERT_TRUE(speichern(leisteWischenZeichnen(*schmal), wischen));
    EXPECT_FALSE(QImage(wischen).isNull());
}

// The shipped pictures: one per section and the hint's, each loads, and
// the manual's card shows it.
TEST(ProAnleitungBilderGeliefertTest, every_section_and_the_hint_have_a_picture_that_loads)
{
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("webp")) << "Qt's image-format plugins are missing";
    for (const ProAnleitungAbschnitt& abschnitt : pro_hilfe::abschnitte()) {
        const QPixmap bild = proAnleitungBild(abschnitt.bild());
        EXPECT_FALSE(bild.isNull()) << abschnitt.bild().toStdString();
        EXPECT_GT(bild.width(), 2 * kScheibenRadius) << abschnitt.bild().toStdString();
        ProAnleitungKarte karte(abschnitt);
        EXPECT_NE(karte.bild(), nullptr) << abschnitt.bild().toStdString();
    }
    EXPECT_FALSE(proAnleitungBild(QStringLiteral("pro_leiste_wischen.webp")).isNull());
    // A name that is no picture still gives nothing, and no failure.
    EXPECT_TRUE(proAnleitungBild(QStringLiteral("pro_gibt_es_nicht.webp")).isNull());
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
