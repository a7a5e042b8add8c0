#pragma once

#include "absence/absence_overview.h"
#include "legacy/compat/ruduvuza.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <map>

namespace veyl::absence_overview {

// What one load of the absence overview gathered.
struct AbsenceLoad {
    // User id → day key → the day document's data.
    QMap<QString, std::map<QString, VeylMap>> days;
    // Employees whose day documents could not be read.
    int failed = 0;
    QList<veyl::absence::AbsencePerson> people;
    // The tenant's pending requests; empty for a session that may not read them.
    QList<veyl::time_off::TimeOffRequest> requests;
    bool sickVisible = false;
    // Request documents that could not be read and were left out.
    int unreadableRequests = 0;
};

// Reads the deployable employees, their roster days of a period and the
// pending time-off requests through the roster administration's data
// access. Holds nothing but the legacy facade, so a loader made before
// sign-in reads with the session of the moment it runs.
class DispoAbsenceLoader {
public:
    DispoAbsenceLoader() = default;
    explicit DispoAbsenceLoader(veyl::compat::Ruduvuza ruduvuza) : m_ruduvuza(ruduvuza) {}

    // Fails when the employee list or the requests cannot be read; one
    // employee's unreadable days only count in `failed`.
    [[nodiscard]] QCoro::Task<AbsenceLoad> load(DateTime firstDay, DateTime lastDay) const;

    // Owner, admin, dispatcher and accounting see sick days and all requests.
    static bool seesSickDays(const veyl::compat::Ruduvuza& ruduvuza);

private:
    veyl::compat::Ruduvuza m_ruduvuza;
};

} // namespace veyl::absence_overview
