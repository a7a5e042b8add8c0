#pragma once

#include "home/catalog/veyl_catalog_types.h"
#include "tokens/veyl_tokens.h"

#include <QString>

namespace veyl {

// One folder of the menu: id, name, glyph and colour pair.
struct VeylFolderSpec {
    QString id;
    VeylTextFn label;
    VeylGlyph icon;
    VeylTone tone;
};

// The folders of the field application, in no particular order; the
// application specification lists them in its own order.
namespace VeylFolders {
const VeylFolderSpec& wagonSpec();
const VeylFolderSpec& calcSpec();
const VeylFolderSpec& searchSpec();
const VeylFolderSpec& personalSpec();
const VeylFolderSpec& miscSpec();
const VeylFolderSpec& teamLeadSpec();
// The spec of a folder id that no folder spec has: the id with the "misc"
// folder's name, an outlined folder glyph and the "misc" folder's tone.
VeylFolderSpec fallbackSpec(const QString& folderId);
} // namespace VeylFolders

} // namespace veyl
