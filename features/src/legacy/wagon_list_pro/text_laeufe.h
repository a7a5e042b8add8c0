#pragma once

#include <QList>
#include <QString>

namespace veyl::legacy::wagon_list_pro {

// A piece of a text; marked pieces are shown highlighted.
struct TextLauf {
    QString text;
    bool markiert = false;
    bool operator==(const TextLauf&) const = default;
};

// A range of positions [anfang, ende) in a text.
struct TextBereich {
    qsizetype anfang = 0;
    qsizetype ende = 0;
};

// The runs that together spell `text`, the given ranges marked; ranges that
// overlap or touch are merged into one marked run. The ranges are positions
// in `text` itself.
QList<TextLauf> textLaeufe(const QString& text, QList<TextBereich> bereiche);

} // namespace veyl::legacy::wagon_list_pro
