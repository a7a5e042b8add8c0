#include "train_driver.h"

namespace veyl::staff {

QList<QString> personenKennungen(const QString& accountId, const QList<TrainDriver>& drivers)
{
    QList<QString> ids;
    const QString account = accountId.trimmed();
    if (account.isEmpty())
        return ids;
    ids.append(account);
    for (const TrainDriver& driver : drivers) {
        if (driver.firebaseUserId.trimmed() == account && !driver.id.isEmpty() && !ids.contains(driver.id))
            ids.append(driver.id);
    }
    return ids;
}

} // namespace veyl::staff
