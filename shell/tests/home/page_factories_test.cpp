#include "home/catalog/page_factories.h"

#include "home/catalog/placeholder_page.h"
#include "home/catalog/veyl_destination.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace veyl {
namespace {

TEST(VeylPageFactoriesTest, unknown_class_gives_the_placeholder)
{
    VeylPageFactories registry;
    std::unique_ptr<QWidget> page(registry.build({QStringLiteral("FleetDashboardPage"), {}, QStringLiteral("Fuhrpark"), {}}));
    auto* placeholder = qobject_cast<VeylPlaceholderPage*>(page.get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->objectName(), QStringLiteral("FleetDashboardPage"));
    EXPECT_EQ(placeholder->title(), QStringLiteral("Fuhrpark"));
    EXPECT_EQ(placeholder->findChild<QLabel*>(QStringLiteral("notice"))->text(),
              QStringLiteral("Dieser Bereich ist noch nicht verfügbar."));
}

TEST(VeylPageFactoriesTest, registered_factory_builds_the_page)
{
    VeylPageFactories registry;
    VeylPageRequest seen;
    registry.add(QStringLiteral("HrRecordsListPage"), [&](const VeylPageRequest& request, QWidget* parent) {
        seen = request;
        auto* page = new QWidget(parent);
        page->setObjectName(QStringLiteral("real"));
        return page;
    });
    registry.add(QStringLiteral("EmptyPage"), [](const VeylPageRequest&, QWidget*) { return nullptr; });
    EXPECT_EQ(registry.pageClasses(), QStringList({"EmptyPage", "HrRecordsListPage"}));

    QWidget parent;
    QWidget* page = registry.build(
        {QStringLiteral("HrRecordsListPage"), {{QStringLiteral("kind"), QStringLiteral("personal")}}, {}, {}}, &parent);
    EXPECT_EQ(page->objectName(), QStringLiteral("real"));
    EXPECT_EQ(page->parent(), &parent);
    EXPECT_EQ(seen.arguments.value(QStringLiteral("kind")).toString(), QStringLiteral("personal"));

    std::unique_ptr<QWidget> empty(registry.build({QStringLiteral("EmptyPage"), {}, {}, {}}));
    EXPECT_EQ(empty->objectName(), QStringLiteral("EmptyPage")) << "a factory that gives nothing falls back";
}

TEST(VeylPageFactoriesTest, destination_builder_asks_the_process_registry_with_its_title)
{
    installVeylLocalizations(QStringLiteral("de"));
    const QString pageClass = QStringLiteral("PageFactoriesTestOnlyPage");
    QString title;
    QString destinationId;
    VeylPageFactories::instance().add(pageClass, [&](const VeylPageRequest& request, QWidget* parent) {
        title = request.title;
        destinationId = request.destinationId;
        return new QWidget(parent);
    });
    const auto builder = VeylDestination::pageBuilder({pageClass, {}},
                                                      [](const VeylLocalizations& t) { return t.navDashboard(); },
                                                      QStringLiteral("dashboard"));
    std::unique_ptr<QWidget> page(builder(nullptr));
    EXPECT_EQ(title, veylGermanTexts().navDashboard());
    EXPECT_EQ(destinationId, QStringLiteral("dashboard"));
}

} // namespace
} // namespace veyl
