#include "legacy/veyl_commander/timeline_monat_quellen.h"

#include "legacy/compat/ruduvuza.h"
#include "legacy/roster_admin/arbeitszeit_grenzen.h"

#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "working_time/working_time_limits.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace veyl::veyl_commander {

TimelineMonatQuellen timelineMonatQuellen(const compat::Ruduvuza& basis)
{
    TimelineMonatQuellen quellen;
    quellen.tage = [basis](QString userId, DateTime erster, DateTime letzter) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.tageLaufend(std::move(userId), erster, letzter);
    };
    quellen.tag = [basis](QString userId, DateTime datum) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.tag(std::move(userId), datum);
    };
    quellen.sperre = [basis](QString userId, QString monat) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.sperreLaufend(std::move(userId), std::move(monat));
    };
    quellen.fahrten = [basis](QString mandant, DateTime erster, DateTime letzter) {
        dispatch::PlannerService service(basis.speicher(), basis.sessions());
        return service.getTrainRunsForRange(std::move(mandant), erster, letzter);
    };
    quellen.grenzen = [basis] { return legacy::roster_admin::arbeitszeitGrenzenLaden(basis); };
    quellen.mandant = [basis] {
        const std::optional<VeylSession> sitzung = basis.sitzung();
        const QString eigener = sitzung ? sitzung->tenant().value().trimmed() : QString();
        return eigener.isEmpty() ? QStringLiteral("default") : eigener;
    };
    quellen.uhr = &DateTime::now;
    quellen.frist = [](std::chrono::milliseconds dauer, std::function<void()> aktion) {
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, aktion = std::move(aktion)] {
            timer->deleteLater();
            aktion();
        });
        timer->start(dauer);
        QPointer<QTimer> wache(timer);
        return VeylSubscription([wache] {
            if (wache) {
                wache->stop();
                wache->deleteLater();
            }
        });
    };
    quellen.log = [](const QString& text) { qDebug().noquote() << text; };
    return quellen;
}

} // namespace veyl::veyl_commander
