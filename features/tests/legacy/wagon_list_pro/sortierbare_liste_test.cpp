// The sorting mode on screen: the reorderable list dragged by a handle, rows
// kept by identity, the marked card scrolled into view, the head bar and the
// arrows; pictures of the mode for a person to look at.
#include "legacy/wagon_list_pro/pro_hilfe.h"
#include "legacy/wagon_list_pro/sortierbare_liste.h"
#include "legacy/wagon_list_pro/wagen_sortierung.h"

#include "wagon_list_screens.h"

#include "components/veyl_overlays.h"
#include "components/veyl_widgets.h"
#include "run_task.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

using testing::screensDir;
using testing::setScreenTheme;
using veyl::testing::waitUntil;

// A plain row for a wagon: its place, its number, a position field bound
// to the ordering state and the handle.
class Zeile : public QFrame {
public:
    explicit Zeile(const WagenSatz& wagen) : m_wagen(wagen)
    {
        setFrameShape(QFrame::Box);
        setFixedHeight(60);
        auto* reihe = new QHBoxLayout(this);
        reihe->setContentsMargins(8, 4, 4, 4);
        m_platz = new QLabel(this);
        m_platz->setMinimumWidth(28);
        reihe->addWidget(m_platz);
        m_feld = new QLineEdit(this);
        m_feld->setFixedWidth(42);
        reihe->addWidget(m_feld);
        reihe->addWidget(new QLabel(wagen->value(QStringLiteral("Wagennummer")).toText(), this), 1);
        griff = new ZiehGriff(this);
        reihe->addWidget(griff);
    }
    void binden(PositionsEingabe* eingabe, int platz)
    {
        m_platz->setText(QString::number(platz + 1));
        if (m_eingabe == eingabe)
            return;
        QObject::disconnect(m_verbindung);
        m_eingabe = eingabe;
        m_feld->setText(eingabe ? eingabe->text() : QString());
        if (eingabe)
            m_verbindung = QObject::connect(eingabe, &PositionsEingabe::textGeaendert, m_feld, &QLineEdit::setText);
    }

    ZiehGriff* griff;

private:
    WagenSatz m_wagen;
    QLabel* m_platz;
    QLineEdit* m_feld;
    PositionsEingabe* m_eingabe = nullptr;
    QMetaObject::Connection m_verbindung;
};

// A sorting screen as an editor builds it: head bar, list, arrows.
class SortierSeite : public QWidget {
public:
    explicit SortierSeite(const QStringList& namen)
    {
        for (const QString& name : namen)
            wagen.append(std::make_shared<VeylMap>(VeylMap{{QStringLiteral("Wagennummer"), name}}));
        sortierung = new WagenSortierung(wagen, this);
        sortierung->umschalten(true);
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(0);
        kopf = sortierKopfleiste(
            this, [this] { ++beendet; }, [this] { aendern([this] { return sortierung->rueckgaengig(); }); },
            [this] { aendern([this] { return sortierung->umkehren(); }); });
        spalte->addWidget(kopf);
        liste = new SortierbareListe(
            [this](SortierbareListe::Schluessel key) {
                for (const WagenSatz& w : wagen)
                    if (w.get() == key)
                        return static_cast<QWidget*>(new Zeile(w));
                return static_cast<QWidget*>(nullptr);
            },
            [this](SortierbareListe::Schluessel, QWidget* zeile, int platz) {
                auto* z = static_cast<Zeile*>(zeile);
                z->binden(sortierung->positionen().value(platz), platz);
                if (wagen[platz] == sortierung->markiert()) {
                    z->setLineWidth(3);
                    sortierung->setMarkierteKarte(z);
                } else {
                    z->setLineWidth(1);
                }
            },
            this);
        liste->setRaender(4, 80);
        liste->setAbstand(8);
        spalte->addWidget(liste, 1);
        QObject::connect(liste, &SortierbareListe::verschoben, this, [this](int alt, int neu) {
            sortierung->umordnen(alt, neu);
            neuBauen();
        });
        neuBauen();
    }

    void aendern(const std::function<bool()>& schritt)
    {
        if (schritt())
            neuBauen();
    }

