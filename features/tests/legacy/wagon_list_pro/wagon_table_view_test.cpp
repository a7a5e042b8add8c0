// The wagon table: the rows as a pure function (cells, brake columns, row
// colours, the width of "Bemerkung / RID"), then the view offscreen: the
// frozen "Nr." column, the header following the rows, the extra columns,
// taps, long presses, the row menu and the wheel; pictures.
#include "legacy/wagon_list_pro/wagon_table_view.h"

#include "bildschirm_test_support.h"
#include "run_task.h"

#include "value/veyl_value.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

// A complete wagon (no missing required fields).
VeylMap wagen(const QString& nummer, double leer = 22, double ladung = 30)
{
    return VeylMap{{QStringLiteral("Wagennummer"), nummer},
                   {QStringLiteral("Wagennummer_RAW_11_DIGIT"), QString(nummer).remove(QLatin1Char(' ')).left(11)},
                   {QStringLiteral("Gattung"), QStringLiteral("Sgns")},
                   {QStringLiteral("Achsen"), 4},
                   {QStringLiteral("LüP"), 19.74},
                   {QStringLiteral("Leergewicht"), leer},
                   {QStringLiteral("Gewicht Ladung"), ladung},
                   {QStringLiteral("Max Ladung"), 68.0},
                   {QStringLiteral("Bremsgewicht (leer)"), 30.0},
                   {QStringLiteral("Bremsgewicht (beladen)"), 58.0},
                   {QStringLiteral("Umstellgewicht1"), 40.0},
                   {QStringLiteral("Bremsgewicht (berechnet)"), 58.0}};
}

const WagenTabellenZeile& zeile(const WagenTabelle& t, int i)
{
    return t.zeilen.at(i);
}

TEST(WagenTabelleTest, missing_axles_and_number)
{
    VeylMap w = wagen(QStringLiteral("31 80 4956 123"));
    w.remove(QStringLiteral("Achsen"));
    w.remove(QStringLiteral("Wagennummer"));
    const WagenTabelle t = WagenTabelle::aus({w}, {}, QStringLiteral("P"), std::nullopt);
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::achsen), QStringLiteral("4"));
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::wagennummer), QStringLiteral("?"));
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::nr), QStringLiteral("1"));
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::gesamt), QStringLiteral("52,0"));
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::luep), QStringLiteral("19,7"));
}

TEST(WagenTabelleTest, cut_off_brake_shows_zero_in_red_under_p_over_every_other_colour)
{
    VeylMap w = wagen(QStringLiteral("1"));
    w.insert(QStringLiteral("isBrakeCutOff"), true);
    w.insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1"));
    w.remove(QStringLiteral("Gattung"));
    const WagenTabelle t = WagenTabelle::aus({w}, {}, QStringLiteral("G"), 0);
    const WagenTabellenZeile& z = zeile(t, 0);
    EXPECT_EQ(z.text(WagenSpalte::p), QStringLiteral("0,0"));
    EXPECT_TRUE(z.pRot);
    EXPECT_EQ(z.text(WagenSpalte::g), QString());
    EXPECT_EQ(z.farbe, ZeilenFarbe::abgeschaltet);
    EXPECT_TRUE(z.abgeschaltet);
    EXPECT_TRUE(z.schaden);
    EXPECT_EQ(z.fehlend, QStringList{QStringLiteral("Gattung")});
}

TEST(WagenTabelleTest, row_colours_in_their_order)
{
    VeylMap schaden = wagen(QStringLiteral("3"));
    schaden.insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1"));
    VeylMap unvollstaendig = schaden;
    unvollstaendig.remove(QStringLiteral("LüP"));
    const WagenTabelle t = WagenTabelle::aus(
        {wagen(QStringLiteral("0")), wagen(QStringLiteral("1")), wagen(QStringLiteral("2")), schaden, unvollstaendig,
         wagen(QStringLiteral("5"))},
        {}, QStringLiteral("P"), 5);
    EXPECT_EQ(zeile(t, 0).farbe, ZeilenFarbe::gerade);
    EXPECT_EQ(zeile(t, 1).farbe, ZeilenFarbe::ungerade);
    EXPECT_EQ(zeile(t, 2).farbe, ZeilenFarbe::gerade) << "the third row has the surface colour";
    EXPECT_EQ(zeile(t, 3).farbe, ZeilenFarbe::schaden);
    EXPECT_EQ(zeile(t, 4).farbe, ZeilenFarbe::unvollstaendig) << "incomplete over damage codes";
    EXPECT_EQ(zeile(t, 5).farbe, ZeilenFarbe::hervorgehoben);
    EXPECT_EQ(zeile(t, 4).fehlendHinweis(), QStringLiteral("Zum Ergänzen antippen. Es fehlt:\n• LüP"));
}

