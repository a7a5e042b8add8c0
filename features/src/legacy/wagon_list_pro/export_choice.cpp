#include "export_choice.h"

#include "wagon_format_utils.h"

#include "number/veyl_number.h"

namespace veyl::legacy::wagon_list_pro {

QString toString(ExportListType type)
{
    switch (type) {
    case ExportListType::nationalPdf:
        return QStringLiteral("ExportListType.nationalPdf");
    case ExportListType::international:
        return QStringLiteral("ExportListType.international");
    case ExportListType::excelTarvek:
        return QStringLiteral("ExportListType.excelTarvek");
    case ExportListType::excelNxb:
        return QStringLiteral("ExportListType.excelNxb");
    }
    return {};
}

QString toString(ExportAction action)
{
    switch (action) {
    case ExportAction::send:
        return QStringLiteral("ExportAction.send");
    case ExportAction::share:
        return QStringLiteral("ExportAction.share");
    case ExportAction::preview:
        return QStringLiteral("ExportAction.preview");
    }
    return {};
}

QString WagenlisteRundung::gewichtText(double tonnen, bool runden)
{
    return runden ? VeylNumber::formatWhole(tonnen) : WagonFormat::fmt(tonnen);
}

bool BremszettelLokDaten::istLeer() const
{
    for (const QString* text : {&mbrhFpl, &achsen, &eigengewicht, &laengeUeberPuffer, &bremsgewichtG, &bremsgewichtP})
        if (!text->trimmed().isEmpty())
            return false;
    return true;
}

QString startBremsstellung(const QString& vomAufrufer)
{
    return vomAufrufer.trimmed().toUpper().startsWith(u'G') ? QStringLiteral("G") : QStringLiteral("P");
}

bool ExportChoice::pruefpunkt(const QString& schluessel) const
{
    for (const auto& [name, wert] : pruefpunkte)
        if (name == schluessel)
            return wert;
    return false;
}

} // namespace veyl::legacy::wagon_list_pro
