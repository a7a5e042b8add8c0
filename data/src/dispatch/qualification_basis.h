#pragma once

#include "roster_admin/einsatz_maengel.h"
#include "staff/assignment_qualifications.h"
#include "staff/train_driver.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::dispatch {

// Loads the basis of the assignment check for the candidates of a planning
// view. Never fails: a store or permission problem gives no data (logged on
// "veyl.data" with the prefix "Pruefung beim Einplanen: "), so that planning
// goes on without hints. Store and session source may be absent.
namespace EinsatzQualifikation {

// Per app user id the latest medical-fitness end date of the staff register.
QMap<QString, DateTime> tauglichkeitAusStamm(const QList<VeylDocument>& documents);

// Per app user id the approved and the blocked train operating companies of
// the staff register (lower-case names), merged over all records of a user.
QMap<QString, roster_admin::EvuFreigaben> evuFreigabenAusStamm(const QList<VeylDocument>& documents);

[[nodiscard]] QCoro::Task<QMap<QString, DateTime>> tauglichkeitAusStammLaden(VeylStore* store,
                                                                            const VeylSessionSource* sessions);

// Whether the tenant has local knowledge tested and the user may read it.
[[nodiscard]] QCoro::Task<staff::KenntnisPruefung> kenntnisPruefungLaden(VeylStore* store,
                                                                        const VeylSessionSource* sessions);

// Per app user id the location keys of that person's local knowledge; an id
// whose read failed is left out (not tested for that person).
[[nodiscard]] QCoro::Task<QMap<QString, QSet<QString>>> bekannteOrteLaden(VeylStore* store,
                                                                         const VeylSessionSource* sessions,
                                                                         QStringList ids,
                                                                         staff::KenntnisPruefung state);

// The whole basis: the medical dates given (or the register's), the tested
// state, and the local knowledge of `konten` and of the drivers' accounts.
[[nodiscard]] QCoro::Task<staff::EinsatzQualiGrund> einsatzQualiGrundLaden(
    VeylStore* store, const VeylSessionSource* sessions, QList<staff::TrainDriver> drivers,
    std::optional<QMap<QString, DateTime>> medicalDates, QStringList konten = {});

} // namespace EinsatzQualifikation

} // namespace veyl::dispatch
