#pragma once

#include "acknowledgement/acknowledgement.h"

#include "errors/errors.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace veyl {
class VeylDocument;
class VeylSessionSource;
class VeylStore;
enum class VeylRole;
} // namespace veyl

namespace veyl::acknowledgement {

// A read of all employees' or another employee's acknowledgements by a
// session without admin, dispatcher or owner. Carries the session's roles.
class AcknowledgementReadDenied : public StateError {
public:
    explicit AcknowledgementReadDenied(QSet<VeylRole> roles);
    const QSet<VeylRole>& roles() const { return m_roles; }
    // "AcknowledgementReadDenied(" + the role codes in declaration order
    // joined with ", " + ")".
    QString toString() const;

private:
    QSet<VeylRole> m_roles;
};

// The stored form of an acknowledgement ("tenants/<tenant>/acknowledgements").
namespace AcknowledgementCodec {
// None for a record without "userId" or whose subject does not parse; an
// unreadable "acknowledgedAt" counts as absent.
std::optional<Acknowledgement> read(const VeylDocument& document);
// user id, "_", kind code, "_", subject id, "_", the version as base64url of
// its UTF-8 bytes without "=". ArgumentError "nicht als Kennung brauchbar"
// named "userId" for an empty user id or one with "/" or "_": the id begins
// with the user's own id, which is how the store keeps a record to its
// author, and an "_" inside would let one user's ids pass for another's.
QString documentIdOf(const QString& userId, const AcknowledgementSubject& subject);
} // namespace AcknowledgementCodec

// Acknowledgements of regulation editions and roster changes. A user
// creates records only for himself and never changes or removes one (the
// store refuses both); he reads his own, admin, dispatcher and owner read
// everybody's. Stateless; every call takes the session anew and fails with
// "Niemand angemeldet" without one.
class AcknowledgementRepository {
public:
    AcknowledgementRepository(VeylStore& store, const VeylSessionSource& sessions);

    // The roles that read all records: admin, dispatcher, owner.
    static const QList<VeylRole>& readersOfAll();

    bool maySeeAll() const;

    // Creates the session user's record unless it exists, in one store
    // transaction: repeating keeps the first time.
    [[nodiscard]] QCoro::Task<void> acknowledge(AcknowledgementSubject subject);
    [[nodiscard]] QCoro::Task<bool> isAcknowledged(AcknowledgementSubject subject);
    [[nodiscard]] QCoro::Task<QList<Acknowledgement>> mine();
    // That user's roster-change records; readers of all only.
    [[nodiscard]] QCoro::Task<QList<Acknowledgement>> ofUser(QString userId);
    // Roster-change records of all users whose day lies in the range (both
    // included). The reader check comes before the keys are looked at;
    // ArgumentError "kein Tag JJJJMMTT" named "fromDayKey"/"toDayKey".
    [[nodiscard]] QCoro::Task<QList<Acknowledgement>> rosterChangesBetween(QString fromDayKey, QString toDayKey);

    // Records the lists left out because they could not be read (logged on
    // "veyl.data").
    int unreadableCount() const { return m_unreadable; }

private:
    QList<Acknowledgement> decodeAll(const QList<VeylDocument>& documents);


    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
    int m_unreadable = 0;
};

} // namespace veyl::acknowledgement