    void neuBauen()
    {
        QList<SortierbareListe::Schluessel> keys;
        for (const WagenSatz& w : wagen)
            keys.append(w.get());
        liste->setzen(keys);
        delete pfeile;
        pfeile = schiebePfeile(this, *sortierung, [this](int schritt) {
            if (sortierung->schieben(schritt)) {
                neuBauen();
                sortierung->markierteSichtbarHalten(schritt);
            }
        });
        if (pfeile) {
            pfeile->move(width() - pfeile->width() - 16, height() - pfeile->height() - 16);
            pfeile->show();
            pfeile->raise();
        }
    }

    QStringList namen() const
    {
        QStringList texte;
        for (const WagenSatz& w : wagen)
            texte << w->value(QStringLiteral("Wagennummer")).toText();
        return texte;
    }

    QList<WagenSatz> wagen;
    WagenSortierung* sortierung;
    QWidget* kopf;
    SortierbareListe* liste;
    QWidget* pfeile = nullptr;
    int beendet = 0;
};

Zeile* zeileVon(const SortierSeite& seite, int platz)
{
    return static_cast<Zeile*>(seite.liste->zeileAn(platz));
}

// --- Drag ------------------------------------------------------------------------

TEST(SortierbareListeTest, dragging_the_first_row_by_its_handle_to_the_third_place)
{
    SortierSeite seite({"A", "B", "C", "D"});
    seite.resize(480, 600);
    seite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&seite));
    QWidget* zeileA = seite.liste->zeileAn(0);
    ZiehGriff* griff = zeileVon(seite, 0)->griff;
    QWidget* sicht = seite.liste->viewport();

    // The handle moves with its row: every point is given in the viewport's terms.
    const QPoint start = griff->mapTo(sicht, griff->rect().center());
    const auto bei = [&](int dy) { return griff->mapFrom(sicht, start + QPoint(0, dy)); };
    QTest::mousePress(griff, Qt::LeftButton, {}, bei(0));
    // Rows are 60 high, 8 apart from y = 4. Without A, B's middle lies at 34, C's at 102 and
    // D's at 170: A's middle (the pointer) between C's and D's gives the third place.
    // The moves of a held button, as the window hands them to the pressed handle.
    for (int dy = 10; dy <= 100; dy += 15) {
        QMouseEvent bewegung(QEvent::MouseMove, bei(dy), griff->mapToGlobal(bei(dy)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(griff, &bewegung);
    }
    EXPECT_TRUE(seite.liste->ziehtGerade());
    QTest::mouseRelease(griff, Qt::LeftButton, {}, bei(100));

    EXPECT_EQ(seite.namen(), (QStringList{"B", "C", "A", "D"}));
    // The row moved with its wagon; nothing was built anew.
    EXPECT_EQ(seite.liste->zeileAn(2), zeileA);
    EXPECT_LT(seite.liste->zeileAn(1)->y(), zeileA->y());
    EXPECT_TRUE(seite.sortierung->kannRueckgaengig());
}

TEST(SortierbareListeTest, a_press_on_the_row_outside_its_handle_drags_nothing)
{
    SortierSeite seite({"A", "B", "C"});
    seite.resize(480, 500);
    seite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&seite));
    QWidget* zeile = seite.liste->zeileAn(0);
    QTest::mousePress(zeile, Qt::LeftButton, {}, QPoint(100, 30));
    QTest::mouseMove(zeile, QPoint(100, 200));
    QTest::mouseRelease(zeile, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_EQ(seite.namen(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(seite.sortierung->kannRueckgaengig());
}

TEST(SortierbareListeTest, rows_are_kept_by_identity_and_rows_of_gone_wagons_go)
{
    SortierSeite seite({"A", "A", "B"});
    QWidget* erstes = seite.liste->zeileAn(0);
    QWidget* zweites = seite.liste->zeileAn(1);
    ASSERT_NE(erstes, zweites);
    seite.aendern([&] { return seite.sortierung->umkehren(); });
    EXPECT_EQ(seite.liste->zeileAn(2), erstes);
    EXPECT_EQ(seite.liste->zeileAn(1), zweites);

    QPointer<QWidget> weg = seite.liste->zeileAn(0);
    seite.wagen.removeFirst();
    seite.neuBauen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(weg);
    EXPECT_EQ(seite.liste->schluessel().size(), 2);
}

// --- Arrows and scrolling ----------------------------------------------------------

TEST(SortierbareListeTest, arrows_follow_the_mark_and_are_disabled_at_the_ends)
{
    SortierSeite seite({"A", "B", "C"});
    EXPECT_EQ(seite.pfeile, nullptr);

    seite.sortierung->markieren(seite.wagen.first());
    seite.neuBauen();
    ASSERT_NE(seite.pfeile, nullptr);
    auto* hoch = seite.pfeile->findChild<QAbstractButton*>(QStringLiteral("wagen_hoch"));
    auto* runter = seite.pfeile->findChild<QAbstractButton*>(QStringLiteral("wagen_runter"));
    ASSERT_TRUE(hoch && runter);
    EXPECT_FALSE(hoch->isEnabled());
    EXPECT_TRUE(runter->isEnabled());
    EXPECT_EQ(hoch->toolTip(), "Eine Position nach oben");
    EXPECT_EQ(runter->toolTip(), "Eine Position nach unten");
    EXPECT_EQ(seite.pfeile->accessibleName(), "Wagen schieben");
    EXPECT_EQ(seite.pfeile->accessibleDescription(), "Lange drücken markiert, Pfeile schieben ihn.");

    runter->click();
    runter = seite.pfeile->findChild<QAbstractButton*>(QStringLiteral("wagen_runter"));
    runter->click();
    EXPECT_EQ(seite.namen(), (QStringList{"B", "C", "A"}));
    EXPECT_FALSE(seite.pfeile->findChild<QAbstractButton*>(QStringLiteral("wagen_runter"))->isEnabled());
    EXPECT_TRUE(seite.pfeile->findChild<QAbstractButton*>(QStringLiteral("wagen_hoch"))->isEnabled());

    // Off, the arrows go.
    seite.sortierung->umschalten(false);
    seite.neuBauen();
    EXPECT_EQ(seite.pfeile, nullptr);
}

TEST(SortierbareListeTest, one_marked_wagon_alone_cannot_move)
{
    SortierSeite seite({"A"});
    seite.sortierung->markieren(seite.wagen.first());
    seite.neuBauen();
    ASSERT_NE(seite.pfeile, nullptr);
    for (const char* tag : {"wagen_hoch", "wagen_runter"})
        EXPECT_FALSE(seite.pfeile->findChild<QAbstractButton*>(QString::fromLatin1(tag))->isEnabled()) << tag;
}

TEST(SortierbareListeTest, the_marked_card_is_scrolled_into_view_at_the_edge_it_moves_to)
{
    QStringList namen;
    for (int i = 1; i <= 20; ++i)
        namen << QStringLiteral("W%1").arg(i);
    SortierSeite seite(namen);
    seite.resize(480, 400);
    seite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&seite));
    QScrollBar* leiste = seite.liste->verticalScrollBar();
    QWidget* sicht = seite.liste->viewport();

    // The seventh wagon sits below the visible part; pushing it down keeps it at the bottom edge.
    seite.sortierung->markieren(seite.wagen[6]);
    seite.neuBauen();
    seite.pfeile->findChild<QAbstractButton*>(QStringLiteral("wagen_runter"))->click();
    QWidget* karte = seite.sortierung->markierteKarte();
    ASSERT_NE(karte, nullptr);
    const auto unten = [&] { return karte->mapTo(sicht, QPoint(0, karte->height())).y(); };
    ASSERT_TRUE(waitUntil([&] { return leiste->value() > 0 && unten() == sicht->height(); }, std::chrono::seconds(2)));

    // Pushed up from the top edge, it comes in at the top edge.
    leiste->setValue(leiste->maximum());
    seite.pfeile->findChild<QAbstractButton*>(QStringLiteral("wagen_hoch"))->click();
    ASSERT_TRUE(waitUntil([&] { return karte->mapTo(sicht, QPoint(0, 0)).y() == 0; }, std::chrono::seconds(2)));
    EXPECT_EQ(seite.namen()[6], "W7");
}