TEST(WagenTabelleTest, brake_columns_follow_the_wagon_positions)
{
    VeylMap inG = wagen(QStringLiteral("1"));
    inG.insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("G"));
    VeylMap ohneBremsgewicht = wagen(QStringLiteral("2"));
    ohneBremsgewicht.insert(QStringLiteral("Bremsgewicht (berechnet)"), 0.0);
    const WagenTabelle t = WagenTabelle::aus({inG, ohneBremsgewicht}, {}, QStringLiteral("P"), std::nullopt);
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::g), QStringLiteral("58,0"));
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::p), QString());
    EXPECT_EQ(zeile(t, 1).text(WagenSpalte::p), QStringLiteral("0,0"));
    EXPECT_FALSE(zeile(t, 1).pRot);
    EXPECT_EQ(zeile(t, 1).text(WagenSpalte::g), QString());
}

TEST(WagenTabelleTest, remark_with_destination_and_dangerous_goods)
{
    VeylMap w = wagen(QStringLiteral("1"));
    w.insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203"));
    VeylMap mitZiel = w;
    mitZiel.insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("MH"));
    VeylMap leeresZiel = w;
    leeresZiel.insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("  "));
    const WagenTabelle t = WagenTabelle::aus({w, mitZiel, leeresZiel}, {}, QStringLiteral("P"), std::nullopt);
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::bemerkung), QStringLiteral("1203"));
    EXPECT_EQ(zeile(t, 1).text(WagenSpalte::bemerkung), QStringLiteral("→ MH  1203"));
    EXPECT_EQ(zeile(t, 2).text(WagenSpalte::bemerkung), QStringLiteral("1203"));
}

TEST(WagenTabelleTest, remark_width_from_the_longest_dangerous_goods_text)
{
    EXPECT_EQ(WagenTabelle::aus({}, {}, QStringLiteral("P"), std::nullopt).bemerkungBreite, 140);
    VeylMap lang = wagen(QStringLiteral("1"));
    lang.insert(QStringLiteral("Sonstiges RID"), QString(60, QLatin1Char('x')));
    lang.insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QString(40, QLatin1Char('y')));
    EXPECT_EQ(WagenTabelle::aus({lang}, {}, QStringLiteral("P"), std::nullopt).bemerkungBreite, 400)
        << "452 is cut to 400";
    VeylMap mittel = wagen(QStringLiteral("1"));
    mittel.insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN ") + QString(20, QLatin1Char('x')));
    EXPECT_EQ(WagenTabelle::aus({mittel}, {}, QStringLiteral("P"), std::nullopt).bemerkungBreite, 164)
        << "20 × 7.2 + 20, the destination and \"UN \" do not count";
}

TEST(WagenTabelleTest, maximum_load_from_the_master_data_and_the_load_ratio)
{
    VeylMap ohneMax = wagen(QStringLiteral("31 80 4956 123"), 20, 30);
    ohneMax.insert(QStringLiteral("Max Ladung"), 0.0);
    QHash<QString, VeylMap> cache{{QStringLiteral("31804956123"), VeylMap{{QStringLiteral("Max Ladung"), 25.0}}}};
    WagenTabelle t = WagenTabelle::aus({ohneMax}, cache, QStringLiteral("P"), std::nullopt);
    EXPECT_DOUBLE_EQ(zeile(t, 0).maxLadung, 25);
    EXPECT_DOUBLE_EQ(zeile(t, 0).auslastung, 1.2);
    EXPECT_TRUE(zeile(t, 0).ueberladen());
    EXPECT_EQ(zeile(t, 0).text(WagenSpalte::maxLadung), QStringLiteral("25,0"));

    t = WagenTabelle::aus({ohneMax}, {}, QStringLiteral("P"), std::nullopt);
    EXPECT_EQ(zeile(t, 0).maxLadung, 0);
    EXPECT_EQ(zeile(t, 0).auslastung, 0);
    EXPECT_FALSE(zeile(t, 0).ueberladen());
}

TEST(WagenTabelleTest, extra_columns_between_remark_and_status)
{
    const QList<WagenSpalte> ohne = WagenTabelle::spalten(false);
    EXPECT_EQ(ohne.size(), 13);
    EXPECT_EQ(ohne.first(), WagenSpalte::nr);
    EXPECT_EQ(ohne.at(ohne.indexOf(WagenSpalte::bemerkung) + 1), WagenSpalte::status);
    const QList<WagenSpalte> mit = WagenTabelle::spalten(true);
    EXPECT_EQ(mit.size(), 19);
    EXPECT_EQ(mit.at(mit.indexOf(WagenSpalte::bemerkung) + 1), WagenSpalte::sohle);
    EXPECT_EQ(mit.at(mit.indexOf(WagenSpalte::revision) + 1), WagenSpalte::status);
}

