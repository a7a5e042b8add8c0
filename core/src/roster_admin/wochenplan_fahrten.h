#pragma once

#include "dispatch/conflict_engine.h"
#include "dispatch/train_run.h"
#include "personnel_file/train_driver.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace veyl::roster_admin {

// The tenant's planned runs as the weekly plan reads them: by person (driver
// or Kastelor) and by run, with the conflicts found among them. Built once
// after the runs or the driver records changed; the person identifiers of an
// employee are kept after their first use.
class WochenplanFahrtenIndex {
public:
    WochenplanFahrtenIndex(const std::vector<dispatch::TrainRun>& fahrten,
                           const QList<personnel_file::TrainDriver>& akten, const dispatch::ConflictCheck& pruefung);

    const QList<personnel_file::TrainDriver>& akten() const { return m_akten; }
    // The trimmed employee id and the ids of the driver records linked to it;
    // empty for a blank id.
    QList<QString> kennungen(const QString& uid) const;
    // The runs of the identifiers, each once, in the order first found.
    QList<dispatch::TrainRun> fahrtenVon(const QList<QString>& kennungen) const;
    // The conflicts of the runs, in the order of the runs.
    std::vector<dispatch::ConflictRecord> konflikteZu(const QList<dispatch::TrainRun>& fahrten) const;

private:
    QList<personnel_file::TrainDriver> m_akten;
    QHash<QString, QList<dispatch::TrainRun>> m_nachPerson;
    QHash<QString, std::vector<dispatch::ConflictRecord>> m_konflikte;
    mutable QHash<QString, QList<QString>> m_kennungenCache;
};

} // namespace veyl::roster_admin
