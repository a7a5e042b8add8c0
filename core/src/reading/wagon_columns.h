#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace veyl::reading {

// The figures the wagon-table mapper knows. The order decides ties between
// columns whose headers score alike.
enum class WagonColumn {
    wagonNumber,
    wagonType,
    tare,
    load,
    gross,
    brakedWeight,
    lengthOverBuffers,
    axles,
    destination,
    unNumber,
    hazardClass,
    hazardNumber,
    dangerousGoods,
    position,
};

QString toString(WagonColumn column);

// The unit a column header names.
enum class HeaderUnit { none, tonnes, kilograms, metres, millimetres };

QString toString(HeaderUnit unit);

// The header words of one column: synonyms match a normalised header
// exactly, key terms also count inside a longer header. The table covers
// German and English headers of the load and wagon lists seen in practice.
struct WagonColumnSynonyms {
    std::optional<WagonColumn> column;  // absent for the personal-data headers
    QStringList synonyms;
    QStringList keyTerms;

    // Lower case, trimmed, umlauts and ß spelled out, bracketed parts and a
    // trailing unit removed, then only a-z and 0-9 kept:
    // "Länge ü. Puffer (m)" → "laengeuepuffer", "Gewicht in t" → "gewicht".
    static QString normalize(QStringView text);

    // 3 + length/100 of the longest word equal to the header; otherwise
    // 1 + length/100 of the longest key term of at least four characters
    // inside it; otherwise (and for an empty header) 0.
    double scoreOf(QStringView normalisedText) const;

    // All columns, in the order of WagonColumn.
    static const std::vector<WagonColumnSynonyms>& all();
    // The headers of personal data (names, phones, signatures), whose
    // columns are never read as wagon figures.
    static const WagonColumnSynonyms& personalData();
};

} // namespace veyl::reading
