#include "page_factories.h"

#include "home/catalog/placeholder_page.h"

#include "diagnostics/veyl_error_hooks.h"
#include "error_box.h"

namespace veyl {

VeylPageFactories& VeylPageFactories::instance()
{
    static VeylPageFactories registry;
    return registry;
}

void VeylPageFactories::add(const QString& pageClass, VeylPageFactory factory)
{
    m_factories[pageClass] = std::move(factory);
}

bool VeylPageFactories::contains(const QString& pageClass) const
{
    return m_factories.count(pageClass) > 0;
}

QStringList VeylPageFactories::pageClasses() const
{
    QStringList classes;
    for (const auto& [pageClass, factory] : m_factories)
        classes.append(pageClass);
    return classes;
}

QWidget* VeylPageFactories::build(const VeylPageRequest& request, QWidget* parent) const
{
    const auto it = m_factories.find(request.pageClass);
    if (it != m_factories.end() && it->second) {
        try {
            if (QWidget* page = it->second(request, parent))
                return page;
        } catch (...) {
            // The page's place shows the error box; the failure goes to the
            // error reporting, named after the page that failed to build.
            const VeylFrameworkError details{
                VeylCaughtError::current(),
                QStringLiteral("#0      veyl::VeylPageFactories::build(%1)").arg(request.pageClass),
                QStringLiteral("page factory"), false};
            VeylErrorHooks::reportFrameworkError(details);
            return veylErrorBoxBuilder(details, parent);
        }
    }
    return veylPlaceholderFor(request, parent);
}

QWidget* veylPlaceholderFor(const VeylPageRequest& request, QWidget* parent)
{
    return new VeylPlaceholderPage(request.title, request.pageClass, parent);
}

} // namespace veyl
