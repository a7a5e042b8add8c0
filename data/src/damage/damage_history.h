#pragma once

#include "collection/veyl_collection.h"

#include "letterhead/tenant_profile.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace veyl {

class VeylDocument;
class VeylStore;

// One entry of a wagon's damage history as the damage-history dialog shows
// it.
struct DamageHistoryEntry {
    QString id;
    QString wagonNumber;
    // May be empty.
    QString damageCode;
    DateTime date;
    // The tenant's own private record.
    bool isPrivate = false;
    // Only where the tenant resolves names internally.
    std::optional<QString> recordedByName;
    std::optional<QString> recordedByPhone;

    bool operator==(const DamageHistoryEntry&) const = default;
};

// The id both halves of one damage event share: a hash over tenant, wagon,
// code and day, so that the tenant cannot be read from the shared document
// and one event recorded twice on a day stays one document.
namespace DamageHistoryId {

// The text with every character that is not a decimal digit removed.
QString digitsOf(const QString& text);
// "dh_" and the 64-bit FNV-1a hash (16 lower-case hex digits) of tenant id,
// "|", wagon digits, "|", the code trimmed and in lower case, "|" and the
// local day as yyyyMMdd.
QString build(const QString& damageCode, const DateTime& day, const QString& tenantId, const QString& wagonDigits);
// FNV-1a over the UTF-16 code units of the text (each unit's full 16 bits),
// as 16 lower-case hex digits.
QString fnv1a(const QString& text);

} // namespace DamageHistoryId

// The wagon damage history. The shared half ("shared_damage_history") holds
// only wagon number, code and day and is written only while the tenant
// shares its history (the store refuses everyone else); the private half
// under the tenant ("damage_history_private") also names the recorder and
// is written only while the tenant resolves names internally. Store
// failures of single reads and writes go to the error callback and the
// operation goes on with the other half.
class DamageHistoryRepository {
public:
    // The collection concerned and the failure.
    using ErrorCallback = std::function<void(const VeylCollection&, std::exception_ptr)>;
    using Clock = std::function<DateTime()>;

    static constexpr int kWindowDays = 365;

    // store and sessionSource must outlive the repository; clock gives the
    // current local time (default: the system clock).
    DamageHistoryRepository(VeylStore* store, const VeylSessionSource* sessionSource, ErrorCallback onError,
                            Clock clock = {});

    // Records the code for the wagon today; true when at least one half was
    // written. Nothing is read or written for a blank code or a number
    // without digits. Without a profile the tenant's is read (its failure,
    // and a missing session, reach the caller).
    [[nodiscard]] QCoro::Task<bool> record(QString damageCode, QString wagonNumber, QString recorderName,
                                           QString recorderPhone,
                                           std::optional<letterhead::TenantProfile> profile = std::nullopt);

    // The wagon's entries of the last 365 days, the latest day first; a
    // private entry replaces the shared one of the same id.
    [[nodiscard]] QCoro::Task<QList<DamageHistoryEntry>> forWagon(QString wagonNumber);

private:
    [[nodiscard]] QCoro::Task<bool> writeOne(VeylCollection collection, VeylSession session, QString id, VeylMap map);
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> fetchOne(VeylCollection collection, VeylSession session,
                                                            QString digits);
    DateTime now() const;

    VeylStore* m_store;
    const VeylSessionSource* m_sessionSource;
    ErrorCallback m_onError;
    Clock m_clock;
};

} // namespace veyl
