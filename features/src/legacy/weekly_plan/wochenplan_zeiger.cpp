#include "legacy/weekly_plan/wochenplan_zeiger.h"

#include <QVariant>
#include <QWidget>

namespace veyl::legacy::weekly_plan {

Bedienplattform laufendePlattform()
{
#if defined(Q_OS_ANDROID)
    return Bedienplattform::android;
#elif defined(Q_OS_IOS)
    return Bedienplattform::iOS;
#elif defined(Q_OS_MACOS)
    return Bedienplattform::macOS;
#elif defined(Q_OS_WIN)
    return Bedienplattform::windows;
#else
    return Bedienplattform::linuxOS;
#endif
}

bool mitMaus(Bedienplattform plattform)
{
    switch (plattform) {
    case Bedienplattform::windows:
    case Bedienplattform::macOS:
    case Bedienplattform::linuxOS:
        return true;
    case Bedienplattform::android:
    case Bedienplattform::iOS:
    case Bedienplattform::fuchsia:
        return false;
    }
    return true;
}

bool mitMaus(const QWidget* kontext)
{
    for (const QWidget* w = kontext; w; w = w->parentWidget()) {
        const QVariant plattform = w->property(kPlattformEigenschaft);
        bool ok = false;
        const int wert = plattform.toInt(&ok);
        if (plattform.isValid() && ok && wert >= int(Bedienplattform::windows) && wert <= int(Bedienplattform::fuchsia))
            return mitMaus(Bedienplattform(wert));
    }
    return mitMaus(laufendePlattform());
}

} // namespace veyl::legacy::weekly_plan
