#include "veyl_localizations.h"

#include "errors/errors.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

namespace veyl {
namespace {

struct LookupCase {
    const char* name;
    QString locale;
    QString localeCode;
};

const std::vector<LookupCase> kLookupCases = {
    {"german", QStringLiteral("de"), QStringLiteral("de")},
    {"austrian_german", QStringLiteral("de_AT"), QStringLiteral("de")},
    {"swiss_german_with_dash", QStringLiteral("de-CH"), QStringLiteral("de")},
    {"british_english", QStringLiteral("en_GB"), QStringLiteral("en")},
    {"american_english", QStringLiteral("en_US"), QStringLiteral("en")},
    {"french", QStringLiteral("fr_FR"), QStringLiteral("fr")},
    {"dutch", QStringLiteral("nl"), QStringLiteral("nl")},
    {"polish", QStringLiteral("pl_PL"), QStringLiteral("pl")},
    {"czech", QStringLiteral("cs"), QStringLiteral("cs")},
    {"danish", QStringLiteral("da_DK"), QStringLiteral("da")},
    {"script_is_ignored", QStringLiteral("de_Latn_DE"), QStringLiteral("de")},
};

TEST(CatalogueLookupTest, language_code_alone_decides)
{
    for (const LookupCase& c : kLookupCases) {
        const auto catalogue = lookupVeylLocalizations(c.locale);
        ASSERT_TRUE(catalogue) << c.name;
        EXPECT_EQ(catalogue->localeCode(), c.localeCode) << c.name;
        EXPECT_TRUE(VeylLocalizations::delegate.isSupported(c.locale)) << c.name;
    }
    EXPECT_EQ(lookupVeylLocalizations(QStringLiteral("de_AT"))->signIn(), QStringLiteral("Anmelden"));
    EXPECT_EQ(lookupVeylLocalizations(QStringLiteral("en_GB"))->signIn(), QStringLiteral("Sign in"));
    EXPECT_EQ(lookupVeylLocalizations(QLocale(QLocale::English, QLocale::UnitedKingdom))->localeCode(),
              QStringLiteral("en"));
}

TEST(CatalogueLookupTest, language_classes_keep_their_canonical_locale_code)
{
    EXPECT_EQ(VeylLocalizationsDe().localeCode(), QStringLiteral("de"));
    EXPECT_EQ(VeylLocalizationsPl().localeCode(), QStringLiteral("pl"));
    EXPECT_EQ(VeylLocalizationsEn(QStringLiteral("en-gb")).localeCode(), QStringLiteral("en_GB"));
    EXPECT_EQ(VeylLocalizationsFr(QStringLiteral("fr_CA")).localeCode(), QStringLiteral("fr_CA"));
}

TEST(CatalogueLookupTest, unsupported_language_raises_the_quoted_locale)
{
    const QString expected = QStringLiteral(
        "VeylLocalizations.delegate failed to load unsupported locale \"es\". "
        "This is likely an issue with the localizations generation tool. "
        "Please report it with a reproducible example and the generator configuration that was used.");
    try {
        lookupVeylLocalizations(QStringLiteral("es"));
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), expected);
    }
    try {
        VeylLocalizations::delegate.load(QStringLiteral("es-MX"));
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("unsupported locale \"es_MX\""))) << e.what();
    }
    EXPECT_FALSE(VeylLocalizations::delegate.isSupported(QStringLiteral("es")));
    EXPECT_FALSE(VeylLocalizations::delegate.isSupported(QString()));
    EXPECT_FALSE(VeylLocalizations::delegate.shouldReload(VeylLocalizationsDelegate{}));
}

struct ResolveCase {
    const char* name;
    QString chosen;
    QStringList device;
    QString expected;
};

const std::vector<ResolveCase> kResolveCases = {
    {"choice_wins_over_device", QStringLiteral("en"), {QStringLiteral("de-DE")}, QStringLiteral("en")},
    {"spanish_device_shows_german", QString(), {QStringLiteral("es-ES")}, QStringLiteral("de")},
    {"first_supported_device_language", QString(),
     {QStringLiteral("es-ES"), QStringLiteral("fr-FR"), QStringLiteral("en-US")}, QStringLiteral("fr")},
    {"austrian_device", QString(), {QStringLiteral("de-AT")}, QStringLiteral("de")},
    {"no_device_languages", QString(), {}, QStringLiteral("de")},
    {"unsupported_choice_shows_german", QStringLiteral("es"), {QStringLiteral("en-US")}, QStringLiteral("de")},
    {"choice_with_country", QStringLiteral("pl_PL"), {}, QStringLiteral("pl")},
};

TEST(CatalogueLookupTest, resolution_uses_choice_then_device_then_german)
{
    for (const ResolveCase& c : kResolveCases) {
        EXPECT_EQ(resolveVeylLanguage(c.chosen, c.device), c.expected) << c.name;
    }
    EXPECT_EQ(veylSupportedLanguages().constFirst(), QStringLiteral("de"));
}

TEST(CatalogueLookupTest, installing_switches_the_texts_and_notifies_once_per_change)
{
    installVeylLocalizations(QStringLiteral("de"), {});
    QSignalSpy spy(&veylLocalizationsNotifier(), &VeylLocalizationsNotifier::changed);
    const VeylLocalizations& german = veylTexts();
    EXPECT_EQ(german.signIn(), QStringLiteral("Anmelden"));

    const VeylLocalizations& english = installVeylLocalizations(QStringLiteral("en"), {});
    EXPECT_EQ(&english, &veylTexts());
    EXPECT_EQ(veylTexts().signIn(), QStringLiteral("Sign in"));
    EXPECT_EQ(spy.count(), 1);

    installVeylLocalizations(QStringLiteral("en_GB"), {});
    EXPECT_EQ(spy.count(), 1); // same language, no change

    installVeylLocalizations(QString(), {QStringLiteral("es-ES")});
    EXPECT_EQ(veylTexts().localeCode(), QStringLiteral("de"));
    EXPECT_EQ(spy.count(), 2);
    // Catalogues handed out earlier stay usable.
    EXPECT_EQ(english.signIn(), QStringLiteral("Sign in"));
    EXPECT_EQ(&german, &veylTexts());
    EXPECT_EQ(veylGermanTexts().signOut(), QStringLiteral("Abmelden"));
}

} // namespace
} // namespace veyl
