#include "einsatz_qualifikation.h"

#include "veyl_localizations.h"

namespace veyl::personal_kern {

using staff::AssignmentHintKind;
using staff::StaffDeadlineKind;

namespace {

// The days of the due-soon window the texts name.
constexpr qint64 kDueSoonDays = 30;

// The year-month-day patterns of the catalogue's languages.
QString datePattern(const QString& localeCode)
{
    if (localeCode == QLatin1String("en"))
        return QStringLiteral("M/d/yyyy");
    if (localeCode == QLatin1String("fr"))
        return QStringLiteral("dd/MM/yyyy");
    if (localeCode == QLatin1String("nl"))
        return QStringLiteral("d-M-yyyy");
    if (localeCode == QLatin1String("pl"))
        return QStringLiteral("d.MM.yyyy");
    if (localeCode == QLatin1String("cs"))
        return QStringLiteral("d. M. yyyy");
    return QStringLiteral("d.M.yyyy");
}

} // namespace

QString qualiDatum(const DateTime& date, const VeylLocalizations& texts)
{
    return date.date().toString(datePattern(texts.localeCode()));
}

QString qualiFristName(const staff::StaffDeadline& deadline, const VeylLocalizations& texts)
{
    switch (deadline.kind) {
    case StaffDeadlineKind::trainDriverLicense:
        return texts.qualiDeadlineTrainDriverLicense();
    case StaffDeadlineKind::medicalFitness:
        return texts.qualiDeadlineMedicalFitness();
    case StaffDeadlineKind::supervision:
        return texts.dispoHomeDeadlineKindSupervision();
    case StaffDeadlineKind::accompaniedRun:
        return texts.dispoHomeDeadlineKindRun();
    case StaffDeadlineKind::document:
        return deadline.label.value_or(QString());
    }
    return {};
}

QString qualiRolleName(staff::EinsatzRolle rolle, const VeylLocalizations& texts)
{
    return rolle == staff::EinsatzRolle::kastelor ? texts.qualiRoleKastelor() : texts.qualiRoleDriver();
}

QString qualiHinweisText(const staff::AssignmentHint& hint, const VeylLocalizations& texts, const DateTime& day)
{
    const QString name = hint.deadline ? qualiFristName(*hint.deadline, texts) : QString();
    const QString date = hint.deadline ? qualiDatum(hint.deadline->due, texts) : QString();
    const QString detail = hint.subject.value_or(QString());
    switch (hint.kind) {
    case AssignmentHintKind::deadlineExpired:
        return texts.qualiHintExpired(name, date);
    case AssignmentHintKind::deadlineExpiresBeforeDay:
        return texts.qualiHintExpiresBeforeDay(name, date, qualiDatum(day, texts));
    case AssignmentHintKind::deadlineDueSoon:
        return texts.qualiHintDueSoon(name, date, kDueSoonDays);
    case AssignmentHintKind::deadlineExpiresDuringAssignment:
        return texts.qualiHintExpiresDuringAssignment(name, date);
    case AssignmentHintKind::vehicleSeriesMissing:
        return texts.qualiHintVehicleSeries(detail);
    case AssignmentHintKind::locationKnowledgeMissing:
        return texts.qualiHintLocation(detail);
    }
    return {};
}

QString qualiRollenText(const staff::AssignmentHint& hint, staff::EinsatzRolle rolle, const DateTime& day,
                        const VeylLocalizations& texts)
{
    return texts.qualiRoleHint(qualiRolleName(rolle, texts), qualiHinweisText(hint, texts, day));
}

} // namespace veyl::personal_kern