// --- Head bar ------------------------------------------------------------------------

TEST(SortierbareListeTest, the_head_bar_disables_absent_actions_and_ends_by_arrow_and_tick)
{
    int beendet = 0;
    QWidget eltern;
    QWidget* leiste = sortierKopfleiste(&eltern, [&] { ++beendet; }, {}, {});
    const auto knopf = [&](const char* name) {
        return leiste->findChild<QAbstractButton*>(QString::fromLatin1(name));
    };
    ASSERT_TRUE(knopf("sortierenRueckgaengig") && knopf("sortierenUmkehren"));
    EXPECT_FALSE(knopf("sortierenRueckgaengig")->isEnabled());
    EXPECT_FALSE(knopf("sortierenUmkehren")->isEnabled());
    EXPECT_EQ(knopf("sortierenZurueck")->toolTip(), "Zurück zur Wagenliste");
    EXPECT_EQ(knopf("sortierenUmkehren")->toolTip(), "Reihenfolge umkehren");
    EXPECT_EQ(knopf("sortierenBeenden")->toolTip(), "Sortieren beenden");
    EXPECT_EQ(knopf("sortierenRueckgaengig")->accessibleName(), "Rückgängig");
    EXPECT_EQ(knopf("sortierenUmkehren")->accessibleDescription(), "Ganze Reihenfolge umdrehen.");
    EXPECT_EQ(ProHilfe::eintragVon(knopf("sortierenBeenden")), &pro_hilfe::sortieren);
    knopf("sortierenZurueck")->click();
    knopf("sortierenBeenden")->click();
    EXPECT_EQ(beendet, 2);
}

