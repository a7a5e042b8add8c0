// The ordering of an editor's wagon list: typed order, wrong positions,
// pushing the marked wagon, drag, reverse and the one undo step.
#include "legacy/wagon_list_pro/wagen_sortierung.h"

#include <QPointer>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace veyl::legacy::wagon_list_pro {
namespace {

WagenSatz wagen(const QString& name)
{
    return std::make_shared<VeylMap>(VeylMap{{QStringLiteral("Wagennummer"), name}});
}

QList<WagenSatz> liste(const QStringList& namen)
{
    QList<WagenSatz> wagenliste;
    for (const QString& name : namen)
        wagenliste.append(wagen(name));
    return wagenliste;
}

QStringList namen(const QList<WagenSatz>& wagenliste)
{
    QStringList texte;
    for (const WagenSatz& w : wagenliste)
        texte << w->value(QStringLiteral("Wagennummer")).toText();
    return texte;
}

QStringList felder(const WagenSortierung& sortierung)
{
    QStringList texte;
    for (const PositionsEingabe* feld : sortierung.positionen())
        texte << feld->text();
    return texte;
}

void tippen(WagenSortierung& sortierung, const QStringList& texte)
{
    for (int i = 0; i < texte.size(); ++i)
        sortierung.positionen()[i]->setText(texte[i]);
}

const QStringList kAbc = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// --- Typed order -----------------------------------------------------------------

struct FalscheReihung {
    const char* name;
    int zeile;
    const char* text;
};

TEST(WagenSortierungTest, a_wrong_typed_order_names_the_count_and_changes_nothing)
{
    const FalscheReihung faelle[] = {
        {"empty_field", 5, ""}, {"zero", 0, "0"}, {"above_the_count", 11, "13"}, {"twice", 7, "4"}, {"letters", 2, "x"},
    };
    for (const FalscheReihung& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QStringList zwoelf;
        for (int i = 1; i <= 12; ++i)
            zwoelf << QStringLiteral("W%1").arg(i);
        QList<WagenSatz> wagenliste = liste(zwoelf);
        WagenSortierung sortierung(wagenliste);
        sortierung.umschalten(true);
        sortierung.positionen()[fall.zeile]->setText(QString::fromUtf8(fall.text));
        const QStringList getippt = felder(sortierung);

        EXPECT_EQ(sortierung.reihungUebernehmen(),
                  std::optional<QString>(
                      QStringLiteral("Fehler in Sortierspalte: Bitte eindeutige Zahlen von 1 bis 12 eingeben.")));
        EXPECT_EQ(namen(wagenliste), zwoelf);
        EXPECT_EQ(felder(sortierung), getippt);
        EXPECT_FALSE(sortierung.kannRueckgaengig());
    }
}

TEST(WagenSortierungTest, a_typed_order_is_taken_over_and_undone_once)
{
    QList<WagenSatz> wagenliste = liste(kAbc);
    const QList<WagenSatz> vorher = wagenliste;
    WagenSortierung sortierung(wagenliste);
    sortierung.umschalten(true);
    tippen(sortierung, {QStringLiteral("3"), QStringLiteral(" 1 "), QStringLiteral("+2")});

    EXPECT_EQ(sortierung.reihungUebernehmen(), std::nullopt);
    EXPECT_EQ(namen(wagenliste), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(felder(sortierung), (QStringList{"1", "2", "3"}));

    EXPECT_TRUE(sortierung.rueckgaengig());
    EXPECT_EQ(wagenliste, vorher);
    EXPECT_FALSE(sortierung.rueckgaengig());
}

TEST(WagenSortierungTest, typed_order_needs_one_field_per_wagon)
{
    QList<WagenSatz> wagenliste = liste(kAbc);
    WagenSortierung sortierung(wagenliste);
    // Not switched on: no fields yet.
    EXPECT_TRUE(sortierung.reihungUebernehmen());
    sortierung.umschalten(true);
    wagenliste.append(wagen(QStringLiteral("D")));
    EXPECT_EQ(sortierung.reihungUebernehmen(),
              std::optional<QString>(QStringLiteral("Fehler in Sortierspalte: Bitte eindeutige Zahlen von 1 bis 4 eingeben.")));
}

TEST(WagenSortierungTest, wrong_positions_are_marked_but_empty_ones_are_not)
{
    QList<WagenSatz> wagenliste = liste({"A", "B", "C", "D", "E"});
    WagenSortierung sortierung(wagenliste);
    sortierung.umschalten(true);
    tippen(sortierung, {"1", "", "1", "0", "99"});
    EXPECT_EQ(sortierung.falschePositionen(), (QSet<int>{0, 2, 3, 4}));

    tippen(sortierung, {"5", "4", "3", "-2", "x"});
    EXPECT_EQ(sortierung.falschePositionen(), (QSet<int>{3, 4}));

    tippen(sortierung, {"2", "2", "2", "1", "5"});
    EXPECT_EQ(sortierung.falschePositionen(), (QSet<int>{0, 1, 2}));
}

// --- Marked wagon and arrows --------------------------------------------------------

TEST(WagenSortierungTest, the_marked_wagon_is_told_apart_by_identity)
{
    QList<WagenSatz> wagenliste = liste({"A", "A", "B"});
    WagenSortierung sortierung(wagenliste);
    sortierung.umschalten(true);
    sortierung.markieren(wagenliste[1]);
    EXPECT_EQ(sortierung.markierterPlatz(), 1);

    ASSERT_TRUE(sortierung.schieben(+1));
    EXPECT_EQ(sortierung.markierterPlatz(), 2);
    EXPECT_EQ(sortierung.markiert(), wagenliste[2]);
    EXPECT_EQ(felder(sortierung), (QStringList{"1", "2", "3"}));

    // A second press on the same wagon lifts the mark; another wagon takes it.
    sortierung.markieren(wagenliste[2]);
    EXPECT_EQ(sortierung.markierterPlatz(), -1);
    sortierung.markieren(wagenliste[0]);
    sortierung.markieren(wagenliste[1]);
    EXPECT_EQ(sortierung.markierterPlatz(), 1);

    // A marked wagon that left the list counts as unmarked.
    wagenliste.removeAt(1);
    EXPECT_EQ(sortierung.markierterPlatz(), -1);
    EXPECT_FALSE(sortierung.schieben(-1));
}

TEST(WagenSortierungTest, pushing_past_either_end_is_refused_without_an_undo_step)
{
    QList<WagenSatz> wagenliste = liste(kAbc);
    WagenSortierung sortierung(wagenliste);
    sortierung.umschalten(true);
    EXPECT_FALSE(sortierung.schieben(-1)); // nothing marked

    sortierung.markieren(wagenliste.first());
    EXPECT_FALSE(sortierung.schieben(-1));
    sortierung.markieren(wagenliste.last());
    EXPECT_FALSE(sortierung.schieben(+1));
    EXPECT_FALSE(sortierung.kannRueckgaengig());
    EXPECT_EQ(namen(wagenliste), kAbc);

    EXPECT_TRUE(sortierung.schieben(-1));
    EXPECT_EQ(namen(wagenliste), (QStringList{"A", "C", "B"}));
    EXPECT_TRUE(sortierung.kannRueckgaengig());
}

TEST(WagenSortierungTest, switching_lifts_the_mark_and_keeps_the_undo_step)
{
    QList<WagenSatz> wagenliste = liste(kAbc);
    WagenSortierung sortierung(wagenliste);
    sortierung.umschalten(true);
    sortierung.umordnen(0, 2);
    sortierung.markieren(wagenliste[0]);
    sortierung.umschalten(false);
    EXPECT_EQ(sortierung.markierterPlatz(), -1);
    EXPECT_FALSE(sortierung.aktiv());
    sortierung.umschalten(true);
    EXPECT_TRUE(sortierung.rueckgaengig());
    EXPECT_EQ(namen(wagenliste), kAbc);

    // Loading another list or clearing drops it.
    sortierung.umkehren();
    sortierung.vergessen();
    EXPECT_FALSE(sortierung.rueckgaengig());
}

// --- Drag, reverse, fields -----------------------------------------------------------

TEST(WagenSortierungTest, a_drag_to_its_final_place)
{
    QList<WagenSatz> wagenliste = liste({"A", "B", "C", "D"});
    const QList<WagenSatz>* selbeListe = &wagenliste;
    WagenSortierung sortierung(wagenliste);
    sortierung.umschalten(true);
    sortierung.umordnen(0, 2);
    EXPECT_EQ(namen(wagenliste), (QStringList{"B", "C", "A", "D"}));
    EXPECT_EQ(&sortierung.wagen(), selbeListe);
    EXPECT_EQ(felder(sortierung), (QStringList{"1", "2", "3", "4"}));
}

TEST(WagenSortierungTest, reversing_needs_two_wagons)
{
    for (const QStringList& kurz : {QStringList{}, QStringList{"A"}}) {
        QList<WagenSatz> wagenliste = liste(kurz);
        WagenSortierung sortierung(wagenliste);
        EXPECT_FALSE(sortierung.umkehren());
        EXPECT_FALSE(sortierung.kannRueckgaengig());
    }
    QList<WagenSatz> wagenliste = liste(kAbc);
    WagenSortierung sortierung(wagenliste);
    EXPECT_TRUE(sortierung.umkehren());
    EXPECT_EQ(namen(wagenliste), (QStringList{"C", "B", "A"}));
}

TEST(WagenSortierungTest, fields_follow_the_wagon_count_and_surplus_ones_go_after_the_frame)
{
    QList<WagenSatz> wagenliste = liste(kAbc);
    WagenSortierung sortierung(wagenliste);
    sortierung.umschalten(true);
    QPointer<PositionsEingabe> dritte = sortierung.positionen()[2];
    tippen(sortierung, {"9", "9", "9"});

    wagenliste.removeLast();
    wagenliste.removeLast();
    wagenliste.append(wagen(QStringLiteral("D")));
    sortierung.umschalten(false);
    sortierung.umschalten(true);
    EXPECT_EQ(felder(sortierung), (QStringList{"1", "2"}));
    // Still there for the frame that shows it.
    EXPECT_TRUE(dritte);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dritte);

    wagenliste.append(wagen(QStringLiteral("E")));
    sortierung.positionenZuruecksetzen();
    EXPECT_EQ(felder(sortierung), (QStringList{"1", "2", "3"}));

    QPointer<PositionsEingabe> erste = sortierung.positionen()[0];
    sortierung.dispose();
    EXPECT_TRUE(sortierung.positionen().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(erste);
}

} // namespace
} // namespace veyl::legacy::wagon_list_pro
