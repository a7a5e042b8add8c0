#pragma once

#include <QString>

namespace veyl {

class VeylLocalizations;

// The design system's user-visible texts, read from the installed message
// catalogue. One function per text, so the components never name catalogue
// keys themselves.
namespace VeylUiTexts {

const VeylLocalizations& catalogue();

QString retry();
QString loading();
QString unsavedChanges();
QString cancel();
QString close();
QString searchHint();
QString searchClear();
QString pickerTitle();
QString pickerHint();
QString pickerEmpty();
QString pickerSearchIn(int count);
QString pickerNothingFound();
QString pickerNothingFoundHint();

} // namespace VeylUiTexts

// The help texts of the field hints: the installed catalogue (German when
// nothing else was installed).
struct VeylFieldHintTexts {
    static const VeylLocalizations& hintTexts();
};

} // namespace veyl
