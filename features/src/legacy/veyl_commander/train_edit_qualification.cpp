#include "train_edit_qualification.h"

#include "data/operating_points.h"

namespace veyl::veyl_commander {

using staff::AssignmentHint;
using staff::AssignmentQualifications::lastDayOf;
using staff::AssignmentQualifications::locationsOfRun;
using staff::EinsatzRolle;

std::optional<dispatch::TrainRun> vorbelegung(const std::optional<dispatch::TrainRun>& bearbeitet,
                                              const std::optional<dispatch::TrainRun>& vorlage)
{
    return bearbeitet ? bearbeitet : vorlage;
}

QList<QualiHinweis> qualiHinweise(const staff::EinsatzQualiGrund& grund, const EditorQualiEingabe& eingabe,
                                  const QList<data_files::OperatingPoint>& stationen, const DateTime& heute)
{
    QList<QualiHinweis> hinweise;
    const std::function<std::optional<QString>(const QString&)> langname = [&stationen](const QString& code) {
        return data_files::OperatingPoints::longNameOf(stationen, code);
    };
    const QStringList ortsliste = eingabe.vorbelegung ? eingabe.vorbelegung->requiredRouteKnowledge : QStringList();
    const std::optional<DateTime> bisTag =
        eingabe.ankunft ? std::optional<DateTime>(lastDayOf(eingabe.abfahrt, *eingabe.ankunft)) : std::nullopt;
    const QList<AssignmentHint> fahrer =
        grund.hinweise(heute, eingabe.fahrerId, EinsatzRolle::lokfuehrer, eingabe.abfahrt, eingabe.baureihe, bisTag,
                       locationsOfRun(eingabe.startStation, langname, ortsliste, eingabe.endStation));
    for (const AssignmentHint& hint : fahrer)
        hinweise.append({hint, EinsatzRolle::lokfuehrer});
    const QList<AssignmentHint> kastelor =
        grund.hinweise(heute, eingabe.kastelorId, EinsatzRolle::kastelor, eingabe.abfahrt);
    for (const AssignmentHint& hint : kastelor)
        hinweise.append({hint, EinsatzRolle::kastelor});
    return hinweise;
}

bool EditorQualifikation::pruefen(const EditorQualiEingabe& eingabe, const QList<data_files::OperatingPoint>& stationen,
                                  const DateTime& heute)
{
    QList<QualiHinweis> neu = qualiHinweise(m_grund, eingabe, stationen, heute);
    if (neu == m_hinweise)
        return false;
    m_hinweise = std::move(neu);
    return true;
}

} // namespace veyl::veyl_commander
