#pragma once

#include "own_records/own_records_repository.h"

#include "document/veyl_record.h"
#include "repository/veyl_random_id.h"

#include "async/veyl_stream.h"
#include "time/date_time.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace veyl {

// The employee's own expenses ("expenses", per user). An expense is made
// "pending"; its status and payment dates are the office's and never taken
// from a save. Only open expenses (no status, "pending", "rejected") may be
// deleted.
class ExpenseRepository final : public OwnRecordsRepository<VeylRecord> {
public:
    ExpenseRepository(VeylStore* store, const VeylSessionSource* sessions);

    QStringList managedFields() const override;
    VeylMap initialManagedValues() const override;

    static bool isOpen(const VeylRecord& record);
    // The own expenses, dated ones first with the later date first.
    VeylStream<QList<VeylRecord>> watchNewestFirst();
    // False when there is none; a closed expense is refused (missingRole,
    // rule accounting).
    [[nodiscard]] QCoro::Task<bool> remove(QString id) override;
};

// Hotel and taxi cost-coverage letters ("hotel_cost_assumptions",
// "taxi_cost_assumptions", under the tenant), owned by their issuer
// ("createdBy").
class CostAssumptionRepository final : public OwnRecordsRepository<VeylRecord> {
public:
    // collection: one of the two cost-coverage collections. random: the
    // system's secure source by default.
    CostAssumptionRepository(VeylStore* store, const VeylSessionSource* sessions, VeylCollection collection,
                             VeylRandomByte random = {});

    QString ownerField() const override { return QStringLiteral("createdBy"); }

    // The whole tenant's records for owner, admin, dispatcher and
    // accounting, else the own ones; newest first by the text of
    // "createdAt".
    VeylStream<QList<VeylRecord>> watchAllOfTenant();
    VeylStream<QList<VeylRecord>> watchOwnNewestFirst();
    // prefix, yyyy-MM-dd of the date, "-" and five characters of
    // "23456789ABCDEFGHJKLMNPQRSTUVWXYZ" (the low five bits of a secure
    // random byte each). Not compared with existing numbers.
    QString newNumber(const DateTime& date, const QString& prefix = {}) const;

private:
    VeylRandomByte m_random;
};

// What an own-profile change did.
struct ProfileWrite {
    bool written = false;
};

// The profile pages' narrow access to the signed-in user's own user
// document ("users", id = user id): reads four fields, changes two.
class OwnProfileRepository {
public:
    OwnProfileRepository(VeylStore& store, const VeylSessionSource& sessions);

    // "displayName", "phoneNumber", "email", "federalState" as stored (those
    // present, in this order); none when the user document is missing.
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> read();
    // Writes only "displayName" and "phoneNumber"; other keys are ignored.
    // Not written when nothing is left or the document is missing or not
    // the session's.
    [[nodiscard]] QCoro::Task<ProfileWrite> update(VeylMap changes);

private:
    VeylStore& m_store;
    const VeylSessionSource& m_sessions;
};

} // namespace veyl
