#pragma once

#include "home/catalog/veyl_catalog_types.h"
#include "home/catalog/veyl_folder_spec.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace veyl {
struct VeylAppSpec;
} // namespace veyl

namespace veyl::home {

// How the menu shows one destination: its glyphs, its name and its search
// words in the language shown.
struct VeylDestinationLook {
    VeylGlyph icon;
    QString label;
    VeylGlyph selectedIcon;
    QStringList searchTags;
};

// The look of a destination by id; the widget is the build context (theme,
// language) the look is asked from.
using VeylDescribeFn = std::function<VeylDestinationLook(const QWidget* context, const QString& destinationId)>;
// The catalogue name of a folder (the "misc" folder's name for ids without a
// folder spec).
using VeylFolderLabelFn = std::function<QString(const QWidget* context, const QString& folderId)>;
// The folder spec of a folder id (the grey fallback spec for unknown ids).
using VeylFolderSpecFn = std::function<VeylFolderSpec(const QString& folderId)>;

// The three look-ups above over an application specification, reading the
// installed message catalogue at the moment they are asked.
VeylDescribeFn veylDescribeFor(const VeylAppSpec& spec);
VeylFolderLabelFn veylFolderLabelFor(const VeylAppSpec& spec);
VeylFolderSpecFn veylFolderSpecFor(const VeylAppSpec& spec);

// The icon font name that draws a glyph: the "_outline" variant where the
// font has one for an outlined glyph, else the plain name.
QString veylIconName(const VeylGlyph& glyph);

} // namespace veyl::home
