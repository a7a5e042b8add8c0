#pragma once

#include "veyl_l10n/veyl_localizations_notifier.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLocale;

namespace veyl {

class VeylLocalizations;

// The catalogue's languages in the order the application offers them. German
// comes first because the first language is the fallback when nothing matches.
QStringList veylSupportedLanguages();

// Makes catalogues for the application; stateless. A locale is given as its
// code ("de", "de_AT", "en-GB", "zh_Hant_TW"); only the language counts.
class VeylLocalizationsDelegate {
public:
    // True exactly when the locale's language is one of the seven.
    bool isSupported(const QString& locale) const;
    // The catalogue of the locale's language, made at once.
    std::unique_ptr<VeylLocalizations> load(const QString& locale) const;
    // A new delegate never makes the catalogue load again.
    bool shouldReload(const VeylLocalizationsDelegate& previous) const;
};

// A new catalogue for the language of `locale` ("de_AT" → German). Throws
// ArgumentError with the fixed English message for any other language.
std::unique_ptr<VeylLocalizations> lookupVeylLocalizations(const QString& locale);
std::unique_ptr<VeylLocalizations> lookupVeylLocalizations(const QLocale& locale);

// The language the application shows: the user's choice when it is one of
// the seven (an unsupported choice falls to German), otherwise the first of
// the device's preferred languages that is supported, otherwise German.
QString resolveVeylLanguage(const QString& chosenLanguage, const QStringList& preferredLanguages);

// The installed catalogue; German until something else is installed. The
// reference stays valid for the life of the process (one catalogue object per
// language is kept), but screens should ask again after changed().
const VeylLocalizations& veylTexts();

// The German catalogue, for printed documents, file names and e-mail drafts,
// which are German whatever the screen's language.
const VeylLocalizations& veylGermanTexts();

// Installs the catalogue for the user's choice (a language code, or empty to
// follow the device's languages from QLocale::system().uiLanguages()) and
// emits changed() when the language differs from the installed one. Answers
// the installed catalogue.
const VeylLocalizations& installVeylLocalizations(const QString& chosenLanguage);
const VeylLocalizations& installVeylLocalizations(const QString& chosenLanguage,
                                                  const QStringList& preferredLanguages);

// The process's notifier; its changed() follows every change of language.
VeylLocalizationsNotifier& veylLocalizationsNotifier();

} // namespace veyl
