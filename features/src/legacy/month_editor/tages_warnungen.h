#pragma once

#include "legacy/roster_admin/dienstplan_verwaltung_daten.h"

#include "async/veyl_stream.h"
#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"
#include "roster_admin/dienstplan_warnungen.h"
#include "staff/assignment_qualifications.h"
#include "time/date_time.h"
#include "working_time/working_time_limits.h"

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veyl::dispatch {
struct TrainRunRange;
}

namespace veyl::legacy::month_editor {

class MonatsEditorSeite;

// Where the warnings of the day read their inputs. `tagesWarnungenQuellen`
// builds them over the office's data access; tests replace single ones.
struct TagesWarnungenQuellen {
    // The tenant's train-driver records.
    std::function<QCoro::Task<QList<personnel_file::TrainDriver>>()> lokfuehrer;
    // All employees' master records: approvals and fitness dates.
    std::function<QCoro::Task<::veyl::legacy::roster_admin::Beschaeftigtenstamm>()> stamm;
    // The qualification basis for the drivers, the fitness dates and the
    // accounts whose local knowledge is read.
    std::function<QCoro::Task<staff::EinsatzQualiGrund>(QList<personnel_file::TrainDriver>, QMap<QString, DateTime>,
                                                       QStringList)>
        qualiGrund;
    // The tenant's working-time limits; never fails (statutory instead).
    std::function<QCoro::Task<working_time::WorkingTimeLimits>()> grenzen;
    // The live runs of a tenant departing from `von` to `bis`, both included.
    std::function<VeylStream<dispatch::TrainRunRange>(QString, DateTime, DateTime)> fahrten;
    // One stored day of an employee; none without document.
    std::function<QCoro::Task<std::optional<VeylMap>>(QString, DateTime)> tag;
};

TagesWarnungenQuellen tagesWarnungenQuellen(const ::veyl::legacy::roster_admin::DienstplanVerwaltungDaten& daten);

// The working-time warnings of the day open in the month editor's form. It
// loads once per page what the rules need beside the day (driver records,
// approvals, fitness, qualification basis, the tenant's limits; the records
// and the limits go into the shared state), watches the planned runs around
// the chosen day and reads its two neighbour days once, and hands all of it
// with the form's unsaved day to the weekly plan's rules. Every read failure
// only leaves its part out; results of an earlier employee or day are
// dropped by the watch key. Every change of what it holds emits the shared
// state's `geaendert()`.
class TagesWarnungen : public QObject {
    Q_OBJECT

public:
    explicit TagesWarnungen(MonatsEditorSeite& seite, QObject* parent = nullptr);
    TagesWarnungen(MonatsEditorSeite& seite, TagesWarnungenQuellen quellen, QObject* parent = nullptr);
    ~TagesWarnungen() override;

    // Loads the basis; once when the page content starts.
    [[nodiscard]] QCoro::Task<void> grundLaden();
    // Reloads the qualification basis for the newly chosen employee while
    // the local-knowledge check is on; does nothing otherwise.
    [[nodiscard]] QCoro::Task<void> qualiGrundNeuLaden();
    // Starts watching the runs and neighbours of the employee's day; the same
    // employee and day again keep the watch.
    void tagBeobachten(const QString& uid, const DateTime& tag);
    // Stops the run subscription (the page goes away).
    void beenden();

    // The warnings of the form now, in the rules' order; never fails (an
    // empty list and a debug line instead).
    std::vector<::veyl::roster_admin::DienstplanWarnung> warnungen();
    // The computation behind it; may throw.
    std::vector<::veyl::roster_admin::DienstplanWarnung> warnungenRechnen();
    int anzahl() { return int(warnungen().size()); }
    // The card of the current warnings; null when there are none.
    QWidget* karte(QWidget* parent = nullptr);

    // What is held, for the page and tests.
    bool grundGeladen() const { return m_grundGeladen; }
    ::veyl::roster_admin::EvuFreigabenStand freigabenStand() const;
    staff::KenntnisPruefung kenntnisPruefung() const { return m_qualiGrund.kenntnisse(); }
    const std::optional<QString>& beobachtet() const { return m_watchKey; }
    QList<dispatch::TrainRun> fahrten() const;
    const std::optional<::veyl::roster_admin::WarnTag>& vortag() const { return m_vortag; }
    const std::optional<::veyl::roster_admin::WarnTag>& folgetag() const { return m_folgetag; }

private:
    void gemeldet();
    void fahrtenEmpfangen(const QString& key, const QList<dispatch::TrainRun>& fahrten);
    [[nodiscard]] QCoro::Task<void> nachbarLesen(QString key, QString uid, DateTime datum, bool vorher);
    const std::vector<dispatch::ConflictRecord>& konflikte();

    MonatsEditorSeite& m_seite;
    TagesWarnungenQuellen m_quellen;

    std::optional<QMap<QString, ::veyl::roster_admin::EvuFreigaben>> m_freigaben;
    QMap<QString, DateTime> m_tauglich;
    bool m_freigabenGepflegt = false;
    staff::EinsatzQualiGrund m_qualiGrund;
    bool m_grundGeladen = false;

    std::optional<QString> m_watchKey;
    // Replaced as a whole by every delivery; the conflict cache compares the
    // object, not its content.
    std::shared_ptr<const QList<dispatch::TrainRun>> m_fahrten;
    std::optional<::veyl::roster_admin::WarnTag> m_vortag;
    std::optional<::veyl::roster_admin::WarnTag> m_folgetag;
    VeylSubscription m_fahrtenAbo;

    std::shared_ptr<const QList<dispatch::TrainRun>> m_konflikteFuer;
    std::vector<dispatch::ConflictRecord> m_konflikte;
};

// The card of working-time warnings above the day form's shifts: head with
// count and tooltip, one row per warning (the group's explanation below the
// first of each group), the line on unchecked local knowledge, and the
// footer that nothing is blocked. Object name "tagWarnungen".
class TagesWarnKarte : public QFrame {
    Q_OBJECT
public:
    TagesWarnKarte(const std::vector<::veyl::roster_admin::DienstplanWarnung>& warnungen,
                   staff::KenntnisPruefung kenntnisse, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veyl::legacy::month_editor