// --- the view ---------------------------------------------------------------------

struct Aufrufe {
    QStringList liste;
    WagonTableView::Aktionen aktionen(bool mitZiel)
    {
        const auto merke = [this](const char* name) { return [this, name](int i) { liste << QStringLiteral("%1 %2").arg(name).arg(i); }; };
        WagonTableView::Aktionen a{merke("bearbeiten"), merke("lang"), merke("loeschen"), merke("bremse"),
                                   merke("schaden"), merke("details"), {}};
        if (mitZiel)
            a.bestimmungsort = merke("ziel");
        return a;
    }
};

QList<VeylMap> zehnWagen()
{
    QList<VeylMap> liste;
    for (int i = 0; i < 10; ++i)
        liste << wagen(QStringLiteral("31 80 4956 %1").arg(100 + i));
    liste[2].insert(QStringLiteral("isBrakeCutOff"), true);
    liste[3].insert(QStringLiteral("Schadcodes"), QStringLiteral("6.1, 7.2"));
    liste[4].remove(QStringLiteral("Gattung"));
    liste[5].insert(QStringLiteral("Gewicht Ladung"), 80.0);
    liste[6].insert(QStringLiteral("Sonstiges RID"), QStringLiteral("UN 1203 Benzin, Gef 3"));
    liste[6].insert(QStringLiteral("Bestimmungsbahnhof Kürzel"), QStringLiteral("MH"));
    liste[7].insert(QStringLiteral("individuelleBremsstellung"), QStringLiteral("G"));
    return liste;
}

