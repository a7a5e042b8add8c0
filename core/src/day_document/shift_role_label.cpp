#include "shift_role_label.h"

#include "shift_data.h"

namespace veyl::day_document {

namespace {

// A wagon inspection (WU), in lower-case text or activity code.
bool isWu(const QString& t, const QString& code)
{
    return t.contains(u" wu ") || t.startsWith(u"wu ") || t.endsWith(u" wu") || t.contains(u"/wu")
        || t.contains(u"wu/") || t.contains(u"(wu)") || t == u"wu" || t.contains(u"wagenuntersuchung")
        || code == u"wu" || code.startsWith(u"wu ");
}

// Shunting escort (RB), in lower-case text.
bool hasRb(const QString& t)
{
    return t.contains(u" rb ") || t.startsWith(u"rb ") || t.endsWith(u" rb") || t.contains(u"+rb")
        || t.contains(u"&rb") || t.contains(u"/rb") || t.contains(u"rb/") || t == u"rb"
        || t.contains(u"rangierbegleit");
}

} // namespace

QString name(EinsatzRolle role)
{
    return role == EinsatzRolle::lokfuehrer ? QStringLiteral("lokfuehrer") : QStringLiteral("kastelor");
}

std::optional<EinsatzRolle> einsatzRolleFrom(const QString& stored)
{
    for (EinsatzRolle r : {EinsatzRolle::lokfuehrer, EinsatzRolle::kastelor}) {
        if (name(r) == stored)
            return r;
    }
    return std::nullopt;
}

namespace ShiftRoleLabel {

QString serviceTypeLabel(ServiceType type)
{
    switch (type) {
    case ServiceType::planzug:
        return QStringLiteral("Planzug");
    case ServiceType::extra:
        return QStringLiteral("Extrazug");
    case ServiceType::bereitschaft:
        return QStringLiteral("Bereitschaft");
    case ServiceType::ausfall:
        return QStringLiteral("Ausfall");
    case ServiceType::schulung:
        return QStringLiteral("Schulung");
    case ServiceType::baureihenschulung:
        return QStringLiteral("Baureihenschulung");
    case ServiceType::wartenAufZug:
        return QStringLiteral("warten auf Zug");
    case ServiceType::simulator:
        return QStringLiteral("Simulator");
    case ServiceType::gastfahrtInnerhalb:
        return QStringLiteral("Gastfahrt innerhalb Dienst");
    case ServiceType::uebergang24:
        return QStringLiteral("Übergang größer 24 Stunden");
    case ServiceType::sonstiges:
        return QStringLiteral("Sonstiges");
    case ServiceType::arbeitszug:
        return QStringLiteral("Arbeitszug (AZ / Fz Rb Bau)");
    }
    return {};
}

QString forShift(const ShiftSpecificData& shift, bool driverView, const QString& extraText)
{
    if (shift.istAusfall())
        return QStringLiteral("Ausfall");
    const QString activity = shift.activity.text().trimmed();
    const QString blank = QStringLiteral(" ");

    if (driverView) {
        if (istArbeitszug(shift))
            return serviceTypeLabel(ServiceType::arbeitszug);
        if (!shift.serviceType) {
            const QString search =
                (activity + blank + shift.remarks.text() + blank + shift.clientName.text() + blank + extraText).toLower();
            return search.contains(u"bereitschaft") ? QStringLiteral("Bereitschaft") : QStringLiteral("Planzug");
        }
        return serviceTypeLabel(*shift.serviceType);
    }

    if (shift.serviceType && *shift.serviceType != ServiceType::planzug && *shift.serviceType != ServiceType::extra)
        return serviceTypeLabel(*shift.serviceType);
    // Client name before remarks here, unlike the driver view.
    const QString search =
        (activity + blank + shift.clientName.text() + blank + shift.remarks.text() + blank + extraText).toLower();
    if (!activity.isEmpty()) {
        const QString lower = activity.toLower();
        if (isWu(lower, lower))
            return hasRb(search) ? QStringLiteral("WU + RB") : QStringLiteral("WU");
        return activity;
    }
    if (search.contains(u"baureihenschulung"))
        return QStringLiteral("Baureihenschulung");
    if (search.contains(u"schulung"))
        return QStringLiteral("Schulung");
    if (search.contains(u"simulator"))
        return QStringLiteral("Simulator");
    if (search.contains(u"warten auf zug"))
        return QStringLiteral("warten auf Zug");
    if (search.contains(u"büro") || search.contains(u"buero"))
        return QStringLiteral("Büro");
    const bool wu = isWu(search, QString());
    const bool rb = hasRb(search);
    if (wu && rb)
        return QStringLiteral("WU + RB");
    if (wu)
        return QStringLiteral("WU");
    if (rb)
        return QStringLiteral("RB");
    if (search.contains(u"bereitschaft"))
        return QStringLiteral("Bereitschaft");
    return QStringLiteral("Kastelor Dienst");
}

QString columnTitle(bool driverView)
{
    return driverView ? QStringLiteral("Dienstart") : QStringLiteral("Tätigkeit");
}

} // namespace ShiftRoleLabel

} // namespace veyl::day_document
