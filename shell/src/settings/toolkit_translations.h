#pragma once

#include <QString>

namespace veyl {

// Installs the toolkit's own translations of its standard dialogs and
// buttons ("qtbase_<language>" from Qt's translations folder, or the folder
// given) for the language the application shows, replacing the previous
// ones; German and the other languages fall back to the toolkit's English
// when the file is missing. Answers whether a translation was installed.
bool installToolkitTranslations(const QString& language, const QString& folder = {});

} // namespace veyl
