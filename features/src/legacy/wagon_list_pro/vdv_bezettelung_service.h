#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The label a damage code calls for, in the order the labels rank.
enum class ZettelArt {
    rotZettel, // set the wagon aside
    musterK,   // runs on, not loaded again before the repair
    musterM,   // runs on and may be loaded again
    sonstige,  // the labelling text names another measure and no label
    unbekannt, // the code has no labelling text
};

// The value name ("rotZettel").
QString name(ZettelArt art);
// The text form "ZettelArt.rotZettel".
QString text(ZettelArt art);
// The name printed on a sheet of this kind ("Rot-Zettel", "Muster K",
// "Muster M", "andere Maßnahme", "ohne Bezettelung").
QString blattName(ZettelArt art);

// One paragraph of the labelling rules of freight wagons. Lines that begin
// with "– " are list items of the line before.
struct VdvRegel {
    int nummer = 0;
    QString titel;
    std::optional<QString> vordruck; // form number the rule introduces
    QStringList text;
    QStringList zettel; // label abbreviations; empty: the rule concerns every label

    bool operator==(const VdvRegel&) const = default;
};

// The 18 paragraphs in number order.
const QList<VdvRegel>& vdvRegeln();

// Which label a damage code needs, read from the labelling text the damage
// catalogue holds for it, and the explanations shown when a code is entered
// on a label form of the wrong kind. Pure and without state; the catalogue
// data come from the callers.
class VdvBezettelungService {
public:
    VdvBezettelungService() = delete;

    // Setting aside (or the red label named as one word) decides before a
    // standalone K, and K before a standalone M; R1 does not change the kind.
    static ZettelArt bestimmen(const QString& bezettelung);

    // Why the code belongs, or does not belong, on the red label.
    static QString begruendung(const QString& code, ZettelArt art);
    // The same for pattern K.
    static QString begruendungMusterK(const QString& code, ZettelArt art);
    // The same for pattern M.
    static QString begruendungMusterM(const QString& code, ZettelArt art);

    // The display name of a label abbreviation ("rot" → "Rot-Zettel"); an
    // abbreviation without a name is returned as it is.
    static QString zettelName(const QString& kuerzel);

    // All rules without an abbreviation; else, in number order, those that
    // concern every label or name the abbreviation exactly.
    static QList<VdvRegel> regelnFuer(const std::optional<QString>& kuerzel = std::nullopt);

    // Whether the labelling text also asks for pattern R1 (brake or hand
    // brake defective): a standalone "R1" or "R 1".
    static bool brauchtR1(const QString& bezettelung);
};

} // namespace veyl::legacy::wagon_list_pro
