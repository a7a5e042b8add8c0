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
QString pickerNothingFoundHint() { return veylTexts().pickerNothingFoundHint(); }
QString pickerTitle() { return veylTexts().pickerTitle(); }
QString close() { return veylTexts().commonClose(); }

} // namespace VeylUiTexts

const VeylLocalizations& VeylFieldHintTexts::hintTexts()
{
    return veylTexts();
}

} // namespace veyl
