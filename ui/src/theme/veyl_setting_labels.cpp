#include "theme/veyl_setting_labels.h"

#include "theme/veyl_colors.h"

#include "veyl_localizations.h"

namespace veyl {

QString VeylSettingLabels::labelForTextTint(const VeylTextTint& tint)
{
    const VeylLocalizations& t = veylTexts();
    if (tint.key == QLatin1String("neutral"))
        return t.tintNeutral();
    if (tint.key == QLatin1String("warm"))
        return t.tintWarm();
    if (tint.key == QLatin1String("sepia"))
        return t.tintSepia();
    if (tint.key == QLatin1String("cool"))
        return t.tintCool();
    if (tint.key == QLatin1String("petrol"))
        return t.tintPetrol();
    if (tint.key == QLatin1String("green"))
        return t.tintGreen();
    return tint.key;
}

} // namespace veyl
