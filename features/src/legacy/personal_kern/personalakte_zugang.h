#pragma once

#include "errors/errors.h"
#include "personnel_file/lohn_posten.h"
#include "value/veyl_value.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace veyl {
class VeylSessionSource;
} // namespace veyl

namespace veyl::personnel {
class OwnHrRecordRepository;
} // namespace veyl::personnel

namespace veyl::personal_kern {

// The refusal of every personnel file but the signed-in user's own, and of
// every tenant but the own: "Diese App zeigt nur die eigene Personalakte.".
class NurEigeneAkte : public VeylError {
public:
    NurEigeneAkte();
};

// The one gate to personnel data in this application: it opens the signed-in
// user's own file within the own tenant and refuses everything else with
// NurEigeneAkte. Stateless; looks store and session up at every call.
namespace PersonalakteZugang {

// The session source with which that user's file may be read: only the
// signed-in user's own non-empty id.
const VeylSessionSource& quelleFuer(const QString& userId);
// Passes for an empty id and the own tenant while someone is signed in.
void nurEigenerMandant(const QString& tenantId);
// The own file; StateError "Fehler: Nutzer nicht angemeldet." without store,
// session source or signed-in user.
personnel::OwnHrRecordRepository akte();
// The own file for that user id; NurEigeneAkte without a store or for anyone else.
personnel::OwnHrRecordRepository akteFuer(const QString& userId);
// The employee's federal state from the own profile; none when it is no text.
[[nodiscard]] QCoro::Task<std::optional<QString>> bundeslandDesMitarbeiters(QString userId);
// The stored month closing of the own file: this application reads none.
[[nodiscard]] QCoro::Task<std::optional<VeylMap>> beleg();
// The bonus and advance items of the own file: this application reads none.
[[nodiscard]] QCoro::Task<personnel_file::LohnPostenMonat> lohnPosten();

} // namespace PersonalakteZugang

} // namespace veyl::personal_kern
