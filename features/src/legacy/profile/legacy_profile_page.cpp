#include "legacy_profile_page.h"

#include "home/catalog/page_factories.h"

namespace veyl::legacy::profile {

QWidget* legacyProfilePage(QWidget* parent)
{
    // The older pages carry fixed German titles.
    return VeylPageFactories::instance().build(
        {QStringLiteral("EditMyProfilePage"), {}, QStringLiteral("Mein Profil"), QString()}, parent);
}

} // namespace veyl::legacy::profile
