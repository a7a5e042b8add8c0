#include "error_box.h"

#include "diagnostics/veyl_error_hooks.h"
#include "diagnostics/veyl_error_reporter.h"
#include "home/catalog/page_factories.h"

#include "components/veyl_controls.h"
#include "prefs/preferences.h"
#include "theme/veyl_theme_config.h"
#include "theme/veyl_theme_controller.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include "switchable_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace veyl {
namespace {

VeylFrameworkError failure(const QString& message)
{
    return {{QStringLiteral("veyl::StateError"), VeylErrorCategory::state, message}, std::nullopt, std::nullopt, false};
}

TEST(VeylErrorBoxTest, message_is_cut_after_400_characters)
{
    // The description is "<type>: <text>"; the text makes up the rest.
    const QString prefix = QStringLiteral("veyl::StateError: ");
    const QString exact = QString(400 - prefix.size(), u'x');
    EXPECT_EQ(VeylErrorBox(failure(exact), &veylTexts()).meldung(), prefix + exact);
    const QString longer = QString(401 - prefix.size(), u'x');
    const QString shown = VeylErrorBox(failure(longer), &veylTexts()).meldung();
    EXPECT_EQ(shown.size(), 401);
    EXPECT_TRUE(shown.endsWith(u'…'));
    EXPECT_EQ(VeylErrorBox::meldungOf(QStringLiteral("  kurz \n")), "kurz");
}

TEST(VeylErrorBoxTest, title_only_where_the_catalogue_is_available)
{
    VeylErrorBox withTexts(failure(QStringLiteral("kaputt")), &veylTexts());
    ASSERT_NE(withTexts.findChild<QLabel*>(QStringLiteral("veylErrorBoxTitle")), nullptr);
    EXPECT_EQ(withTexts.findChild<QLabel*>(QStringLiteral("veylErrorBoxTitle"))->text(), veylTexts().veylErrorBoxTitle());
    VeylErrorBox without(failure(QStringLiteral("kaputt")), nullptr);
    EXPECT_EQ(without.findChild<QLabel*>(QStringLiteral("veylErrorBoxTitle")), nullptr);
    const QLabel* message = without.findChild<QLabel*>(QStringLiteral("meldung"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "veyl::StateError: kaputt");
    EXPECT_TRUE(message->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST(VeylErrorBoxTest, throwing_page_factory_shows_the_box_and_reports)
{
    QList<VeylFrameworkError> reported;
    VeylErrorHooks::setFrameworkHandler([&](const VeylFrameworkError& e) { reported.append(e); });
    VeylPageFactories registry;
    registry.add(QStringLiteral("BrokenPage"), [](const VeylPageRequest&, QWidget*) -> QWidget* {
        throw StateError(QStringLiteral("Dienstplan fehlt"));
    });
    std::unique_ptr<QWidget> page(registry.build({QStringLiteral("BrokenPage"), {}, QStringLiteral("Kaputt"), {}}));
    VeylErrorHooks::setFrameworkHandler({});
    auto* box = qobject_cast<VeylErrorBox*>(page.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->meldung(), "veyl::StateError: Dienstplan fehlt");
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].library, QStringLiteral("page factory"));
    EXPECT_EQ(reported[0].error.typeName, "veyl::StateError");
    EXPECT_TRUE(reported[0].stack->contains(u"BrokenPage"));
}

TEST(VeylErrorReportSettingTest, switch_follows_the_stored_choice_and_opts_out)
{
    testing::SwitchableSession sessions;
    prefs::MemoryPreferences preferences;
    preferences.setBool(QStringLiteral("veyl_error_reports_off_v1"), true);
    VeylErrorReporter reporter([](ErrorReportDraft) -> QCoro::Task<void> { co_return; }, sessions,
                               PreferencesErrorReportStore(preferences));
    VeylErrorReportSetting row(reporter);
    EXPECT_EQ(row.objectName(), "settingsErrorReports");
    EXPECT_EQ(row.value(), false);
    EXPECT_FALSE(row.switchButton()->isChecked());
    EXPECT_TRUE(row.switchButton()->isEnabled());
    row.switchButton()->click();
    EXPECT_EQ(row.value(), true);
    EXPECT_FALSE(reporter.optedOut());
    row.switchButton()->click();
    EXPECT_TRUE(reporter.optedOut());
}

// Pictures for the eye: the box and the switch row in light and dark.
TEST(VeylErrorBoxTest, renders_in_light_and_dark)
{
    testing::SwitchableSession sessions;
    prefs::MemoryPreferences preferences;
    VeylErrorReporter reporter([](ErrorReportDraft) -> QCoro::Task<void> { co_return; }, sessions,
                               PreferencesErrorReportStore(preferences));
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("screens"));
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        VeylThemePreferences themePrefs;
        themePrefs.themeMode = dark ? VeylThemeMode::dark : VeylThemeMode::light;
        VeylThemeController theme(VeylThemeConfig::resolve(themePrefs, false));
        theme.apply();
        QWidget page;
        page.resize(720, 360);
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(new VeylErrorBox(failure(QStringLiteral("Der Dienstplan vom 31.03.2024 ließ sich nicht lesen: "
                                                                  "Feld \"schichten\" nicht als List<dynamic> lesbar")),
                                           &veylTexts()));
        layout->addWidget(new VeylErrorReportSetting(reporter));
        page.show();
        QTest::qWait(1);
        const QString name = folder + (dark ? QStringLiteral("/error_box_dark.png") : QStringLiteral("/error_box_light.png"));
        EXPECT_TRUE(page.grab().save(name));
    }
}

} // namespace
} // namespace veyl
