#include "veyl_folder_spec.h"

#include "veyl_localizations.h"

namespace veyl::VeylFolders {

namespace {

VeylTone tone(QRgb light, QRgb dark)
{
    return {QColor::fromRgba(light), QColor::fromRgba(dark)};
}

VeylTone miscTone()
{
    return tone(0xFF455A64, 0xFF90A4AE);
}

} // namespace

const VeylFolderSpec& wagonSpec()
{
    static const VeylFolderSpec spec{QStringLiteral("wagon"), [](const VeylLocalizations& t) { return t.folderWagon(); },
                                     {QStringLiteral("train"), VeylGlyphStyle::filled}, tone(0xFF1976D2, 0xFF64B5F6)};
    return spec;
}

const VeylFolderSpec& calcSpec()
{
    static const VeylFolderSpec spec{QStringLiteral("calc"), [](const VeylLocalizations& t) { return t.folderCalc(); },
                                     {QStringLiteral("calculate"), VeylGlyphStyle::filled},
                                     tone(0xFFE65100, 0xFFFFB74D)};
    return spec;
}

const VeylFolderSpec& searchSpec()
{
    static const VeylFolderSpec spec{QStringLiteral("search"),
                                     [](const VeylLocalizations& t) { return t.folderSearch(); },
                                     {QStringLiteral("search"), VeylGlyphStyle::rounded}, tone(0xFF00796B, 0xFF4DB6AC)};
    return spec;
}

const VeylFolderSpec& personalSpec()
{
    static const VeylFolderSpec spec{QStringLiteral("personal"),
                                     [](const VeylLocalizations& t) { return t.folderPersonal(); },
                                     {QStringLiteral("person"), VeylGlyphStyle::rounded}, tone(0xFF7B1FA2, 0xFFBA68C8)};
    return spec;
}

const VeylFolderSpec& miscSpec()
{
    static const VeylFolderSpec spec{QStringLiteral("misc"), [](const VeylLocalizations& t) { return t.folderMisc(); },
                                     {QStringLiteral("article"), VeylGlyphStyle::rounded}, miscTone()};
    return spec;
}

const VeylFolderSpec& teamLeadSpec()
{
    // The team leads' folder has one German name in every language.
    static const VeylFolderSpec spec{QStringLiteral("teamLead"),
                                     [](const VeylLocalizations&) { return QStringLiteral("Teamleitung"); },
                                     {QStringLiteral("groups"), VeylGlyphStyle::rounded}, tone(0xFF303F9F, 0xFF7986CB)};
    return spec;
}

VeylFolderSpec fallbackSpec(const QString& folderId)
{
    return {folderId, [](const VeylLocalizations& t) { return t.folderMisc(); },
            {QStringLiteral("folder"), VeylGlyphStyle::outlined}, miscTone()};
}

} // namespace veyl::VeylFolders
