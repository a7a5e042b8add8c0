#include "legacy/veyl_commander/timeline_modi.h"

#include "legacy/veyl_commander/einsatzplan_export.h"
#include "legacy/veyl_commander/timeline_monat_quellen.h"
#include "legacy/veyl_commander/timeline_monatsleiste.h"
#include "legacy/veyl_commander/timeline_monatsraster.h"
#include "legacy/veyl_commander/timeline_schichtdetail.h"
#include "legacy/veyl_commander/timeline_tagesbericht.h"
#include "legacy/veyl_commander/timeline_tagesplan.h"
#include "legacy/veyl_commander/train_timeline_view.h"

#include "async/veyl_detach.h"
#include "dispatch/planner_data.h"
#include "legacy/compat/ruduvuza.h"

#include <QPointer>

namespace veyl::veyl_commander {

using dispatch_timeline::TimelineMode;

namespace {

constexpr const char* kTmVerbunden = "timelineModusVerbunden";

void tmDeploymentExport(QPointer<QWidget> ansicht, const EinsatzplanAnfrage& anfrage, bool ganzerMonat,
                        bool mitTagesauswahl)
{
    if (!ansicht)
        return;
    const compat::Ruduvuza basis;
    EinsatzplanAuftrag auftrag;
    auftrag.fahrer = anfrage.fahrer;
    auftrag.selectedDate = anfrage.monat;
    auftrag.tagDokumente = anfrage.tage;
    auftrag.ganzerMonat = ganzerMonat;
    auftrag.mitTagesauswahl = mitTagesauswahl;
    const EinsatzplanExport exportieren(
        ansicht, EinsatzplanExport::quellenAus(dispatch::PlannerData(basis.speicher(), basis.sessions())));
    detach(exportieren.exportDeploymentPdf(std::move(auftrag)), ansicht.data(),
           QStringLiteral("Timeline: Einsatzplan"));
}

} // namespace

void timelineModiRegistrieren()
{
    TrainTimelineView::modeViewSet(TimelineMode::monthlyGrid,
                                   [](TrainTimelineViewState&, QWidget*, const DateTime&, QWidget* parent) -> QWidget* {
                                       return new TimelineMonatsraster(timelineMonatQuellen(compat::Ruduvuza()),
                                                                       parent);
                                   });
    TrainTimelineView::modeViewSet(TimelineMode::dailyPlan,
                                   [](TrainTimelineViewState&, QWidget*, const DateTime&, QWidget* parent) -> QWidget* {
                                       return new TimelineTagesplan(timelineMonatQuellen(compat::Ruduvuza()), parent);
                                   });
}

void timelineModusSeiteAktualisieren(TrainTimelineView* view, QWidget* page, const compat::Ruduvuza& basis)
{
    if (!view || !page)
        return;
    const TimelineEingaben& eingaben = view->eingaben();
    const std::optional<personnel_file::TrainDriver> fahrer = view->state().driverFilterValue(eingaben.drivers);
    const QDate tag = eingaben.selectedDate.toLocal().date();
    const bool neu = !page->property(kTmVerbunden).toBool();
    page->setProperty(kTmVerbunden, true);
    QPointer<TrainTimelineView> ansicht(view);

    if (auto* raster = qobject_cast<TimelineMonatsraster*>(page)) {
        if (neu) {
            QPointer<QWidget> ziel(raster);
            EinsatzplanExporte exporte;
            exporte.ganzerMonat = [ziel](const EinsatzplanAnfrage& a) { tmDeploymentExport(ziel, a, true, false); };
            exporte.zeitraum = [ziel](const EinsatzplanAnfrage& a) { tmDeploymentExport(ziel, a, false, false); };
            exporte.mitTagesauswahl = [ziel](const EinsatzplanAnfrage& a) { tmDeploymentExport(ziel, a, true, true); };
            raster->setExporte(exporte);
            const compat::Ruduvuza quellen = basis;
            QObject::connect(raster, &TimelineMonatsraster::schichtberichtGewaehlt, raster,
                             [ansicht, raster, quellen](const VeylMap& schicht, const QString& name, const VeylMap& tag) {
                                 SchichtberichtEingabe e;
                                 e.schicht = schicht;
                                 e.spurName = name;
                                 e.tag = tag;
                                 if (ansicht) {
                                     e.fahrer = ansicht->eingaben().drivers;
                                     const std::optional<personnel_file::TrainDriver> gewaehlt =
                                         ansicht->state().driverFilterValue(e.fahrer);
                                     if (gewaehlt && !gewaehlt->firebaseUserId.trimmed().isEmpty())
                                         e.fahrerKonto = gewaehlt->firebaseUserId.trimmed();
                                 }
                                 showShiftReportDetails(raster, std::move(e), schichtberichtQuellen(quellen));
                             });
        }
        raster->setEingaben(fahrer, tag, eingaben.drivers);
        return;
    }
    if (auto* plan = qobject_cast<TimelineTagesplan*>(page)) {
        if (neu) {
            QPointer<QWidget> ziel(plan);
            const compat::Ruduvuza quellen = basis;
            plan->setTagesbericht([ziel, ansicht, quellen](const personnel_file::TrainDriver& wer, const VeylMap& tagDok,
                                                           std::optional<int> schicht) {
                if (!ziel || !ansicht)
                    return;
                const QDate gewaehlt = ansicht->eingaben().selectedDate.toLocal().date();
                detach(exportDailyReportPdfFromCommander(ziel, gewaehlt, wer, tagDok, schicht,
                                                         planerTagesberichtQuellen(quellen)),
                       ziel.data(), QStringLiteral("Timeline: Tagesbericht"));
            });
        }
        plan->setEingaben(fahrer, tag, eingaben.drivers);
    }
}

} // namespace veyl::veyl_commander
