// The interface's own members, the look-up by locale and the process-wide
// installed catalogue. The member per key and the texts are generated.
#include "veyl_localizations.h"

#include "veyl_l10n/language_table.h"

#include "errors/errors.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace veyl {

const VeylLocalizationsDelegate VeylLocalizations::delegate{};

VeylLocalizations::VeylLocalizations(const l10n::LanguageTable& table, const QString& localeCode)
    : m_table(&table)
    , m_localeCode(l10n::canonicalLocaleCode(localeCode))
{
}

QString VeylLocalizations::render(int index, std::span<const l10n::MessageArg> args) const
{
    return l10n::renderMessage(*m_table, m_localeCode, index, args);
}

QString VeylLocalizations::renderByIndex(int index, std::span<const l10n::MessageArg> args) const
{
    return render(index, args);
}

namespace {

enum class Language { Cs, Da, De, En, Fr, Nl, Pl };

// The language of a locale, tested in a fixed order; the first equal code decides.
std::optional<Language> supportedLanguage(const QString& locale)
{
    const QString language = l10n::languageOfLocale(locale);
    if (language == u"cs") return Language::Cs;
    if (language == u"da") return Language::Da;
    if (language == u"de") return Language::De;
    if (language == u"en") return Language::En;
    if (language == u"fr") return Language::Fr;
    if (language == u"nl") return Language::Nl;
    if (language == u"pl") return Language::Pl;
    return std::nullopt;
}

std::unique_ptr<VeylLocalizations> make(Language language)
{
    switch (language) {
    case Language::Cs: return std::make_unique<VeylLocalizationsCs>(QStringLiteral("cs"));
    case Language::Da: return std::make_unique<VeylLocalizationsDa>(QStringLiteral("da"));
    case Language::De: break;
    case Language::En: return std::make_unique<VeylLocalizationsEn>(QStringLiteral("en"));
    case Language::Fr: return std::make_unique<VeylLocalizationsFr>(QStringLiteral("fr"));
    case Language::Nl: return std::make_unique<VeylLocalizationsNl>(QStringLiteral("nl"));
    case Language::Pl: return std::make_unique<VeylLocalizationsPl>(QStringLiteral("pl"));
    }
    return std::make_unique<VeylLocalizationsDe>(QStringLiteral("de"));
}

// The locale's text form: language, script and country joined by "_".
QString localeText(const QString& locale)
{
    QStringList parts = locale.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return locale;
    parts[0] = l10n::languageOfLocale(parts[0]);
    return parts.join(u'_');
}

// One catalogue per language, made on first use and kept, so that references
// handed out by veylTexts() never dangle when another language is installed.
struct Installed {
    std::array<std::unique_ptr<VeylLocalizations>, 7> catalogues;
    Language current = Language::De;

    const VeylLocalizations& of(Language language)
    {
        auto& slot = catalogues[std::size_t(language)];
        if (!slot)
            slot = make(language);
        return *slot;
    }
};

Installed& installed()
{
    static Installed state;
    return state;
}

} // namespace

QStringList veylSupportedLanguages()
{
    return {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("nl"),
            QStringLiteral("pl"), QStringLiteral("cs"), QStringLiteral("da")};
}

bool VeylLocalizationsDelegate::isSupported(const QString& locale) const
{
    return supportedLanguage(locale).has_value();
}

std::unique_ptr<VeylLocalizations> VeylLocalizationsDelegate::load(const QString& locale) const
{
    return lookupVeylLocalizations(locale);
}

bool VeylLocalizationsDelegate::shouldReload(const VeylLocalizationsDelegate&) const
{
    return false;
}

std::unique_ptr<VeylLocalizations> lookupVeylLocalizations(const QString& locale)
{
    if (const auto language = supportedLanguage(locale))
        return make(*language);
    throw ArgumentError(
        QStringLiteral("VeylLocalizations.delegate failed to load unsupported locale \"%1\". "
                       "This is likely an issue with the localizations generation tool. "
                       "Please report it with a reproducible example and the generator "
                       "configuration that was used.")
            .arg(localeText(locale)),
        QStringLiteral("locale"), locale);
}

std::unique_ptr<VeylLocalizations> lookupVeylLocalizations(const QLocale& locale)
{
    return lookupVeylLocalizations(locale.name());
}

QString resolveVeylLanguage(const QString& chosenLanguage, const QStringList& preferredLanguages)
{
    const QString fallback = veylSupportedLanguages().constFirst();
    if (!chosenLanguage.trimmed().isEmpty()) {
        // A chosen language is the only preference; one we do not have shows German.
        const QString language = l10n::languageOfLocale(chosenLanguage.trimmed());
        return supportedLanguage(language) ? language : fallback;
    }
    for (const QString& preferred : preferredLanguages) {
        if (supportedLanguage(preferred))
            return l10n::languageOfLocale(preferred);
    }
    return fallback;
}

const VeylLocalizations& veylTexts()
{
    Installed& state = installed();
    return state.of(state.current);
}

const VeylLocalizations& veylGermanTexts()
{
    return installed().of(Language::De);
}

const VeylLocalizations& installVeylLocalizations(const QString& chosenLanguage)
{
    return installVeylLocalizations(chosenLanguage, QLocale::system().uiLanguages());
}

const VeylLocalizations& installVeylLocalizations(const QString& chosenLanguage,
                                                  const QStringList& preferredLanguages)
{
    const Language language = *supportedLanguage(resolveVeylLanguage(chosenLanguage, preferredLanguages));
    Installed& state = installed();
    const bool changed = language != state.current;
    state.current = language;
    if (changed)
        emit veylLocalizationsNotifier().changed();
    return state.of(language);
}

VeylLocalizationsNotifier& veylLocalizationsNotifier()
{
    static VeylLocalizationsNotifier notifier;
    return notifier;
}

} // namespace veyl
