#include "settings/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace veyl {

bool installToolkitTranslations(const QString& language, const QString& folder)
{
    static std::unique_ptr<QTranslator> installed;
    static QString installedLanguage;
    if (installed && installedLanguage == language)
        return true;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
        installedLanguage.clear();
    }
    auto translator = std::make_unique<QTranslator>();
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!translator->load(QStringLiteral("qtbase_") + language, from))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    installedLanguage = language;
    return true;
}

} // namespace veyl
