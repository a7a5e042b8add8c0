#pragma once

#include "dispatch/train_run.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace veyl::compat {
class Ruduvuza;
}

namespace veyl::veyl_commander {

// What the run list reads and writes. The defaults go through the planner
// service (saves and deletions keep the rosters in step) and read the stored
// run document; tests hand in their own.
struct RcFahrtDienste {
    // The stored data of a run; none when there is no such run.
    std::function<QCoro::Task<std::optional<VeylMap>>(QString)> lesen;
    std::function<QCoro::Task<void>(dispatch::TrainRun)> speichern;
    std::function<QCoro::Task<void>(QString)> loeschen;
};
RcFahrtDienste rcFahrtDienste(const compat::Ruduvuza& basis);

// Stored data that cannot be written back unchanged: a value of the wrong
// kind, an unreadable planned or creation date, an unreadable actual time,
// an unknown status.
bool rcFahrtUnlesbar(const VeylMap& gespeichert);

// One run a bulk action failed on.
struct RcFehler {
    QString id;
    QString zug;
    QString text;
};

struct RcStatusErgebnis {
    QStringList geaendert;
    // Selected ids with no stored run: nothing was written for them.
    QStringList ohneFahrt;
    // Stored runs that could not be read: left as they are.
    QStringList unlesbar;
    QList<RcFehler> fehler;
};

struct RcLoeschErgebnis {
    QStringList geloescht;
    QList<RcFehler> fehler;
};

// Gives each selected run the status, one after the other: the stored run
// is read again and saved with only its status changed.
QCoro::Task<RcStatusErgebnis> rcStatusSetzen(RcFahrtDienste dienste, QStringList ids,
                                             dispatch::TrainRunStatus status);
// Deletes the selected runs one after the other; a failure is noted with the
// run's train number (from `zuege`, else the stored run) and the next run
// goes on.
QCoro::Task<RcLoeschErgebnis> rcLoeschen(RcFahrtDienste dienste, QStringList ids, QMap<QString, QString> zuege);

// "Status-Update angestoßen." when everything went through, else what was
// changed, skipped and failed.
QString rcStatusMeldung(const RcStatusErgebnis& ergebnis);
// "Gelöscht." when everything went through, else
// "n gelöscht – Fehler bei Zug …: …".
QString rcLoeschMeldung(const RcLoeschErgebnis& ergebnis);

} // namespace veyl::veyl_commander
