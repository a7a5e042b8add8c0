#pragma once

#include "home/catalog/veyl_destination.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace veyl::catalog {

// Writes one catalogue row the way the catalogue's tables read: id and
// folder, then label, search words, page, who may see it, switches, flags
// and glyphs. Flags are the letters B (in the bottom bar), A (always
// visible), O (own app bar), H (bar hides) and W (own bottom bar).
class DestinationRow {
public:
    DestinationRow(QString id, QString folder);

    DestinationRow& label(VeylTextFn label);
    DestinationRow& tags(VeylTextFn tags);
    DestinationRow& page(QString pageClass, QVariantMap arguments = {});
    DestinationRow& level(QString role);
    DestinationRow& roles(const QStringList& roles);
    DestinationRow& tenantFeature(QString key);
    DestinationRow& ownerFeature(QString key);
    DestinationRow& flags(const char* letters);
    // One glyph name: its outlined form, and the filled form when selected.
    DestinationRow& glyph(const QString& name);
    // Two glyph names, unselected and selected, as written ("grid_on_outlined").
    DestinationRow& glyphs(const QString& icon, const QString& selected);

    VeylDestination build() const;

private:
    VeylDestination m_destination;
};

// A fixed text, the same in every language (the older features' texts).
VeylTextFn fixedText(const QString& text);

} // namespace veyl::catalog

// The catalogue message with this key.
#define VEYL_MESSAGE(key) ::veyl::VeylTextFn([](const ::veyl::VeylLocalizations& t) { return t.key(); })