TEST(SortierbareListeTest, a_long_press_on_undo_opens_its_help_and_undoes_nothing)
{
    SortierSeite seite({"A", "B", "C"});
    seite.resize(480, 600);
    seite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&seite));
    seite.aendern([&] { return seite.sortierung->umkehren(); });
    auto* rueck = seite.kopf->findChild<QAbstractButton*>(QStringLiteral("sortierenRueckgaengig"));
    ASSERT_TRUE(rueck->isEnabled());

    QTest::mousePress(rueck, Qt::LeftButton, {}, rueck->rect().center());
    VeylBottomSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = seite.findChild<VeylBottomSheet*>()) != nullptr; }));
    QTest::mouseRelease(rueck, Qt::LeftButton, {}, rueck->rect().center());
    EXPECT_EQ(seite.namen(), (QStringList{"C", "B", "A"}));
    auto* blatt = sheet->findChild<ProHilfeBlatt*>();
    ASSERT_NE(blatt, nullptr);
    EXPECT_EQ(&blatt->eintrag(), &pro_hilfe::rueckgaengig);
    sheet->done(0);

    // A short tap still undoes.
    QTest::mouseClick(rueck, Qt::LeftButton, {}, rueck->rect().center());
    EXPECT_EQ(seite.namen(), (QStringList{"A", "B", "C"}));
}

TEST(SortierbareListeTest, a_disabled_button_still_explains_itself_on_a_long_press)
{
    SortierSeite seite({"A"});
    seite.resize(480, 400);
    seite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&seite));
    auto* umkehren = seite.kopf->findChild<QAbstractButton*>(QStringLiteral("sortierenUmkehren"));
    umkehren->setEnabled(false);
    QTest::mousePress(umkehren, Qt::LeftButton, {}, umkehren->rect().center());
    VeylBottomSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = seite.findChild<VeylBottomSheet*>()) != nullptr; }));
    QTest::mouseRelease(umkehren, Qt::LeftButton, {}, umkehren->rect().center());
    EXPECT_EQ(&sheet->findChild<ProHilfeBlatt*>()->eintrag(), &pro_hilfe::umkehren);
    sheet->done(0);
}

// --- Pictures --------------------------------------------------------------------------

TEST(SortierbareListeTest, pictures_of_the_sorting_mode)
{
    for (const bool dunkel : {false, true}) {
        setScreenTheme(dunkel);
        SortierSeite seite({"31 80 4960 255-6", "33 80 6652 007-7", "37 80 4550 012-3", "31 81 6651 234-0",
                            "33 68 4955 101-2", "21 80 2451 777-4"});
        seite.resize(480, 640);
        seite.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&seite));
        seite.sortierung->markieren(seite.wagen[2]);
        seite.sortierung->positionen()[4]->setText(QStringLiteral("9"));
        seite.neuBauen();
        seite.aendern([&] { return seite.sortierung->schieben(-1); });
        QCoreApplication::processEvents();
        EXPECT_TRUE(seite.grab().save(QDir(screensDir()).filePath(
            dunkel ? QStringLiteral("sortieren_dunkel.png") : QStringLiteral("sortieren_hell.png"))));
    }
    setScreenTheme(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
