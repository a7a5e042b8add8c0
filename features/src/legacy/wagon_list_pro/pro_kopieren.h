#pragma once

#include "legacy/wagon_list_pro/pro_eingabe.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace veyl {
class VeylMap;
class VeylValue;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

enum class ProMeldungArt;
struct WagonCopyResult;

// A short message a copy leaves: text, colour and how long it shows.
struct KopierMeldung {
    QString text;
    ProMeldungArt art;
    int ms = 0;
};

// Taking values of a wagon already in the list into the entry cockpit for
// the next wagon: the copy source and its leading digits, the type template,
// the copy dialog's choices, one proposed value and the extras. Values go
// into the entry only; no wagon of the list changes.
class ProKopieren {
public:
    ProKopieren() = delete;

    // The source arrow: one wagon further back, after the first the last
    // again. The offset is unchanged for an empty list.
    static int quelleWechseln(int offset, int anzahlWagen);
    // Leading digits as the number field shows them: 4 as two pairs, 6 as
    // three pairs, 7 as two pairs and three, 8 as two pairs and four; any
    // other count without blanks.
    static QString gruppiert(const QString& ziffern);
    // The digit buttons (2, 4 or 8): the source's first n characters into
    // the number field; no when the source has fewer or does not exist.
    static bool ziffernUebernehmen(ProEingabe& e, const QList<VeylMap>& wagen, int quelle, int anzahl);

    // The type-template button: the last listed wagon whose number begins
    // with the first 8 typed digits, or with fewer typed digits the copy
    // source. None when the list is empty; the message otherwise (nothing is
    // copied when 8 digits match no wagon).
    static std::optional<KopierMeldung> vorlageUebernehmen(ProEingabe& e, const QList<VeylMap>& wagen, int quelle);

    // A wagon value read as a number: numbers as they are, a text with its
    // decimal comma; anything else 0.
    static double getD(const VeylValue& wert);
    // The copy dialog's choice applied to the entry (see the table of the
    // choices); the revision date is never copied. The number field follows
    // the result's digit count unless it is "data only".
    static void dialogUebernehmen(ProEingabe& e, const VeylMap& quelle, const WagonCopyResult& ergebnis);
    // The name the dialog shows: "Wagennummer", or "Unbekannt".
    static QString dialogName(const VeylMap& quelle);

    // The text proposed for one field, or none.
    static std::optional<QString> letzterWert(const QString& key, const ProEingabe& e, bool automatisch,
                                              const QList<VeylMap>& wagen, const QMap<QString, VeylMap>& cache,
                                              const QList<VeylMap>& offlineWagendaten,
                                              const std::optional<VeylMap>& bauartVorlage);
    // Copies the proposal into the field of the key; none when it did, else
    // "Kein passender Vorschlag vorhanden!".
    static std::optional<KopierMeldung> wertUebernehmen(ProEingabe& e, const QString& key,
                                                        const std::optional<QString>& wert);
    // "Alle kopieren": keeper, maximum load and revision of the last wagon.
    static KopierMeldung extrasUebernehmen(ProEingabe& e, const QList<VeylMap>& wagen);

    // A revision text read as "dd.MM.yyyy"; none when empty or unreadable.
    static std::optional<QDate> revisionsDatum(const QString& text);
};

} // namespace veyl::legacy::wagon_list_pro
