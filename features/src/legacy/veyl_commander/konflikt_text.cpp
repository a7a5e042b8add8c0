#include "konflikt_text.h"

#include "legacy/personal_kern/einsatz_qualifikation.h"

#include "veyl_localizations.h"
#include "veyl_l10n/veyl_localizations_lookup.h"

#include <memory>

namespace veyl::veyl_commander {

using dispatch::ConflictRecord;
namespace ConflictType = dispatch::ConflictType;
namespace AppLocalizations = dispatch::AppLocalizations;

namespace {

QString trimmedText(const VeylMap& metadata, QStringView key)
{
    return metadata.value(key).textForm().value_or(QString()).trimmed();
}

} // namespace

QString qualiKonfliktText(const ConflictRecord& record, const VeylLocalizations& texts)
{
    const std::optional<dispatch::QualiKonflikt> quali = dispatch::qualiAusKonflikt(record);
    if (!quali)
        return record.message;
    return personal_kern::qualiRollenText(quali->hint, quali->rolle, quali->day, texts);
}

QString konfliktText(const ConflictRecord& record, const VeylLocalizations& texts)
{
    const QString& type = record.type;
    if (type == QLatin1String(ConflictType::qualificationDeadline)
        || type == QLatin1String(ConflictType::missingRouteKnowledge))
        return qualiKonfliktText(record, texts);
    if (type == QLatin1String(ConflictType::doubleBookingDriver)) {
        const QString other = trimmedText(record.metadata, u"otherTrainNumber");
        return other.isEmpty() ? record.message : AppLocalizations::conflictDriverOverlap(other);
    }
    if (type == QLatin1String(ConflictType::doubleBookingLoco)) {
        const QString other = trimmedText(record.metadata, u"otherTrainNumber");
        const QString loco = trimmedText(record.metadata, u"locoId");
        return other.isEmpty() || loco.isEmpty() ? record.message : AppLocalizations::conflictLocoOverlap(loco, other);
    }
    if (type == QLatin1String(ConflictType::missingQualification)) {
        const QString series = trimmedText(record.metadata, u"series");
        return series.isEmpty() ? record.message : AppLocalizations::conflictMissingQualification(series);
    }
    if (type == QLatin1String(ConflictType::insufficientBrakePower)) {
        const VeylValue& ratio = record.metadata.value(u"ratio");
        return ratio.isNumber() ? AppLocalizations::conflictInsufficientBrakes(QString::number(ratio.toDouble(), 'f', 1))
                                : record.message;
    }
    if (type == QLatin1String(ConflictType::timeLogicError))
        return QStringLiteral("Ankunft liegt vor Abfahrt!");
    return record.message;
}

QString konfliktArtText(const QString& type, const VeylLocalizations& texts)
{
    if (type == QLatin1String(ConflictType::qualificationDeadline))
        return texts.qualiConflictDeadline();
    if (type == QLatin1String(ConflictType::missingRouteKnowledge))
        return texts.qualiConflictLocation();
    return dispatch::konfliktArt(type);
}

dispatch::QualiMessage germanQualiMessage()
{
    std::shared_ptr<const VeylLocalizations> german = lookupVeylLocalizations(QStringLiteral("de"));
    return [german](const staff::AssignmentHint& hint, staff::EinsatzRolle rolle, const DateTime& day) {
        return personal_kern::qualiRollenText(hint, rolle, day, *german);
    };
}

} // namespace veyl::veyl_commander
