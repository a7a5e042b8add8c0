#include "legacy/wagon_list_pro/text_laeufe.h"

#include <algorithm>

namespace veyl::legacy::wagon_list_pro {

QList<TextLauf> textLaeufe(const QString& text, QList<TextBereich> bereiche)
{
    if (bereiche.isEmpty())
        return {TextLauf{text, false}};
    std::sort(bereiche.begin(), bereiche.end(), [](const TextBereich& a, const TextBereich& b) {
        return a.anfang != b.anfang ? a.anfang < b.anfang : a.ende > b.ende;
    });
    QList<TextBereich> vereint;
    for (const TextBereich& b : bereiche) {
        if (vereint.isEmpty() || b.anfang > vereint.last().ende)
            vereint.append(b);
        else
            vereint.last().ende = std::max(vereint.last().ende, b.ende);
    }
    QList<TextLauf> laeufe;
    qsizetype bisher = 0;
    for (const TextBereich& b : vereint) {
        if (b.anfang > bisher)
            laeufe.append({text.mid(bisher, b.anfang - bisher), false});
        laeufe.append({text.mid(b.anfang, b.ende - b.anfang), true});
        bisher = b.ende;
    }
    if (bisher < text.size())
        laeufe.append({text.mid(bisher), false});
    return laeufe;
}

} // namespace veyl::legacy::wagon_list_pro
