#include "veyl_app_id.h"

#include "value/veyl_value.h"

namespace veyl::VeylAppIds {

const QList<VeylAppId>& all()
{
    static const QList<VeylAppId> apps{VeylAppId::nutzer, VeylAppId::dispo};
    return apps;
}

QString code(VeylAppId app)
{
    switch (app) {
    case VeylAppId::nutzer:
        return QStringLiteral("nutzer");
    case VeylAppId::dispo:
        return QStringLiteral("dispo");
    }
    return {};
}

std::optional<VeylAppId> tryParse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (VeylAppId app : all()) {
        if (code(app) == trimmed)
            return app;
    }
    return std::nullopt;
}

std::optional<VeylAppId> tryParse(const VeylValue& value)
{
    return tryParse(value.isText() ? value.toText() : QString());
}

QList<VeylAppId> admitting(const QSet<VeylRole>& roles)
{
    static const QList<VeylRole> office{VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting,
                                        VeylRole::teamLead};
    QList<VeylAppId> result{VeylAppId::nutzer};
    for (VeylRole role : office) {
        if (roles.contains(role)) {
            result.append(VeylAppId::dispo);
            break;
        }
    }
    return result;
}

} // namespace veyl::VeylAppIds
