#pragma once

#include "legacy/wagon_list_pro/wagen_sortierung.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

class WagonListProPageState;

// Which form the full editor's list area shows; tested in this order.
enum class ListenForm { leer, tabelle, sortierung, karten };

// Whom a destination chosen for one wagon applies to.
enum class ZielUmfang { einzeln, abHier, bisHier, entfernen };

// A wagon taken out of the list, held by the undo offer of its message.
struct GeloeschterWagen {
    WagenSatz satz;
    int index = 0;
    // Its "Wagennummer", or its place counted from 1.
    QString label;
};

// The actions of the full editor's list area on one wagon and on the whole
// list, over the page state and without widgets: the dialogs ask, these
// change the list and run the steps that follow.
//
// The wagon loaded for editing follows its record: whatever moves wagons
// (deleting another one, putting one back, ordering, a list merged back from
// the detail page) leaves `editingIndex` on that same record, so a later save
// writes into the wagon that was loaded and never into a neighbour. When the
// record leaves the list the editing ends.
class ProListenAktionen {
public:
    ProListenAktionen() = delete;

    static ListenForm form(const WagonListProPageState& z);
    // While sorting: the rows whose typed position is wrong; else empty.
    static QSet<int> falschePositionen(WagonListProPageState& z);
    // One text per wagon ("G" or "P"), index-aligned with the list.
    static QStringList stellungen(const WagonListProPageState& z);
    // The key of a wagon's sorting card: its 11 digits "_" its index.
    static QString kartenSchluessel(const WagonListProPageState& z, int index);

    // The list-change steps: the watcher re-anchors, the draft is written,
    // the list is checked; the page rebuilds.
    static void listeGeaendert(WagonListProPageState& z);

    // --- One wagon ----------------------------------------------------------------
    // Removes the wagon (the entry is reset when it was the edited one);
    // none for an index outside the list.
    static std::optional<GeloeschterWagen> loeschen(WagonListProPageState& z, int index);
    // Puts it back at its index, at the end when the list became shorter.
    static void zurueckholen(WagonListProPageState& z, const GeloeschterWagen& geloescht);
    static QString geloeschtMeldung(const GeloeschterWagen& geloescht);

    // "Sonstiges RID" set to the trimmed text; the draft is written.
    static void bemerkungSetzen(WagonListProPageState& z, int index, const QString& text);

    // A station's name ("A") and its code ("B" trimmed, else the name).
    static QString stationsName(const VeylMap& station);
    static QString stationsCode(const VeylMap& station);
    // The wagon's destination code, empty when none.
    static QString zielCode(const WagonListProPageState& z, int index);
    // The scope buttons' texts for wagon index.
    static QString umfangText(ZielUmfang umfang, int index, int anzahl);
    // Applies the destination; gives the wagons set (0 for removing). The
    // draft is written; the list is not checked again.
    static int zielSetzen(WagonListProPageState& z, int index, const VeylMap& station, ZielUmfang umfang);
    static QString zielMeldung(ZielUmfang umfang, int index, const QString& code, int anzahl);

    // A wagon's brake ("TOGGLE", "OFF", "P", "G"); draft and check.
    static void bremse(WagonListProPageState& z, int index, const QString& modus);

    // The damage codes of a record: "Schadcodes" (or "schadcodes") split at
    // runs of ";", "," or white space, in the text's order.
    static QStringList schadcodesVon(const VeylMap& wagen);
    // The damage text of a code in the catalogue: its first line, trimmed.
    static QString schadenTextZu(const QList<VeylMap>& katalog, const QString& code);
    // Removes the first occurrence of the code; the draft is written.
    static void schadcodeEntfernen(WagonListProPageState& z, int index, const QString& code);
    // The number the damage history is read for.
    static QString historienNummer(const VeylMap& wagen);

    // --- Sorting ------------------------------------------------------------------
    static void sortierenUmschalten(WagonListProPageState& z, bool an);
    // Yes when the marked wagon moved (the list-change steps then ran).
    static bool markiertenSchieben(WagonListProPageState& z, int schritt);
    static void umordnen(WagonListProPageState& z, int alt, int neu);
    static bool umkehren(WagonListProPageState& z);
    static bool rueckgaengig(WagonListProPageState& z);
    // The typed order; none when applied (steps run), else the message.
    static std::optional<QString> reihungUebernehmen(WagonListProPageState& z);

    // --- Look-ups -----------------------------------------------------------------
    // The 11 digits of every wagon in list order ("" without).
    static QStringList nummernDerListe(const WagonListProPageState& z);
    // The last wagon carrying the 11 digits; none for none or empty.
    static std::optional<int> einfuegeStelle(const WagonListProPageState& z, const std::optional<QString>& elf);
    // The 1-based place after the last wagon with the text's first 11 digits.
    static std::optional<int> stelleInListe(const WagonListProPageState& z, const QString& nummer);

    // --- Wagon search (final digits) -----------------------------------------------
    // Whether a wagon database entry matches the query ("123", "123-4", "-4").
    static bool sucheTrifft(const VeylMap& eintrag, const QString& anfrage);
    // An entry's number as shown: 2, 2, 4, 3 characters, "-" and the rest.
    static QString sucheAnzeige(const QString& nummer);

    // --- The edited wagon after the detail page ----------------------------------------
    // Where the edited wagon lies after the returned records were merged
    // (the k-th record of its number takes over the k-th wagon of that
    // number); none when it did not come back.
    static std::optional<int> bearbeitetNachZusammenfuehren(const QList<VeylMap>& vorher,
                                                            const QList<VeylMap>& zurueck, int bearbeitet);
    // Replaces the list by the merged records (braked weights recomputed),
    // the edited wagon followed; draft and check (no re-anchoring).
    static void detailsUebernehmen(WagonListProPageState& z, const QList<VeylMap>& zurueck);
};

} // namespace veyl::legacy::wagon_list_pro
