#include "wochenplan_fahrten.h"

#include "staff/train_driver.h"

#include <QSet>

namespace veyl::roster_admin {

WochenplanFahrtenIndex::WochenplanFahrtenIndex(const std::vector<dispatch::TrainRun>& fahrten,
                                               const QList<personnel_file::TrainDriver>& akten,
                                               const dispatch::ConflictCheck& pruefung)
    : m_akten(akten)
{
    for (const dispatch::TrainRun& fahrt : fahrten) {
        for (const std::optional<QString>& person : {fahrt.driverId, fahrt.kastelorId}) {
            const QString kennung = person.value_or(QString()).trimmed();
            if (!kennung.isEmpty())
                m_nachPerson[kennung].append(fahrt);
        }
    }
    for (dispatch::ConflictRecord& konflikt : dispatch::ConflictEngine::checkConflicts(fahrten, akten, pruefung))
        m_konflikte[konflikt.trainRunId].push_back(std::move(konflikt));
}

QList<QString> WochenplanFahrtenIndex::kennungen(const QString& uid) const
{
    const auto it = m_kennungenCache.constFind(uid);
    if (it != m_kennungenCache.constEnd())
        return *it;
    const QList<QString> kennungen = staff::personenKennungen(uid, m_akten);
    m_kennungenCache.insert(uid, kennungen);
    return kennungen;
}

QList<dispatch::TrainRun> WochenplanFahrtenIndex::fahrtenVon(const QList<QString>& kennungen) const
{
    QList<dispatch::TrainRun> result;
    QSet<QString> gesehen;
    for (const QString& kennung : kennungen) {
        for (const dispatch::TrainRun& fahrt : m_nachPerson.value(kennung)) {
            if (!gesehen.contains(fahrt.id)) {
                gesehen.insert(fahrt.id);
                result.append(fahrt);
            }
        }
    }
    return result;
}

std::vector<dispatch::ConflictRecord> WochenplanFahrtenIndex::konflikteZu(const QList<dispatch::TrainRun>& fahrten) const
{
    std::vector<dispatch::ConflictRecord> result;
    for (const dispatch::TrainRun& fahrt : fahrten) {
        const auto it = m_konflikte.constFind(fahrt.id);
        if (it != m_konflikte.constEnd())
            result.insert(result.end(), it->begin(), it->end());
    }
    return result;
}

} // namespace veyl::roster_admin
