#include "l10n/veyl_ui_texts.h"

#include "veyl_localizations.h"

namespace veyl {

namespace VeylUiTexts {

const VeylLocalizations& catalogue()
{
    return veylTexts();
}

QString retry() { return veylTexts().retry(); }
QString loading() { return veylTexts().loading(); }
QString unsavedChanges() { return veylTexts().unsavedChanges(); }
QString cancel() { return veylTexts().commonCancel(); }
QString searchHint() { return veylTexts().searchHint(); }
QString searchClear() { return veylTexts().searchClear(); }
QString pickerHint() { return veylTexts().pickerHint(); }
QString pickerEmpty() { return veylTexts().pickerEmpty(); }
QString pickerSearchIn(int count) { return veylTexts().pickerSearchIn(count); }
QString pickerNothingFound() { return veylTexts().pickerNothingFound(); }

// ---- Texts whose catalogue key does not exist yet. Each is one edit away
// ---- from the catalogue once the key lands there.
QString close() { return veylTexts().localeCode() == QLatin1String("de") ? QStringLiteral("Schließen") : QStringLiteral("Close"); }
QString pickerTitle() { return veylTexts().localeCode() == QLatin1String("de") ? QStringLiteral("Auswählen") : QStringLiteral("Choose"); }
QString pickerNothingFoundHint()
{
    return veylTexts().localeCode() == QLatin1String("de") ? QStringLiteral("Anderen Suchbegriff versuchen.")
                                                           : QStringLiteral("Try another search term.");
}

} // namespace VeylUiTexts

const VeylLocalizations& VeylFieldHintTexts::hintTexts()
{
    return veylTexts();
}

} // namespace veyl
