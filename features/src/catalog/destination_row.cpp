#include "destination_row.h"

#include <QtGlobal>

namespace veyl::catalog {

namespace {

// A glyph as the catalogue writes it: an explicit "_outlined" or "_rounded"
// suffix names the style; otherwise the given default style.
VeylGlyph parsedGlyph(const QString& written, VeylGlyphStyle fallback)
{
    static const QString outlined = QStringLiteral("_outlined");
    static const QString rounded = QStringLiteral("_rounded");
    if (written.endsWith(outlined))
        return {written.chopped(outlined.size()), VeylGlyphStyle::outlined};
    if (written.endsWith(rounded))
        return {written.chopped(rounded.size()), VeylGlyphStyle::rounded};
    return {written, fallback};
}

} // namespace

DestinationRow::DestinationRow(QString id, QString folder)
{
    m_destination.id = std::move(id);
    m_destination.folder = std::move(folder);
}

DestinationRow& DestinationRow::label(VeylTextFn label)
{
    m_destination.label = std::move(label);
    return *this;
}

DestinationRow& DestinationRow::tags(VeylTextFn tags)
{
    m_destination.tagText = std::move(tags);
    return *this;
}

DestinationRow& DestinationRow::page(QString pageClass, QVariantMap arguments)
{
    m_destination.page = {std::move(pageClass), std::move(arguments)};
    return *this;
}

DestinationRow& DestinationRow::level(QString role)
{
    m_destination.accessLevel = std::move(role);
    return *this;
}

DestinationRow& DestinationRow::roles(const QStringList& roles)
{
    m_destination.roles = QSet<QString>(roles.begin(), roles.end());
    return *this;
}

DestinationRow& DestinationRow::tenantFeature(QString key)
{
    m_destination.tenantFeature = std::move(key);
    return *this;
}

DestinationRow& DestinationRow::ownerFeature(QString key)
{
    m_destination.ownerFeature = std::move(key);
    return *this;
}

DestinationRow& DestinationRow::flags(const char* letters)
{
    for (const char* c = letters; *c; ++c) {
        switch (*c) {
        case 'B':
            m_destination.inBottomBar = true;
            break;
        case 'A':
            m_destination.alwaysVisible = true;
            break;
        case 'O':
            m_destination.ownAppBar = true;
            break;
        case 'H':
            m_destination.autoHideBar = true;
            break;
        case 'W':
            m_destination.ownBottomBar = true;
            break;
        default:
            Q_ASSERT_X(false, "DestinationRow::flags", "unknown flag letter");
        }
    }
    return *this;
}

DestinationRow& DestinationRow::glyph(const QString& name)
{
    m_destination.icon = {name, VeylGlyphStyle::outlined};
    m_destination.selectedIcon = {name, VeylGlyphStyle::filled};
    return *this;
}

DestinationRow& DestinationRow::glyphs(const QString& icon, const QString& selected)
{
    // A glyph whose name already says "outline" is the outline drawing itself.
    const VeylGlyphStyle iconStyle =
        icon.endsWith(QStringLiteral("_outline")) ? VeylGlyphStyle::filled : VeylGlyphStyle::outlined;
    m_destination.icon = parsedGlyph(icon, iconStyle);
    m_destination.selectedIcon = parsedGlyph(selected, VeylGlyphStyle::filled);
    return *this;
}

VeylDestination DestinationRow::build() const
{
    VeylDestination destination = m_destination;
    destination.builder = VeylDestination::pageBuilder(destination.page, destination.label, destination.id);
    return destination;
}

VeylTextFn fixedText(const QString& text)
{
    return [text](const VeylLocalizations&) { return text; };
}

} // namespace veyl::catalog
