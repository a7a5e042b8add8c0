#include "home/catalog/page_factories.h"
#include "home/catalog/placeholder_page.h"
#include "catalog/veyl_catalog.h"
#include "di/page_registrations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <gtest/gtest.h>

#include <memory>

namespace veyl {
namespace {

TEST(FeaturePageFactoriesTest, every_page_class_of_the_catalogue_has_a_factory)
{
    VeylPageFactories registry;
    features::registerPageFactories(registry);
    for (const auto& d : VeylCatalog::all())
        EXPECT_TRUE(registry.contains(d.page.pageClass)) << qPrintable(d.id + u' ' + d.page.pageClass);
    for (const char* inner : {"CustomersScreen", "CatalogScreen", "DocumentsScreen", "BillingSettingsScreen",
                              "DashboardScreen", "ExportScreen", "ContractsScreen", "ExpensesScreen",
                              "StatisticsScreen", "TaxScreen", "RfuForm", "EditMyProfilePage"})
        EXPECT_TRUE(registry.contains(QString::fromLatin1(inner))) << inner;
}

TEST(FeaturePageFactoriesTest, every_factory_builds_a_page_named_after_its_class)
{
    VeylPageFactories registry;
    features::registerPageFactories(registry);
    for (const QString& pageClass : registry.pageClasses()) {
        std::unique_ptr<QWidget> page(registry.build({pageClass, {}, QStringLiteral("Titel"), {}}));
        ASSERT_NE(page, nullptr) << qPrintable(pageClass);
        EXPECT_EQ(page->objectName(), pageClass);
    }
}

TEST(FeaturePageFactoriesTest, every_destination_builds_its_page_with_its_title)
{
    installVeylLocalizations(QStringLiteral("de"));
    features::registerPageFactories(VeylPageFactories::instance());
    for (const auto& d : VeylCatalog::all()) {
        std::unique_ptr<QWidget> page(d.builder(nullptr));
        ASSERT_NE(page, nullptr) << qPrintable(d.id);
        EXPECT_EQ(page->objectName(), d.page.pageClass) << qPrintable(d.id);
        if (auto* placeholder = qobject_cast<VeylPlaceholderPage*>(page.get())) {
            EXPECT_EQ(placeholder->title(), d.label(veylGermanTexts())) << qPrintable(d.id);
        }
    }
}

} // namespace
} // namespace veyl
