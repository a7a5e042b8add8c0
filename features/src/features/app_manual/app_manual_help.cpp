#include "app_manual_help.h"

#include "home/catalog/page_factories.h"
#include "veyl_l10n/veyl_localizations_lookup.h"
#include "veyl_localizations.h"

#include <QStringList>

namespace veyl::app_manual {

QVariantMap fieldHandbook()
{
    return {{QStringLiteral("handbook"), QStringLiteral("handbook_de.json")},
            {QStringLiteral("chapters"), QStringList{QStringLiteral("start"), QStringLiteral("wagon"),
                                                     QStringLiteral("calc"), QStringLiteral("search"),
                                                     QStringLiteral("personal")}}};
}

QVariantMap dispoHandbook()
{
    return {{QStringLiteral("handbook"), QStringLiteral("handbook_dispo_de.json")},
            {QStringLiteral("chapters"),
             QStringList{QStringLiteral("start"), QStringLiteral("staff"), QStringLiteral("dispatch"),
                         QStringLiteral("fleet"), QStringLiteral("search"), QStringLiteral("admin"),
                         QStringLiteral("billing")}}};
}

QWidget* appManualHelp(QWidget* parent, const QString& topic)
{
    QVariantMap arguments = fieldHandbook();
    arguments.insert(QStringLiteral("topic"), topic);
    return VeylPageFactories::instance().build(
        {QStringLiteral("AppManualPage"), arguments, veylTexts().manualTitle(), QString()}, parent);
}

} // namespace veyl::app_manual
