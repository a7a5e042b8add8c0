#pragma once

#include "legacy/wagon_list_pro/text_laeufe.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

// One chapter of the table of contents.
struct UicKapitel {
    QString nummer;
    QString titel;
    int seite = 0;

    // The number of "." in nummer plus 1 ("3" → 1, "3.2.1" → 3).
    int ebene() const;
    bool operator==(const UicKapitel&) const = default;
};

// One page: its number (from 1) and its full text.
struct UicSeite {
    int nr = 0;
    QString text;

    // The asset path of the page image: "…/uic/band1/s" + nr with at least
    // three digits + ".webp".
    QString bild() const;
    // The same image as a file in the folder of the volume.
    QString bildDatei() const;
};

// One search hit.
struct UicTreffer {
    int seite = 0;
    std::optional<UicKapitel> kapitel;
    QString ausschnitt;
    int anzahl = 0;
};

// The searchable form of a text: lower-cased, "ß" as "ss" and the umlauts
// without their dots. positionen holds, per character of text, the position
// in the original text of the character it came from, so a range found in
// text always maps back onto the original.
struct UicNormalform {
    QString text;
    QList<qsizetype> positionen;

    // The range [anfang, ende) of text as a range of the original text (of
    // length originalLaenge); ende is cut to the original's length.
    std::pair<qsizetype, qsizetype> imOriginal(qsizetype anfang, qsizetype ende, qsizetype originalLaenge) const;
};

// Volume 1 of the loading guidelines as the program ships it: contents,
// page texts for the search and one picture per page. Read from the index
// file beside the program; immutable once built.
class UicBand1 {
public:
    static constexpr const char* kIndexAsset = "packages/veyl_features/assets/uic/band1_index.json";

    QList<UicKapitel> kapitel;
    QList<UicSeite> seiten;
    QString titel;
    QString untertitel;
    QString version;
    QString herausgeber;
    QString hinweis;

    // The volume, read once per process; a failed read is not kept, so the
    // next call tries again. Throws the reading or shape error.
    static QCoro::Task<std::shared_ptr<const UicBand1>> laden();
    // The volume from index text; throws VeylJsonError (no JSON, wrong shape).
    static UicBand1 ausJson(const QByteArray& json);

    // The folder of the index and the page pictures: the one set by
    // setOrdner, else "uic" beside the shipped data folder.
    static QString ordner();
    // Reads from this folder (empty: the shipped one) and forgets the held volume.
    static void setOrdner(const QString& folder);

    // The chapter with the greatest start page not after the page, or none.
    std::optional<UicKapitel> kapitelZuSeite(int seite) const;
    // Pages that contain every word of the query, best first.
    QList<UicTreffer> suche(const QString& anfrage) const;

    static QStringList woerter(const QString& text);
    static QString normalText(const QString& text);
    static UicNormalform normalisiere(const QString& text);
    // The page text around the first occurrence of the word.
    static QString ausschnitt(const QString& text, const UicNormalform& normal, const QString& wort);
};

// A stretch of a snippet, marked or not.
using UicTextLauf = TextLauf;

// The snippet cut into runs with every occurrence of a query word marked;
// overlapping or touching marks form one run. The occurrences are found in
// the snippet's normal form and mapped back onto the snippet itself, so an
// "ß" or an umlaut before them never shifts a mark.
QList<UicTextLauf> uicHervorgehoben(const QString& ausschnitt, const QStringList& woerter);

} // namespace veyl::legacy::wagon_list_pro
