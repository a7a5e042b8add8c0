#pragma once

#include "legacy/veyl_commander/timeline_monat_quellen.h"

#include "dispatch/train_run.h"
#include "dispatch_timeline/monats_uebersicht.h"
#include "personnel_file/train_driver.h"
#include "value/veyl_value.h"
#include "working_time/working_time_limits.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace veyl::veyl_commander {

// What a deployment-plan export of the month sidebar is asked for: the
// chosen employee, the month (its 1st) and the grid's day documents.
struct EinsatzplanAnfrage {
    std::optional<personnel_file::TrainDriver> fahrer;
    QDate monat;
    QMap<QString, VeylValue> tage;
};

// The three exports of the month panel; an action left empty does nothing.
struct EinsatzplanExporte {
    std::function<void(const EinsatzplanAnfrage&)> ganzerMonat;
    std::function<void(const EinsatzplanAnfrage&)> zeitraum;
    // The whole month with a choice of days to leave out.
    std::function<void(const EinsatzplanAnfrage&)> mitTagesauswahl;
};

// The keys the sidebar's loads are made for; a load starts again only when
// its key changes.
namespace MonatsleisteSchluessel {
QString fahrten(const QString& mandant, const QDate& monat);
QString vortag(const QString& konto, const QDate& monat);
QString sperre(const QString& konto, const QDate& datum);
// The month key "yyyyMM" of a date.
QString monatsKennung(const QDate& datum);
} // namespace MonatsleisteSchluessel

// The employee's identifiers the figures match: the trimmed account id and
// the train-driver record id, each when not empty.
QSet<QString> mitarbeiterKennungen(const personnel_file::TrainDriver& fahrer);

// The month sidebar beside the month grid: reads the month's planned runs
// (once per tenant and month, 20 s limit), the tenant's working-time limits
// and the last day of the previous month (20 s limit), follows the month
// lock live, computes the monthly figures over the grid's day documents and
// shows them in the month panel with its three exports. Only reads; a
// failing read writes a debug line and is never shown as an error.
class TimelineMonatsleiste : public QWidget {
    Q_OBJECT
public:
    explicit TimelineMonatsleiste(TimelineMonatQuellen quellen, QWidget* parent = nullptr);
    ~TimelineMonatsleiste() override;

    // Called on every build of the grid: starts the loads whose keys changed
    // and shows the panel anew.
    void setEingaben(std::optional<personnel_file::TrainDriver> fahrer, QDate ausgewaehlt,
                     QList<personnel_file::TrainDriver> fahrerListe, QMap<QString, VeylValue> tage);
    void setExporte(EinsatzplanExporte exporte);

    // The figures shown; none while the loads run.
    const std::optional<dispatch_timeline::RcMonatsUebersicht>& zahlen() const { return m_zahlen; }
    bool gesperrt() const { return m_gesperrt; }
    bool fahrtenNichtLesbar() const { return m_fahrtenNichtLesbar; }
    // How many times each load was started (for checks of the caches).
    int fahrtenLadungen() const { return m_fahrtenLadungen; }
    int vortagLadungen() const { return m_vortagLadungen; }
    int grenzenLadungen() const { return m_grenzenLadungen; }
    int sperrLadungen() const { return m_sperrLadungen; }

private:
    void fahrtenLaden(const QString& mandant, const QDate& monat);
    void grenzenLaden();
    void vortagLaden(const QString& konto, const QDate& monat);
    void sperreOeffnen(const QString& konto, const QDate& datum);
    void neuBauen();

    TimelineMonatQuellen m_quellen;
    EinsatzplanExporte m_exporte;
    std::optional<personnel_file::TrainDriver> m_fahrer;
    QDate m_monat;
    QList<personnel_file::TrainDriver> m_fahrerListe;
    QMap<QString, VeylValue> m_tage;

    QString m_fahrtenSchluessel;
    QString m_grenzenSchluessel;
    QString m_vortagSchluessel;
    QString m_sperrSchluessel;
    VeylSubscription m_fahrtenStrom;
    VeylSubscription m_fahrtenFrist;
    VeylSubscription m_vortagFrist;

    std::optional<QList<dispatch::TrainRun>> m_fahrten;
    bool m_fahrtenNichtLesbar = false;
    std::optional<working_time::WorkingTimeLimits> m_grenzen;
    bool m_vortagFertig = false;
    std::optional<VeylMap> m_vortag;
    VeylSubscription m_sperrStrom;
    bool m_gesperrt = false;
    std::optional<dispatch_timeline::RcMonatsUebersicht> m_zahlen;

    int m_fahrtenLadungen = 0;
    int m_vortagLadungen = 0;
    int m_grenzenLadungen = 0;
    int m_sperrLadungen = 0;

    QVBoxLayout* m_spalte = nullptr;
    QWidget* m_panel = nullptr;
};

} // namespace veyl::veyl_commander
