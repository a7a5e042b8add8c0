#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace veyl {

class VeylLocalizations;

// A text of the message catalogue, evaluated in the language shown.
using VeylTextFn = std::function<QString(const VeylLocalizations& texts)>;

// Builds a widget under the given parent (the parent is the "build context":
// theme and window class are found from it). Builders of optional blocks may
// give nothing.
using VeylWidgetBuilder = std::function<QWidget*(QWidget* parent)>;

// The help page for a topic (a destination id).
using VeylHelpPageBuilder = std::function<QWidget*(QWidget* parent, const QString& topic)>;

// The style of a glyph of the Material icon set.
enum class VeylGlyphStyle { filled, outlined, rounded };

// A glyph by its Material name and style ("event_note", outlined).
struct VeylGlyph {
    QString name;
    VeylGlyphStyle style = VeylGlyphStyle::filled;

    bool operator==(const VeylGlyph&) const = default;
};

// One building block of the home page (a start card, a home notice), named
// so that the specification can be read and tested.
struct VeylHomeBlock {
    QString id;
    VeylWidgetBuilder build;
};

} // namespace veyl