void zeigen(QWidget& w, QSize groesse)
{
    w.resize(groesse);
    w.show();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QStringList sichtbareEintraege(QMenu& m)
{
    QStringList result;
    for (QAction* a : m.actions())
        if (a->isVisible() || !a->data().isNull())
            result << (a->isSeparator() ? QStringLiteral("—") : a->data().toString());
    result.removeAll(QString());
    return result;
}

TEST(WagonTableViewTest, menu_has_five_entries_or_six_with_the_destination)
{
    Aufrufe a;
    WagonTableView ohne(zehnWagen(), {}, QStringLiteral("P"), std::nullopt, a.aktionen(false));
    std::unique_ptr<QMenu> m(ohne.menue(3, nullptr));
    EXPECT_EQ(sichtbareEintraege(*m), (QStringList{QStringLiteral("edit"), QStringLiteral("toggle_brake"),
                                                  QStringLiteral("detail"), QStringLiteral("damage"),
                                                  QStringLiteral("—"), QStringLiteral("delete")}));
    WagonTableView mit(zehnWagen(), {}, QStringLiteral("P"), std::nullopt, a.aktionen(true));
    std::unique_ptr<QMenu> m2(mit.menue(3, nullptr));
    EXPECT_EQ(sichtbareEintraege(*m2).size(), 7);
    EXPECT_EQ(sichtbareEintraege(*m2).at(2), QStringLiteral("destination"));
    for (QAction* act : m2->actions())
        if (!act->data().isNull())
            act->trigger();
    EXPECT_EQ(a.liste, (QStringList{QStringLiteral("bearbeiten 3"), QStringLiteral("bremse 3"), QStringLiteral("ziel 3"),
                                    QStringLiteral("details 3"), QStringLiteral("schaden 3"),
                                    QStringLiteral("loeschen 3")}));
}

TEST(WagonTableViewTest, nr_column_stays_while_the_rest_and_the_header_scroll)
{
    bildschirm::themeSetzen(false);
    Aufrufe a;
    WagonTableView view(zehnWagen(), {}, QStringLiteral("P"), std::nullopt, a.aktionen(false));
    zeigen(view, QSize(420, 400));
    QScrollBar* quer = view.tabelle()->horizontalScrollBar();
    ASSERT_GT(quer->maximum(), 0);
    const QPoint nrVorher = view.nrSpalte()->pos();
    quer->setValue(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.nrSpalte()->pos(), nrVorher);
    EXPECT_EQ(view.tabelle()->horizontalHeader()->offset(), 200) << "the header follows the rows";
    EXPECT_EQ(view.nrSpalte()->columnWidth(0), 40);
    EXPECT_EQ(view.tabelle()->columnWidth(view.modell().spaltenIndex(WagenSpalte::bemerkung)),
              view.modell().tabelle().bemerkungBreite);

    // The rows scroll down with the frozen column.
    view.tabelle()->verticalScrollBar()->setValue(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.nrSpalte()->verticalScrollBar()->value(), 100);
}

TEST(WagonTableViewTest, wheel_scrolls_sideways_only_horizontally_or_with_shift)
{
    bildschirm::themeSetzen(false);
    Aufrufe a;
    WagonTableView view(zehnWagen(), {}, QStringLiteral("P"), std::nullopt, a.aktionen(false));
    zeigen(view, QSize(420, 1200));
    QScrollBar* quer = view.tabelle()->horizontalScrollBar();
    QWidget* vp = view.tabelle()->viewport();
    const QPointF punkt(100, 100);
    QWheelEvent senkrecht(punkt, vp->mapToGlobal(punkt), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &senkrecht);
    EXPECT_EQ(quer->value(), 0);
    QWheelEvent mitShift(punkt, vp->mapToGlobal(punkt), {}, QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                         Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &mitShift);
    EXPECT_EQ(quer->value(), 100);
    QWheelEvent waagrecht(punkt, vp->mapToGlobal(punkt), {}, QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vp, &waagrecht);
    EXPECT_EQ(quer->value(), 200);
}

TEST(WagonTableViewTest, tap_edits_long_press_and_header_arrows)
{
    bildschirm::themeSetzen(false);
    Aufrufe a;
    WagonTableView view(zehnWagen(), {}, QStringLiteral("P"), std::nullopt, a.aktionen(false));
    zeigen(view, QSize(1100, 800));
    QTableView* t = view.tabelle();
    const QRect zelle = t->visualRect(view.modell().index(1, view.modell().spaltenIndex(WagenSpalte::gattung)));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, zelle.center());
    EXPECT_EQ(a.liste, QStringList{QStringLiteral("bearbeiten 1")});

    a.liste.clear();
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, zelle.center());
    EXPECT_TRUE(::veyl::testing::waitUntil([&] { return !a.liste.isEmpty(); }));
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, zelle.center());
    EXPECT_EQ(a.liste, QStringList{QStringLiteral("lang 1")}) << "a long press is not also a tap";

    EXPECT_FALSE(view.extrasSichtbar());
    const int spalten = view.modell().columnCount();
    const int pfeil = view.modell().spaltenIndex(WagenSpalte::menue);
    EXPECT_EQ(view.modell().headerData(pfeil, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Zusatzspalten einblenden"));
    emit t->horizontalHeader()->sectionClicked(pfeil);
    EXPECT_TRUE(view.extrasSichtbar());
    EXPECT_EQ(view.modell().columnCount(), spalten + 6);
    EXPECT_EQ(view.modell().headerData(view.modell().spaltenIndex(WagenSpalte::menue), Qt::Horizontal,
                                       Qt::ToolTipRole)
                  .toString(),
              QStringLiteral("Zusatzspalten ausblenden"));
    view.setzen(zehnWagen(), {}, QStringLiteral("G"), 0);
    EXPECT_TRUE(view.extrasSichtbar()) << "new inputs keep the extra columns";
}

TEST(WagonTableViewTest, empty_list_shows_the_header_only)
{
    Aufrufe a;
    WagonTableView view({}, {}, QStringLiteral("P"), std::nullopt, a.aktionen(false));
    EXPECT_EQ(view.modell().rowCount(), 0);
    EXPECT_EQ(view.tabelle()->columnWidth(view.modell().spaltenIndex(WagenSpalte::bemerkung)), 140);
}

TEST(WagonTableViewTest, pictures_scrolled_and_with_extras)
{
    for (bool dunkel : {false, true}) {
        bildschirm::themeSetzen(dunkel);
        Aufrufe a;
        WagonTableView view(zehnWagen(), {}, QStringLiteral("P"), 1, a.aktionen(true));
        view.resize(560, 460);
        EXPECT_TRUE(bildschirm::speichern(view, QStringLiteral("wagentabelle"), dunkel));
        view.tabelle()->horizontalScrollBar()->setValue(260);
        view.tabelle()->verticalScrollBar()->setValue(120);
        EXPECT_TRUE(bildschirm::speichern(view, QStringLiteral("wagentabelle_gerollt"), dunkel));
        view.setExtrasSichtbar(true);
        view.resize(1500, 460);
        EXPECT_TRUE(bildschirm::speichern(view, QStringLiteral("wagentabelle_zusatzspalten"), dunkel));
    }
    bildschirm::themeSetzen(false);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
