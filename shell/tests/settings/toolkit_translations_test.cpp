#include "settings/toolkit_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <gtest/gtest.h>

namespace veyl {
namespace {

QString cancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// The standard buttons follow the language; a language without a file
// leaves the toolkit's own English.
TEST(ToolkitTranslationsTest, the_standard_buttons_follow_the_language)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "the toolkit's translations are not installed";
    EXPECT_TRUE(installToolkitTranslations(QStringLiteral("de")));
    EXPECT_EQ(cancelText(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(installToolkitTranslations(QStringLiteral("pl")));
    EXPECT_EQ(cancelText(), QStringLiteral("Anuluj"));
    EXPECT_FALSE(installToolkitTranslations(QStringLiteral("xx")));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
}

} // namespace
} // namespace veyl
