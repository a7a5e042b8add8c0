#include "roster_pages.h"

#include "dienstplan_page.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"

#include "home/catalog/page_factories.h"
#include "home/shell_account.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

namespace veyl::legacy::roster {

namespace {

// The day a route hands in under "datum" (a date or a date-time), if any.
std::optional<QDate> routeDatum(const QVariantMap& arguments)
{
    const QVariant value = arguments.value(QStringLiteral("datum"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return std::nullopt;
}

} // namespace

QWidget* buildDienstplan(const VeylPageRequest& request, QWidget* parent)
{
    Dienstplan::Optionen optionen;
    optionen.ansicht.routeDatum = routeDatum(request.arguments);
    if (compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>())
        return new Dienstplan(*auth, std::move(optionen), parent);
    // Start-up registers the shell's account for the older pages; the page
    // then keeps a user view of its own over it.
    if (VeylShellAccount* account = compat::LegacyDi::find<VeylShellAccount>())
        return new Dienstplan(std::make_unique<compat::AuthProvider>(*account), std::move(optionen), parent);
    // Only a signed-in employee has a roster.
    auto* page = new QWidget(parent);
    page->setObjectName(request.pageClass);
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(QStringLiteral("Fehler: Nutzer nicht angemeldet."), page);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return page;
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("Dienstplan"), buildDienstplan);
}

} // namespace veyl::legacy::roster
