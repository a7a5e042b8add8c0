#include "roster_pages.h"

#include "dienstplan_page.h"

#include "legacy/compat/auth_provider.h"
#include "legacy/compat/legacy_di.h"

#include "home/catalog/page_factories.h"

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
    compat::AuthProvider* auth = compat::LegacyDi::find<compat::AuthProvider>();
    if (!auth) {
        // Only a signed-in employee has a roster.
        auto* page = new QWidget(parent);
        page->setObjectName(request.pageClass);
        auto* layout = new QVBoxLayout(page);
        auto* text = new QLabel(QStringLiteral("Fehler: Nutzer nicht angemeldet."), page);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        return page;
    }
    Dienstplan::Optionen optionen;
    optionen.ansicht.routeDatum = routeDatum(request.arguments);
    return new Dienstplan(*auth, std::move(optionen), parent);
}

void registerPages(VeylPageFactories& factories)
{
    factories.add(QStringLiteral("Dienstplan"), buildDienstplan);
}

} // namespace veyl::legacy::roster
